; Symbol drawing (P2D\<folder>\SYS\CYLX1.DWG): the end circle of a transparent
; view: the circle of radius 1 in the block's YZ plane; inserted with the
; radius as all three scales.
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 1.0) (210 1.0 0.0 0.0)))
