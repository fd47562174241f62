// Generated specification catalogues for the benchmarks: n codes, each a
// weld-neck flange drawn by the script FLG (two connections, raised face
// and butt weld), and c pipe classes G01, G02 ... that share the codes
// out in equal runs: code i belongs to class speccat_class(i) and has one
// row there for the diameters 15 to 300, rating PN16, schedule S3,
// material P250GH, item code "<class>-<code>" and standard DIN.
#pragma once

#include <string>

// The code of number i (0 to 20735): three characters, the first from K to
// Z, then two base-36 digits; none is a code of the sample catalogue.
std::string speccat_code(int i);
// The class of code i among n codes shared by c classes.
std::string speccat_class(int i, int n, int c);
// The table-tool source of the code table (the fields of the catalogue's
// COD.DBF) with the n codes.
std::string speccat_codes_source(int n);
// The table-tool source of a project specification (the fields of
// <prj>SP.DBF) with the rows of the n codes in the c classes.
std::string speccat_spec_source(int n, int c);
