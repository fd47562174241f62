zt_add_test(cadkit_set_txt SOURCES set_txt_test.cpp LIBS zt_system zt_tabletool_lib)
