; End symbol (P2D\<folder>\CL_X.DWG) of a clamp: the two clamp halves across
; the end, for views along X or Y, the mark along z: drawn at the end (the
; insertion point) across it, the pipe along -x; inserted with the rotation of
; the end's direction and half the flange outside diameter or the radius as
; all three scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 -1.0) (11 0.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -0.15 0.0 -1.2) (11 -0.15 0.0 1.2)))
(entmake '((0 . "LINE") (8 . "0") (10 0.15 0.0 -1.2) (11 0.15 0.0 1.2)))
