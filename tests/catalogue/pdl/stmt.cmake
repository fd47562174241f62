zt_add_test(pdl_stmt SOURCES stmt_test.cpp LIBS zt_system zt_tabletool_lib)
