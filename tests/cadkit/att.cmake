zt_add_test(cadkit_att SOURCES att_test.cpp LIBS zt_system)
