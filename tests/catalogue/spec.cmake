# The specification lookup, the connection checks and the weights on the
# sample project with test pipe classes added.
if(TARGET zt_sample)
  zt_add_test(catalogue_spec
    SOURCES spec_test.cpp conn_check_test.cpp weight_test.cpp
    LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(catalogue_spec zt_sample zt_dwgtool)
endif()
