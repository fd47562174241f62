# System variables, the drawing aids of the command frame and the CDATE texts.
zt_add_test(cadkit_sysvar SOURCES sysvar_test.cpp LIBS zt_system)
