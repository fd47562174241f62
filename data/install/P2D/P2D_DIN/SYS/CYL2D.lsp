; The plan-view piece of a cylinder (P2D\<folder>\SYS\CYL2D.DWG): its two
; outlines and its ends, from 0 to 1 along x and 1 to each side; inserted
; with its length as x scale and the pipe's radius as y scale, as the pipe
; cut puts the two pieces of a cut cylinder back.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 1.0 0.0) (11 1.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 1.0 -1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 -1.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 1.0 -1.0 0.0) (11 1.0 1.0 0.0)))
