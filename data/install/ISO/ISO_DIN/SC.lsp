; The end symbol SC of polyline components on sheets (ISO\<folder>\SC.DWG):
; a short sleeve at a screwed end, drawn at the connection point with its X axis
; along the connection's direction.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 1.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))
