zt_add_test(pdl_head SOURCES head_test.cpp LIBS zt_system zt_tabletool_lib)
