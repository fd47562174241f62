; The pipe-class change mark of isometric dimensions (ISO\<folder>\ISO_PCLA.DWG),
; inserted where two components of different pipe classes meet: a short
; bar across the pipe with the class before (ANNO) and after (ANNO1).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -3.0 0.0) (11 0.0 3.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -8.0 4.0 0.0) (40 . 2.0) (1 . "") (3 . "Class before") (2 . "ANNO") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 1.0 4.0 0.0) (40 . 2.0) (1 . "") (3 . "Class after") (2 . "ANNO1") (70 . 0)))
