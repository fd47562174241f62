zt_add_test(cadkit_layer SOURCES layer_test.cpp LIBS zt_system)
zt_add_test(cadkit_layer_confirm SOURCES layer_confirm_test.cpp LIBS zt_system)
