; Attached drawing A of the sample project P2417 (XREF\A.DWG under the
; project folder), source for tools/dwgtool after data/drawing_lib.lsp: a
; small model with one line and two equipment items, one of them old (layer
; XE2), so that a plan drawing that attaches it has the families A|LR*,
; A|CLR*, A|EE* and A|XE*.
(zt-standard-blocks)

(zt-line-def "LR1" "24031-CW-80-B1A" "B1A" "" "80" 2.0 1.5 "20241004.0800")
(entmake '((0 . "LINE") (8 . "LR1") (10 0.0 0.0 1000.0) (11 2000.0 0.0 1000.0)))

(zt-equip-def "EE1" "P-3101" "")
(entmake '((0 . "CIRCLE") (8 . "EE1") (10 2500.0 0.0 0.0) (40 . 400.0)))
(zt-equip-def "XE2" "P-3102" "")
(entmake '((0 . "CIRCLE") (8 . "XE2") (10 2500.0 1500.0 0.0) (40 . 400.0)))
