zt_add_test(base_dump SOURCES dump_test.cpp LIBS zt_system)
