zt_add_test(cadkit_ucs SOURCES ucs_test.cpp LIBS zt_system)
