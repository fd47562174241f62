# Layer groups, the layer managers, spools, statuses and phases on the
# sample project with fixture objects and attached drawings.
if(TARGET zt_sample)
  zt_add_test(annotation_layers SOURCES ${CMAKE_CURRENT_LIST_DIR}/ly_group_test.cpp ${CMAKE_CURRENT_LIST_DIR}/ly_mgr_test.cpp ${CMAKE_CURRENT_LIST_DIR}/status_test.cpp ${CMAKE_CURRENT_LIST_DIR}/date_sch_test.cpp ${CMAKE_CURRENT_LIST_DIR}/spool_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(annotation_layers zt_sample zt_dwgtool)
endif()
