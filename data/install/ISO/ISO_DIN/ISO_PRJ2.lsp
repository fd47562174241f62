; The skew triangle of isometric dimensions (ISO\<folder>\ISO_PRJ2.DWG) for
; a run skewed in one plane: inserted at the corner with the two leg
; lengths as X and Y scales, its legs along X and Y and the hypotenuse.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 0.0) (11 0.0 1.0 0.0)))
