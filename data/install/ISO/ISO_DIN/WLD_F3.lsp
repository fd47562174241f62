; The weld-number mark of spool sheets (ISO\<folder>\WLD_F3.DWG): a leader
; and a square with the weld number (ANNO).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 -4.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -4.0 -2.0 0.0) (11 -8.0 -2.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -4.0 2.0 0.0) (11 -8.0 2.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -4.0 -2.0 0.0) (11 -4.0 2.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -8.0 -2.0 0.0) (11 -8.0 2.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -7.0 -0.7 0.0) (40 . 1.5) (1 . "") (3 . "Weld") (2 . "ANNO") (70 . 0)))
