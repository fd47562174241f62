// ISO_MCLOSE: a group of sheet entities moved along an axis-parallel pipe
// line of the sheet, the line's picked end following by the same amount
// (the line stretched or shortened), and the line's D1 or D2 sheet point
// kept in step with its end.
#include <cmath>

#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "isometric/isometric.h"
#include "routing/routing.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const double k_axis_tol = 0.1;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

double dist(const ads_point a, const ads_point b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A snapped sheet point in the current UCS; ent and grp get the entity and
// its connection group.
int snapped(ads_point out, ads_name ent, zt_char* grp, size_t grp_cap) {
  zt_char mode[4] = ZT_T("X"), std[51] = ZT_T("");
  ads_point sheet, model;
  if (snap_pt(mode, 4, sheet, model, ent, grp, grp_cap, 0, 1, 0, 0, std, 51) != RTNORM) return RTERROR;
  return trans_pt(sheet, 0, 1, out);
}

// 1 when the entity is a LINE.
bool is_line(const ads_name e) {
  struct resbuf* d = acdbEntGet(e);
  if (!d) return false;
  bool r = false;
  for (struct resbuf* p = d; p; p = p->rbnext)
    if (p->restype == 0) r = p->resval.rstring && is(p->resval.rstring, ZT_T("LINE"));
  acutRelRb(d);
  return r;
}

// The axis (0 X, 1 Y, 2 Z) the line runs along in the UCS, or -1.
int line_axis(const ads_point s, const ads_point e) {
  const double d[3] = {std::fabs(e[0] - s[0]), std::fabs(e[1] - s[1]), std::fabs(e[2] - s[2])};
  if (d[0] <= k_axis_tol && d[1] <= k_axis_tol) return 2;
  if (d[0] <= k_axis_tol && d[2] <= k_axis_tol) return 1;
  if (d[2] <= k_axis_tol && d[1] <= k_axis_tol) return 0;
  return -1;
}

// The distance from the end (WCS) to the nearest point the line carries
// for other parts (D3, D4 ... with a sheet point); 0 when there is none.
double nearest_branch(const ads_name line, const ads_point end) {
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* d = apps ? acdbEntGetX(line, apps) : nullptr;
  acutRelRb(apps);
  double best = 0;
  bool found = false;
  for (int n = 3; d && n < 100; n++) {
    zt_char g[8];
    zt_snprintf(g, 8, ZT_T("D%d"), n);
    if (!xdata_find_group(d, g)) break;
    struct resbuf* p = xdata_find_item(d, g, 1011);
    if (!p) continue;
    const double l = dist(p->resval.rpoint, end);
    if (!found || l < best) best = l, found = true;
  }
  if (d) acutRelRb(d);
  return best;
}

// The line's point of group 10 or 11 becomes the UCS point; its group D1
// or D2 gets the same point in WCS as its sheet point.
int line_end_set(const ads_name line, int code, const ads_point ucs, const zt_char* grp) {
  ads_point ecs, wcs;
  if (trans_to_ecs(ucs, 1, line, ecs) != RTNORM || trans_pt(ucs, 1, 0, wcs) != RTNORM) return RTERROR;
  struct resbuf* d = acdbEntGet(line);
  if (!d) return RTERROR;
  struct resbuf* p = d;
  while (p && p->restype != code) p = p->rbnext;
  int rc = RTERROR;
  if (p) {
    for (int i = 0; i < 3; i++) p->resval.rpoint[i] = ecs[i];
    rc = acdbEntMod(d);
  }
  acutRelRb(d);
  if (rc != RTNORM) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  if (spec) spec = list_append_sub(build_list(1000, grp, 1011, wcs, 0), spec);
  rc = spec && spec->cdr ? xdata_put(line, spec) : RTERROR;
  list_free(spec);
  return rc;
}

// The command once the group (possibly none) is selected.
int mclose(ads_name ss, bool has_ss) {
  acutPrintf(ZT_T("\n%s"), msg_text(899));
  ads_name line, other;
  zt_char grp[8] = ZT_T(""), other_grp[8];
  ads_point picked;
  if (snapped(picked, line, grp, 8) != RTNORM) return RTERROR;
  if (!is_line(line) || (!is(grp, ZT_T("D1")) && !is(grp, ZT_T("D2")))) {
    ok_help_1(dcl_id, msg_text(446), msg_text(900), ZT_T("iso_mclo1"));
    return RTERROR;
  }
  const bool start = is(grp, ZT_T("D1"));
  ads_point sw, ew, s, e;
  if (ent_pt_wcs(line, 10, sw) != RTNORM || ent_pt_wcs(line, 11, ew) != RTNORM || trans_pt(sw, 0, 1, s) != RTNORM ||
      trans_pt(ew, 0, 1, e) != RTNORM)
    return RTERROR;
  const int ax = line_axis(s, e);
  if (ax < 0) {
    ok_help_1(dcl_id, msg_text(445), msg_text(901), ZT_T("iso_mclo2"));
    return RTERROR;
  }
  ads_point from, to;
  acutPrintf(ZT_T("\n%s"), msg_text(840));
  if (snapped(from, other, other_grp, 8) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s"), msg_text(841));
  if (snapped(to, other, other_grp, 8) != RTNORM) return RTERROR;
  const double delta = to[ax] - from[ax];
  const double len = e[ax] - s[ax];
  if (std::fabs(delta) < k_axis_tol) {
    ok_help_1(dcl_id, msg_text(446), msg_text(904), ZT_T("iso_mclo4"));
    return RTERROR;
  }
  // A line that gets shorter must keep its shortest drawn length before
  // its end or before the nearest point where another part joins it.
  const double branch = nearest_branch(line, start ? sw : ew);
  const double room = branch > 0 ? branch : len;
  const bool shorter = start ? delta * len > 0 : delta * len < 0;
  if (shorter && std::fabs(room) - iso_def.frm_mi < std::fabs(delta)) {
    zt_char title[400];
    zt_snprintf(title, 400, ZT_T("%s %s"), msg_text(445), msg_text(903));
    ok_help_1(dcl_id, title, msg_text(902), ZT_T("iso_mclo3"));
    return RTERROR;
  }
  for (int i = 0; i < 3; i++)
    if (i != ax) from[i] = to[i] = 0;
  // The line stretches rather than moves: it leaves the group when the
  // designer selected it too.
  int32_t n = 0;
  if (has_ss && acedSSMemb(line, ss) == RTNORM) acedSSDel(line, ss);
  if (has_ss && acedSSLength(ss, &n) == RTNORM && n > 0 &&
      acedCommandS(RTSTR, ZT_T("_MOVE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTNONE) !=
          RTNORM)
    return RTERROR;
  ads_point& end = start ? s : e;
  end[ax] += delta;
  return line_end_set(line, start ? 10 : 11, end, grp);
}

}  // namespace

int iso_mclose_cmd() {
  acutPrintf(ZT_T("\n%s"), msg_text(898));
  ads_name ss = {0, 0};
  const int sel = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (sel != RTNORM && sel != RTERROR) return RTERROR;  // cancelled
  const bool has_ss = sel == RTNORM;
  int rc = mclose(ss, has_ss);
  if (has_ss) acedSSFree(ss);
  return rc;
}
