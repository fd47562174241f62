# Route lines and automatic placement on the sample project with fixture
# components and route lines.
if(TARGET zt_sample)
  zt_add_test(routing_route SOURCES line_r_test.cpp auto_pip_test.cpp auto_elb_test.cpp auto_flg_test.cpp auto_plc_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_route zt_sample zt_dwgtool)
endif()
