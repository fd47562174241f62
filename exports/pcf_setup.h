// Reading the tables of the PCF settings folder (exports/pcf.h).
#pragma once

#include <cstdio>

#include "host/zt_char.h"

struct dbft;

// The whole table of the path, found by the host's file search, as a text
// table named after the path; NULL (reported, printed and logged) when it
// is not found, does not open or cannot be read.
dbft* pcf_table_read(const zt_char* path, short log_flag, FILE* log);
