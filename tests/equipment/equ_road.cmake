# The equipment road through the host program: tools/equipment-road.lsp
# with its answers, then tools/route-walk on the saved drawing.
if(TARGET zt_sample)
  zt_add_test(equipment_road SOURCES equ_road_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp REGISTRY)
  target_compile_definitions(equipment_road PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(equipment_road zt_sample zthost zt_plugin zt_route_walk)
endif()
