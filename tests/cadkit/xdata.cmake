zt_add_test(cadkit_xdata SOURCES xdata_test.cpp LIBS zt_system)
