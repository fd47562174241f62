zt_add_test(pdl_expr SOURCES expr_test.cpp LIBS zt_system zt_tabletool_lib)
