; Template of the 2D support drawing of SHOE1 (SUPP\TEMPL\TSHOE1.DWG), source
; for tools/dwgtool after data/drawing_lib.lsp: laid out in the units of the
; finished drawing (the piping is drawn at 1 / scale), with the frame
; TEMPL_F whose attribute SCALE is the drawing scale (empty: the project's
; SUP_2D_DLY) and the elevation mark ELEV whose attribute ELEV receives the
; elevation of its insertion point.
(entmake '((0 . "BLOCK") (2 . "TEMPL_F1") (8 . "0") (10 0.0 0.0 0.0) (70 . 2)))
(entmake '((0 . "LINE") (8 . "0") (10 -150.0 -100.0 0.0) (11 150.0 -100.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 150.0 -100.0 0.0) (11 150.0 150.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 150.0 150.0 0.0) (11 -150.0 150.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -150.0 150.0 0.0) (11 -150.0 -100.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 100.0 -95.0 0.0) (40 . 2.5) (1 . "") (3 . "Scale") (2 . "SCALE") (70 . 0)))
(entmake '((0 . "ENDBLK") (8 . "0")))
(entmake '((0 . "BLOCK") (2 . "ELEV_MARK") (8 . "0") (10 0.0 0.0 0.0) (70 . 2)))
(entmake '((0 . "LINE") (8 . "0") (10 -3.0 3.0 0.0) (11 0.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 3.0 3.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -3.0 3.0 0.0) (11 15.0 3.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 4.0 4.0 0.0) (40 . 2.5) (1 . "") (3 . "Elevation") (2 . "ELEV") (70 . 0)))
(entmake '((0 . "ENDBLK") (8 . "0")))

(entmake '((0 . "INSERT") (8 . "0") (66 . 1) (2 . "TEMPL_F1") (10 0.0 0.0 0.0)))
(entmake '((0 . "ATTRIB") (8 . "0") (10 100.0 -95.0 0.0) (40 . 2.5) (1 . "") (2 . "SCALE") (70 . 0)))
(entmake '((0 . "SEQEND") (8 . "0")))
(entmake '((0 . "INSERT") (8 . "0") (66 . 1) (2 . "ELEV_MARK") (10 -120.0 -20.0 0.0)))
(entmake '((0 . "ATTRIB") (8 . "0") (10 -116.0 -16.0 0.0) (40 . 2.5) (1 . "") (2 . "ELEV") (70 . 0)))
(entmake '((0 . "SEQEND") (8 . "0")))
(entmake '((0 . "TEXT") (8 . "0") (10 -140.0 -90.0 0.0) (40 . 3.5) (1 . "SHOE1")))
