; Attached drawing GRID of the sample project P2417 (XREF\GRID.DWG under the
; project folder), source for tools/dwgtool after data/drawing_lib.lsp: the
; building grid of the plant area, axes A to C along X and 1 to 3 along Y,
; 6000 apart. Each axis is an insert of its bubble block, whose line is the
; grid line and whose attribute (REF_X or REF_Y) names the axis; reference
; points take their grid names from these bubbles.
(zt-standard-blocks)

; A bubble block: the grid line through the insertion point (vertical for
; GRID_X, horizontal for GRID_Y), the bubble at its start and the attribute.
(defun grid-block (name tag vertical / end bub)
  (setq end (if vertical '(0.0 13000.0 0.0) '(13000.0 0.0 0.0))
        bub (if vertical '(0.0 -1500.0 0.0) '(-1500.0 0.0 0.0)))
  (entmake (list '(0 . "BLOCK") (cons 2 name) '(8 . "0") '(10 0.0 0.0 0.0) '(70 . 2)))
  (entmake (list '(0 . "LINE") '(8 . "0") (if vertical '(10 0.0 -1000.0 0.0) '(10 -1000.0 0.0 0.0)) (cons 11 end)))
  (entmake (list '(0 . "CIRCLE") '(8 . "0") (cons 10 bub) '(40 . 500.0)))
  (entmake (list '(0 . "ATTDEF") '(8 . "0") (cons 10 bub) '(40 . 350.0) '(1 . "") (cons 3 tag) (cons 2 tag) '(70 . 0)))
  (entmake '((0 . "ENDBLK") (8 . "0"))))

(defun grid-axis (name tag value at / bub)
  (setq bub (if (= tag "REF_X") (list (car at) (- (cadr at) 1500.0) 0.0) (list (- (car at) 1500.0) (cadr at) 0.0)))
  (entmake (list '(0 . "INSERT") '(8 . "GRID") '(66 . 1) (cons 2 name) (cons 10 at)))
  (entmake (list '(0 . "ATTRIB") '(8 . "GRID") (cons 10 bub) '(40 . 350.0) (cons 1 value) (cons 2 tag) '(70 . 0)))
  (entmake '((0 . "SEQEND") (8 . "GRID"))))

(grid-block "GRID_X" "REF_X" T)
(grid-block "GRID_Y" "REF_Y" nil)
(grid-axis "GRID_X" "REF_X" "A" '(0.0 0.0 0.0))
(grid-axis "GRID_X" "REF_X" "B" '(6000.0 0.0 0.0))
(grid-axis "GRID_X" "REF_X" "C" '(12000.0 0.0 0.0))
(grid-axis "GRID_Y" "REF_Y" "1" '(0.0 0.0 0.0))
(grid-axis "GRID_Y" "REF_Y" "2" '(0.0 6000.0 0.0))
(grid-axis "GRID_Y" "REF_Y" "3" '(0.0 12000.0 0.0))
