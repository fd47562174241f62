# Component information, line members, linked documents and P&ID data
# windows on the sample project.
if(TARGET zt_sample)
  zt_add_test(routing_info SOURCES doc_link_test.cpp cmp_info_test.cpp line_members_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_info zt_sample zt_dwgtool)
endif()
