; The end symbol RF of polyline components on sheets (ISO\<folder>\RF.DWG):
; a bar across the pipe at a flanged end, drawn at the connection point with its X axis
; along the connection's direction.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 0.0 1.0 0.0)))
