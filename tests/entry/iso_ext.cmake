# ISO_EXT through zt_uti_cmd on the sample drawing AREA100: the dialog, the
# sheets written and read back, the name dialog, spool sheets and the log.
if(TARGET zt_sample)
  zt_add_test(entry_iso_ext SOURCES iso_ext_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(entry_iso_ext zt_sample zt_dwgtool)
endif()
