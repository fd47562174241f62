# The LISP handlers: the handler frame and the small functions, the keyword
# dispatchers of zt_cmd, eq_cmd, zt_ly, iso_cmd and zt_uti_cmd, with the
# plug-in linked into the test program and the command entries watched
# through their hook.
zt_add_test(entry_handlers
  SOURCES handler_test.cpp zt_cmd_test.cpp dispatch_test.cpp
  LIBS zt_system)
