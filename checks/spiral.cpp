// The points of a helix and the command that sends them as one "_3DPOLY".
#include "checks/spiral.h"

#include <cmath>

#include "base/rb.h"
#include "cadkit/msgbox.h"
#include "checks/checks.h"
#include "host/cmd.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const double k_pi = 3.141592653589793;
// Angles closer than this count as equal (radians).
const double k_ang_eps = 1e-9;

}  // namespace

void spiral_rec_init(spiral_rec* r) {
  *r = spiral_rec{};
  r->ang_e = 360;
  r->rota = 1;
}

bool spiral_counts_ok(long n_pt, long n_lev) {
  if (n_pt < 1 || n_lev < 1) return false;
  return n_pt * n_lev + 1 <= SPIRAL_MAX_POINTS;
}

int spiral_points(const spiral_rec* r, std::vector<spiral_pt>* out) {
  if (!r || !out || !spiral_counts_ok(r->n_pt, r->n_lev)) return RTERROR;
  out->clear();
  const int n = r->n_pt;
  const double sign = r->rota == 1 ? -1.0 : 1.0;
  const double delta = sign * 2 * k_pi / n;
  const double dz = r->rise / n;
  const double end = r->ang_e * k_pi / 180;
  const double end_signed = sign * end;
  double a = r->ang_s * k_pi / 180;
  double z = r->centre[2];
  auto add = [&](double ang, double elev) {
    spiral_pt p;
    p.p[0] = r->centre[0] + r->radius * std::cos(ang);
    p.p[1] = r->centre[1] + r->radius * std::sin(ang);
    p.p[2] = elev;
    out->push_back(p);
  };
  for (int turn = 1; turn <= r->n_lev; turn++) {
    const bool last = turn == r->n_lev;
    if (!last) {
      for (int k = 0; k < n; k++) {
        add(a, z);
        z += dz;
        a += delta;
      }
    } else {
      for (int k = 0; k <= n; k++) {
        if (k > 0 && std::fabs(a) > end + k_ang_eps) {
          // The end angle lies between the last point and this one.
          const double a_last = a - delta, z_last = z - dz;
          add(end_signed, z_last + dz * (end_signed - a_last) / delta);
          break;
        }
        add(a, z);
        if (std::fabs(a - end_signed) <= k_ang_eps) break;
        z += dz;
        a += delta;
      }
    }
    // Every later turn starts at angle 0; the elevation goes on.
    a = 0;
  }
  return RTNORM;
}

int spiral_pline_cmd() {
  spiral_rec r;
  spiral_rec_init(&r);
  if (spiral_dat_dlg(&r) != RTNORM) return RTERROR;
  std::vector<spiral_pt> pts;
  if (spiral_points(&r, &pts) != RTNORM) {
    zt_char t[2 * SPIRAL_TEXT_CAP + 400];
    zt_snprintf(t, sizeof t / sizeof t[0], ZT_T("%s %s"), msg_text(476), msg_text(424));
    ok_1(dcl_id, msg_text(446), t);
    return RTERROR;
  }
  struct resbuf* head = build_rb_list(RTSTR, ZT_T("_3DPOLY"), 0);
  struct resbuf* tail = head;
  bool ok = head != nullptr;
  for (const spiral_pt& p : pts) {
    if (!ok) break;
    struct resbuf* rb = build_rb_list(RT3DPOINT, p.p, 0);
    ok = rb != nullptr;
    if (ok) {
      tail->rbnext = rb;
      tail = rb;
    }
  }
  if (ok) {
    struct resbuf* enter = build_rb_list(RTSTR, ZT_T(""), 0);
    ok = enter != nullptr;
    if (ok) tail->rbnext = enter;
  }
  int rc = ok && acedCmdS(head) == RTNORM ? RTNORM : RTERROR;
  rb_release(head);
  return rc;
}
