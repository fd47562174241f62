// The project registers: in which 3D model drawing each line and each
// equipment item of the project is defined.
//
//   <prj>LIN.DBF  FILE, LINE, PCLA, ICLA, DIAM, GAS, GAP (GAS, GAP "%6.2f")
//   <prj>EQU.DBF  FILE, EQUIP
//   DIR_N.DBF     FILE: drawings whose 3D model report is not rewritten
//
// All three lie in the project's DBF folder. FILE is the drawing's name cut
// or blank-padded to N_FILE_MAX; every comparison with FILE uses that form.
// The updates write a single record (a new one at the end, one rewritten in
// place, or deletion marks) and never change a file's structure. The
// callers test the project setting EXT_LR_EE; these functions do not.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "records/line_ap.h"
#include "host/ads.h"

struct dbft;

// Mode 1 appends the line, 2 rewrites the row of line_prev (the name before
// a change), 3 marks this drawing's rows of the line deleted. A register
// that cannot be opened asks whether to try again (as often as accepted); a
// row not found (or not appended) shows the box of message 938.
int lin_dbf_update(const line_ap_rec* line, short mode);
// Marks deleted the last row of this drawing for the line (the one that
// mode 1 appended): a line definition that failed after its register row
// was written takes the row back.
int lin_dbf_undo_append(const line_ap_rec* line);
// Mode 1 appends the new name, 2 renames the old name's row to the new
// name, 3 marks the new name's rows of this drawing deleted.
int equ_dbf_update(const zt_char* new_name, const zt_char* old_name, short mode);
// Kind 1 lines, 2 equipment: the register's rows of this drawing must agree
// with the drawing's line list (LCC_1000, first 35 characters) or equipment
// index (EQU_1000), else the box of message 938 and RTERROR with the out
// table untouched. Then every register row goes into the out table (which
// the caller defines with the register's fields and LINE_FILE or
// EQUIP_FILE): this drawing's rows with an empty FILE, sorted on FILE and
// then (stably) on the key, LINE_FILE / EQUIP_FILE the key, a tab and FILE.
int check_lin_equ_dwg(dbft* out, short kind);
// Rewrites the drawing's 3D model report unless DIR_N.DBF lists the
// drawing (a missing or unreadable DIR_N.DBF lists none). Always RTNORM.
int check_dir_n();

// The drawing's register key: its name cut or blank-padded to N_FILE_MAX
// (capacity cap). RTERROR when there is no current drawing.
int reg_dwg_key(zt_char* out, size_t cap);
