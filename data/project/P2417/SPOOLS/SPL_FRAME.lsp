; The frame of the sample's spool sheets (SPOOLS\SPL_FRAME.DWG): an A3 border of
; 420 x 297 around the drawing area 10,10 - 400,280 of the settings
; ISO_FRS_X1 .. ISO_FRS_Y2, and the title block's box in the lower right corner.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 420.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 420.0 0.0 0.0) (11 420.0 297.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 420.0 297.0 0.0) (11 0.0 297.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 297.0 0.0) (11 0.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 5.0 5.0 0.0) (11 415.0 5.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 415.0 5.0 0.0) (11 415.0 292.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 415.0 292.0 0.0) (11 5.0 292.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 5.0 292.0 0.0) (11 5.0 5.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 250.0 5.0 0.0) (11 415.0 5.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 415.0 5.0 0.0) (11 415.0 45.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 415.0 45.0 0.0) (11 250.0 45.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 250.0 45.0 0.0) (11 250.0 5.0 0.0)))
(entmake '((0 . "TEXT") (8 . "0") (10 255.0 38.0 0.0) (40 . 3.0) (1 . "KALMIRO ENGINEERING")))
