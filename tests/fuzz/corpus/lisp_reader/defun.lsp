(defun c:hello (/ a) (setq a "x\n\"y\"") (princ a))
