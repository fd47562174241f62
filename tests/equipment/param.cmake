# Parametric equipment on the sample drawing AREA100: the type and
# dimension dialogs and the item that eq_cmd PARAM makes from the script.
if(TARGET zt_sample)
  zt_add_test(equ_param SOURCES param_test.cpp LIBS zt_system zt_tabletool_lib REGISTRY)
  add_dependencies(equ_param zt_sample zt_dwgtool)
endif()
