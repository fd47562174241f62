; The anchor block drawing of the installation (ZT_AP.DWG), source for
; tools/dwgtool after data/drawing_lib.lsp. The drawing set-up inserts it at
; 0,0,0 into every drawing that has no anchor. Its attribute definitions
; keep the drawing's current-line defaults:
;   LINE  line name (35)          PCLA  pipe class (9)
;   ICLA  insulation class (6)    D1    main diameter code (6)
;   GAS   gasket thickness and gap, "%6.2f%6.2f"
;   PA    placement letter, A or L
;   LRR   route reference letter, C T B F or R
; A new anchor carries no line: its defaults are empty until a line command
; sets the current line.
(zt-ap-attdefs)
