; Symbol drawing (P2D\<folder>\SYS\FLGY.DWG): the side of a flange in a view
; along X or Y: its outline from 0 to 1 along x and 1 to each side along z,
; and the face line at x 0; inserted with the length as x scale and the radius
; as y and z scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 1.0) (11 1.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 1.0) (11 1.0 0.0 -1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 -1.0) (11 0.0 0.0 -1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 -1.0) (11 0.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.1 0.0 1.0) (11 0.1 0.0 -1.0)))
