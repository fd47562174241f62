// The name dialog "equ_new": the name of a new item, of a copy, or the new
// name of an item, checked against the drawing's equipment index or the
// project register and against the P&ID module's equipment list.
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/registers.h"
#include "equipment/equ_dlg.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// The driver's working values, lent to the callback.
struct en_state {
  zt_char name[EQU_NAME_CAP];  // padded to 25
  zt_char idx[DLG_IDX_CAP];
  dbft* reg;  // the register's items (EXT_LR_EE not 0), else NULL
  dlg_def* d;
};

dbf* index_tab() { return ldwg_curr ? ldwg_curr->l_equ : nullptr; }

// The trimmed texts are equal.
bool same(const zt_char* a, const zt_char* b) {
  zt_char x[256], y[256];
  zt_strcpy_s(x, 256, a ? a : ZT_T(""));
  zt_strcpy_s(y, 256, b ? b : ZT_T(""));
  rtrim(x);
  rtrim(y);
  return zt_strcmp(x, y) == 0;
}

// Where the name is in use: 0 nowhere, 1 in this drawing, 2 in another
// drawing of the register (its FILE in dwg).
int in_use(en_state* st, zt_char* dwg, size_t cap) {
  zt_char v[256];
  if (st->reg) {
    for (txt_node* r = st->reg->head; r; r = r->next) {
      st->reg->curr = r;
      if (dbft_field(ZT_T("EQUIP"), st->reg, v, 256) != RTNORM || !same(v, st->name)) continue;
      if (dbft_field(ZT_T("FILE"), st->reg, v, 256) != RTNORM) v[0] = 0;
      rtrim(v);
      if (!v[0]) return 1;
      zt_strcpy_s(dwg, cap, v);
      return 2;
    }
    return 0;
  }
  dbf* l = index_tab();
  for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
    l->curr = r;
    list_cell* c = dbf_field(ZT_T("EQU_1000"), l);
    if (c && c->resval.rstring && zt_strcmp(c->resval.rstring, st->name) == 0) return 1;
  }
  return 0;
}

bool in_krm_list(const zt_char* name) {
  zt_char v[256];
  for (txt_node* r = tkrm_equ ? tkrm_equ->head : nullptr; r; r = r->next) {
    tkrm_equ->curr = r;
    if (dbft_field(ZT_T("EQUIP"), tkrm_equ, v, 256) == RTNORM && same(v, name)) return true;
  }
  return false;
}

// The checks of OK: 1 when the name is accepted. A name in use is refused;
// the P&ID list is asked about in any case, so a name it does not know is
// confirmed even after a refusal.
int accepted(en_state* st) {
  zt_char name[EQU_NAME_CAP];
  zt_strcpy_s(name, EQU_NAME_CAP, st->name);
  rtrim(name);
  if (!name[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(1));
    return 0;
  }
  int ok = 1;
  zt_char title[DLG_NAME_CAP], dwg[256], t2[DLG_S_CAP];
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(490), name);
  int where = in_use(st, dwg, 256);
  if (where == 1) {
    ok_help_1(dcl_id, title, msg_text(738), ZT_T("new_equ_u1"));
    ok = 0;
  } else if (where == 2) {
    zt_snprintf(t2, DLG_S_CAP, ZT_T("%s %s"), msg_text(94), dwg);
    ok_help_2(dcl_id, title, msg_text(738), t2, ZT_T("new_equ_u2"));
    ok = 0;
  }
  if (fl_krm_equ == 1 && !in_krm_list(st->name)) {
    zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(490), name);
    if (ok_can_hlp_1(dcl_id, title, msg_text(1392), ZT_T("new_equ_u3"), 2) != RTNORM) ok = 0;
  }
  return ok;
}

void setup(ads_hdlg h, en_state* st, short mode, const zt_char* old) {
  dlg_def* d = st->d;
  ads_set_tile(h, ZT_T("equ_new"), d->title);
  ads_set_tile(h, ZT_T("name_t"), msg_text(mode == 0 ? 578 : 490));
  if (mode == 0) {
    zt_char t[DLG_ROW_CAP];
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(577), old);
    ads_set_tile(h, ZT_T("name_old"), t);
  }
  ads_set_tile(h, ZT_T("name"), st->name);
  ads_set_tile(h, ZT_T("equ_t"), msg_text(940));
  if (st->reg) {
    if (st->reg->head) def_popup(h, st->reg, ZT_T("EQUIP_FILE"), ZT_T("equ_list"), st->idx, msg_text(412));
  } else {
    def_popup_dbf(h, index_tab(), ZT_T("EQU_1000"), 1, EQU_NAME_W, ZT_T("equ_list"), st->idx, msg_text(412));
  }
  if (fl_krm_equ != 1) ads_mode_tile(h, ZT_T("krm_copy"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("equ_list"), ZT_T("name"), ZT_T("krm_copy"), ZT_T("help")}) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, equ_new_action);
  }
}

}  // namespace

