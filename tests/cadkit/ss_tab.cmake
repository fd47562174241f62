zt_add_test(cadkit_ss_tab SOURCES ss_tab_test.cpp LIBS zt_system)
