zt_add_test(cadkit_ent SOURCES ent_test.cpp LIBS zt_system)
zt_add_test(cadkit_hcmd SOURCES hcmd_test.cpp LIBS zt_system)
