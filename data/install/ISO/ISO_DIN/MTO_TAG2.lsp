; The material-list tag of 3 position numbers (ISO\<folder>\MTO_TAG2.DWG):
; 3 cells of width 2 side by side, the attributes TAG and TAG1 .. TAG2.
(entmake '((0 . "LINE") (8 . "0") (10 -3.0 -1.0 0.0) (11 3.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -3.0 1.0 0.0) (11 3.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -3.0 -1.0 0.0) (11 -3.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -1.0 -1.0 0.0) (11 -1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 -1.0 0.0) (11 1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 3.0 -1.0 0.0) (11 3.0 1.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -2.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -0.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG1") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 1.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG2") (70 . 0)))
