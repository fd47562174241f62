'(1 2.5 . "s") ;c
;| block |; (a (b (c)))
