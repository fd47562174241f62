; The slope mark of isometric dimensions for a run that falls from left to right
; on the screen (ISO\<folder>\ISO_SLP1.DWG): a sloped line with the slope in
; percent (ANNO).
(entmake '((0 . "LINE") (8 . "0") (10 -5.0 1.0 0.0) (11 5.0 -1.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -4.0 2.0 0.0) (40 . 2.0) (1 . "") (3 . "Slope") (2 . "ANNO") (70 . 0)))
