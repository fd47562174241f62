; The arrow of isometric dimensions (ISO\<folder>\ISO_A1.DWG, the project
; setting ISO_DIM_AR): its tip at the origin, pointing along -X; a
; dimension inserts it at both ends of its line, turned half round at one.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 3.0 0.6 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 3.0 -0.6 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 3.0 0.6 0.0) (11 3.0 -0.6 0.0)))
