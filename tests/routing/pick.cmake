# Picked-object resolution, the connection-point snap, connection classes
# and the insertion dialogs on the sample project with fixture components.
if(TARGET zt_sample)
  zt_add_test(routing_pick SOURCES pick_test.cpp conn_class_test.cpp snap_test.cpp sel_dis_test.cpp
    sel_mode_test.cpp place_cpt_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_pick zt_sample zt_dwgtool)
endif()
