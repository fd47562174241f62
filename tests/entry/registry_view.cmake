# The installer's registry value read by the start-up, through the 32-bit
# view (the real registry on a Windows build).
zt_add_test(entry_registry_view SOURCES registry_view_test.cpp LIBS zt_system REGISTRY)
