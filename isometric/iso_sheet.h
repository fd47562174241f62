// Drawing a line's isometric sheet: the drawn lengths of the pipes, one
// component on the sheet, the data of the sheet entities, and the walk of
// the route with its sheet cuts.
//
// Tables and lists (the caller makes and frees them):
//   tcmp_line   the line component table with the columns "-1", "2", "8",
//               "10", "41", LCC_1000, D1_1000, D2_1000, SP_1000, COD_1000,
//               PDL_1000, ORD_1000, CLS_1000, FACE_1070, NCP_1070,
//               ISO_1070, CNT_1070, GAP1_1040, GAP2_1040, STRSUP_1000
//               (iso_line_fields lists them for the table builder)
//   list        the line's connection list (catalogue/connect.h), points
//               of code 1011
//   lt_en       its route tree (catalogue/connect.h)
//   lens        the drawn pipe-length list: one element per measured
//               component; the element's car is a copy of the component's
//               entity cell followed by its segments, each an RTREAL cell
//               (the drawn length) whose car is an RTSHORT cell (the
//               connection the segment ends at), followed, for a point off
//               the pipe's axis, by two RTREAL cells dy and dz
//   tiso_xref   EN_3D, EN_ISO (entity names), TYPE, SHEET, CNT (shorts):
//               one row per entity drawn on a sheet (iso_xref_define)
//   tspool_iso  SPOOL (text), EN_ISO (entity name), CURR_TYPE (short): the
//               copies made for spool sheets (iso_spool_define)
//   cont        the continuation list: a head cell followed by one cell per
//               cut, whose car is a copy of the component cell the next
//               sheet starts from (free it with iso_cont_free)
//
// Sheet entities are drawn in the 3D model drawing on layers whose names
// begin with "ISO"; every point handed between these functions is WCS
// unless said otherwise. Results are RTNORM or RTERROR; what the user must
// read is printed, shown in a box with the messages flag and written to the
// log with the log flag.
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "isometric/iso_rec.h"

struct dbf;
struct list_cell;
struct iso_work;

// ---- Working tables ---------------------------------------------------------------
// The fields of tiso_xref and tspool_iso on an empty table.
int iso_xref_define(dbf* tiso_xref);
int iso_spool_define(dbf* tspool_iso);
// The group-code columns and the 3R-EZ columns the component table is built
// with (for ssget_xdata_tab); the caller frees both lists.
int iso_line_fields(list_cell** codes, list_cell** request);
// Releases the continuation list's cells (not the route tree they point
// into); returns NULL.
list_cell* iso_cont_free(list_cell* cont);

// ---- Drawn pipe lengths -----------------------------------------------------------
// The drawn pipe-length list of the line, or NULL on a failure; *largest
// gets the largest real length.
list_cell* iso_pipe_lengths(dbf* tcmp_line, list_cell* list, double* largest);
// The segments of the component in the list (its entity cell's successor),
// or NULL.
const list_cell* iso_len_segs(const list_cell* lens, const ads_name ent);

// ---- Sheet entity data ------------------------------------------------------------
// Works out the sheet points of the record's sheet entity and replaces its
// 3R-EZ data with LCC, D1 .. Dn, PARAM, PTREF, TRIM_ANG, PT_OFF and TAG (the
// optional groups only when due). The line component table must hold the
// component's row (found by its entity, ent3d). The current UCS is that of
// the 3D insert as the component drawing set it.
// work: the sheet walk's lookups, or NULL (the tables are searched).
int iso_xdata_copy(dbf* tcmp_line, list_cell* list, dbf* lpt, const ads_name ent3d, iso_cmp_rec* rec, short msg_flag,
                   short log_flag, FILE* log, iso_work* work = nullptr);
// The sheet point of connection n that the symbol does not define, from the
// 3D point's direction in the current UCS; stored as the record's sheet
// point n and given in out (WCS).
int iso_pt_estimate(const ads_name ent3d, iso_cmp_rec* rec, int n, ads_point out);
// Adds ISO_N with the value to the entity's data.
int iso_n_put(const ads_name ent, int value);

