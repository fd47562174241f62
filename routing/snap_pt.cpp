// snap_pt: a point of an isometric or spool sheet entity and the matching
// point of the 3D model, from the entity's extended data; pos_mode, the
// choice of the point taken.
#include "routing/point_pick.h"

#include "base/rb.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/pt_help.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/geom.h"
#include "host/input.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

void box(int title, int text) { ok_1(dcl_id, msg_text(title), msg_text(text)); }

// A point of the group in the data: the n-th item of the code.
bool item_pt(struct resbuf* data, const zt_char* grp, int code, int n, ads_point out) {
  struct resbuf* rb = xdata_find_item_n(data, grp, code, n);
  if (!rb) return false;
  for (int i = 0; i < 3; i++) out[i] = rb->resval.rpoint[i];
  return true;
}

// The plane distance in the current UCS of a WCS point to the pick.
bool ucs_dist(const ads_point wcs, const ads_point pick, double* d) {
  ads_point u;
  if (trans_pt(wcs, 0, 1, u) != RTNORM) return false;
  u[2] = 0;
  *d = acutDistance(u, pick);
  return true;
}

// The steps after the pick, with the view's UCS current; the caller gives
// the UCS back.
int snap_body(zt_char* mode, size_t mode_cap, ads_point sheet_pt, ads_point model_pt, ads_name ent, zt_char* grp,
              size_t grp_cap, short allow_c, short allow_x, short allow_e, short show_cross, zt_char* std,
              size_t std_cap, ads_point pick, struct resbuf* data) {
  // 2: the kind of the entity; it must carry extended data.
  struct resbuf* t = rb_find(0, data);
  struct resbuf* x = rb_find(-3, data);
  int kind = -1;
  if (t && t->resval.rstring) {
    if (zt_strcmp(t->resval.rstring, ZT_T("INSERT")) == 0) kind = 0;
    else if (zt_strcmp(t->resval.rstring, ZT_T("LINE")) == 0) kind = 1;
    else if (zt_strcmp(t->resval.rstring, ZT_T("ARC")) == 0 || zt_strcmp(t->resval.rstring, ZT_T("CIRCLE")) == 0)
      kind = 2;
  }
  if (kind < 0 || !x || !x->rbnext) {
    box(448, 214);
    return RTERROR;
  }
  // 3: a layer of the sheets is expected; another one is only reported.
  struct resbuf* ly = rb_find(8, data);
  const zt_char* layer = ly && ly->resval.rstring ? ly->resval.rstring : ZT_T("");
  if (zt_strncmp(layer, ZT_T("ISO"), 3) != 0 && (!iso_def.mto_no[0] || zt_strcmp(layer, iso_def.mto_no) != 0) &&
      (!iso_def.mtonoe[0] || zt_strcmp(layer, iso_def.mtonoe) != 0))
    box(448, 214);
  // 4: the mode, when more than one is offered.
  if (allow_c + allow_x + allow_e >= 2) {
    acedRedraw(ent, 3);
    ucsicon_refresh();
    int rc = pos_mode(mode, mode_cap, allow_c, allow_x, allow_e);
    acedRedraw(ent, 4);
    if (rc != RTNORM) return RTERROR;
  }
  pick[2] = 0;
  // 6-9: the component from the LCC group.
  struct resbuf* app = x->rbnext;
  if (app->restype != 1001 || !app->resval.rstring || zt_strcmp(app->resval.rstring, app_zt) != 0) return RTERROR;
  zt_char lcc[256];
  if (xdata_list_get(data, ZT_T("LCC"), 1000, lcc, 256) != RTNORM) {
    box(446, 91);
    return RTERROR;
  }
  cmp_p c;
  cmp_init(&c);
  lcc_unpack(lcc, &c);
  c.src_ent[0] = ent[0];
  c.src_ent[1] = ent[1];
  c.src_ok = 1;
  if (cod_lookup(&c) != RTNORM) return RTERROR;
  if (std) zt_strcpy_s(std, std_cap, c.std);
  if (zt_strcmp(c.ord, ZT_T("A")) == 0) {
    box(448, 661);
    return RTERROR;
  }
  ads_point base;
  if (!item_pt(data, ZT_T("LCC"), 1010, 1, base)) {
    box(446, 91);
    return RTERROR;
  }
  // 10: the centre.
  if (zt_strcmp(mode, ZT_T("C")) == 0) {
    if (kind == 2) return RTERROR;
    if (kind == 1) {
      ads_point mid;
      if (acedOsnap(pick, ZT_T("_MIDPOINT"), mid) != RTNORM || trans_pt(mid, 1, 0, sheet_pt) != RTNORM)
        return RTERROR;
    } else if (ent_pt_wcs(ent, 10, sheet_pt) != RTNORM) {
      return RTERROR;
    }
    zt_strcpy_s(grp, grp_cap, ZT_T("D1"));
    for (int i = 0; i < 3; i++) model_pt[i] = base[i];
  } else {
    // 11: the nearest connection.
    ads_point ref;
    zt_char name[8];
    if (kind == 1) {
      ads_point a, b;
      double da, db;
      if (ent_pt_wcs(ent, 10, a) != RTNORM || ent_pt_wcs(ent, 11, b) != RTNORM || !ucs_dist(a, pick, &da) ||
          !ucs_dist(b, pick, &db))
        return RTERROR;
      bool start = db > da;
      zt_strcpy_s(name, 8, start ? ZT_T("D1") : ZT_T("D2"));
      for (int i = 0; i < 3; i++) {
        sheet_pt[i] = start ? a[i] : b[i];
        ref[i] = (a[i] + b[i]) / 2;
      }
    } else {
      if (ent_pt_wcs(ent, 10, ref) != RTNORM) return RTERROR;
      double best = 1e10;
      name[0] = 0;
      for (int n = 1; n <= 99; n++) {
        zt_char g[8];
        zt_snprintf(g, 8, ZT_T("D%d"), n);
        if (!xdata_find_group(app, g)) break;
        ads_point s;
        double d;
        if (!item_pt(data, g, 1011, 1, s)) {
          box(446, 91);
          return RTERROR;
        }
        if (!ucs_dist(s, pick, &d)) return RTERROR;
        if (d < best) {
          best = d;
          zt_strcpy_s(name, 8, g);
          for (int i = 0; i < 3; i++) sheet_pt[i] = s[i];
        }
      }
      if (!name[0]) {
        box(446, 91);
        return RTERROR;
      }
    }
    if (!xdata_find_group(app, name)) return RTERROR;
    if (!item_pt(data, name, 1010, 1, model_pt)) {
      box(446, 91);
      return RTERROR;
    }
    zt_strcpy_s(grp, grp_cap, name);
    // 13: mode X sets both points back by their gaps.
    if (zt_strcmp(mode, ZT_T("X")) == 0) {
      struct resbuf* g = xdata_find_item(data, name, 1040);
      double gap = g ? g->resval.rreal : 0;
      if (gap != 0) {
        ads_point mref, sref;
        if (c.face == 1) {
          zt_char text[DLG_S_CAP];
          zt_snprintf(text, DLG_S_CAP, ZT_T("%s: %s"), msg_text(621), msg_text(703));
          if (!item_pt(data, name, 1010, 2, mref)) {
            ok_help_1(dcl_id, msg_text(660), text, ZT_T("err_pt_op0"));
            return RTERROR;
          }
          if (!item_pt(data, name, 1011, 2, sref)) {
            ok_help_1(dcl_id, msg_text(660), text, ZT_T("err_pt_opi"));
            return RTERROR;
          }
        } else {
          for (int i = 0; i < 3; i++) mref[i] = base[i], sref[i] = ref[i];
        }
        if (ucs_world() != RTNORM) return RTERROR;
        ads_point m, s;
        bool ok = pt_dist_back(mref, model_pt, gap, m) == RTNORM && pt_dist_back(sref, sheet_pt, iso_def.gap, s) == RTNORM;
        if (ucs_prev() != RTNORM || !ok) return RTERROR;
        for (int i = 0; i < 3; i++) model_pt[i] = m[i], sheet_pt[i] = s[i];
      }
    }
  }
  // 14: the cross at the sheet point.
  if (show_cross == 1) {
    ads_point u;
    if (trans_pt(sheet_pt, 0, 1, u) == RTNORM) grdraw_cross(u, 7, gen_def.snap_cross);
    ucsicon_refresh();
  }
  return RTNORM;
}

}  // namespace

