zt_add_test(pdl_sample SOURCES sample_test.cpp LIBS zt_system zt_tabletool_lib)
add_dependencies(pdl_sample zt_sample)
