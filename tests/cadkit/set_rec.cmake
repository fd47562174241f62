# Rewriting single settings rows in place, on small tables made with the
# table tool.
zt_add_test(cadkit_set_rec SOURCES set_rec_test.cpp LIBS zt_system zt_tabletool_lib)
