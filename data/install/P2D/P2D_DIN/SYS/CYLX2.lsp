; Symbol drawing (P2D\<folder>\SYS\CYLX2.DWG): the end circle of a transparent
; bend: the circle of radius 1 in the block's YZ plane and its centre cross;
; inserted with the radius as all three scales.
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 1.0) (210 1.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -0.2 0.0) (11 0.0 0.2 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 -0.2) (11 0.0 0.0 0.2)))
