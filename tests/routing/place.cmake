# Elbows, tees, pipe segments, the branch table, the insertion modes, the
# placement command and its menu, and the current-line commands, on the
# sample project.
if(TARGET zt_sample)
  zt_add_test(routing_place SOURCES elbow_tee_test.cpp pipe_seg_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_place zt_sample zt_dwgtool)
endif()
