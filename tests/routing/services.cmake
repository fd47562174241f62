# The services of placement: point picking on piping, the line dialogs,
# moving onto a connection point, the popups of automatic placement and its
# class-change question.
zt_add_test(routing_services SOURCES auto_pop_test.cpp pcla_zoom_test.cpp modap_test.cpp sheet_snap_test.cpp
            axis_snap_test.cpp move_test.cpp newline_test.cpp
            LIBS zt_system zt_tabletool_lib)

# MOVE on the sample project with fixture components.
if(TARGET zt_sample)
  zt_add_test(routing_move SOURCES move_cmd_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(routing_move zt_sample zt_dwgtool)
endif()
