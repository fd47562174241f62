; The sample run (tools/run-sample): the start-up of the plug-in in the
; model drawing AREA100 of the sample project P2417, the drawing's state as
; the plug-in reports it, and the drawing saved.
(princ "\n== zt_ini in D:\\PROJECTS\\P2417\\AREA100.dwg")
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== The drawing's state")
; mes_ads answers only in a drawing that is set up: the installation's
; folders, the drawing's folder and kind (0 a 3D model drawing) ...
; Elsewhere it sets no value, which is no list.
(setq zt-state (mes_ads))
(setq zt-ready (and zt-state (listp zt-state)))
(princ "\nDrawing folder: ")
(princ (if zt-ready (nth 5 zt-state) "-"))
(princ "\nDrawing kind: ")
(princ (if zt-ready (nth 6 zt-state) "-"))
; ... the developer console prints the ready flags and the current line.
(prt "zt")
(prt "line")

(princ "\n\n== Saved: ")
(princ (zthost-save))
(princ "\n")
