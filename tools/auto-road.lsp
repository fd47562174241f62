; The automatic road on the sample project (tools/run-sample): in the model
; drawing AREA100 the return line 24002-CR-150-B1A (layer LR2) becomes the
; current line, LINE_R continues its route from the end of its route line
; with a vertical step and a leg along Y (an L with a step), a gate valve is
; placed on the first route line by code, and AUTO_PLC fits the route out:
; elbows at the corners, flanges at the valve's open ends, pipes in the
; gaps. The summary is printed and the drawing saved. The dialogs and
; prompts are answered from tools/auto-road.answers.
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== The current line: the return line")
(zt_ap "MOD")

(princ "\n\n== LINE_R: from 3800,800,1200 up 600, then 2000 along Y")
(zt_cmd "LINE_R")

(princ "\n\n== A gate valve on the first route line, 1000 from its start")
(cmp "VGA" 0)

(princ "\n\n== AUTO_PLC: elbows, flanges and pipes on the return line")
(zt_cmd "AUTO_PLC")

(princ "\n\n== Saved: ")
(princ (zthost-save))
(princ "\n")
