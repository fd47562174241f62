# The LISP handlers as a user meets them: the host program with the sample
# installation and project, a script and an answers file (Linux: the test
# starts zthost through the shell).
if(TARGET zt_sample AND TARGET zthost AND TARGET zt_plugin AND NOT WIN32)
  zt_add_test(entry_handlers_zthost SOURCES handlers_zthost_test.cpp)
  target_compile_definitions(entry_handlers_zthost PRIVATE ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(entry_handlers_zthost zt_sample zthost zt_plugin)
endif()
