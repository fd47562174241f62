# Rotation of components and nozzles, line data applied to components and
# the line commands, on the sample drawing AREA100.
if(TARGET zt_sample)
  zt_add_test(routing_lines SOURCES rota_test.cpp cmp_apply_test.cpp line_cmd_test.cpp LIBS zt_system zt_tabletool_lib
              REGISTRY)
  add_dependencies(routing_lines zt_sample zt_dwgtool)
endif()
