; Line changes on the sample project (tools/run-sample), in the drawing
; AREA100 as the main road saved it (tools/main-road.lsp): NEWLINE makes a
; new line through the new-line dialog, then the second option of LINE_CH
; gives the piping the main road placed on the return line
; 24002-CR-150-B1A the insulation class C30. The data of the valve, the
; flange, the elbow and the pipe are printed before and after (the console
; word eed, its object picked): their code string LCC carries the line
; name in columns 1-25, the pipe class in 26-31 and the insulation class in
; 32-37. The drawing is saved. The dialogs, picks and the selection are
; answered from tools/line-change.answers.
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== NEWLINE: the new line 24003-CW-100-B1A, now the current line")
(zt_ap "NEWLINE")
(prt "line")

(princ "\n\n== The return line's valve, flange, elbow and pipe before")
(repeat 4 (prt "eed"))

(princ "\n\n== LINE_CH, second option: insulation class C30 for them")
(zt_cmd "LINE_CH")

(princ "\n\n== The same components after (their handles kept: nothing rebuilt)")
(repeat 4 (prt "eed"))

(princ "\n\n== Saved: ")
(princ (zthost-save))
(princ "\n")
