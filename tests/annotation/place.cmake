zt_add_test(annotation_place SOURCES ${CMAKE_CURRENT_LIST_DIR}/place_test.cpp LIBS zt_system zt_tabletool_lib)
