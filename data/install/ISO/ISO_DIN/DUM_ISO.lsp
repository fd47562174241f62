; The stand-in symbol (ISO\<folder>\DUM_ISO.DWG) of a component whose own
; symbol drawing is missing: a box 2 long with D1 and D2 at its ends and
; the face points at the same places, on the first entity.
(regapp "3R-EZ")
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 2.0 -1.0 0.0)
           (-3 ("3R-EZ" (1002 . "{") (1000 . "D1") (1010 0.0 0.0 0.0) (1010 0.0 0.0 0.0) (1002 . "}")
                        (1002 . "{") (1000 . "D2") (1010 2.0 0.0 0.0) (1010 2.0 0.0 0.0) (1002 . "}")))))
(entmake '((0 . "LINE") (8 . "0") (10 2.0 -1.0 0.0) (11 2.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 2.0 1.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 0.0 -1.0 0.0)))
