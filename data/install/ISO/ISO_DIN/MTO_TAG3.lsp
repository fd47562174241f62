; The material-list tag of 4 position numbers (ISO\<folder>\MTO_TAG3.DWG):
; 4 cells of width 2 side by side, the attributes TAG and TAG1 .. TAG3.
(entmake '((0 . "LINE") (8 . "0") (10 -4.0 -1.0 0.0) (11 4.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -4.0 1.0 0.0) (11 4.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -4.0 -1.0 0.0) (11 -4.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -2.0 -1.0 0.0) (11 -2.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 2.0 -1.0 0.0) (11 2.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 4.0 -1.0 0.0) (11 4.0 1.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -3.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -1.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG1") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 0.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG2") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 2.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG3") (70 . 0)))
