// Loading the catalogue tables of records/cat_tab.h once per full start-up.
#pragma once

#include "records/cat_tab.h"

// Reads the tables, in this order: COD, PDL, ORD, CLS, MAT, END, RAT, SCH,
// USR_MSG of path_std; PIP.DBF of the standard (all rows, then the line
// diameters); ZT_COL.DBF; the project's IN.DBF, the pipe classes of SP.DBF,
// the insulation classes of IN.DBF, LNK.DBF (FL_ELINK 1), FLU.DBF, E1.DBF;
// the P&ID lists and ISO.DBF when they exist. A missing table is fatal
// (title message 445, or 446 for MAT.DBF and END.DBF, with message 23 and
// the path, printed and in the box ok_1) except for the P&ID module's
// tables. Each table replaces the one of an earlier start-up. When the
// specification holds a pipe class, the pipe-class flag of the current
// record (and fl_prj_pcla) becomes 1. RTNORM when every fatal table was
// read (zt_ok of the current record is then 1), else RTERROR; the tables
// read before a failure stay.
int load_tables();
