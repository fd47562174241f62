# Equipment data, the picks of equipment and the NAME command on the sample
# drawing AREA100.
if(TARGET zt_sample)
  zt_add_test(equ_data SOURCES equ_data_test.cpp equ_name_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equ_data zt_sample zt_dwgtool)
endif()
