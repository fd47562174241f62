# The connection-point editor on the sample project.
if(TARGET zt_sample)
  zt_add_test(routing_pt_con SOURCES pt_con_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_pt_con zt_sample zt_dwgtool)
endif()
