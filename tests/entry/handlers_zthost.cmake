# The LISP handlers as a user meets them: the host program with the sample
# installation and project (its registry file written into the registry), a
# script and an answers file.
if(TARGET zt_sample AND TARGET zthost AND TARGET zt_plugin)
  zt_add_test(entry_handlers_zthost SOURCES handlers_zthost_test.cpp ${CMAKE_SOURCE_DIR}/tests/zthost_run.cpp
              REGISTRY)
  target_compile_definitions(entry_handlers_zthost PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(entry_handlers_zthost zt_sample zthost zt_plugin)
endif()
