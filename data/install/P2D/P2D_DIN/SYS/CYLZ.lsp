; Symbol drawing (P2D\<folder>\SYS\CYLZ.DWG): the side of a cylinder in a plan
; view: the outline from 0 to 1 along x and 1 to each side along y; inserted
; with the length as x scale and the radius as y and z scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 1.0 0.0) (11 1.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 -1.0 0.0) (11 0.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 0.0 1.0 0.0)))
