; The sample run: calls a function of the test plug-in and prints its result.
(princ (strcat "testfn gives " (testfn "ABC" 3)))
(princ)
