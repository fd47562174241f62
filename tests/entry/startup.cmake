# Start-up, open-drawing records, host versions and project settings: the
# plug-in linked into the test program with a small installation made by
# the table tool; and zt_ini run through the host program.
zt_add_test(entry_startup
  SOURCES ldwg_test.cpp startup_test.cpp prj_set_test.cpp
  LIBS zt_system zt_tabletool_lib REGISTRY)
# zt_ini through the host program (which writes its registry file into the
# registry, the real one on a Windows build).
zt_add_test(entry_startup_zthost SOURCES startup_zthost_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp
            LIBS zt_tabletool_lib REGISTRY)
target_compile_definitions(entry_startup_zthost PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
if(TARGET zt_plugin AND TARGET zthost)
  add_dependencies(entry_startup_zthost zt_plugin zthost)
endif()
