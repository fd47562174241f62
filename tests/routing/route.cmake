# Route lines and automatic placement on the sample project with fixture
# components and route lines.
if(TARGET zt_sample)
  zt_add_test(routing_route SOURCES line_r_test.cpp auto_pip_test.cpp auto_elb_test.cpp auto_flg_test.cpp auto_plc_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_route zt_sample zt_dwgtool)
endif()

# The automatic road of the sample run: tools/auto-road.lsp through the host
# program, then the route tool on the saved drawing.
if(TARGET zt_sample)
  zt_add_test(routing_auto_road SOURCES auto_road_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp REGISTRY)
  target_compile_definitions(routing_auto_road PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(routing_auto_road zt_sample zthost zt_plugin zt_route_walk)
endif()
