; End symbol (P2D\<folder>\SC_X.DWG) of a threaded end: the line across the
; end and two thread marks, for views along X or Y, the mark along z: drawn at
; the end (the insertion point) across it, the pipe along -x; inserted with
; the rotation of the end's direction and half the flange outside diameter or
; the radius as all three scales.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 -1.0) (11 0.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -0.2 0.0 -1.0) (11 -0.1 0.0 -0.8)))
(entmake '((0 . "LINE") (8 . "0") (10 -0.2 0.0 1.0) (11 -0.1 0.0 0.8)))
