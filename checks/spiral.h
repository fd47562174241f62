// SPIRAL_PLINE: a helix drawn as one 3D polyline from the parameters of the
// dialog "spiral_dat". The points are given in the current UCS.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ads.h"
#include "host/dcl.h"

#define SPIRAL_TEXT_CAP 33
// The most points one polyline may take.
#define SPIRAL_MAX_POINTS 100000

struct spiral_rec {
  double radius, rise;   // radius of the helix, height gained per turn
  double centre[3];      // centre of the first point's circle
  int16_t n_pt, n_lev;   // points per turn, turns
  double ang_s, ang_e;   // start angle and end angle of the last turn (whole degrees)
  int16_t rota;          // 1 clockwise, 2 counter-clockwise
  zt_char t_rad[SPIRAL_TEXT_CAP], t_rise[SPIRAL_TEXT_CAP], t_x[SPIRAL_TEXT_CAP], t_y[SPIRAL_TEXT_CAP],
      t_z[SPIRAL_TEXT_CAP], t_n_pt[SPIRAL_TEXT_CAP], t_n_lev[SPIRAL_TEXT_CAP], t_ang_s[SPIRAL_TEXT_CAP],
      t_ang_e[SPIRAL_TEXT_CAP], t_rota[SPIRAL_TEXT_CAP];
  void* dlg;  // the dialog descriptor, for "help"
};

struct spiral_pt {
  double p[3];
};

// The start values: everything 0, end angle 360, clockwise.
void spiral_rec_init(spiral_rec* r);
// Whether the counts make a drawable spiral: both at least 1 and no more
// than SPIRAL_MAX_POINTS points.
bool spiral_counts_ok(long n_pt, long n_lev);
// The points of the spiral. RTERROR (nothing written) when the counts are
// not drawable.
int spiral_points(const spiral_rec* r, std::vector<spiral_pt>* out);
// The dialog: RTNORM on OK with the numbers taken from the texts; RTERROR
// on Cancel or when the dialog cannot be opened.
int spiral_dat_dlg(spiral_rec* r);
void spiral_dat_action(ads_callback_packet* cpkt);
