// CON_CHECK: the connectivity of one line at a time, chosen in the dialog
// "con_sel" again and again: doubled components offered for deletion, the
// route walk from the first component, the joint marks along the route with
// their fixes, and the reached and unreached components shown on the
// temporary layers "C~" (current components) and "X~" (old ones), or
// highlighted.
//
// A joint mark is the first character of the class field (columns 11-20) of
// a connection code; "0" (or a code that ends before it) is no mark. IMP is
// the catalogue's number of the component (column IMP_1070).
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

struct dbf;
struct list_cell;

#define CON_LAYER_CAP 34
#define CON_LINE_CAP 40
#define CON_COLOR_CAP 8

// ---- Joint marks ----------------------------------------------------------------
// One finding at a joint: kind 0 the side must not be marked, kind 1 it must
// carry its IMP as mark; side 1 (A) or 2 (B); locked 1 when the user may not
// swap the side to fix.
struct imp_fix {
  int kind;
  int side;
  int locked;
};
// Whether an IMP fixes the side that must carry the mark.
bool imp_owner_kind(int imp);
// The findings of one joint between A and B (0, 1 or 2 into out): the IMPs,
// the marks ('0' for none) and whether each side's end type is not empty.
int imp_decide(int ia, int ib, zt_char ma, zt_char mb, bool a_end, bool b_end, imp_fix out[2]);
// The connection code with its mark replaced: "0" for kind 0, the IMP
// written with "%d" (its first character) for kind 1. RTERROR for a code
// that does not split.
int imp_code_fixed(const zt_char* code, int kind, int imp, zt_char* out, size_t cap);

// The joint marks of a complete walk: every joint of the route tree (the
// main run, then the branches in the order met) decided and each finding
// shown in the viewer "zoom_imp". RTERROR on inconsistent lists.
int imp_check(const list_cell* tree, const list_cell* list, dbf* tcmp);
// The viewer of one finding; the fix is written into the group D<n> of the
// side on OK. RTNORM when a fix was written; RTERROR on Cancel or failure.
int imp_err_view(const ads_point joint, const ads_name a, const ads_name b, int kind, int side, const zt_char* grp_a,
                 const zt_char* grp_b, const zt_char* code_a, const zt_char* code_b, int imp_a, int imp_b,
                 int locked);

// ---- The check ------------------------------------------------------------------
// The dialog's choices carried from one run of the loop to the next.
struct con_choice {
  zt_char line_color[CON_COLOR_CAP];  // an item of message 560 ("H": highlighting)
  zt_char cnt_color[CON_COLOR_CAP];   // an item of message 524
  int cnt_flag;                       // show the connections to other lines
  zt_char line[CON_LINE_CAP];         // the chosen line's name
  zt_char c_ly[CON_LAYER_CAP];        // its current-component layer "C<route layer>"
  zt_char x_ly[CON_LAYER_CAP];        // its old-component layer "X<route layer>"
};

// zt_cmd CON_CHECK. RTNORM when the user leaves the dialog, RTERROR when a
// drawing point table cannot be built.
int zt_con_loop();
// "con_sel": RTNORM on OK with the choice filled; RTERROR on Cancel, a
// dialog that cannot be opened or a line without layer.
int con_sel_dlg(con_choice* c);
void con_sel_action(ads_callback_packet* cpkt);
// One line with the drawing's point tables. RTNORM after a complete display.
int zt_con(con_choice* c, dbf* tcnpt, dbf* tpipe);
// Extends the box (view UCS) by a pipe's D1 and D2 points (ord "1") or the
// insertion point (WCS). RTERROR when a pipe's point is missing.
int con_bbox_add(const ads_name ent, const zt_char* ord, const ads_point ins, ads_point lo, ads_point hi);

// What the display shows of one line.
struct con_view {
  int walk_failed;
  ads_name reached_cur, reached_old, unreached_cur, unreached_old;
  dbf* tline;  // connected layers (LY, COLOR, STATUS), NULL without connections
  dbf* tcnt;   // connection points (PT, LY, LE, NAME)
  int cnt_count;
  ads_point lo, hi;  // the line's box in the view UCS
  int has_first;
  ads_name first;
  ads_point first_pt;
  dbf* tref;  // reference points (PT, REF)
  int ref_count;
};
void con_show(con_view* v, const con_choice* c);
