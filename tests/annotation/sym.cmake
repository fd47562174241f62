zt_add_test(annotation_sym SOURCES ${CMAKE_CURRENT_LIST_DIR}/sym_test.cpp LIBS zt_system zt_tabletool_lib)
