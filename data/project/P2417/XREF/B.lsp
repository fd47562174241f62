; Attached drawing B of the sample project P2417 (XREF\B.DWG under the
; project folder), source for tools/dwgtool after data/drawing_lib.lsp: a
; second small model with an equipment item of its own, so that a plan
; drawing that attaches A and B has equipment layers of both (B|EE*).
(zt-standard-blocks)

(zt-equip-def "EE1" "T-3201" "")
(entmake '((0 . "CIRCLE") (8 . "EE1") (10 0.0 3000.0 0.0) (40 . 900.0)))
(entmake '((0 . "LINE") (8 . "EE1") (10 0.0 3000.0 0.0) (11 0.0 3000.0 2500.0)))
