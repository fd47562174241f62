; Symbol drawing (P2D\<folder>\SYS\CYLX.DWG): the end view of a cylinder, a
; flange, a cone base or a reducer end in an opaque view: the circle of radius
; 1 about the insertion point in the block's YZ plane; inserted with the
; radius as all three scales.
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 1.0) (210 1.0 0.0 0.0)))
