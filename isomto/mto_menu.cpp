// The two menus of the material-list settings: "iso_mto1", the first step
// of ISO_MTO, and "iso_mto3", opened from the extraction dialog. Both lead
// to the form editor (status 5), the table settings (6) and the text
// settings (7) and come back with the radio choice they had.
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "isomto/mto.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const int k_buf = 8;

struct menu_state {
  zt_char radio[k_buf];  // "rb_1" or "rb_2": the radio row's client data
  zt_char help[k_buf + 4];  // the help key: the client data of "help"
  short kind_code;       // 1 isometric, 2 spool
  short spool_drawing;   // 1: "set_spl" enabled
  short menu3;           // 1: "iso_mto3"
};

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void title_of(short kind_msg, zt_char* out, size_t cap) {
  if (kind_msg)
    zt_snprintf(out, cap, ZT_T("%s: %s"), msg_text(469), msg_text(kind_msg));
  else
    zt_strcpy_s(out, cap, msg_text(469));
}

void menu_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* m = (menu_state*)data;
  const zt_char* row = m->menu3 ? ZT_T("iso_row") : ZT_T("el_row");
  if (m->menu3) {
    zt_char t[DLG_NAME_CAP];
    title_of(is(m->radio, ZT_T("rb_1")) ? 1017 : 1018, t, DLG_NAME_CAP);
    dlg_put(d->title, t);
  }
  ads_set_tile(h, d->name, d->title);
  ads_set_tile(h, row, m->radio);
  ads_client_data_tile(h, row, m->radio);
  ads_client_data_tile(h, ZT_T("help"), m->help);
#if ZT_HOST_PLATFORM == 2
  ads_client_data_tile(h, ZT_T("rb_1"), m->radio);
  ads_client_data_tile(h, ZT_T("rb_2"), m->radio);
  ads_action_tile(h, ZT_T("rb_1"), iso_mto_menu_action);
  ads_action_tile(h, ZT_T("rb_2"), iso_mto_menu_action);
#endif
  if (!m->menu3) ads_mode_tile(h, ZT_T("set_spl"), m->spool_drawing ? MODE_ENABLE : MODE_DISABLE);
  const zt_char* keys[] = {row, ZT_T("set_frm"), ZT_T("set_gen"), ZT_T("set_txt"), ZT_T("help")};
  for (const zt_char* k : keys) ads_action_tile(h, k, iso_mto_menu_action);
}

int menu_work(int status, dlg_def*, void* data) {
  auto* m = (menu_state*)data;
  short code = m->kind_code;
  if (m->menu3) {
    if (is(m->radio, ZT_T("rb_1")))
      code = 1;
    else if (is(m->radio, ZT_T("rb_2")))
      code = 2;
    else
      return RTNORM;
  }
  mto_def* set = mto_def_of(code);
  if (status == 5) dlg_mtoform(code, set);
  if (status == 6) dlg_mto_set(code, set);
  if (status == 7) dlg_mto_txt(code);
  return RTNORM;
}

// The menu on the screen, for the callbacks of its radio buttons.
menu_state* running = nullptr;

int menu_run(dlg_def* d, menu_state* m) {
  int status = DLGCANCEL;
  running = m;
  int rc = dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, menu_setup, menu_work, m, &status);
  running = nullptr;
  if (rc != RTNORM) return RTERROR;
  return status == DLGOK ? RTNORM : RTERROR;
}

// The list already on the layer, erased when the user agrees.
void old_list_erase(const zt_char* layer) {
  if (ss_layer_confirm(layer, msg_text(325), msg_text(189), msg_text(326)) == RTNORM) ss_confirm_erase(layer);
}

dlg_def menu_def;

}  // namespace

mto_def* mto_def_of(short kind_code) { return kind_code == 2 ? &iso_def.set[1] : &iso_def.set[0]; }

int dlg_iso_mto1(int32_t* choice) {
  if (!choice || !ldwg_curr) return RTERROR;
  menu_state m{};
  short kind_msg = 0;
  switch (ldwg_curr->kind) {
    case DWG_KIND_ISOE: m.kind_code = 1, kind_msg = 1017; break;
    case DWG_KIND_SPOOLS: m.kind_code = 2, kind_msg = 1018; break;
    case DWG_KIND_3D:
    case DWG_KIND_TIP: m.kind_code = 1; break;
    default:
      ok_help_1(dcl_id, msg_text(445), msg_text(1070), ZT_T("iso_mto_pl"));
      return RTERROR;
  }
  m.spool_drawing = ldwg_curr->kind == DWG_KIND_SPOOLS;
  old_list_erase(mto_def_of(m.kind_code)->mto_ly);
  zt_snprintf(m.radio, k_buf, ZT_T("rb_%d"), (int)*choice);
  zt_strcpy_s(m.help, k_buf + 4, ZT_T("iso_mto1"));
  dlg_def* d = &menu_def;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("iso_mto1"));
  zt_char t[DLG_NAME_CAP];
  title_of(kind_msg, t, DLG_NAME_CAP);
  dlg_put(d->title, t);
  if (menu_run(d, &m) != RTNORM) return RTERROR;
  *choice = m.radio[3] - ZT_T('0');
  return RTNORM;
}

int dlg_iso_mto3() {
  menu_state m{};
  m.menu3 = 1;
  zt_strcpy_s(m.radio, k_buf, ZT_T("rb_1"));
  zt_strcpy_s(m.help, k_buf + 4, ZT_T("iso_mto3"));
  dlg_def* d = &menu_def;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("iso_mto3"));
  return menu_run(d, &m);
}

void iso_mto_menu_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  auto* buf = (zt_char*)cpkt->client_data;
  // A radio button's own callback (ZWCAD hosts) reports "1": its key is the
  // choice.
  bool own = (is(key, ZT_T("rb_1")) || is(key, ZT_T("rb_2"))) && is(v, ZT_T("1"));
  bool menu3 = running && running->menu3;
  if (is(key, ZT_T("el_row")) || (own && !menu3)) {
    if (buf) zt_strcpy_s(buf, k_buf, own ? key : v);
  } else if (is(key, ZT_T("iso_row")) || own) {
    const zt_char* chosen = own ? key : v;
    if (buf) zt_strcpy_s(buf, k_buf, chosen);
    zt_char t[DLG_NAME_CAP];
    title_of(is(chosen, ZT_T("rb_1")) ? 1017 : 1018, t, DLG_NAME_CAP);
    ads_set_tile(cpkt->dialog, ZT_T("iso_mto3"), t);
  } else if (is(key, ZT_T("set_frm"))) {
    ads_done_dialog(cpkt->dialog, 5);
  } else if (is(key, ZT_T("set_gen"))) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (is(key, ZT_T("set_txt"))) {
    ads_done_dialog(cpkt->dialog, 7);
  } else if (is(key, ZT_T("help"))) {
    if (buf) win_help(buf, msg_text(469));
  }
}
