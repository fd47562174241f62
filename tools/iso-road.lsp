; The isometric sheets of the sample run (tools/run-sample), in a copy of
; the model drawing that the main road, the line changes and the checks
; left: ISO_EXT on all lines of AREA100, isometric sheets only, without
; message boxes and without the material list (not in this build); the
; sheets are written to the project's ISOE folder with the extraction log.
; The model drawing is not saved. The dialogs are answered from
; tools/iso-road.answers.
(zt_ini "C:\\Program Files\\CAD\\")

(princ "\n\n== ISO_EXT: the isometric sheets of every line")
(zt_uti_cmd "ISO_EXT")
(princ "\n")
