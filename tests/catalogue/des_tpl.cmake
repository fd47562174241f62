# The description templates and the console's recursion test.
zt_add_test(catalogue_des_tpl SOURCES des_tpl_test.cpp LIBS zt_system)
