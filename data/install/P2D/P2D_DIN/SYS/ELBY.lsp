; Symbol drawing (P2D\<folder>\SYS\ELBY.DWG): the leg of a bend in a view
; along X or Y: the outline from 0 to 1 along x and 1 to each side along z,
; open at x 0; inserted with the leg length as x scale, 1 as y scale and the
; radius as z scale.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 1.0) (11 1.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 1.0) (11 1.0 0.0 -1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 -1.0) (11 0.0 0.0 -1.0)))
