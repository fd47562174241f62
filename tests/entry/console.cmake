# The developer console prt and the value-replacing keywords of zt_cmd, on
# the handler fixture's drawing with the command entries watched through
# their hook.
zt_add_test(entry_console
  SOURCES console_test.cpp
  LIBS zt_system)
# The console in a drawing of the sample project (build/sample).
if(TARGET zt_sample)
  zt_add_test(entry_console_sample SOURCES console_sample_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(entry_console_sample zt_sample zt_dwgtool)
endif()
