; The isometric symbol of a butt-welded 90-degree elbow (ISO\<folder>\ELBBW.DWG)
; as the elbow's script places it: the corner at the origin, D1 3 along X
; and D2 3 along Y, on the first entity.
(regapp "3R-EZ")
(entmake '((0 . "LINE") (8 . "0") (10 3.0 0.0 0.0) (11 0.0 0.0 0.0)
           (-3 ("3R-EZ" (1002 . "{") (1000 . "D1") (1010 3.0 0.0 0.0) (1002 . "}")
                        (1002 . "{") (1000 . "D2") (1010 0.0 3.0 0.0) (1002 . "}")))))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 0.0 3.0 0.0)))
