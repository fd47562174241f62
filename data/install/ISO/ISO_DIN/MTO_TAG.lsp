; The material-list tag of one position number (ISO\<folder>\MTO_TAG.DWG): a
; circle of radius 1 with the attribute TAG; the list inserts it scaled by
; the text height.
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 1.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -0.5 -0.4 0.0) (40 . 0.8) (1 . "") (3 . "Position") (2 . "TAG") (70 . 0)))
