# The component bodies on the sample drawing AREA100: the seed blocks and
# mesh density, the primitives and transforms of a section, the block
# builder and the rebuild of a placed component.
if(TARGET zt_sample)
  foreach(_t seed prim build rebuild)
    zt_add_test(pdl_body_${_t} SOURCES body_${_t}_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
    add_dependencies(pdl_body_${_t} zt_sample zt_dwgtool)
  endforeach()
endif()
