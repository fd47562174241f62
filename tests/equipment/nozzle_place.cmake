# Nozzles placed and changed on the sample project.
if(TARGET zt_sample)
  zt_add_test(equipment_nozzle_place SOURCES nozzle_place_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equipment_nozzle_place zt_sample zt_dwgtool)
endif()
