# The equipment commands of eq_cmd on the sample project.
if(TARGET zt_sample)
  zt_add_test(equipment_cmd SOURCES equ_cmd_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equipment_cmd zt_sample zt_dwgtool)
endif()
