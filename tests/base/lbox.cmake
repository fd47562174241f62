zt_add_test(base_lbox SOURCES lbox_test.cpp LIBS zt_system)
