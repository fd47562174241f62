# The catalogue lookups on the sample installation (build/sample) after a
# full start-up, with tables of the tests' own put in place of the loaded
# ones for the refusals.
if(TARGET zt_sample)
  zt_add_test(catalogue_lookup SOURCES lookup_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(catalogue_lookup zt_sample zt_dwgtool)
endif()
