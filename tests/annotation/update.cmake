# The annotation update on the sample's plan drawing.
if(TARGET zt_sample)
  zt_add_test(annotation_update SOURCES ${CMAKE_CURRENT_LIST_DIR}/update_test.cpp LIBS zt_system zt_tabletool_lib
              REGISTRY)
  add_dependencies(annotation_update zt_sample zt_dwgtool)
endif()
