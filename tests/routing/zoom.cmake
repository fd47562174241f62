# The zoom panel: its buttons against the host commands they send, its
# remembered position and its marking.
if(TARGET zt_sample)
  zt_add_test(routing_zoom SOURCES zoom_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_zoom zt_sample zt_dwgtool)
endif()
