; Symbol drawing (P2D\<folder>\SYS\ELBZ.DWG): the leg of a bend in a plan
; view: the outline from 0 to 1 along x and 1 to each side along y, open at x
; 0; inserted with the leg length as x scale, the radius as y scale and 1 as z
; scale.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 1.0 0.0) (11 1.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 -1.0 0.0) (11 0.0 -1.0 0.0)))
