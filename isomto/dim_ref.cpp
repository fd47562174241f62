// One dimension picked on a sheet: between two component points, or from
// a component point to its reference point with the reference mark; and
// the cross of the symbol test.
#include <cmath>

#include "base/pt.h"
#include "cadkit/edit_dlg.h"
#include "cadkit/files.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/tstyle.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/input.h"
#include "isomto/dim_marks.h"
#include "isomto/dim_sheet.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

int pick(ads_point sheet, ads_point model, ads_name ent) {
  zt_char mode[4] = ZT_T("C"), grp[8] = {0}, std_[16] = {0};
  if (snap_pt(mode, 4, sheet, model, ent, grp, 8, 1, 0, 0, 0, std_, 16) != RTNORM) return RTERROR;
  pt_round(sheet);
  return RTNORM;
}

// The place of the reference mark, on the side of the reference in x and y.
int ref_place(const ads_point p1, const ads_point q1, const ads_point q2, ads_point p2) {
  if (ucs_world() != RTNORM || ucs_origin(p1) != RTNORM) return RTERROR;
  const ads_point o = {0, 0, 0};
  for (;;) {
    ads_point u;
    if (acedGetPoint(o, msg_text(69), u) != RTNORM) return RTERROR;
    for (int k = 0; k < 3; k++) p2[k] = u[k] + p1[k];
    pt_round(p2);
    p2[2] = p1[2];
    bool bad_x = (q2[0] > q1[0] && p2[0] < p1[0]) || (q2[0] < q1[0] && p2[0] > p1[0]);
    bool bad_y = (q2[1] > q1[1] && p2[1] < p1[1]) || (q2[1] < q1[1] && p2[1] > p1[1]);
    if (bad_x) ok_help_1(dcl_id, msg_text(446), msg_text(1147), ZT_T("iso_ptref1"));
    else if (bad_y) ok_help_1(dcl_id, msg_text(446), msg_text(1148), ZT_T("iso_ptref2"));
    else return RTNORM;
  }
}

struct style_back {
  tstyle_rec prev{};
  bool set = false;
  ~style_back() {
    tstyle_rec d{};
    short f = 0;
    if (set) text_style_set(&prev, &d, &f);
  }
};

}  // namespace

int iso_dim_ref(ads_point p1, ads_point p2, ads_point q1, ads_point q2, short interactive, zt_char* ref,
                size_t ref_cap, short add, ads_name ss) {
  double ds = iso_def.dim_ds;
  short run_flag = interactive;
  if (interactive) {
    ads_name ent;
    if (pick(p1, q1, ent) != RTNORM) return RTERROR;
    zt_char name[40] = {0};
    bool to_ref = false;
    if (xdata_get(ent, app_zt, ZT_T("PTREF"), 1000, name, 40) == RTNORM && name[0]) {
      zt_char title[200];
      zt_snprintf(title, 200, ZT_T("%s %s"), msg_text(447), msg_text(1145));
      to_ref = ok_can_hlp_1(dcl_id, title, msg_text(1146), ZT_T("iso_ptref0"), 2) == RTNORM;
    }
    if (to_ref) {
      if (xdata_get_pt(ent, app_zt, ZT_T("PTREF"), 1010, q2) != RTNORM) return RTERROR;
      if (ref && ref_cap) zt_strcpy_s(ref, ref_cap, name);
      if (ref_place(p1, q1, q2, p2) != RTNORM) return RTERROR;
      run_flag = 0;
    } else {
      ads_name e2;
      if (pick(p2, q2, e2) != RTNORM) return RTERROR;
      if (edit_1h(2, msg_text(188), msg_text(604), ZT_T("iso_dim_ds"), nullptr, &ds, nullptr, 0) != RTNORM)
        return RTERROR;
    }
  }
  std::vector<dim_pt> l3 = {{q1[0], q1[1], q1[2]}, {q2[0], q2[1], q2[2]}};
  std::vector<dim_pt> ls = {{p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]}};
  ads_point far_pt;
  int axis = 0, facing = 0, h = 0;
  if (dim_plane_set(p1, p2, far_pt, &axis, &facing) != RTNORM || dim_orien(0, 0, axis, facing, &h) != RTNORM)
    return RTERROR;
  dim_style st{};
  st.add = add;
  if (add && ss) {
    st.sel[0] = ss[0];
    st.sel[1] = ss[1];
  }
  st.facing = (short)facing;
  style_back back;
  tstyle_rec want{};
  zt_strcpy_s(want.name, TSTYLE_NAME_CAP, iso_def.dim_ts);
  want.height = iso_def.dim_th;
  want.width = iso_def.dim_tw;
  if (text_style_set(&want, &back.prev, &st.fixed_h) != RTNORM) return RTERROR;
  back.set = true;
  zt_char arrow[ZT_PATH_CAP];
  st.arrows = find_dwg_file(path_iso, iso_def.dim_ar, arrow, ZT_PATH_CAP) == RTNORM;
  st.arrow = arrow;
  if (run_flag && dim_chain_draw(l3, ls, &st, h, ds) != RTNORM) return RTERROR;
  return run_marks(l3, ls, &st, 0, 0, ds, run_flag, ref);
}

int cross_mark(const ads_point p, double size, short fixed_h, const zt_char* text) {
  const double s = size / 2;
  const ads_point a = {p[0], p[1] + s, p[2]}, b = {p[0], p[1] - s, p[2]};
  const ads_point c = {p[0] - s, p[1], p[2]}, d = {p[0] + s, p[1], p[2]};
  draw_line(a, b);
  draw_line(c, d);
  return draw_text_j(fixed_h, ZT_T("_M"), p, 0, s, text);
}
