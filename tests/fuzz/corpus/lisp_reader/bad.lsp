(1 . 2 3)) "open
