; The reference-point mark of the sample's isometric sheets
; (ISOE\ISO_PTREF.DWG), inserted at the mark's place beside its component:
; a circle with the reference name (PTREF).
(entmake '((0 . "CIRCLE") (8 . "0") (10 0.0 0.0 0.0) (40 . 3.0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 4.0 -1.0 0.0) (40 . 2.0) (1 . "") (3 . "Reference") (2 . "PTREF") (70 . 0)))
