// SUPP_STRU: the menu of the support structures and the placement of a
// structure drawing of the project's SUPP folder.
#include <cmath>

#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/dwg_sel.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "equipment/equipment.h"
#include "equipment/supp.h"
#include "host/files.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

void str_main_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("strplc")) == 0) ads_done_dialog(cpkt->dialog, 5);
  else if (zt_strcmp(key, ZT_T("strlnk")) == 0) ads_done_dialog(cpkt->dialog, 6);
  else if (zt_strcmp(key, ZT_T("str2d")) == 0) ads_done_dialog(cpkt->dialog, 7);
  else if (zt_strcmp(key, ZT_T("strset")) == 0) dlg_supp_2d_s1();
  else if (zt_strcmp(key, ZT_T("help")) == 0) {
    const dlg_def* d = (const dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int supp_stru_cmd() {
  dlg_def m{}, rev{};
  dlg_rec_reset(&m);
  dlg_put(m.name, ZT_T("str_main"));
  dlg_put(m.title, msg_text(1301));
  dlg_put(m.help_key, ZT_T("str_main"));
  dlg_put(m.tut_page, ZT_T("_c07"));
  dlg_put(m.vid_page, ZT_T("_07_31"));
  dlg_rec_reset(&rev);
  dlg_put(rev.name, ZT_T("supp_rev"));
  dlg_put(rev.title, msg_text(1306));
  rev.pos_first = 1;
  rev.pos_x = rev.pos_y = 0;
  int status = 4;
  while (status > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &m, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("str_main"), m.title);
    ads_client_data_tile(h, ZT_T("help"), &m);
    for (const zt_char* k : {ZT_T("strplc"), ZT_T("strlnk"), ZT_T("str2d"), ZT_T("strset"), ZT_T("help")})
      ads_action_tile(h, k, str_main_action);
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
    if (status == 5) {
      supp_place();
    } else if (status == 6) {
      supp_link_pick(&rev);
    } else if (status == 7) {
      ucs_world();
      supp_2d_run();
      ucs_prev();
    }
  }
  return status == 1 ? RTNORM : RTERROR;
}

void supp_pla_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const dlg_def* d = (const dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("type")) == 0) dwg_slide_sel_type(cpkt);
  else if (zt_strcmp(key, ZT_T("help")) == 0) win_help(ZT_T("supp_pla"), d->title);
}

int supp_place() {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("tip_sel"));
  dlg_put(d.title, msg_text(1302));
  dlg_put(d.help_key, ZT_T("supp_pla"));
  dlg_put(d.s1, path_supp);
  zt_char name[DLG_S_CAP];
  if (dwg_slide_sel(&d, path_supp, supp_pla_action, name, DLG_S_CAP) != RTNORM) return RTERROR;

  zt_char path[ZT_PATH_CAP + DLG_S_CAP + 8], found[ZT_PATH_CAP + DLG_S_CAP + 8];
  zt_snprintf(path, ZT_PATH_CAP + DLG_S_CAP + 8, ZT_T("%s\\%s.DWG"), path_supp, name);
  if (acedFindFile(path, found, ZT_PATH_CAP + DLG_S_CAP + 8) != RTNORM) {
    zt_char text[ZT_PATH_CAP + 300];
    zt_snprintf(text, ZT_PATH_CAP + 300, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_supp01"));
    return RTERROR;
  }
  ads_point at;
  double ang = 0;
  acedInitGet(RSG_NONULL, nullptr);
  if (acedGetPoint(nullptr, msg_text(69), at) != RTNORM) return RTERROR;
  acedInitGet(RSG_NONULL, nullptr);
  if (acedGetAngle(at, msg_text(161), &ang) != RTNORM) return RTERROR;
  if (supp_insert_file(path, name, at, ang * 180.0 / M_PI) != RTNORM) return RTERROR;
  ads_name str;
  if (ent_last(str) != RTNORM) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  list_cell* items = build_list(1000, ZT_T("STRREF"), 1000, name, 0);
  int rc = spec && items ? RTNORM : RTERROR;
  if (rc == RTNORM) {
    spec = list_append_sub(items, spec);
    items = nullptr;
    rc = xdata_set(str, spec);
  }
  list_free(spec);
  list_free(items);
  if (rc != RTNORM) return RTERROR;
  int old = 0;
  layer_color(gen_def.ly_sup_str, &old, gen_def.sup_3d_ly);
  return ent_set_layer(str, gen_def.ly_sup_str);
}
