; Typical arrangement VALVE-150 of the sample project P2417 (TIP\VALVE-150.DWG),
; source for tools/dwgtool after data/drawing_lib.lsp: a gate valve station
; of DN 150, class B1A, drawn along X from its attach point at the origin:
; the valve (flanged both sides, its first face at 0,0,0), a weld-neck
; flange and a pipe stub, on the route line of its line. The arrangement
; carries its own line definition and anchor, as every drawing of the
; system does; TIP leaves both out when it inserts the arrangement.
(zt-standard-blocks)

(zt-line-def "LR1" "TIP-150-B1A" "B1A" "" "150" 2.0 0.0 "20241002.1400")
(entmake '((0 . "LINE") (8 . "LR1") (10 0.0 0.0 0.0) (11 600.0 0.0 0.0)))

(setq zt-tl "TIP-150-B1A")
(zt-cmp "CLR1" "VGA-150" zt-tl "B1A" "VGA" "150   RF  B1A" '(((0.0 0.0 0.0) (20.0 0.0 0.0)) ((250.0 0.0 0.0) (230.0 0.0 0.0))))
(zt-cmp "CLR1" "FLG-150" zt-tl "B1A" "FLG" '("150   RF  B1A" "150   BW  B1A") '(((250.0 0.0 0.0) (270.0 0.0 0.0)) ((350.0 0.0 0.0) (330.0 0.0 0.0))))
(zt-cmp "CLR1" "PIP-150" zt-tl "B1A" "PIP" "150   BW  B1A" '((350.0 0.0 0.0) (600.0 0.0 0.0)))

(zt-anchor (list zt-tl "B1A" "" "150" (zt-gas 2.0 0.0) "L" "C"))
