# The 3D annotation set-up and text settings on the sample project.
if(TARGET zt_sample)
  zt_add_test(annotation_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/set_txt_test.cpp ${CMAKE_CURRENT_LIST_DIR}/setup_test.cpp LIBS zt_system zt_tabletool_lib
              REGISTRY)
  add_dependencies(annotation_setup zt_sample zt_dwgtool)
endif()
