# The developer functions: the switches of set_par_zt, the timing test p,
# the online version check and the developer console, on the small
# installation of the start-up tests.
zt_add_test(entry_dev
  SOURCES dev_switch_test.cpp zt_web_test.cpp
  LIBS zt_system zt_tabletool_lib REGISTRY)
