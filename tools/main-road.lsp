; The main road on the sample project (tools/run-sample): in the model
; drawing AREA100 the return line 24002-CR-150-B1A (layer LR2) becomes the
; current line, its route gets a corner, and a gate valve, a flange, an
; elbow and a pipe are placed on it by code; what was placed is printed and
; the drawing saved. The dialogs and prompts are answered from
; tools/main-road.answers.
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== The current line: the return line")
(zt_ap "MOD")
(zt_ap "SHO")

(princ "\n\n== A second route line of the return line, a corner at 3800,800")
(command "_-LAYER" "_S" "LR2" "")
(command "_LINE" "3800,800,1200" "3800,2400,1200" "")

(princ "\n\n== A gate valve on the route line, 1000 from its start")
(cmp "VGA" 0)
(princ "\n\n== A flange on the valve's free end")
(cmp "FLG" 0)
(princ "\n\n== An elbow at the corner of the two route lines")
(cmp "ELB" 0)
(princ "\n\n== A pipe between the flange and the elbow")
(cmp "PIP" 0)

(princ "\n\n== Saved: ")
(princ (zthost-save))
(princ "\n")
