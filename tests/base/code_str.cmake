zt_add_test(base_code_str SOURCES code_str_test.cpp LIBS zt_system)
