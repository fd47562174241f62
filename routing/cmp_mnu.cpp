// The component menu: a code chosen by its class from the catalogue and
// handed to the placement command.
#include "base/dbf_sort.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/place_cmp.h"
#include "routing/routing.h"

namespace {

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The menu's state, the client data of its tiles.
struct mnu_state {
  zt_char cls_idx[DLG_IDX_CAP];
  zt_char cod_idx[DLG_IDX_CAP];
  zt_char display[DLG_KEY_CAP];  // "rb_des": descriptions, else codes
  zt_char man[4];                // the manual toggle, "0" or "1"
};

const zt_char* display_field(const mnu_state* s) { return is(s->display, ZT_T("rb_des")) ? gen_def.des_col : ZT_T("COD"); }

// The code list of a class: the rows of the code table whose class begins
// with it, sorted on the shown column.
int cod_list_build(dbft** t, const zt_char* cls, const mnu_state* s) {
  *t = dbft_free(*t);
  *t = dbft_new();
  if (!*t || dbft_define(*t, ZT_T("COD"), gen_def.des_col, ZT_T("ORD"), ZT_T("")) != RTNORM) return RTERROR;
  // An empty class, or a code table without the field CLS, copies nothing.
  if (!tcod || dbft_copy_rows_if(*t, tcod, ZT_T("CLS"), cls) != RTNORM) {
    zt_char t1[256], t2[256];
    zt_snprintf(t1, 256, ZT_T("%s %s %s"), msg_text(445), msg_text(1112), cls);
    zt_snprintf(t2, 256, ZT_T("%s %s"), msg_text(94), tcod ? tcod->name : ZT_T(""));
    acutPrintf(ZT_T("\n%s \n%s"), t1, t2);
    ok_help_1(dcl_id, t1, t2, ZT_T("cmp_mnu_er"));
    return RTERROR;
  }
  if ((*t)->head && dbft_sort(display_field(s), *t) != RTNORM) return RTERROR;
  return RTNORM;
}

struct mnu_tables {
  dbft* cls;
  dbft* cod;
  mnu_state* s;
};

void mnu_setup(ads_hdlg h, dlg_def* d, void* data) {
  mnu_tables* m = (mnu_tables*)data;
  ads_set_tile(h, d->name, msg_text(627));
  ads_set_tile(h, ZT_T("t_cls"), msg_text(731));
  ads_set_tile(h, ZT_T("t_cmp"), msg_text(909));
  ads_set_tile(h, ZT_T("t_man"), msg_text(927));
  def_popup(h, m->cls, gen_def.des_col, ZT_T("cls_list"), m->s->cls_idx, ZT_T(""));
  def_popup(h, m->cod, display_field(m->s), ZT_T("cod_list"), m->s->cod_idx, ZT_T(""));
  ads_set_tile(h, ZT_T("des_row"), m->s->display);
  ads_set_tile(h, ZT_T("tog_man"), m->s->man);
  for (const zt_char* k : {ZT_T("cls_list"), ZT_T("cod_list"), ZT_T("des_row"), ZT_T("tog_man"), ZT_T("help")}) {
    ads_client_data_tile(h, k, m->s);
    ads_action_tile(h, k, cmp_mnu_action);
  }
}

}  // namespace

void cmp_mnu_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  mnu_state* s = (mnu_state*)cpkt->client_data;
  if (!s) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("cod_list"))) {
    dlg_put(s->cod_idx, v);
  } else if (is(key, ZT_T("cls_list"))) {
    dlg_put(s->cls_idx, v);
    ads_done_dialog(cpkt->dialog, 5);
  } else if (is(key, ZT_T("tog_man"))) {
    dlg_put(s->man, v);
  } else if (is(key, ZT_T("des_row"))) {
    dlg_put(s->display, v);
    ads_done_dialog(cpkt->dialog, 6);
  } else if (is(key, ZT_T("help"))) {
    win_help(ZT_T("cmp_mnu_00"), msg_text(627));
  }
}

int cmp_mnu_cmd() {
  mnu_state s = {};
  mnu_tables m = {nullptr, nullptr, &s};
  // 1: the class list.
  m.cls = dbft_new();
  int rc = m.cls && tcls ? RTNORM : RTERROR;
  if (rc == RTNORM) rc = dbft_define(m.cls, ZT_T("CLS"), gen_def.des_col, ZT_T(""));
  if (rc == RTNORM && tcls->head) rc = dbft_copy_rows(m.cls, tcls);
  if (rc == RTNORM && m.cls->head) rc = dbft_sort(gen_def.des_col, m.cls);
  // 2, 3: the first class and its codes.
  zt_strcpy_s(s.man, 4, ZT_T("0"));
  zt_strcpy_s(s.display, DLG_KEY_CAP, ZT_T("rb_des"));
  zt_strcpy_s(s.cls_idx, DLG_IDX_CAP, ZT_T("0"));
  zt_strcpy_s(s.cod_idx, DLG_IDX_CAP, ZT_T("0"));
  zt_char cls[16] = {0};
  if (rc == RTNORM && m.cls->head) popup_val(m.cls, s.cls_idx, ZT_T("CLS"), cls);
  if (rc == RTNORM) rc = cod_list_build(&m.cod, cls, &s);
  // 4, 5: the dialog.
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("cmp_mnu"));
  dlg_put(d.title, msg_text(627));
  dlg_put(d.help_key, ZT_T("cmp_mnu_00"));
  int status = 4;
  while (rc == RTNORM && status >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      break;
    }
    mnu_setup(h, &d, &m);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == 5) {
      // Another class: its codes from the first one.
      cls[0] = 0;
      popup_val(m.cls, s.cls_idx, ZT_T("CLS"), cls);
      rc = cod_list_build(&m.cod, cls, &s);
      zt_strcpy_s(s.cod_idx, DLG_IDX_CAP, ZT_T("0"));
    } else if (status == 6) {
      // The other display: sorted on its column, from the first row.
      if (m.cod->head && dbft_sort(display_field(&s), m.cod) != RTNORM) rc = RTERROR;
      zt_strcpy_s(s.cod_idx, DLG_IDX_CAP, ZT_T("0"));
    }
  }
  zt_char code[16] = {0};
  // Accepting an empty code list chooses nothing: a cancel.
  if (rc == RTNORM && status == DLGOK &&
      (!m.cod->head || popup_val(m.cod, s.cod_idx, ZT_T("COD"), code) != RTNORM))
    status = DLGCANCEL;
  dbft_free(m.cls);
  dbft_free(m.cod);
  if (rc != RTNORM || status != DLGOK) return RTERROR;
  rtrim(code);
  cmp_cmd(code, (short)zt_strtol(s.man, nullptr, 10));
  return RTNORM;
}
