; Support structure FRAME1 of the sample project (SUPP\FRAME1.DWG), source
; for tools/dwgtool after data/drawing_lib.lsp: a portal frame in its XZ
; plane, two columns 2000 apart and a beam 1200 above the insertion point.
(entmake '((0 . "LINE") (8 . "0") (10 -1000.0 0.0 0.0) (11 -1000.0 0.0 1200.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1000.0 0.0 0.0) (11 1000.0 0.0 1200.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -1100.0 0.0 1200.0) (11 1100.0 0.0 1200.0)))
