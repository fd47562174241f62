zt_add_test(cadkit_help SOURCES help_test.cpp LIBS zt_system zt_tabletool_lib)
