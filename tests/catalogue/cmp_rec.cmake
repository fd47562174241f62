zt_add_test(catalogue_cmp_rec SOURCES cmp_rec_test.cpp LIBS zt_system)
