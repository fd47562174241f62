// Automatic placement on a routed line: pipes between the facing open ends
// of its components (zt_cmd AUTO_PIP), elbows at the bends of its route
// lines, flanges at its open flanged connections, and the three passes in
// one go with the choice of their codes (zt_cmd AUTO_PLC,
// routing/routing.h).
//
// Every pass reads the line's components, connection list and point table
// afresh when it starts, so that it sees what the pass before it placed.
// Points are WCS; the passes set their own UCSs with host commands while
// they work. Results are RTNORM or RTERROR; components placed before a
// failure stay.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"
#include "records/line_ap.h"

struct dbf;

#define AUTO_COD_CAP 21   // a chosen code: 20 characters
#define AUTO_DES_CAP 101  // its description: 100 characters

// The choices of the placement dialog, handed on to the passes.
struct auto_place_set {
  int32_t fl_elb, fl_flg, fl_pip;  // 1: place elbows, flanges, pipes
  zt_char cod_elb[AUTO_COD_CAP], cod_flg[AUTO_COD_CAP], cod_pip[AUTO_COD_CAP];
  zt_char des_elb[AUTO_DES_CAP], des_flg[AUTO_DES_CAP], des_pip[AUTO_DES_CAP];
  double ang_elb;     // ANG of the elbow code (degrees)
  int32_t dia_n_elb;  // DIA_N of the elbow code
};

// ---- Pipes between facing open ends ------------------------------------------------
// Joins the facing open ends of the line's components by pipes of the code.
// *count: the pairs handed to auto_pip_insert that it accepted (pipes
// inserted and pairs whose ends the specification refused). report 1 prints
// the line's summary and shows it in a box. Gaps shorter than MIN_PIPE are
// marked and reported whatever report says.
int auto_pip_line(const line_ap_rec* line, const zt_char* pipe_code, const zt_char* date, int* count, short report);
// One pipe from p1 to p2 between the near and the far component: RTNORM
// when the pass may go on (a pipe was inserted, or the specification's end
// check refused the pair), RTERROR on a failure.
int auto_pip_insert(cmp_p* pipe, int16_t test, const zt_char* date, const ads_point p1, const ads_point p2,
                    cmp_p* near_rec, cnpt_rec* near_pt, cmp_p* far_rec, cnpt_rec* far_pt);

// ---- Elbows at the bends of route lines ------------------------------------------
// An elbow of the code at every bend of the line's route lines where no
// component sits and whose deflection the elbow's angle ang (degrees) can
// take. line_diam 1: each elbow starts from line->d1 before the diameters
// of the components found along the route lines are applied.
int auto_plc_elbows(const line_ap_rec* line, const zt_char* elbow_code, double ang, const zt_char* date, int* count,
                    short line_diam);
// For the route line s-e: the diameters (columns 1-6 of DIAM) of the points
// of lpt nearest to s and nearest to e inside the cone of TO_ANG from s
// towards e. *found 1 when a point counted; d_start and d_end (capacity
// cap each) stay as they were when none did. RTERROR for a row without
// DIAM or a host failure.
int route_end_diams(dbf* lpt, const ads_point s, const ads_point e, int* found, zt_char* d_start, zt_char* d_end,
                    size_t cap);

// ---- Flanges at open flanged connections -----------------------------------------
// A flange of the code on every flanged connection of the line's components
// and of the nozzles touching the line that nothing is joined to. The
// temporary copies of attached drawings' components that the pass asks for
// are erased and their blocks purged before it returns.
int auto_plc_flanges(const line_ap_rec* line, const zt_char* flange_code, const zt_char* date, int* count);

// ---- The placement dialog ---------------------------------------------------------
// "auto_place": the line (popup or pick) and, per kind, the switch and the
// code of the line's pipe class. On OK line gets the chosen line (with lylr
// and lycm) and set the switches, codes, descriptions and, for elbows,
// ANG and DIA_N. RTERROR on Cancel or a failure.
int dlg_auto_place(line_ap_rec* line, const line_ap_rec* defaults, auto_place_set* set);
void auto_place_action(ads_callback_packet* cpkt);
