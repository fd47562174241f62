// Debug printers: the system's in-memory data printed on the command line
// or written to text files for developers and support staff. The printed
// texts are fixed so that dumps stay comparable.
#pragma once

#include <cstdio>

#include "host/ads.h"

struct list_cell;

// Prints "\nPoint <label>: X=%.4f  Y=%.4f  Z=%.4f".
void pt_print(const ads_point pt, const zt_char* label);

// Writes one cell value into an open file with the width (and, for reals,
// angles and 3D points, the precision) taken from the format list: the
// cell at the 0-based position *pos gives the width when it is an RTSHORT
// (else 10); a width of 0 writes nothing. For a real-valued cell *pos is
// advanced by one to the precision cell (an RTSHORT, else 2). Forms: reals
// "%*.*f"; 16-bit integers "%*d"; texts "%-*s" cut or padded to the width;
// entity names "<Entity name: %8I64x> "; 3D points three times "%*.*f"; other
// types nothing. The caller advances *pos by one after each value.
void list_fprint_fmt(const list_cell* cell, FILE* fp, const list_cell* fmt, int* pos);
