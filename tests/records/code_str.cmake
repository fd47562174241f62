zt_add_test(records_code_str SOURCES code_str_test.cpp LIBS zt_system)
