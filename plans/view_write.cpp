// Writing a view record into its insert: the eleven groups, the box, and
// the deletion of a view.
#include "base/list.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

list_cell* add_text(list_cell* spec, const zt_char* grp, const zt_char* text) {
  if (!spec) return nullptr;
  list_cell* g = build_list(1000, grp, 1000, text, 0);
  if (!g) return list_free(spec);
  return list_append_sub(g, spec);
}

list_cell* add_real(list_cell* spec, const zt_char* grp, double v) {
  if (!spec) return nullptr;
  list_cell* g = build_list(1000, grp, 1040, v, 0);
  if (!g) return list_free(spec);
  return list_append_sub(g, spec);
}

}  // namespace

int view_write(const view_rec* v, int whole) {
  zt_char fl[VIEW_FL_LEN + 8];
  view_fl_format(v, pl_ext_engine, fl, VIEW_FL_LEN + 8);
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = add_text(spec, ZT_T("VIEW"), v->view);
  spec = add_text(spec, ZT_T("FL"), fl);
  spec = add_text(spec, ZT_T("LAYOUT"), v->layout);
  spec = add_text(spec, ZT_T("VPORT_H"), v->vport_h);
  spec = add_text(spec, ZT_T("LAYER_PIP1"), v->layer_pip1[0]);
  spec = add_text(spec, ZT_T("LAYER_PIP2"), v->layer_pip2[0]);
  spec = add_text(spec, ZT_T("LAYER_EQU"), v->layer_equ[0]);
  spec = add_text(spec, ZT_T("LAYER_LUV"), v->layer_luv[0]);
  spec = add_text(spec, ZT_T("LAYER_EXT"), v->layer_ext[0]);
  spec = add_real(spec, ZT_T("PIP_D1"), v->pip_d1);
  spec = add_real(spec, ZT_T("PIP_D2"), v->pip_d2);
  if (!spec) return RTERROR;
  acdbRegApp(app_zt);
  int rc = whole == 1 ? xdata_set(v->en, spec) : xdata_put(v->en, spec);
  list_free(spec);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int view_insert_put(const view_rec* v) {
  struct resbuf* d = acdbEntGet(v->en);
  if (!d) return RTERROR;
  ads_point p;
  int rc = trans_to_ecs(v->ins_pt, 0, v->en, p);
  bool seen[5] = {false, false, false, false, false};
  for (struct resbuf* r = d; rc == RTNORM && r; r = r->rbnext) {
    switch (r->restype) {
      case 10:
        for (int i = 0; i < 3; i++) r->resval.rpoint[i] = p[i];
        seen[0] = true;
        break;
      case 41:
      case 42:
      case 43:
        r->resval.rreal = v->scale[r->restype - 41];
        seen[r->restype - 40] = true;
        break;
      case 50:
        r->resval.rreal = v->rot;
        seen[4] = true;
        break;
      case 210:
        for (int i = 0; i < 3; i++) r->resval.rpoint[i] = v->normal[i];
        break;
      default:
        break;
    }
  }
  for (bool s : seen)
    if (!s) rc = RTERROR;
  if (rc == RTNORM && acdbEntMod(d) != RTNORM) rc = RTERROR;
  acutRelRb(d);
  if (rc == RTNORM) acdbEntUpd(v->en);
  return rc;
}

int view_del(const ads_name en, const zt_char* view) {
  zt_char title[2 * VIEW_TXT_CAP];
  zt_snprintf(title, 2 * VIEW_TXT_CAP, ZT_T("%s %s"), msg_text(447), msg_text(963));
  if (ok_can_hlp_1(dcl_id, title, view, ZT_T("view_del"), 2) != RTNORM) return RTERROR;
  return acdbEntDel(en) == RTNORM ? RTNORM : RTERROR;
}
