; One half of a trimmed butt-welded elbow (ISO\<folder>\ISO_E_BW.DWG): a leg
; 1.5 long along X from the corner; the sheet drawing inserts it twice,
; turned, to make the symbol of a trimmed elbow.
(entmake '((0 . "LINE") (8 . "0") (10 0.0 0.0 0.0) (11 1.5 0.0 0.0)))
