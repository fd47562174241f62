zt_add_test(cadkit_pt_help SOURCES pt_help_test.cpp LIBS zt_system zt_tabletool_lib)
