# Support structures on the sample project: placement from the SUPP folder,
# links to components, review, and the 2D support drawings.
if(TARGET zt_sample)
  zt_add_test(equipment_supp SOURCES supp_test.cpp supp_2d_test.cpp supp_set_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equipment_supp zt_sample zt_dwgtool)
endif()
