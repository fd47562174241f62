; End symbol (P2D\<folder>\SP_Z.DWG) of a push-fit spigot: the line across the
; end and its chamfer, for plan views, the mark along y: drawn at the end (the
; insertion point) across it, the pipe along -x; inserted with the rotation of
; the end's direction and half the flange outside diameter or the radius as
; all three scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 -0.2 -1.2 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 -0.2 1.2 0.0)))