// ---- One component ---------------------------------------------------------------
// Draws the component of the route cell (its row current in tcmp_line) so
// that its entry connection lies on the current drawing point pt (the exit
// point of the component drawn before; ignored for the first component of
// a sheet, not_first 0). Gives the sheet entity, TYPE (1 pipe, 0 insert)
// and the row's CNT; appends the row of tiso_xref. exit_name and
// entry_name are "D<n>" texts; iso_n above 0 is written as ISO_N; sheet
// is the SHEET of the row.
int iso_cmp_draw(list_cell* route, ads_name ent_out, dbf* tcmp_line, list_cell* list, const list_cell* lens,
                 dbf* tiso_xref, iso_cmp_rec* rec, short* type, const zt_char* exit_name, const zt_char* entry_name,
                 const zt_char* spool, ads_point pt, iso_work* work, short* cnt, short msg_flag, short not_first,
                 short iso_n, short log_flag, FILE* log, double largest, short sheet);
// The trim angle of an elbow and, for a non-zero angle, its symbol block
// (made from two elbow halves when the drawing has none of that name).
int iso_elbow_trim_blk(const ads_name ent3d, const zt_char* blk3d, iso_cmp_rec* rec, const zt_char* end_sym);
// The symbol block from the component's isometric script.
int iso_pdl_symbol(iso_cmp_rec* rec, const zt_char* es1, const zt_char* es2, const ads_name ent3d, short log_flag,
                   FILE* log);
// The block of a polyline component, scaled by k = 2 x factor.
int pline_iso(const ads_name ent3d, list_cell* route, list_cell* list, iso_cmp_rec* rec, const zt_char* es1,
              const zt_char* es2, short msg_flag, short log_flag, FILE* log, double factor);
int pline_iso_ends(iso_cmp_rec* rec, ads_name ss, const zt_char* es1, const zt_char* es2, short msg_flag,
                   short log_flag, FILE* log);
void pt_scale(ads_point pt, double factor);

// ---- The sheet walk --------------------------------------------------------------
// Draws sheet number sheet of the line (see the file's comment for the
// tables). The sheet's entities are added to ss; ext_min / ext_max hold the
// extents in the UCS "UCS_ISO_V", which must be saved. *more is cleared
// when the line needs no further sheet (cut mode 0).
int iso_dwg(dbf* tcmp_line, list_cell* list, list_cell* lt_en, const list_cell* lens, dbf* tiso_xref, dbf* tspool,
            short spool_flag, dbf* tspool_iso, short sheet, ads_name ss, const ads_point view_dir, ads_point ext_min,
            ads_point ext_max, const zt_char* line, double width, double height, short msg_flag, short* more,
            list_cell* cont, short log_flag, FILE* log, double largest);
// The walk's lookups of a line are kept from one sheet to the next of the
// same line (the same tables); this gives them back at the end of a line.
void iso_dwg_release();

// The cut record of a sheet: A, the component drawn before the cut (the
// next sheet starts with it), and B, the component at which the cut falls.
struct iso_cut {
  list_cell* a_route;
  ads_name a_ent;
  list_cell* b_route;
  ads_name b_ent, b_ent3d;
  double b_len_real, b_len_drawn;
  zt_char b_ord[2];
  ads_point b_pt;
};
// Marks the cut: B becomes the dashed continuation piece (a pipe shortened
// to a stub), A the start of the next sheet. *k gets B's ISO_N.
int before_cut(iso_cut* cut, list_cell* list, dbf* tcmp_line, const list_cell* lens, dbf* tiso_xref, short* k,
               list_cell* cont, ads_point ext_min, ads_point ext_max, iso_cmp_rec* rec, short sheet, short msg_flag,
               short log_flag, FILE* log, iso_work* work);
// Adds the sheet entity to the extents in "UCS_ISO_V": a pipe (type 1) by
// the sheet points of D1 and D2, an insert by its insertion point.
int iso_extents_add(short type, const ads_name ent, double width, double height, ads_point ext_min, ads_point ext_max,
                    short* cut);
// One point into the extents; in cut mode 2 *cut is set when they outgrow
// the width or the height.
int extents_update(const ads_point pt, double width, double height, ads_point ext_min, ads_point ext_max, short* cut);
