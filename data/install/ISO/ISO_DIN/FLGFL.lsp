; The isometric symbol of a flange with two flanged ends (ISO\<folder>\FLGFL.DWG):
; a bar at the face and the body 2 long. Its first entity carries the
; connection points (D1 at the face, D2 at the far end) with the face
; points 0.5 inside, in block coordinates.
(regapp "3R-EZ")
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -2.0 0.0) (11 0.0 2.0 0.0)
           (-3 ("3R-EZ" (1002 . "{") (1000 . "D1") (1010 0.0 0.0 0.0) (1010 0.5 0.0 0.0) (1002 . "}")
                        (1002 . "{") (1000 . "D2") (1010 2.0 0.0 0.0) (1010 1.5 0.0 0.0) (1002 . "}")))))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 2.0 0.0 0.0)))
