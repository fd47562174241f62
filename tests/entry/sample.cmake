# The start-up, the set-up of drawings, the catalogue tables, the anchor
# block and the check for other programs' application names on the sample
# installation and project (build/sample), with the plug-in linked into the
# test program.
if(TARGET zt_sample)
  zt_add_test(entry_sample
    SOURCES dwg_setup_test.cpp anchor_test.cpp cat_tab_test.cpp pcla_test.cpp appid_test.cpp
    LIBS zt_system zt_tabletool_lib)
  add_dependencies(entry_sample zt_sample zt_dwgtool)
endif()
