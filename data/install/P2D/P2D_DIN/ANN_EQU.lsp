; An annotation symbol of the 2D symbol folder (P2D\<folder>\ANN_EQU.DWG):
; a frame with the attribute ANNO, which the annotation fills with its
; value text (the sample's equipment annotation 3D_EQU).
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 30.0 0.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 30.0 0.0 0.0) (11 30.0 6.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 30.0 6.0 0.0) (11 0.0 6.0 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 0.0 6.0 0.0) (11 0.0 0.0 0.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 1.0 1.5 0.0) (40 . 3.0) (1 . "") (3 . "Annotation") (2 . "ANNO") (70 . 0)))
