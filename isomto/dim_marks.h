// The marks the dimension engine puts on a sheet besides its dimensions:
// pipe-class changes, the offsets of a pipe, bent pipes, reference points,
// weld numbers and field welds, insulation bands, and the slope, skew
// triangle and skew box of a run (which also draw the reference block with
// its x and y dimensions). Symbol marks are drawings of the isometric
// symbol folder (ISO_PTREF of the project's ISOE folder). Everything lies
// on the dimension layer (bands on its "_INS" variant) and joins the
// style's selection set with its add flag.
// Results are RTNORM or RTERROR.
#pragma once

#include <vector>

#include "isomto/dim_draw.h"
#include "isomto/dim_pts.h"

struct dbf;
struct list_cell;
struct dim_sheet_ctx;

// The path "<folder>\<name>" (without extension) of a symbol drawing when
// "<path>.DWG" is found; otherwise the line "<445> <23> <path>.DWG", a box
// (title 446, with help_key a help box) and RTERROR.
int dim_sym_find(const zt_char* folder, const zt_char* name, zt_char* path, size_t cap, const zt_char* help_key);

// ISO_PCLA at the point the two components share, with their pipe classes.
int pcla_mark(const dim_cmp* a, const dim_cmp* b, dim_style* st);
// The offset dimensions of the pipe of the table's current row (its group
// PT_OFF), each drawn in the UCS of pt_off_ucs.
int pt_off_dims(dbf* t, const list_cell* en, dim_style* st);
// The UCS of one offset: origin at the offset point, X along the pipe,
// turned to stand upright on the screen.
int pt_off_ucs(const ads_point p1, const ads_point p2, const ads_point off);
// The length, radius and arc height of the bent pipe of the current row,
// when its class's C1 (flanged D1) or C2 digit asks for it.
int cpipe_mark(short fixed_h, dbf* t, const cls_index* ix, dim_style* st);
// Every bent pipe of the sheet, with the dimension text style current.
int cpipe_marks(dim_sheet_ctx* c);
// The reference mark of the current row, named ref.
void ptref_mark(dbf* t, const zt_char* ref, dim_style* st);
// Every row with a reference name.
void ptref_marks(dim_sheet_ctx* c);
// Weld numbers (WLD_F2, on spool sheets WLD_F3) and field welds (WLD_F1,
// isometric sheets with FL_JOINT 1) at the connection points of the rows.
void weld_marks(dbf* t, dim_style* st, short spool);
// The insulation band along the run's insulation points.
int ins_band_draw(std::vector<dim_pt> ins, dim_style* st);

// The mark of a run from its first to its last point (model p3, WCS sheet
// ps): a slope mark, a skew triangle (kinds 1 to 3) or box (4); run_flag 0
// draws the reference block ISO_PTREF named ref with its legs instead.
int run_marks(const std::vector<dim_pt>& p3, const std::vector<dim_pt>& ps, dim_style* st, int ec1, int ec2,
              double off, short run_flag, const zt_char* ref);
// The slope symbol at the middle of s1-s2 with the slope in percent.
int slope_mark(const ads_point s1, const ads_point s2, double slope, dim_style* st);
int skew_mark(int kind, const ads_point s1, const ads_point s2, const ads_point e, const ads_point p1,
              const ads_point p2, dim_style* st, int ec1, int ec2, double off, short run_flag, const zt_char* ref);
int skew3_mark(const ads_point s1, const ads_point s2, const ads_point e, const ads_point p1, const ads_point p2,
               dim_style* st, int ec1, int ec2, double off);
