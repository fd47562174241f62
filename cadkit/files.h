// Names made safe for the file system and drawing names, and two finders of
// files through the host's file search.
#pragma once

#include <cstddef>

#include "host/ads.h"

// Copies the text into out (capacity cap) with every blank, double quote,
// backslash, slash and each of <>:;?*|,!#'()[]{}+.=%&$~` replaced by "_".
// RTERROR for an empty text or one that does not fit.
int name_sanitize(const zt_char* text, zt_char* out, size_t cap);
// Looks for "<folder>\<file>". Missing: *err_flag is set to 1, the line
// "\n**ERROR: missing file : <path>" is printed and RTERROR returned (the
// flag is untouched when the file is found).
int find_file_in(const zt_char* folder, const zt_char* file, int* err_flag);
// Sets path (capacity cap) to "<folder>\<name>" and looks for it with the
// extension ".DWG". Missing: prints "\n**ERROR: missing file : <path>.DWG",
// empties path and returns RTERROR.
int find_dwg_file(const zt_char* folder, const zt_char* name, zt_char* path, size_t cap);
