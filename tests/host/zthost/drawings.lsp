; Opens two drawings, switches between them, calls the test plug-in in each
; and closes one.
(zthost-open "Z:\\PRJ\\FIRST.dwg")
(zthost-open "Z:\\PRJ\\SECOND.dwg")
(zthost-switch "FIRST.dwg")
(princ (strcat (getvar "DWGNAME") " " (testfn "x" 2) "\n"))
(zthost-close "SECOND.dwg")
(princ (length (zthost-drawings)))
