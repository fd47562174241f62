# The point dialogs of the equipment commands on the sample project: typed,
# picked and chosen reference points.
if(TARGET zt_sample)
  zt_add_test(equ_pt_dlg SOURCES pt_dlg_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equ_pt_dlg zt_sample zt_dwgtool)
endif()
