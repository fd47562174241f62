; Symbol drawing (P2D\<folder>\SYS\ELLZ.DWG): the side of a hemisphere in a
; plan view: the half circle from y -1 through x 1 to y 1 and its base line;
; inserted with the depth as x scale and the radius as y and z scales.
(entmake '((0 . "ARC") (8 . "0") (10 0.0 0.0 0.0) (40 . 1.0) (50 . 4.71238898038469) (51 . 1.5707963267949) (210 0.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 0.0 1.0 0.0)))
