; The annotation block of the isometric annotation (ISO\<folder>\ANN_BLC.DWG):
; a frame of 30 by 5 whose attribute ANNO takes the annotated value (a line
; name, nozzle, equipment, spool or joint).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 30.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 30.0 -1.0 0.0) (11 30.0 4.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 30.0 4.0 0.0) (11 0.0 4.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 4.0 0.0) (11 0.0 -1.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 1.0 0.0 0.0) (40 . 2.5) (1 . "") (3 . "Annotation") (2 . "ANNO") (70 . 0)))
