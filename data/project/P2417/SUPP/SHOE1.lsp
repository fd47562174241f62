; Support structure SHOE1 of the sample project (SUPP\SHOE1.DWG), source for
; tools/dwgtool after data/drawing_lib.lsp: a pipe shoe on a steel beam, the
; beam along Y under the insertion point, its top 200 below it.
(entmake '((0 . "LINE") (8 . "0") (10 -100.0 -500.0 -200.0) (11 100.0 -500.0 -200.0)))
(entmake '((0 . "LINE") (8 . "0") (10 100.0 -500.0 -200.0) (11 100.0 500.0 -200.0)))
(entmake '((0 . "LINE") (8 . "0") (10 100.0 500.0 -200.0) (11 -100.0 500.0 -200.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -100.0 500.0 -200.0) (11 -100.0 -500.0 -200.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -500.0 -200.0) (11 0.0 -500.0 -400.0)))
