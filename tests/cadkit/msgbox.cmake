# The message boxes of the system's dialog file, run by dialog scripts.
zt_add_test(cadkit_msgbox SOURCES msgbox_test.cpp LIBS zt_system zt_tabletool_lib)
