; The view block drawing of the installation (VIEW_BL.DWG, the block of the
; setting VIEW_2D_BL), source for tools/dwgtool after data/drawing_lib.lsp:
; the twelve edges of the unit box from the base point to 1,1,1 on layer 0.
; A view insert scales it to the view's box along X, Y and Z.
(foreach e '(((0 0 0) (1 0 0)) ((1 0 0) (1 1 0)) ((1 1 0) (0 1 0)) ((0 1 0) (0 0 0))
             ((0 0 1) (1 0 1)) ((1 0 1) (1 1 1)) ((1 1 1) (0 1 1)) ((0 1 1) (0 0 1))
             ((0 0 0) (0 0 1)) ((1 0 0) (1 0 1)) ((1 1 0) (1 1 1)) ((0 1 0) (0 1 1)))
  (entmake (list '(0 . "LINE") '(8 . "0") (cons 10 (mapcar 'float (car e))) (cons 11 (mapcar 'float (cadr e))))))
