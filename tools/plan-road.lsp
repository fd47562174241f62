; The plan road on the sample project (tools/run-sample): in the plan
; drawing PLE\PL200 (AREA100 attached at the origin, a layout with a
; viewport looking along Z) PL_EXT finds no view and adds the view
; "PLAN 1" over the supply line: its name, the box's first corner and size,
; the layout and the viewport come from tools/plan-road.answers. The
; extraction itself is not started (the dialog is left with Cancel); the
; view insert's stored record is printed and the drawing saved.
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== PL_EXT: the view PLAN 1 added over the supply line")
(zt_cmd "PL_EXT")

(princ "\n\n== The view's stored record")
(prt "eed")

(princ "\n\n== Saved: ")
(princ (zthost-save))
(princ "\n")
