zt_add_test(cadkit_dbhelp SOURCES dbhelp_test.cpp LIBS zt_system zt_tabletool_lib)
