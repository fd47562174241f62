# The equipment script engine on the sample drawing AREA100: the line kinds
# of a section, the component-data keys and the nozzle references.
if(TARGET zt_sample)
  zt_add_test(edl_run SOURCES edl_run_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(edl_run zt_sample zt_dwgtool)
endif()
