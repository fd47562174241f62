; Symbol drawing (P2D\<folder>\SYS\CYLY.DWG): the side of a cylinder in a view
; along X or Y: the outline from 0 to 1 along x and 1 to each side along z;
; inserted with the length as x scale and the radius as y and z scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 1.0) (11 1.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 1.0) (11 1.0 0.0 -1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 -1.0) (11 0.0 0.0 -1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 -1.0) (11 0.0 0.0 1.0)))
