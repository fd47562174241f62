zt_add_test(pdl_vars SOURCES vars_test.cpp LIBS zt_system zt_tabletool_lib)