int snap_pt(zt_char* mode, size_t mode_cap, ads_point pt1, ads_point pt2, ads_name ent, zt_char* grp, size_t grp_cap,
            short allow_c, short allow_x, short allow_e, short show_cross, zt_char* std, size_t std_cap) {
  if (!mode || !pt1 || !pt2 || !ent || !grp) return RTERROR;
  // 1: the pick, in the view's UCS.
  if (ucs_view() != RTNORM) return RTERROR;
  ads_point pick;
  if (acedEntSel(msg_text(53), ent, pick) != RTNORM) {
    ucs_prev();
    return RTERROR;
  }
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(ent, apps) : nullptr;
  acutRelRb(apps);
  int rc = RTERROR;
  if (data)
    rc = snap_body(mode, mode_cap, pt1, pt2, ent, grp, grp_cap, allow_c, allow_x, allow_e, show_cross, std, std_cap,
                   pick, data);
  acutRelRb(data);
  // 15: the UCS as it was before the pick.
  if (ucs_prev() != RTNORM) rc = RTERROR;
  return rc;
}

// ---- pos_mode -------------------------------------------------------------------

void pos_mode_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("rb_col")) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_KEY_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  } else if (zt_strncmp(key, ZT_T("rb"), 2) == 0) {
    // A radio button's own callback (ZWCAD hosts) reports "1" when chosen.
    if (cpkt->client_data && cpkt->value && zt_strcmp(cpkt->value, ZT_T("1")) == 0)
      zt_strcpy_s((zt_char*)cpkt->client_data, DLG_KEY_CAP, key);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("iso_sn_mod"), msg_text(192));
  }
}

