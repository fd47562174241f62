; Isometric sheet J24001 of the sample project (ISOE folder, kind 2) after
; weld-joint numbering: the sheet entities of a flange, the pipe after it
; (with its length in PARAM) and an elbow, each with its component's LCC and
; connections D1, D2 (code, model point, sheet point, gap). The flange's ends own the joints F001 and
; W002; the pipe's first end is marked "0" in column 11 (its joint is the
; flange's W002), its second end owns S003; the elbow was never numbered.
; An old joint annotation lies on the annotation layer ISO_ANN.
(zt-standard-blocks)
(setq zt-l "24001-CW-150-B1A")
(entmake (list '(0 . "LINE") '(8 . "ISO_CMP") '(10 50.0 50.0 0.0) '(11 52.0 51.0 0.0)
               (zt-sheet-data (zt-sheet-lcc zt-l "B1A" "FLG" "") '(0.0 0.0 1200.0)
                              '(("150   RF  1B1A      F001" (0.0 0.0 1200.0) (50.0 50.0 0.0) 0.0)
                                ("150   BW  1B1A      W002" (100.0 0.0 1200.0) (52.0 51.0 0.0) 0.0)))))
(entmake (list '(0 . "LINE") '(8 . "ISO_PIPE") '(10 52.0 51.0 0.0) '(11 120.0 85.0 0.0)
               (zt-sheet-data-p (zt-sheet-lcc zt-l "B1A" "PIP" "") '(100.0 0.0 1200.0)
                                '(("150   BW  0" (100.0 0.0 1200.0) (52.0 51.0 0.0) 2.0)
                                  ("150   BW  1B1A      S003" (4271.0 0.0 1200.0) (120.0 85.0 0.0) 2.0))
                                '(4171.0))))
(entmake (list '(0 . "LINE") '(8 . "ISO_CMP") '(10 120.0 85.0 0.0) '(11 130.0 95.0 0.0)
               (zt-sheet-data (zt-sheet-lcc zt-l "B1A" "ELB" "") '(4271.0 0.0 1200.0)
                              '(("150   BW  1B1A" (4271.0 0.0 1200.0) (120.0 85.0 0.0) 0.0)
                                ("150   BW  1B1A" (4400.0 0.0 1329.0) (130.0 95.0 0.0) 0.0)))))
(entmake '((0 . "TEXT") (8 . "ISO_ANN") (10 40.0 40.0 0.0) (40 . 2.0) (1 . "F001")))
