; The weld-joint symbol of the isometric symbol folder (ISO\<folder>\JNT.DWG):
; a circle with the attribute ANNO, which the joint annotation fills with
; the joint code (letter and three-digit number).
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 4.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 -3.0 -1.0 0.0) (40 . 2.0) (1 . "") (3 . "Joint") (2 . "ANNO") (70 . 0)))
