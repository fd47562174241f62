zt_add_test(annotation_cmd SOURCES ${CMAKE_CURRENT_LIST_DIR}/cmd_test.cpp LIBS zt_system zt_tabletool_lib)
