; The field-weld mark of isometric sheets (ISO\<folder>\WLD_F1.DWG), at a
; connection whose joint letter is that of JOINT_F: a small cross.
(entmake '((0 . "LINE") (8 . "0") (10 -1.5 -1.5 0.0) (11 1.5 1.5 0.0)))
(entmake '((0 . "LINE") (8 . "0") (10 -1.5 1.5 0.0) (11 1.5 -1.5 0.0)))
