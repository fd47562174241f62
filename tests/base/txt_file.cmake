zt_add_test(base_txt_file SOURCES txt_file_test.cpp LIBS zt_system)
