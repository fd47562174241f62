# The attribute commands of zt_uti_cmd through input scripts.
zt_add_test(cadkit_att_cmd SOURCES att_cmd_test.cpp LIBS zt_system)
