; Symbol drawing (P2D\<folder>\SYS\CONEZ.DWG): the side of a cone in a plan
; view: the triangle from the apex at the insertion point to the base 1 back
; along -x, 1 to each side along y; inserted with the length as x scale and
; the base radius as y and z scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 -1.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -1.0 -1.0 0.0) (11 -1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -1.0 1.0 0.0) (11 0.0 0.0 0.0)))
