zt_add_test(base_imperial SOURCES imperial_test.cpp LIBS zt_system)
