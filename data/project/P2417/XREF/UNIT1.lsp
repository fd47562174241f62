; Attached drawing UNIT1 of the sample project P2417 (XREF\UNIT1.DWG under
; the project folder), source for tools/dwgtool after data/drawing_lib.lsp:
; a drawing that model drawings attach, holding one cooling-water line and
; the tank T-2403, for the commands that reach into attached drawings.
(zt-standard-blocks)

(zt-line-def "LR1" "24021-CW-50-B1A" "B1A" "" "50" 2.0 1.5 "20241004.0800")
(entmake '((0 . "LINE") (8 . "LR1") (10 0.0 5000.0 1200.0) (11 3000.0 5000.0 1200.0)))

(zt-equip-def "EE1" "T-2403" "")
(entmake '((0 . "CIRCLE") (8 . "EE1") (10 3500.0 5000.0 0.0) (40 . 800.0)))
