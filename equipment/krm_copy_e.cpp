// The chooser "krm_copy" of the P&ID module's equipment that is not used
// yet in the project (register) or in the drawing (index).
#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "equipment/equ_dlg.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// True when the name (padded) is in use: a register row begins with it,
// or (without register) an index row has it in full.
bool in_use(const zt_char* name, dbft* reg) {
  zt_char v[256], want[EQU_NAME_CAP];
  zt_strcpy_s(want, EQU_NAME_CAP, name);
  rtrim(want);
  if (reg) {
    for (txt_node* r = reg->head; r; r = r->next) {
      reg->curr = r;
      if (dbft_field(ZT_T("EQUIP"), reg, v, 256) != RTNORM) continue;
      rtrim(v);
      if (zt_strcmp(v, want) == 0) return true;
    }
    return false;
  }
  dbf* l = ldwg_curr ? ldwg_curr->l_equ : nullptr;
  for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
    l->curr = r;
    list_cell* c = dbf_field(ZT_T("EQU_1000"), l);
    if (c && c->resval.rstring && zt_strcmp(c->resval.rstring, name) == 0) return true;
  }
  return false;
}

// The list's rows, read from the file; RTERROR after its report.
int read_list(dbft* t) {
  zt_char path[ZT_PATH_CAP], text[DLG_S_CAP + ZT_PATH_CAP];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\DBF_D\\%sEQU.DBF"), path_prj, prj_code);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != 0) {
    zt_snprintf(text, DLG_S_CAP + ZT_PATH_CAP, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_2(dcl_id, msg_text(446), text, msg_text(519));
    return RTERROR;
  }
  int rc = dbft_load(&f, t);
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    return RTERROR;
  }
  if (!t->head) {
    ok_1(dcl_id, msg_text(446), msg_text(197));
    return RTERROR;
  }
  return RTNORM;
}

// Drops the rows whose EQUIP is in use; RTERROR for a row without EQUIP.
int drop_used(dbft* t, dbft* reg) {
  zt_char v[256], name[EQU_NAME_CAP];
  t->curr = t->head;
  while (t->curr) {
    if (dbft_field(ZT_T("EQUIP"), t, v, 256) != RTNORM) return RTERROR;
    equ_name_pad(name, EQU_NAME_CAP, v);
    if (in_use(name, reg)) {
      if (dbft_delete(t) != RTNORM) return RTERROR;
    } else {
      t->curr = t->curr->next;
    }
  }
  return RTNORM;
}

}  // namespace

void krm_copy_e_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("list")) == 0) {
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("krm_copy_e"), msg_text(147));
  }
}

int dlg_krm_copy_e(dlg_def* caller, dbft* reg) {
  if (!caller) return RTERROR;
  dbft* t = dbft_new();
  int rc = t ? read_list(t) : RTERROR;
  if (rc == RTNORM) rc = drop_used(t, reg);
  if (rc == RTNORM && !t->head) {
    ok_1(dcl_id, msg_text(448), msg_text(1080));
    rc = RTERROR;
  }
  if (rc != RTNORM) {
    dbft_free(t);
    return RTERROR;
  }
  if (t->head->next) dbft_sort(ZT_T("EQUIP"), t);
  zt_char idx[DLG_IDX_CAP] = ZT_T("0");
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("krm_copy"));
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      status = DLGCANCEL;
      break;
    }
    ads_set_tile(h, ZT_T("krm_copy"), msg_text(147));
    ads_set_tile(h, ZT_T("list_t"), msg_text(737));
    def_popup(h, t, ZT_T("EQUIP"), ZT_T("list"), idx, msg_text(197));
    ads_client_data_tile(h, ZT_T("list"), idx);
    for (const zt_char* k : {ZT_T("list"), ZT_T("help")}) ads_action_tile(h, k, krm_copy_e_action);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
  }
  rc = RTERROR;
  zt_char v[256];
  if (status == DLGOK && popup_val(t, idx, ZT_T("EQUIP"), v) == RTNORM) {
    rtrim(v);
    if (dlg_put(caller->val, v) == RTNORM) rc = RTNORM;
  }
  dbft_free(t);
  return rc;
}
