# The connectivity model and the route walk on the sample's routed line
# after a full start-up.
if(TARGET zt_sample)
  zt_add_test(catalogue_sample_route SOURCES sample_route_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(catalogue_sample_route zt_sample zt_dwgtool)
endif()
