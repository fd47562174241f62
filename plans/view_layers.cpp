// The output layers of a view: made usable, cleared, cut, and the erasure
// of a view's earlier output by a layer filter.
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "host/cmd.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

void ready(const zt_char (*l)[VIEW_TXT_CAP], const view_rec* v, int with_x) {
  layer_unlock_on(l[0]);
  if (with_x && v->old_tog == 1) layer_unlock_on(l[1]);
  if (v->hid_tog == 1) layer_unlock_on(l[with_x ? 2 : 1]);
}

int select_layer(const zt_char* filter, const zt_char* type, ads_name ss) {
  struct resbuf* f = type ? acutBuildList(RTDXF0, type, 8, filter, 0) : acutBuildList(8, filter, 0);
  if (!f) return RTERROR;
  int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int erase_set(const ads_name ss) {
  int rc = acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss, RTSTR, ZT_T(""), RTNONE);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

int view_layers_ready(const view_rec* v) {
  if (v->pip_tog == 1) ready(v->layer_pip1, v, 1);
  if (v->ly2_tog == 1) ready(v->layer_pip2, v, 1);
  if (v->equ_tog == 1) ready(v->layer_equ, v, 1);
  if (v->luv_tog == 1) ready(v->layer_luv, v, 1);
  if (v->ext_tog == 1) ready(v->layer_ext, v, 0);
  return RTNORM;
}

int ss_layer_solids(ads_name ss, const zt_char* layer) { return select_layer(layer, ZT_T("3DSOLID"), ss); }

int view_cuts_apply(ads_name solids, const zt_char* view) {
  zt_char cut[VIEW_TXT_CAP + 8], copy[VIEW_TXT_CAP + 8];
  zt_snprintf(cut, VIEW_TXT_CAP + 8, ZT_T("%s_cut"), view);
  zt_snprintf(copy, VIEW_TXT_CAP + 8, ZT_T("%s_copy"), view);
  ads_name cuts;
  if (ss_layer_solids(cuts, cut) != RTNORM) return RTNORM;
  int32_t n = 0;
  acedSSLength(cuts, &n);
  ads_name copies = {0, 0};
  int rc = RTNORM;
  const ads_point o = {0, 0, 0};
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name en, made;
    if (acedSSName(cuts, i, en) != RTNORM || copy_ent(en, o, o, made) != RTNORM || ss_add_ent(made, copies) != RTNORM)
      rc = RTERROR;
  }
  if (rc == RTNORM) {
    ss_set_layer(copies, copy);
    subtract_ss(solids, copies);
    ss_set_layer(copies, cut);
  }
  acedSSFree(cuts);
  if (copies[0] || copies[1]) acedSSFree(copies);
  return rc;
}

int layer_clear(const zt_char* layer) {
  ads_name ss;
  if (select_layer(layer, nullptr, ss) != RTNORM) return RTERROR;
  int32_t n = 0;
  acedSSLength(ss, &n);
  zt_char text[1024];
  zt_snprintf(text, 1024, ZT_T("%s %s %s %d %s"), msg_text(325), layer, msg_text(189), (int)n, msg_text(326));
  int rc = yes_no_1(dcl_id, msg_text(448), text, 1);
  if (rc == RTNORM) {
    acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR, ZT_T(""), RTNONE);
    rc = erase_set(ss);
  }
  acedSSFree(ss);
  return rc;
}

int ss_layer_erase(const zt_char* filter) {
  ads_name ss;
  if (select_layer(filter, nullptr, ss) != RTNORM) return RTNORM;
  int32_t n = 0;
  acedSSLength(ss, &n);
  zt_char text[1024];
  zt_snprintf(text, 1024, ZT_T("%s %s %s %d %s"), msg_text(325), filter, msg_text(189), (int)n, msg_text(326));
  if (ok_can_hlp_1(dcl_id, msg_text(448), text, ZT_T("view2d-e17"), 2) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  int rc = erase_set(ss);
  acedSSFree(ss);
  return rc;
}
