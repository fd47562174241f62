# Typical arrangements on the sample project.
if(TARGET zt_sample)
  zt_add_test(routing_tip SOURCES tip_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_tip zt_sample zt_dwgtool)
endif()
