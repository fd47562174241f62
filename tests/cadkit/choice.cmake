zt_add_test(cadkit_choice SOURCES choice_test.cpp LIBS zt_system zt_tabletool_lib)
