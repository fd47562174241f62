zt_add_test(annotation_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp LIBS zt_system zt_tabletool_lib)
