; The isometric symbol of a weld-neck flange (ISO\<folder>\FLGFLBW.DWG): a bar
; at the flanged end D1 and the neck to the weld end D2, 2 long; the face
; points 0.5 inside, in block coordinates, on the first entity.
(regapp "3R-EZ")
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -2.0 0.0) (11 0.0 2.0 0.0)
           (-3 ("3R-EZ" (1002 . "{") (1000 . "D1") (1010 0.0 0.0 0.0) (1010 0.5 0.0 0.0) (1002 . "}")
                        (1002 . "{") (1000 . "D2") (1010 2.0 0.0 0.0) (1010 1.5 0.0 0.0) (1002 . "}")))))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 2.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 2.0 1.0 0.0)))
