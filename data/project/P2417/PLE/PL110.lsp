; Plan drawing PL110 of the sample project (PLE folder, kind 1): the view V1
; of AREA100 after a new extraction, with a layout and its viewport, the void
; inserts (block VOID of the setting VOID_3D) that stand for the model
; objects at their current places, and 3D annotations placed on the earlier
; extraction, each with its link (H3D with the object's handle and point
; then, XREF, VIEW, CODE with the type and the connection point, DIAM).
;   45  the supply pipe, not moved: its line text, its coordinates and the
;       leader stay as they are;
;   4A  a pipe moved by 50,0,100: its line text follows (and gets the line's
;       current name), its elevation is rewritten, its coordinates go;
;   60  an equipment item, not moved: its text gets the item's name;
;   61  a tagged valve, not moved: its tag text gets the tag;
;   62  a nozzle, not moved: its text gets the nozzle's item code;
;   99  an object gone from the model: its annotation goes.
(zt-standard-blocks)
(zt-empty-block "VOID")
(zt-viewport "Layout1" '(210.0 148.5 0.0) 400.0 270.0 '(2250.0 1250.0 0.0) '(0.0 0.0 1.0) 4000.0)

(setq zt-l "24001-CW-150-B1A")
(defun zt-void (layer pt handle hpt extra)
  (entmake (list '(0 . "INSERT") (cons 8 layer) '(2 . "VOID") (cons 10 pt)
                 (list -3 (cons "3R-EZ" (append (zt-view-link handle hpt "AREA100" "V1") extra))))))
(defun zt-lcc-grp (line pcla cod coda)
  (list '(1002 . "{") '(1000 . "LCC")
        (cons 1000 (strcat (zt-pad line 25) (zt-pad pcla 6) (zt-pad "" 6) (zt-pad cod 6) (zt-pad coda 6)
                           (zt-pad "" 64)))
        '(1002 . "}")))
; The link of an annotation: the object's handle and point when it was
; placed, the type and the connection point.
(defun zt-ann-link (handle hpt type conn)
  (append (zt-view-link handle hpt "AREA100" "V1")
          (list '(1002 . "{") '(1000 . "CODE") (cons 1000 type) (cons 1010 conn) '(1002 . "}")
                '(1002 . "{") '(1000 . "DIAM") '(1000 . "150   ") '(1002 . "}"))))
(defun zt-ann-text (layer pt text handle hpt type conn)
  (entmake (list '(0 . "TEXT") (cons 8 layer) (cons 10 pt) '(40 . 3.5) (cons 1 text)
                 (list -3 (cons "3R-EZ" (zt-ann-link handle hpt type conn))))))
(defun zt-ann-line (layer p1 p2 handle hpt type conn)
  (entmake (list '(0 . "LINE") (cons 8 layer) (cons 10 p1) (cons 11 p2)
                 (list -3 (cons "3R-EZ" (zt-ann-link handle hpt type conn))))))

; The void inserts.
(zt-void "CLR1" '(100.0 0.0 0.0) "45" '(100.0 0.0 1200.0) (zt-lcc-grp zt-l "B1A" "PIP" ""))
(zt-void "CLR1" '(150.0 500.0 0.0) "4A" '(150.0 500.0 1300.0) (zt-lcc-grp zt-l "B1A" "PIP" ""))
(zt-void "EE1" '(3000.0 2000.0 0.0) "60" '(3000.0 2000.0 0.0)
         (list '(1002 . "{") '(1000 . "NAME") '(1000 . "P-101") '(1002 . "}")))
(zt-void "CLR1" '(900.0 0.0 0.0) "61" '(900.0 0.0 1200.0)
         (append (zt-lcc-grp zt-l "B1A" "FLG" "")
                 (list '(1002 . "{") '(1000 . "TAG") '(1000 . "TAG") '(1000 . "HV-2417") '(1002 . "}"))))
(zt-void "EE1" '(3000.0 1800.0 0.0) "62" '(3000.0 1800.0 900.0) (zt-lcc-grp "P-101" "B1A" "NOZ" "N-1"))

; The annotations of the earlier extraction.
(zt-ann-text "CLR1_ANNO_3D" '(4300.0 50.0 0.0) "LINE 24001-CW-150-B1A" "45" '(100.0 0.0 1200.0) "3D_LIN"
             '(4271.0 0.0 1200.0))
(zt-ann-line "CLR1_ANNO_LEADER" '(4271.0 0.0 0.0) '(4300.0 50.0 0.0) "45" '(100.0 0.0 1200.0) "3D_LIN"
             '(4271.0 0.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(150.0 80.0 0.0) "N 0" "45" '(100.0 0.0 1200.0) "3D_COA" '(100.0 0.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(2050.0 550.0 0.0) "LINE 24001-CW-100-B1A" "4A" '(100.0 500.0 1200.0) "3D_LIN"
             '(2000.0 500.0 1200.0))
(zt-ann-line "CLR1_ANNO_LEADER" '(2000.0 500.0 0.0) '(2050.0 550.0 0.0) "4A" '(100.0 500.0 1200.0) "3D_LIN"
             '(2000.0 500.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(2050.0 450.0 0.0) "+1200" "4A" '(100.0 500.0 1200.0) "3D_ECL"
             '(2000.0 500.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(150.0 580.0 0.0) "N 500" "4A" '(100.0 500.0 1200.0) "3D_COA"
             '(100.0 500.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(3100.0 2100.0 0.0) "P-100" "60" '(3000.0 2000.0 0.0) "3D_EQU"
             '(3000.0 2000.0 0.0))
(zt-ann-text "CLR1_ANNO_3D" '(950.0 60.0 0.0) "HV-2400" "61" '(900.0 0.0 1200.0) "3D_TAG"
             '(900.0 0.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(5000.0 60.0 0.0) "LINE 24001-CW-150-B1A" "99" '(5000.0 0.0 1200.0) "3D_LIN"
             '(5000.0 0.0 1200.0))
(zt-ann-text "CLR1_ANNO_3D" '(3100.0 1700.0 0.0) "N-0" "62" '(3000.0 1800.0 900.0) "3D_NOZ"
             '(3000.0 1800.0 900.0))
