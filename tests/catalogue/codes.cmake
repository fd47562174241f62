# The code-description table, the external and alternative item codes and
# the weights of components.
zt_add_test(catalogue_codes SOURCES codes_test.cpp LIBS zt_system zt_tabletool_lib)
