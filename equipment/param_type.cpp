// The type dialog "equ_sel_p1" of the parametric equipment: the types of
// one class of EQU_DES.DBF with their slides.
#include "base/dbf_file.h"
#include "base/str.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "equipment/param.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Lets the user choose one type of an equipment class and copies its code, description and nozzle
// and parameter counts into the caller's record. dlg_equ_sel_p1 loads the rows of the class into
// memory, then runs the dialog over them. The setup and the callback reach the table and the
// descriptor through this struct, passed as client data, so it must outlive the dialog run. The
// callback writes the chosen list index into the descriptor, and the row is read from there once
// OK has closed the dialog.
struct p1_state {
  dbft* types;
  dlg_def* d;
};

// The slide of the type at the list index: the file named after its CODE in
// the EDL folder.
void type_slide(ads_hdlg h, dbft* t, const zt_char* idx) {
  zt_char code[64] = ZT_T("");
  if (popup_val(t, idx, ZT_T("CODE"), code) != RTNORM) return;
  // Trailing blanks of the field would otherwise become part of the slide's file name.
  rtrim(code);
  tile_slide(h, ZT_T("equ_sel_p1"), ZT_T("slide"), path_edl, nullptr, code, msg_text(663), msg_text(664), 0, 1, 0, 0,
             0);
}

void p1_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (p1_state*)data;
  ads_set_tile(h, ZT_T("equ_sel_p1"), d->title);
  type_slide(h, st->types, d->idx);
  ads_set_tile(h, ZT_T("type_t"), msg_text(492));
  def_popup(h, st->types, gen_def.des_col, ZT_T("type"), d->idx, msg_text(494));
  ads_mode_tile(h, ZT_T("type"), MODE_SETFOCUS);
  // Both tiles share one callback, which tells them apart by key.
  for (const zt_char* k : {ZT_T("type"), ZT_T("help")}) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, equ_sel_p1_action);
  }
}

// A field of the chosen row, its first n characters; false after its line
// when the table lacks it.
bool row_field(dbft* t, const zt_char* name, int n, zt_char* out, size_t cap) {
  zt_char v[256];
  // A missing column and a failed read end alike: the line is printed and the caller gives up.
  if (dbft_field_pos(t, name) < 1 || dbft_field(name, t, v, 256) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s %s:%s"), msg_text(95), name, msg_text(94), t->name);
    return false;
  }
  strsub(out, cap, v, 1, n);
  return true;
}

// The integer at the start of a text (0 when it has none).
int16_t leading_int(const zt_char* s) {
  // Callers pass at most two characters, so " 3" gives 3 and an empty field 0. A number beyond 16
  // bits becomes -1, which the range check in dlg_equ_sel_p1 refuses.
  zt_char v[8];
  zt_strcpy_s(v, 8, s);
  ltrim(v);
  long n = zt_strtol(v, nullptr, 10);
  return n < -32768 || n > 32767 ? (int16_t)-1 : (int16_t)n;
}

}  // namespace

void equ_sel_p1_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* st = (p1_state*)cpkt->client_data;
  if (!st) return;
  if (zt_strcmp(key, ZT_T("type")) == 0) {
    // The index is kept as text; a null value counts as the first entry.
    zt_strcpy_s(st->d->idx, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
    type_slide(cpkt->dialog, st->types, st->d->idx);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(st->d->help_key, st->d->title, st->d->tut_page, st->d->vid_page);
  }
}

int dlg_equ_sel_p1(equ_par* par) {
  if (!par) return RTERROR;
  zt_char path[ZT_PATH_CAP], text[ZT_PATH_CAP + 200];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\EQU_DES.DBF"), path_edl);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != 0) {
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  dbft* types = dbft_new();
  int rc = types ? dbft_load_cond(&f, types, ZT_T("CLASS"), par->cls, 0, nullptr, nullptr, nullptr) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    acutPrintf(ZT_T("\n%s CLASS= %s\n%s: %s"), msg_text(56), par->cls, msg_text(94), path);
    dbft_free(types);
    return RTERROR;
  }
  // row_field prints this name when a column can't be read.
  zt_strcpy_s(types->name, DBF_PATH_CAP, path);
  // A class without rows loads without error, so it is caught here before an empty list is shown.
  if (!types->head) {
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(662), par->cls);
    ok_1(dcl_id, msg_text(446), text);
    dbft_free(types);
    return RTERROR;
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("equ_sel_p1"));
  dlg_put(d.title, msg_text(491));
  dlg_put(d.help_key, ZT_T("isoa_frm"));
  dlg_put(d.tut_page, ZT_T("_c04"));
  dlg_put(d.vid_page, ZT_T("_04_01"));
  dlg_put(d.idx, ZT_T("0"));
  p1_state st = {types, &d};
  // The load left RTNORM here. With RTERROR set again, each break before the record is filled
  // reports failure.
  rc = RTERROR;
  for (;;) {
    int status = DLGCANCEL;
    if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, p1_setup, nullptr, &st, &status) != RTNORM ||
        status != DLGOK)
      break;
    zt_char code[8], nn[4], np[4], des[51];
    // List indexes count from 0 and table rows from 1: idx "2" goes to row 3. The goto must come
    // first, as row_field reads the current row.
    if (dbft_goto(types, zt_strtol(d.idx, nullptr, 10) + 1) != RTNORM || !row_field(types, ZT_T("CODE"), 6, code, 8) ||
        !row_field(types, ZT_T("N_NOZ"), 2, nn, 4) || !row_field(types, ZT_T("N_PAR"), 2, np, 4) ||
        !row_field(types, gen_def.des_col, 50, des, 51))
      break;
    int16_t n_noz = leading_int(nn), n_par = leading_int(np);
    rtrim(code);
    rtrim(des);
    // The record holds 5 nozzles and 9 parameters: a larger type is
    // refused and another may be chosen.
    if (n_noz < 0 || n_noz > EQU_NOZ_MAX || n_par < 0 || n_par > EQU_PAR_MAX) {
      zt_char t1[DLG_NAME_CAP], t2[DLG_NAME_CAP];
      zt_snprintf(t1, DLG_NAME_CAP, ZT_T("%s %s"), code, des);
      zt_snprintf(t2, DLG_NAME_CAP, ZT_T("N_NOZ %d  N_PAR %d  (%s: N_NOZ %d, N_PAR %d)"), n_noz, n_par, msg_text(689),
                  EQU_NOZ_MAX, EQU_PAR_MAX);
      ok_2(dcl_id, msg_text(446), t1, t2);
      // The index is not reset, so the next round starts from the refused type.
      continue;
    }
    // The record is written after all checks, so a cancel or an error leaves it as it was.
    zt_strcpy_s(par->code, 21, code);
    zt_strcpy_s(par->des, 51, des);
    par->n_noz = n_noz;
    par->n_par = n_par;
    rc = RTNORM;
    break;
  }
  dbft_free(types);
  return rc;
}
