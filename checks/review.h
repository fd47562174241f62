// The component review of the two specification checks: the findings of
// one component shown row by row in "zoom_pc_r", "zoom_pc_m" or "zoom_pc_d"
// (by the finding's repair kind), which answer with one letter: W zoom
// window, O zoom out, Q query, S skip, C cancel, and M, R or D a repair.
// The dialog only answers; review_finding zooms to the component, keeps it
// highlighted while the dialog shows and does the zoom and query answers
// itself until a skip, a repair or a cancel comes.
#pragma once

#include <cstdint>

#include "cadkit/dlg.h"
#include "host/ads.h"

// Repair kinds of a finding; each selects its dialog layout.
enum { REPAIR_REBUILD = 0, REPAIR_MODIFY = 1, REPAIR_DELETE = 2 };

// One finding needs at most 21 rows: the first row, eleven differing fields
// and nine differing parameters. Rows past the last are refused (not
// written); the dialog shows the first 7.
#define REVIEW_ROWS 21
#define REVIEW_TEXT_CAP 201  // 200 characters
#define REVIEW_PARAMS 10
#define REVIEW_SHOWN 7

struct review_row {
  zt_char title[REVIEW_TEXT_CAP];  // the differing field's name, empty in the first row
  zt_char spec[REVIEW_TEXT_CAP];   // the value the specification or the line wants
  zt_char cmp[REVIEW_TEXT_CAP];    // the component's own value
};

struct review_param {
  int16_t num;     // parameter number 1 to 9
  double value;    // the value the script gives
  zt_char label[REVIEW_TEXT_CAP], spec[REVIEW_TEXT_CAP], cmp[REVIEW_TEXT_CAP];
};

struct review_list {
  int16_t n;                             // rows in use
  review_row row[REVIEW_ROWS + 1];       // rows 1 to n (row[0] unused)
  int16_t n_par;                         // parameter findings in use
  review_param par[REVIEW_PARAMS + 1];   // 1 to n_par
};

// Empties the rows and the parameter findings.
void review_reset(review_list* l);
// Appends a row of the three texts (each cut to 200 characters); RTERROR,
// nothing written, when the list is full.
int review_add(review_list* l, const zt_char* title, const zt_char* spec, const zt_char* cmp);

// The dialog of the repair kind, from the descriptor d (title; first value
// slot s1 the preset answer; the position). win: the zoom window's side,
// replaced by the value in the dialog's edit tile. mod, reb, del 1 enable
// their repair buttons. The answer letter goes to answer (capacity at least
// 2). RTNORM; RTERROR for another kind or when the dialog cannot be made.
int dlg_zoom_pc(zt_char* answer, double* win, int16_t kind, const review_list* l, int16_t mod, int16_t reb,
                int16_t del, dlg_def* d);
void zoom_pc_action(ads_callback_packet* cpkt);

// Resets d for a run of a check: its first review opens centred.
void review_run_start(dlg_def* d);

// The review of one finding: the view's UCS, a square window of side *win
// around the insertion point pt (WCS), the answer preset to "S" and then
// the dialog until it answers S, M, R or D (returned in answer) while the
// insert is highlighted. W asks two corners and zooms to them, O zooms out
// by half, Q runs the component information. RTERROR on C, when the dialog
// cannot be shown or a zoom or highlight fails.
int review_finding(const ads_name ins, const ads_point pt, double* win, int16_t kind, const review_list* l,
                   int16_t mod, int16_t reb, int16_t del, dlg_def* d, zt_char* answer);
