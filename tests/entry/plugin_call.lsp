; The built plug-in under the host program: p is answered through the entry point.
(setq r (p))
(princ (if (null r) "\np answered nil" "\np answered a value"))
(princ)
