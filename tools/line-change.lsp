; Line changes on the sample project (tools/run-sample), in the drawing
; AREA100 as the main road saved it (tools/main-road.lsp): NEWLINE makes the
; new line 24003-CW-100-B1A through the new-line dialog and makes it the
; current line; its piping is placed in a free spot south of the other
; lines: LINE_R draws its route line from 0,-1500,1200 3000 along X, and a
; gate valve, a flange on the valve's free end and a pipe from the flange
; to the route line's end are placed on it by code. Then the second option
; of LINE_CH gives the new line's valve, flange and pipe the insulation
; class C30. Their data are printed before and after (the console word
; eed, its object picked): their code string LCC carries the line name in
; columns 1-25, the pipe class in 26-31 and the insulation class in 32-37.
; The drawing is saved. The dialogs, prompts, picks and the selection are
; answered from tools/line-change.answers.
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== NEWLINE: the new line 24003-CW-100-B1A, now the current line")
(zt_ap "NEWLINE")
(prt "line")

(princ "\n\n== LINE_R: a route line of the new line from 0,-1500,1200, 3000 along X")
(zt_cmd "LINE_R")

(princ "\n\n== A gate valve on the new route line, 1000 from its start")
(cmp "VGA" 0)
(princ "\n\n== A flange on the valve's free end")
(cmp "FLG" 0)
(princ "\n\n== A pipe from the flange to the end of the route line")
(cmp "PIP" 0)

(princ "\n\n== The new line's valve, flange and pipe before")
(repeat 3 (prt "eed"))

(princ "\n\n== LINE_CH, second option: insulation class C30 for them")
(zt_cmd "LINE_CH")

(princ "\n\n== The same components after (their handles kept: nothing rebuilt)")
(repeat 3 (prt "eed"))

(princ "\n\n== Saved: ")
(princ (zthost-save))
(princ "\n")
