; Model drawing AREA100 of the sample project P2417 (AREA100.DWG in the
; project folder), source for tools/dwgtool after data/drawing_lib.lsp.
; Cooling water to and from the pump P-2401A: two lines of class B1A, their
; route lines, the pump and the anchor, whose current line is the supply.
; The return line is defined first: the system sorts the line list itself.
(zt-standard-blocks)

(zt-line-def "LR2" "24002-CR-150-B1A" "B1A" "" "150" 2.0 0.0 "20241003.1015")
(zt-line-def "LR1" "24001-CW-150-B1A" "B1A" "" "150" 2.0 0.0 "20241003.0930")

; Route lines of the supply (layer LR1) and of the return (LR2).
(entmake '((0 . "LINE") (8 . "LR1") (10 0.0 0.0 1200.0) (11 4500.0 0.0 1200.0)))
(entmake '((0 . "LINE") (8 . "LR1") (10 4500.0 0.0 1200.0) (11 4500.0 2500.0 1200.0)))
(entmake '((0 . "LINE") (8 . "LR2") (10 0.0 800.0 1200.0) (11 3800.0 800.0 1200.0)))

; The pump P-2401A: its definition and a body on its layer EE1.
(zt-equip-def "EE1" "P-2401A" "")
(entmake '((0 . "CIRCLE") (8 . "EE1") (10 4500.0 3200.0 600.0) (40 . 450.0)))
(entmake '((0 . "LINE") (8 . "EE1") (10 3900.0 3200.0 0.0) (11 5100.0 3200.0 0.0)))

; Current line: the supply, placement along the line, route reference C.
(zt-anchor (list "24001-CW-150-B1A" "B1A" "" "150" (zt-gas 2.0 0.0) "L" "C"))

; The supply line routed: a flange at the start, a pipe along the first
; route line, an elbow at the corner, a pipe along the second route line and
; a flange at its end, on the component layer CLR1. The flange faces are
; the line's open ends (connection 1, raised face RF), their pipe sides
; butt-welded (connection 2, BW); each flange connection has its face point.
; The joint mark (the first column of a code's class field) is the flanges'
; IMP 2 on both of their ends, the elbow's 1 and none (0) on the pipes, as
; the placement writes them: the marks of every joint agree.
(setq zt-cw "24001-CW-150-B1A")
(zt-cmp "CLR1" "FLG-150" zt-cw "B1A" "FLG" '("150   RF  2" "150   BW  2") '(((0.0 0.0 1200.0) (20.0 0.0 1200.0)) ((100.0 0.0 1200.0) (80.0 0.0 1200.0))))
(zt-cmp "CLR1" "PIP-150" zt-cw "B1A" "PIP" "150   BW  0" '((100.0 0.0 1200.0) (4271.0 0.0 1200.0)))
(zt-cmp "CLR1" "ELB-150" zt-cw "B1A" "ELB" "150   BW  1" '((4271.0 0.0 1200.0) (4500.0 229.0 1200.0)))
(zt-cmp "CLR1" "PIP-150" zt-cw "B1A" "PIP" "150   BW  0" '((4500.0 229.0 1200.0) (4500.0 2400.0 1200.0)))
(zt-cmp "CLR1" "FLG-150" zt-cw "B1A" "FLG" '("150   RF  2" "150   BW  2") '(((4500.0 2500.0 1200.0) (4500.0 2480.0 1200.0)) ((4500.0 2400.0 1200.0) (4500.0 2420.0 1200.0))))
