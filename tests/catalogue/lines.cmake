zt_add_test(catalogue_lines SOURCES line_test.cpp register_test.cpp cmp_line_test.cpp tag_test.cpp
            LIBS zt_system zt_tabletool_lib)
