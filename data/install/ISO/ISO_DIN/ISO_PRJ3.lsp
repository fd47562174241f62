; The skew box of isometric dimensions (ISO\<folder>\ISO_PRJ3.DWG) for a
; run skewed in space: the unit box from 0,0,0 to 1,1,1, inserted at the
; run's start scaled by its sheet extent.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 0.0 0.0) (11 1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 1.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 0.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 1.0) (11 1.0 1.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 0.0 0.0 1.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 1.0 0.0) (11 1.0 1.0 1.0)))