int pos_mode(zt_char* mode, size_t cap, short allow_c, short allow_x, short allow_e) {
  if (!mode) return RTERROR;
  const short allowed[4] = {0, allow_c, allow_x, allow_e};
  // 1: the mode's own button first, then the others in their order.
  int order[3] = {1, 2, 3};
  if (zt_strcmp(mode, ZT_T("X")) == 0) order[0] = 2, order[1] = 1;
  if (zt_strcmp(mode, ZT_T("E")) == 0) order[0] = 3, order[1] = 1, order[2] = 2;
  int first = 1;
  if (zt_strcmp(mode, ZT_T("C")) == 0 || zt_strcmp(mode, ZT_T("X")) == 0 || zt_strcmp(mode, ZT_T("E")) == 0)
    for (int i = 2; i >= 0; i--)
      if (allowed[order[i]]) first = order[i];
  zt_char key[DLG_KEY_CAP];
  zt_snprintf(key, DLG_KEY_CAP, ZT_T("rb%d"), first);
  // 2: the dialog.
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pos_mode"));
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    ads_set_tile(h, ZT_T("pos_mode"), msg_text(192));
    ads_set_tile(h, ZT_T("rb1_t"), msg_text(38));
    ads_set_tile(h, ZT_T("rb2_t"), msg_text(579));
    ads_set_tile(h, ZT_T("rb3_t"), msg_text(9));
    ads_set_tile(h, ZT_T("rb_col"), key);
    const zt_char* const rb[4][2] = {{nullptr, nullptr}, {ZT_T("rb1"), ZT_T("rb1_t")}, {ZT_T("rb2"), ZT_T("rb2_t")},
                                     {ZT_T("rb3"), ZT_T("rb3_t")}};
    for (int i = 1; i <= 3; i++)
      if (!allowed[i]) {
        ads_mode_tile(h, rb[i][0], MODE_DISABLE);
        ads_mode_tile(h, rb[i][1], MODE_DISABLE);
      }
    ads_client_data_tile(h, ZT_T("rb_col"), key);
#if ZT_HOST_PLATFORM == 2
    for (int i = 1; i <= 3; i++) {
      ads_client_data_tile(h, rb[i][0], key);
      ads_action_tile(h, rb[i][0], pos_mode_action);
    }
#endif
    ads_action_tile(h, ZT_T("rb_col"), pos_mode_action);
    ads_action_tile(h, ZT_T("help"), pos_mode_action);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
  }
  if (status == DLGCANCEL) return RTERROR;
  const zt_char* letter = zt_strcmp(key, ZT_T("rb2")) == 0 ? ZT_T("X") : zt_strcmp(key, ZT_T("rb3")) == 0 ? ZT_T("E")
                                                                                                        : ZT_T("C");
  return zt_strcpy_s(mode, cap, letter) == 0 ? RTNORM : RTERROR;
}
