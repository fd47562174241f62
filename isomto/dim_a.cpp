// DIM_A and the two dimension menus: "iso_dim1" chooses a window, the
// whole sheet or one dimension, "iso_dim3" (from the extraction dialog)
// only leads to the settings. Both open the dimension points at once and
// end with 5 for the text settings.
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "isomto/dim_set.h"
#include "isomto/dim_sheet.h"
#include "isomto/isomto.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const int k_radio = 8;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct menu_state {
  zt_char radio[k_radio];
  bool dim1;
};

void menu_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* m = (menu_state*)data;
  ads_set_tile(h, d->name, d->title);
  if (m->dim1) {
    ads_set_tile(h, ZT_T("el_row"), m->radio);
    ads_client_data_tile(h, ZT_T("el_row"), m->radio);
    ads_action_tile(h, ZT_T("el_row"), iso_dim_menu_action);
#if ZT_HOST_PLATFORM == 2
    for (const zt_char* k : {ZT_T("rb_1"), ZT_T("rb_2"), ZT_T("rb_3")}) {
      ads_client_data_tile(h, k, m->radio);
      ads_action_tile(h, k, iso_dim_menu_action);
    }
#endif
  }
  ads_client_data_tile(h, ZT_T("help"), d);
  for (const zt_char* k : {ZT_T("frm"), ZT_T("set"), ZT_T("help")}) ads_action_tile(h, k, iso_dim_menu_action);
}

int menu_work(int status, dlg_def*, void*) {
  if (status == 5) dlg_iso_dim_txt(msg_text(597));
  return RTNORM;
}

int menu_run(const zt_char* name, menu_state* m) {
  static dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, name);
  dlg_put(d.title, msg_text(479));
  dlg_put(d.help_key, ZT_T("mto_setspl"));
  dlg_put(d.tut_page, ZT_T("_c09"));
  dlg_put(d.vid_page, ZT_T("_09_06"));
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, menu_setup, menu_work, m, &status) != RTNORM) return RTERROR;
  return status == DLGOK ? RTNORM : RTERROR;
}

void layer_erase(const zt_char* layer) {
  if (ss_layer_confirm(layer, msg_text(325), msg_text(189), msg_text(326)) != RTNORM) return;
  if (acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR, ZT_T(""), RTNONE) == RTNORM)
    acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss_confirm_set, RTSTR, ZT_T(""), RTNONE);
  acedSSFree(ss_confirm_set);
  ss_confirm_set[0] = ss_confirm_set[1] = 0;
}

}  // namespace

void dim_old_erase() {
  layer_erase(iso_def.dim_ly);
  layer_erase(iso_def.dim_ly_ins);
}

void iso_dim_menu_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("el_row"))) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, k_radio, v);
  } else if (is(key, ZT_T("rb_1")) || is(key, ZT_T("rb_2")) || is(key, ZT_T("rb_3"))) {
    // A radio button's own callback (ZWCAD hosts): its key is the choice.
    if (cpkt->client_data && is(v, ZT_T("1"))) zt_strcpy_s((zt_char*)cpkt->client_data, k_radio, key);
  } else if (is(key, ZT_T("frm"))) {
    dlg_iso_dim_frm();
  } else if (is(key, ZT_T("set"))) {
    ads_done_dialog(cpkt->dialog, 5);
  } else if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int dlg_iso_dim1(int* choice) {
  if (!choice) return RTERROR;
  dim_old_erase();
  menu_state m{};
  m.dim1 = true;
  zt_snprintf(m.radio, k_radio, ZT_T("rb_%d"), *choice);
  if (menu_run(ZT_T("iso_dim1"), &m) != RTNORM) return RTERROR;
  int c = m.radio[3] - ZT_T('0');
  if (c >= 1 && c <= 3) *choice = c;
  return RTNORM;
}

int dlg_iso_dim3() {
  dim_old_erase();
  menu_state m{};
  return menu_run(ZT_T("iso_dim3"), &m);
}

int dim_a_cmd() {
  int choice = 2;
  if (dlg_iso_dim1(&choice) != RTNORM) return RTERROR;
  if (!ldwg_curr) return RTERROR;
  short spool;
  if (ldwg_curr->kind == DWG_KIND_ISOE) spool = 0;
  else if (ldwg_curr->kind == DWG_KIND_SPOOLS) spool = 1;
  else return RTNORM;
  if (choice == 3) {
    ads_point p1 = {0, 0, 0}, p2 = {0, 0, 0}, q1 = {0, 0, 0}, q2 = {0, 0, 0};
    zt_char ref[40] = {0};
    ads_name none = {0, 0};
    return iso_dim_ref(p1, p2, q1, q2, 1, ref, 40, 0, none);
  }
  ads_name ss = {0, 0};
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM) return RTERROR;
  int rc = iso_dim_sheet(choice == 1 ? 1 : 2, 0, ss, spool, 1);
  acedSSFree(ss);
  return rc;
}
