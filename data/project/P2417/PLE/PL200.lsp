; Plan drawing PL200 of the sample project (PLE folder, kind 1), before its
; first view: the model drawing AREA100 attached at the origin, the layout
; "Layout1" with a floating viewport looking along Z onto the model's
; piping, and the empty block of the setting VOID_3D. Built with
; "-d D=<sample folder>" after AREA100.
(zt-standard-blocks)
(zt-empty-block "VOID")
(command "_-XREF" "_A" "D:\\PROJECTS\\P2417\\AREA100.DWG" '(0.0 0.0 0.0) "_XYZ" 1.0 1.0 1.0 0.0)
(zt-viewport "Layout1" '(210.0 148.5 0.0) 400.0 270.0 '(2250.0 1250.0 0.0) '(0.0 0.0 1.0) 4000.0)
