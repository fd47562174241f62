# The block connection check and the offset move on the sample drawing
# AREA100.
if(TARGET zt_sample)
  zt_add_test(catalogue_blk_check SOURCES blk_check_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(catalogue_blk_check zt_sample zt_dwgtool)
endif()
