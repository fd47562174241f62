# The equipment primitives and c:eq_build on the sample drawing AREA100.
if(TARGET zt_sample)
  zt_add_test(equ_prim SOURCES prim_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equ_prim zt_sample zt_dwgtool)
endif()
