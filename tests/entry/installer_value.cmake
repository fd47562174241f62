# The installation folder as the installation programs write it (their own
# registry writer, built in 32-bit Windows builds only) read back by the
# start-up's registry reader.
if(VX_SETUP_WINDOWS)
  zt_add_test(entry_installer_value REGISTRY SOURCES installer_value_test.cpp LIBS zt_system vx_setup_win)
endif()
