; The title header of the sample's spool sheets (SPOOLS\SPL_HEAD.DWG),
; inserted at the frame's origin: the four standard attributes (the tags
; of SPL_FRM_T1 .. T4: line, model drawing, sheet name, spool), in the
; title block's box.
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 30.0 0.0) (40 . 3.0) (1 . "") (3 . "Line") (2 . "LINE") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 24.0 0.0) (40 . 3.0) (1 . "") (3 . "Model drawing") (2 . "MODEL") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 18.0 0.0) (40 . 3.0) (1 . "") (3 . "Sheet") (2 . "SHEET") (70 . 0)))
(entmake '((0 . "ATTDEF") (8 . "0") (10 255.0 12.0 0.0) (40 . 3.0) (1 . "") (3 . "Spool") (2 . "SPOOL") (70 . 0)))
