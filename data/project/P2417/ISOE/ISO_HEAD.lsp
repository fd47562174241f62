; The title header of the sample's isometric sheets (ISOE\ISO_HEAD.DWG),
; inserted at the frame's origin: the four standard attributes (the tags
; of ISO_FRM_T1 .. T4: line, model drawing, sheet name, sheet number) and
; the design pressure of the line from the P&ID line list (PRESSURE,
; filled through P2417ISO.DBF), in the title block's box.
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 30.0 0.0) (40 . 3.0) (1 . "") (3 . "Line") (2 . "LINE") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 24.0 0.0) (40 . 3.0) (1 . "") (3 . "Model drawing") (2 . "MODEL") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 18.0 0.0) (40 . 3.0) (1 . "") (3 . "Sheet") (2 . "SHEET") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 12.0 0.0) (40 . 3.0) (1 . "") (3 . "Sheet number") (2 . "SHEET_NO") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 340.0 30.0 0.0) (40 . 3.0) (1 . "") (3 . "Design pressure") (2 . "PRESSURE") (70 . 0)))
