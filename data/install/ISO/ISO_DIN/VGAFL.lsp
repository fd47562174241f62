; The isometric symbol of a flanged gate valve (ISO\<folder>\VGAFL.DWG): two
; triangles point to point between the flanges, 6 long; D1 and D2 at the
; flanges with the face points 1 inside, on the first entity.
(regapp "3R-EZ")
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -2.0 0.0) (11 0.0 2.0 0.0)
           (-3 ("3R-EZ" (1002 . "{") (1000 . "D1") (1010 0.0 0.0 0.0) (1010 1.0 0.0 0.0) (1002 . "}")
                        (1002 . "{") (1000 . "D2") (1010 6.0 0.0 0.0) (1010 5.0 0.0 0.0) (1002 . "}")))))
(entmake '((0 . "LINE") (8 . "0") (10 6.0 -2.0 0.0) (11 6.0 2.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -2.0 0.0) (11 6.0 2.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 2.0 0.0) (11 6.0 -2.0 0.0)))
