# The extended data of component inserts and block definitions on the
# sample drawing AREA100.
if(TARGET zt_sample)
  zt_add_test(catalogue_xdata SOURCES xdata_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(catalogue_xdata zt_sample zt_dwgtool)
endif()
