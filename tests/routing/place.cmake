# Elbows, tees, pipe segments, the branch table, the insertion modes, the
# placement command and its menu, and the current-line commands, on the
# sample project.
if(TARGET zt_sample)
  zt_add_test(routing_place SOURCES elbow_tee_test.cpp pipe_seg_test.cpp place_cmd_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_place zt_sample zt_dwgtool)
endif()

# The main road through the host program: tools/main-road.lsp with its
# answers, then tools/route-walk on the saved drawing.
if(TARGET zt_sample)
  zt_add_test(routing_main_road SOURCES main_road_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp REGISTRY)
  target_compile_definitions(routing_main_road PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(routing_main_road zt_sample zthost zt_plugin zt_route_walk)
endif()
