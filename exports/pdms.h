// The PDMS export: one table of records in the project's EXP_PDMS folder,
// a copy of the installation's ZT_PDMS.DBF, and the list of what was left
// out beside it (exports.h has the command pdms_export). Every field is
// written as text: positions "%19.2f", directions "%9.7f", the angle
// "%11.7f", sizes "%9.2f".
#pragma once

#include <cstdio>

#include "host/ads.h"

struct dbfe;
struct list_cell;

// X, Y, Z of the point, X_210, Y_210, Z_210 of the direction and AZ of the
// angle (radians) into the current row.
int pdms_pos_rec(dbfe* t, const ads_point pt, const ads_point dir, double angle);
// The records of the equipment primitives (LE "1") and nozzles (LE "2") of
// the drawing's equipment layers; the problems into the error list.
int pdms_equ_rec(const struct resbuf* apps, dbfe* t, FILE* err);
// A line on the command line and in the error list.
void pdms_report(FILE* err, const zt_char* text);
