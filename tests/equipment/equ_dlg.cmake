# The equipment name dialog, the item chooser and the P&ID chooser.
zt_add_test(equipment_dlg SOURCES equ_dlg_test.cpp LIBS zt_system zt_tabletool_lib)
