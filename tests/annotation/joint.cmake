# Weld-joint numbering on fixture lines of the sample project.
if(TARGET zt_sample)
  zt_add_test(annotation_joint SOURCES ${CMAKE_CURRENT_LIST_DIR}/joint_test.cpp ${CMAKE_CURRENT_LIST_DIR}/joint_mod_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/first_cmp_test.cpp ${CMAKE_CURRENT_LIST_DIR}/tag_srch_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/joint_an_test.cpp LIBS zt_system zt_tabletool_lib
              REGISTRY)
  add_dependencies(annotation_joint zt_sample zt_dwgtool)
endif()
