# Components defined by hand from drawn objects on the sample project.
if(TARGET zt_sample)
  zt_add_test(routing_mdef SOURCES mdef_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_mdef zt_sample zt_dwgtool)
endif()
