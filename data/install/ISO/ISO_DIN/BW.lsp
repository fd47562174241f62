; The end symbol BW of polyline components on sheets (ISO\<folder>\BW.DWG):
; a short stroke across a butt weld, drawn at the connection point with its X axis
; along the connection's direction.
(entmake '((0 . "LINE") (8 . "0") (10 -0.5 -0.5 0.0) (11 0.5 0.5 0.0)))
