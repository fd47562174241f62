# The nozzle dialog and the decisions of a nozzle change.
zt_add_test(equipment_nozzle SOURCES nozzle_dlg_test.cpp LIBS zt_system zt_tabletool_lib)
