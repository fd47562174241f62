; The weld-number mark of isometric sheets (ISO\<folder>\WLD_F2.DWG), at a
; connection point, turned towards the component: a leader and a circle
; with the weld number (ANNO).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 -4.0 0.0 0.0)))
(entmake '((0 . "CIRCLE") (8 . "0") (10 -6.0 0.0 0.0) (40 . 2.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -7.0 -0.7 0.0) (40 . 1.5) (1 . "") (3 . "Weld") (2 . "ANNO") (70 . 0)))
