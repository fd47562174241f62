; The header drawing of the material lists of isometric sheets
; (ISOE\MTO_H1.DWG): a title and the column heads above the rows, its base
; point at the list origin (the rows start one line spacing below it).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 180.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 8.0 0.0) (11 180.0 8.0 0.0)))
(entmake '((0 . "TEXT") (8 . "0") (10 0.0 10.0 0.0) (40 . 3.0) (1 . "MATERIAL LIST")))
(entmake '((0 . "TEXT") (8 . "0") (10 0.0 2.5 0.0) (40 . 2.5) (1 . "POS      QTY  SIZE       DESCRIPTION               RATING SCHED. MATERIAL")))
