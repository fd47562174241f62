zt_add_test(cadkit_xdata SOURCES xdata_test.cpp LIBS zt_system)
zt_add_test(cadkit_xdata_tag SOURCES xdata_tag_test.cpp LIBS zt_system)
