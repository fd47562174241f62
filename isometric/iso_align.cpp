// ISO_ALIGN: material tags placed one after the other along a picked line,
// at a spacing the user confirms (by default twice the tag size of the
// drawing's material-list settings). Each tag the user picks goes to the
// next point of the line; the command ends when the user picks no more.
#include <cmath>

#include "cadkit/edit_dlg.h"
#include "cadkit/trans.h"
#include "host/db.h"
#include "host/input.h"
#include "isometric/isometric.h"
#include "isomto/isomto.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

int iso_align_cmd(const iso_set_rec* set) {
  if (!set || !ldwg_curr || (ldwg_curr->kind != DWG_KIND_ISOE && ldwg_curr->kind != DWG_KIND_SPOOLS)) return RTERROR;
  double spacing = 2 * set->mto_th * set->mto_tb_r;
  if (edit_1h(EDIT_REAL, msg_text(926), msg_text(625), ZT_T("tag_align"), nullptr, &spacing, nullptr, 0) != RTNORM)
    return RTERROR;
  zt_char prompt[300];
  zt_snprintf(prompt, 300, ZT_T("%s: "), msg_text(144));
  ads_point p1, p2;
  acedInitGet(RSG_NONULL, nullptr);
  if (acedGetPoint(nullptr, prompt, p1) != RTNORM) return RTERROR;
  // The step divides by the distance of the two points: a second point on
  // the first is asked for again.
  double dist = 0;
  while (dist <= 1e-9) {
    if (acedGetPoint(p1, msg_text(143), p2) != RTNORM) return RTERROR;
    dist = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
  }
  acedGrDraw(p1, p2, 7, 1);
  const double step[2] = {(p2[0] - p1[0]) * spacing / dist, (p2[1] - p1[1]) * spacing / dist};
  ads_point at = {p1[0], p1[1], p1[2]};
  for (;;) {
    ads_point w;
    if (trans_pt(at, 1, 0, w) != RTNORM || iso_move_tag_cmd(1, w, set) != RTNORM) return RTERROR;
    at[0] += step[0];
    at[1] += step[1];
  }
}
