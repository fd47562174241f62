# Components along polylines on the sample project: the swept pipe's block,
# its data, its end bodies and its refusals.
if(TARGET zt_sample)
  zt_add_test(routing_pline SOURCES pline_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_pline zt_sample zt_dwgtool)
endif()
