zt_add_test(catalogue_connect SOURCES connect_test.cpp route_test.cpp pt_index_test.cpp LIBS zt_system zt_tabletool_lib)
