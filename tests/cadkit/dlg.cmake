# The dialog descriptor, the dialog loop, numeric tiles and list fillers,
# run by dialog scripts.
zt_add_test(cadkit_dlg SOURCES dlg_test.cpp dlg_fill_test.cpp LIBS zt_system)
