; The insulation annotation block (ISO\<folder>\ANN_INS.DWG, the row
; ISO_A_INS): a frame with the attributes ANNO (the insulation class) and
; ANNO1 (its thickness).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 24.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 24.0 -1.0 0.0) (11 24.0 7.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 24.0 7.0 0.0) (11 0.0 7.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 7.0 0.0) (11 0.0 -1.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 1.0 3.5 0.0) (40 . 2.5) (1 . "") (3 . "Class") (2 . "ANNO") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 1.0 0.0 0.0) (40 . 2.5) (1 . "") (3 . "Thickness") (2 . "ANNO1") (70 . 0)))
