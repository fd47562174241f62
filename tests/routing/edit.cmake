# The small editing commands on placed components: the insulation class and
# the connection marks, on the sample project with fixture components.
if(TARGET zt_sample)
  zt_add_test(routing_edit SOURCES icla_mod_test.cpp ptref_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_edit zt_sample zt_dwgtool)
endif()
