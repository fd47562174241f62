; The north symbol of the sample's isometric sheets (ISOE\ISO_NORTH.DWG): an arrow
; along X with the letter N, turned by NORTH_ANG when it is inserted.
(entmake '((0 . "LINE") (8 . "0") (10 -8.0 0.0 0.0) (11 8.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 8.0 0.0 0.0) (11 4.0 2.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 8.0 0.0 0.0) (11 4.0 -2.0 0.0)))
(entmake '((0 . "TEXT") (8 . "0") (10 10.0 -1.5 0.0) (40 . 3.0) (1 . "N")))
