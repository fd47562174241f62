zt_add_test(cadkit_tstyle SOURCES tstyle_test.cpp LIBS zt_system zt_tabletool_lib)
