// Catalogue lookups: what a component code, a diameter code and an end code
// mean, answered from the catalogue tables that start-up loaded (tcod,
// tpdl, tord, tcls, tend, tpip) or, for a named standard, from that
// standard's PIP.DBF.
//
// Codes are cut to their widths (component-code key 3, diameter 6, end 4)
// and blank-padded to them, then found as the first row whose field begins
// with them. An empty code is a caller's fault (asserted in debug builds);
// release builds look it up as blanks. Failures are printed on the command
// line, some also shown in a message box, and returned as RTERROR. The
// lookups move the current rows of the tables they read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "records/cmp_p.h"

// The implied-items data of an end type.
struct end_rec {
  zt_char end[8];   // the end code finally used (4)
  int32_t flg_end;  // FLG_END: 1 a flanged end
  int32_t imp_gas;  // IMP_GAS
  int32_t imp_stu;  // IMP_STU
  int32_t imp_wel;  // IMP_WEL
  int32_t imp_clu;  // IMP_CLU
};

// Completes the record from the code table and the script table by its cod:
// cod_key, des, ord, cls, krm, pic, snap, snap_c, snap2, snap3, snap4, sup,
// insul, dia_n, dia_1, imp, ang, pc, pdl, ncp, face, npar, nx and iso_pdl,
// each value checked against its table or range. An insert in src_ent
// (src_ok 1) whose block name holds "PLINE" at characters 5 to 9 makes the
// class "PLINE " with face points. On RTERROR the record is filled up to
// the failing field.
int cod_lookup(cmp_p* rec);
// Only cod_key, des and cls of the code.
int cod_des_cls(cmp_p* rec);

// The outside diameter (VAL) of a diameter code from tpip; six blanks give
// 0. A code that is not there is shown in a box (ok_1).
int diam_val(const zt_char* diam, double* val);
// The display text (DD, leading blanks removed) into out (capacity cap); six
// blanks give "  0".
int diam_dd(const zt_char* diam, zt_char* out, size_t cap);
// The same from path_std\<std>\PIP.DBF, read at each call.
int pip_val_std(const zt_char* std, const zt_char* diam, double* val);
int pip_dd_std(const zt_char* std, const zt_char* diam, zt_char* out, size_t cap);

// FLG_END of the end (0 when it is not in tend); nothing is printed.
int end_flg(const zt_char* end);
// FLG_END of the end or, when that is below 1, of its first compatible end
// (COMP_1 to COMP_4) whose FLG_END is above 0; 0 for an end not in tend.
int end_flg_comp(const zt_char* end);
// RTNORM when the two ends fit each other: one of them blank and the other
// not flanged, or one row listing the other among its COMP columns before
// its first blank one. Equal codes fit only when listed.
int end_compatible(const zt_char* a, const zt_char* b);
// The end's flags into rec; an end whose IMP is 0 takes the first of its
// COMP ends whose IMP is not 0.
int end_rec_load(const zt_char* end, end_rec* rec);
// The isometric symbol (ISO_SYM, trailing blanks removed) into out; a
// blank end gives the empty text.
int end_iso_sym(const zt_char* end, zt_char* out, size_t cap);