void equ_name_pad(zt_char* out, size_t cap, const zt_char* name) {
  strsub(out, cap, name ? name : ZT_T(""), 1, EQU_NAME_W);
  str_pad(out, cap, EQU_NAME_W);
}

void equ_new_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* st = (en_state*)cpkt->client_data;
  if (!st) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  zt_char v[256];
  if (zt_strcmp(key, ZT_T("name")) == 0) {
    zt_strcpy_s(v, 256, value);
    ltrim(v);
    equ_name_pad(st->name, EQU_NAME_CAP, v);
    ads_set_tile(h, ZT_T("name"), st->name);
  } else if (zt_strcmp(key, ZT_T("equ_list")) == 0) {
    dbf* l = index_tab();
    if (st->reg ? !st->reg->head : !(l && l->head)) {
      ok_1(dcl_id, msg_text(448), msg_text(412));
      return;
    }
    int got = st->reg ? popup_val(st->reg, value, ZT_T("EQUIP"), v) : popup_val_dbf(l, value, ZT_T("EQU_1000"), v);
    if (got != RTNORM) return;
    equ_name_pad(st->name, EQU_NAME_CAP, v);
    zt_strcpy_s(st->idx, DLG_IDX_CAP, value);
    ads_set_tile(h, ZT_T("name"), st->name);
  } else if (zt_strcmp(key, ZT_T("krm_copy")) == 0) {
    if (dlg_krm_copy_e(st->d, st->reg) != RTNORM) return;
    equ_name_pad(st->name, EQU_NAME_CAP, st->d->val);
    ads_set_tile(h, ZT_T("name"), st->name);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(st->d->help_key, st->d->title);
  }
}

int dlg_equ_new(zt_char* name, size_t cap, short mode) {
  if (!name || !ldwg_curr || mode < 0 || mode > 2) return RTERROR;
  en_state st = {};
  // 1: the register's items of every drawing.
  if (gen_def.ext_lr_ee != 0) {
    st.reg = dbft_new();
    if (!st.reg || dbft_define(st.reg, ZT_T("EQUIP_FILE"), ZT_T("FILE"), ZT_T("EQUIP"), ZT_T("")) != RTNORM) {
      dbft_free(st.reg);
      return RTERROR;
    }
    zt_strcpy_s(st.reg->name, DBF_PATH_CAP, ZT_T("dcl_equ.dbft"));
    if (check_lin_equ_dwg(st.reg, 2) != RTNORM) {
      dbft_free(st.reg);
      return RTERROR;
    }
  }
  // 2-3: the starting name and the descriptor.
  zt_char old[EQU_NAME_CAP];
  equ_name_pad(old, EQU_NAME_CAP, name);
  rtrim(old);
  equ_name_pad(st.name, EQU_NAME_CAP, mode == 1 ? ZT_T("") : name);
  zt_strcpy_s(st.idx, DLG_IDX_CAP, ZT_T("0"));
  dlg_def d;
  dlg_rec_reset(&d);
  st.d = &d;
  dlg_put(d.name, ZT_T("equ_new"));
  dlg_put(d.title, msg_text(mode == 0 ? 185 : 155));
  dlg_put(d.help_key, mode == 0 ? ZT_T("equ_mod1") : ZT_T("equ_new"));
  dlg_put(d.idx, ZT_T("0"));
  // 4-5: the dialog until a name is accepted or the user cancels.
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      status = DLGCANCEL;
      break;
    }
    setup(h, &st, mode, old);
    ads_mode_tile(h, ZT_T("name"), MODE_SETFOCUS);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == DLGOK && !accepted(&st)) status = 4;
    else if (status > 1) status = 4;
  }
  // 6: the result.
  dbft_free(st.reg);
  if (status != DLGOK) return RTERROR;
  zt_char out[EQU_NAME_CAP];
  zt_strcpy_s(out, EQU_NAME_CAP, st.name);
  rtrim(out);
  if (zt_strlen(out) >= cap) return RTERROR;
  zt_strcpy_s(name, cap, out);
  return RTNORM;
}
