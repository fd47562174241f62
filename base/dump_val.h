// Inside the debug printers: one value in the command-line or the file form,
// written to the command line or to an open file.
#pragma once

#include <cstdio>

#include "host/ads.h"

// Writes the formatted text to fp, or prints it on the command line when fp
// is NULL.
void dump_emit(FILE* fp, const zt_char* fmt, ...);

// The value of a cell or result buffer of type restype whose value is held
// as kind (its mapped type; RTNONE for a value the printers do not read).
// file 0: the command-line form, with 12 decimals when prec12 is set;
// file 1: the file form (6 decimals).
void dump_value(FILE* fp, int file, int prec12, int restype, int kind, const union ads_u_val& v);

// The mapped type under which a result buffer of that type is printed: its
// dxf_restype, except that a binary chunk is no text.
int dump_rb_kind(int restype);
