# The dialog descriptor, the dialog loop, numeric tiles and list fillers,
# run by dialog scripts.
zt_add_test(cadkit_dlg SOURCES dlg_test.cpp dlg_fill_test.cpp LIBS zt_system)
# Run by hand, outside ctest and without ZT_SOURCE_DIR, a test program still
# finds the dialog file of the source tree.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME cadkit_dlg_without_environment
           COMMAND ${CMAKE_COMMAND} -E env --unset=ZT_SOURCE_DIR --unset=ZT_BINARY_DIR
                   $<TARGET_FILE:cadkit_dlg> --gtest_brief=1)
  set_tests_properties(cadkit_dlg_without_environment PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()
