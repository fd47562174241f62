zt_add_test(pdl_dim SOURCES dim_test.cpp LIBS zt_system zt_tabletool_lib)
