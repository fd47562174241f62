# The start-up, the set-up of drawings, the catalogue tables, the anchor
# block and the check for other programs' application names on the sample
# installation and project (build/sample), with the plug-in linked into the
# test program.
if(TARGET zt_sample)
  zt_add_test(entry_sample
    SOURCES dwg_setup_test.cpp anchor_test.cpp cat_tab_test.cpp pcla_test.cpp appid_test.cpp alloc_sweep_test.cpp
    LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(entry_sample zt_sample zt_dwgtool)
  # Every allocation of a full start-up failing in turn (the tests try a
  # sample of them); CI runs this target.
  add_custom_target(alloc_sweep
    COMMAND ${CMAKE_COMMAND} -E env ZT_ALLOC_SWEEP=full ZT_SOURCE_DIR=${CMAKE_SOURCE_DIR} ZT_BINARY_DIR=${CMAKE_BINARY_DIR}
            ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:entry_sample> --gtest_filter=alloc_sweep.*
    DEPENDS entry_sample
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    USES_TERMINAL)
endif()

# The same through the host program and its answers file (the sample's
# registry file written into the registry).
if(TARGET zt_sample AND TARGET zthost AND TARGET zt_plugin)
  zt_add_test(entry_sample_zthost SOURCES sample_zthost_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp REGISTRY)
  target_compile_definitions(entry_sample_zthost PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(entry_sample_zthost zt_sample zthost zt_plugin)
endif()

# The README's sample run (tools/run-sample) prints the expected transcript,
# on every build alike (its registry file written into the registry).
if(TARGET zt_sample AND TARGET zthost AND TARGET zt_plugin)
  zt_add_test(entry_sample_run SOURCES sample_run_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp REGISTRY)
  target_compile_definitions(entry_sample_run PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(entry_sample_run zt_sample zthost zt_plugin)
endif()

# The second part of the sample run: the block tool builds the block of each
# sample component once in AREA100 and lists them (the expected list kept in
# tests/entry/data).
if(TARGET zt_sample AND TARGET zt_build_blocks)
  zt_add_test(entry_sample_blocks SOURCES sample_blocks_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp REGISTRY)
  target_compile_definitions(entry_sample_blocks PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(entry_sample_blocks zt_sample zt_build_blocks)
endif()
