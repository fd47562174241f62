# Settings rows and their readers, the message table and the system
# settings, on small tables made with the table tool.
zt_add_test(records_settings SOURCES set_row_test.cpp msg_table_test.cpp sys_set_test.cpp
            LIBS zt_system zt_tabletool_lib)
