; The coordinate mark of the isometric annotation (ISO\<folder>\ANN_COI.DWG):
; a cross in a circle at the annotated point; the two coordinate texts are
; drawn beside it in the two vertical planes.
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 2.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -3.0 0.0 0.0) (11 3.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -3.0 0.0) (11 0.0 3.0 0.0)))
