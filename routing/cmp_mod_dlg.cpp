// The dialogs of applying line data to components: "cmp_mod" (which data
// and their values) and "diam_chg" (a component's second diameter).
#include <cmath>

#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "host/db.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/line_apply.h"

namespace {

#define CM_NUM_CAP 41

// The driver's working values, lent to the callbacks.
struct cm_state {
  // Points to cmp_mod_dlg; through its val the callback tells the driver which tile made OK fail.
  dlg_def* d;
  line_tog tog;
  // List choices are held as row indexes in text and turned into table values only after an
  // accepted OK.
  zt_char diam[DLG_IDX_CAP], pcla[DLG_IDX_CAP], icla[DLG_IDX_CAP];
  zt_char gas[CM_NUM_CAP], gap[CM_NUM_CAP];
};

// Static, so their contents outlive a call; each driver resets its own before filling it.
dlg_def cmp_mod_dlg, diam_chg_dlg;

// The index of the first row whose field, trailing blanks aside, equals
// the value ("0" when none).
void idx_of(dbft* t, const zt_char* field, const zt_char* value, zt_char* out) {
  zt_char want[256], v[256];
  zt_strcpy_s(want, 256, value ? value : ZT_T(""));
  rtrim(want);
  int i = 0;
  // Rows whose field cannot be read still count in i, so the index stays the row's position: a
  // match in the third row gives "2". The walk moves t->curr and does not put it back.
  for (txt_node* r = t ? t->head : nullptr; r; r = r->next, i++) {
    t->curr = r;
    if (dbft_field(field, t, v) != RTNORM) continue;
    rtrim(v);
    if (zt_strcmp(v, want) == 0) {
      zt_snprintf(out, DLG_IDX_CAP, ZT_T("%d"), i);
      return;
    }
  }
  zt_strcpy_s(out, DLG_IDX_CAP, ZT_T("0"));
}

// Two decimals, at least six wide: 3.456 becomes "  3.46". dlg_cmp_mod reads the number back from
// this text, so an applied value is rounded to two decimals.
void num_text(zt_char* out, double v) { zt_snprintf(out, CM_NUM_CAP, ZT_T("%6.2f"), v); }

// Returns the toggle's own buffer, to be written in place. cmp_mod_action relies on the null for
// other keys to tell toggles from the remaining tiles.
zt_char* tog_of(line_tog* t, const zt_char* key) {
  if (zt_strcmp(key, ZT_T("tog_diam")) == 0) return t->diam;
  if (zt_strcmp(key, ZT_T("tog_pcla")) == 0) return t->pcla;
  if (zt_strcmp(key, ZT_T("tog_icla")) == 0) return t->icla;
  if (zt_strcmp(key, ZT_T("tog_gas")) == 0) return t->gas;
  if (zt_strcmp(key, ZT_T("tog_gap")) == 0) return t->gap;
  return nullptr;
}

// Each key is "tog_" plus the key of the tile it governs, which is why k + 4 yields that tile.
// Every key here must be known to tog_of, because the loops use its result without a null test.
const zt_char* const k_togs[] = {ZT_T("tog_diam"), ZT_T("tog_pcla"), ZT_T("tog_icla"), ZT_T("tog_gas"),
                                 ZT_T("tog_gap")};

// The checks of OK: the tile of the first that fails, or NULL.
const zt_char* refused(cm_state* st) {
  zt_char t1[DLG_S_CAP], t2[DLG_S_CAP];
  double gas = zt_strtod(st->gas, nullptr), gap = zt_strtod(st->gap, nullptr);
  // The value must exceed the size of to_dim whatever its sign: with to_dim at -2.00, 2.00 is
  // refused and 2.01 passes. An unticked value is not checked, as it will not be written to the
  // record.
  if (st->tog.gas[0] == ZT_T('1') && gas <= std::fabs(gen_def.to_dim)) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %6.2f"), msg_text(340), gas);
    zt_snprintf(t2, DLG_S_CAP, ZT_T("%s %.2f"), msg_text(341), gen_def.to_dim);
    ok_2(dcl_id, msg_text(446), t1, t2);
    return ZT_T("gas");
  }
  if (st->tog.gap[0] == ZT_T('1') && gap < 0) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %6.2f"), msg_text(388), gap);
    ok_2(dcl_id, msg_text(446), t1, msg_text(467));
    return ZT_T("gap");
  }
  bool any = false;
  // OK with nothing ticked would change nothing, so it is refused and the focus goes to the first
  // toggle.
  for (const zt_char* k : k_togs) any = any || tog_of(&st->tog, k)[0] != ZT_T('0');
  if (!any) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1240), ZT_T("cmp_mod_03"));
    return ZT_T("tog_diam");
  }
  return nullptr;
}

void cm_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (cm_state*)data;
  ads_set_tile(h, ZT_T("cmp_mod"), d->title);
  ads_set_tile(h, ZT_T("line_t"), d->s1);
  ads_set_tile(h, ZT_T("cmp_t"), msg_text(1239));
  zt_char t[DLG_S_CAP];
  zt_snprintf(t, DLG_S_CAP, ZT_T("%s:"), msg_text(50));
  ads_set_tile(h, ZT_T("diam_t"), t);
  ads_set_tile(h, ZT_T("pcla_t"), msg_text(132));
  ads_set_tile(h, ZT_T("icla_t"), msg_text(175));
  ads_set_tile(h, ZT_T("gas_t"), msg_text(328));
  ads_set_tile(h, ZT_T("gap_t"), msg_text(388));
  // The lists must show the same tables, in the same row order, that idx_of and val_of use, since
  // only the row index is kept.
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("diam"), st->diam, msg_text(390));
  def_popup(h, tpcla_uni, ZT_T("PCLA"), ZT_T("pcla"), st->pcla, msg_text(390));
  def_popup(h, ticla_uni, ZT_T("ICLA"), ZT_T("icla"), st->icla, msg_text(390));
  ads_set_tile(h, ZT_T("gas"), st->gas);
  ads_set_tile(h, ZT_T("gap"), st->gap);
  for (const zt_char* k : k_togs) {
    const zt_char* v = tog_of(&st->tog, k);
    ads_set_tile(h, k, v);
    ads_mode_tile(h, k + 4, v[0] == ZT_T('0') ? MODE_DISABLE : MODE_ENABLE);
  }
  // These come after the loop and lock the toggle itself. The driver starts all toggles at "0", so
  // a locked one stays off and its value is not applied.
  if (gen_def.gas_fl_n == 1) ads_mode_tile(h, ZT_T("tog_gas"), MODE_DISABLE);
  if (gen_def.gap_bw_n == 0) ads_mode_tile(h, ZT_T("tog_gap"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("tog_diam"), ZT_T("tog_pcla"), ZT_T("tog_icla"), ZT_T("tog_gas"), ZT_T("tog_gap"),
                           ZT_T("diam"), ZT_T("pcla"), ZT_T("icla"), ZT_T("gas"), ZT_T("gap"), ZT_T("accept")}) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, cmp_mod_action);
  }
  // Unlike the other tiles, help gets the descriptor, so cmp_mod_action must handle it before
  // casting the data to cm_state.
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), cmp_mod_action);
}

// The value of the row at the index, trailing blanks kept at the width.
void val_of(dbft* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap, int w) {
  // A failed lookup gives an empty text, which the padding turns into blanks. At width 6, "80"
  // gets four trailing blanks.
  if (!t || popup_val(t, idx, field, out, cap) != RTNORM) out[0] = 0;
  rtrim(out);
  str_pad(out, cap, w);
}

}  // namespace

void cmp_mod_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help(d->help_key, d->title);
    return;
  }
  auto* st = (cm_state*)cpkt->client_data;
  if (!st) return;
  if (zt_char* t = tog_of(&st->tog, key)) {
    t[0] = value[0] == ZT_T('0') || value[0] == 0 ? ZT_T('0') : ZT_T('1');
    t[1] = 0;
    ads_mode_tile(h, key + 4, t[0] == ZT_T('0') ? MODE_DISABLE : MODE_ENABLE);
  } else if (zt_strcmp(key, ZT_T("diam")) == 0) {
    zt_strcpy_s(st->diam, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("pcla")) == 0) {
    zt_strcpy_s(st->pcla, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("icla")) == 0) {
    zt_strcpy_s(st->icla, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("gas")) == 0 || zt_strcmp(key, ZT_T("gap")) == 0) {
    zt_char v[201];
    zt_strcpy_s(v, 201, value);
    ltrim(v);
    zt_char* target = key[2] == ZT_T('s') ? st->gas : st->gap;
    // A valid entry is put in the two-decimal form and shown back, so tile and state agree.
    // Anything else leaves the stored number alone and returns the focus to the tile.
    if (v[0] && str_is_real(v)) {
      num_text(target, zt_strtod(v, nullptr));
      ads_set_tile(h, key, target);
    } else {
      zt_char text[DLG_S_CAP];
      zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(328), msg_text(424));
      ok_1(dcl_id, msg_text(466), text);
      ads_mode_tile(h, key, MODE_SETFOCUS);
    }
  } else if (zt_strcmp(key, ZT_T("accept")) == 0) {
    const zt_char* tile = refused(st);
    if (tile) {
      dlg_put(st->d->val, tile);
      ads_done_dialog(h, 4);
    } else {
      ads_done_dialog(h, 1);
    }
  }
}

int dlg_cmp_mod(line_ap_rec* rec, line_tog* tog) {
  cm_state st{};
  dlg_def* d = &cmp_mod_dlg;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("cmp_mod"));
  dlg_put(d->title, msg_text(1238));
  dlg_put(d->help_key, ZT_T("cmp_mod_02"));
  zt_char name[40];
  zt_strcpy_s(name, 40, rec->line);
  rtrim(name);
  zt_char t[DLG_S_CAP];
  zt_snprintf(t, DLG_S_CAP, ZT_T("%s %s"), msg_text(49), name);
  dlg_put(d->s1, t);
  st.d = d;
  for (const zt_char* k : k_togs) zt_strcpy_s(tog_of(&st.tog, k), 2, ZT_T("0"));
  // A value missing from its table shows the first row, which is written to the record only if its
  // toggle is ticked.
  idx_of(tdiam, ZT_T("DIAM"), rec->d1, st.diam);
  idx_of(tpcla_uni, ZT_T("PCLA"), rec->pcla, st.pcla);
  idx_of(ticla_uni, ZT_T("ICLA"), rec->icla, st.icla);
  num_text(st.gas, rec->gas_fl);
  num_text(st.gap, rec->gap_bw);
  // For a gap of zero or less the default gap_bw_r is offered. Accepting it changes only the text
  // in the dialog; rec gets it only when the gap toggle is ticked.
  if (gen_def.gap_bw_n != 0 && rec->gap_bw <= 0) {
    zt_char title[DLG_NAME_CAP];
    zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %.2f"), msg_text(447), msg_text(388), rec->gap_bw);
    if (ok_can_hlp_1(dcl_id, title, msg_text(1244), ZT_T("cmp_mod_06"), 2) == RTNORM) num_text(st.gap, gen_def.gap_bw_r);
  }
  int status = 0;
  // A refused OK reopens the dialog with the values entered so far (the
  // status 4 of the loop), its focus on the tile that failed.
  for (status = 4; status > 1;) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    cm_setup(h, d, &st);
    // The focus is set after cm_setup has filled the tiles, and val is cleared so that the next
    // opening does not reuse it.
    if (d->val[0]) {
      ads_mode_tile(h, d->val, MODE_SETFOCUS);
      d->val[0] = 0;
    }
    ads_start_dialog(h, &status);
  }
  // rec and tog are written only past this point; a cancel leaves both as the caller passed them.
  if (status != 1) return RTERROR;
  zt_char v[64];
  if (st.tog.diam[0] == ZT_T('1')) {
    val_of(tdiam, st.diam, ZT_T("DIAM"), v, 64, 6);
    zt_strcpy_s(rec->d1, 7, v);
  }
  if (st.tog.pcla[0] == ZT_T('1')) {
    // The width comes from the settings, or is 9 when none is set. It must not exceed 11, as the
    // copy below holds 12 characters with the terminator.
    val_of(tpcla_uni, st.pcla, ZT_T("PCLA"), v, 64, gen_def.w.pcla > 0 ? gen_def.w.pcla : 9);
    zt_strcpy_s(rec->pcla, 12, v);
  }
  if (st.tog.icla[0] == ZT_T('1')) {
    val_of(ticla_uni, st.icla, ZT_T("ICLA"), v, 64, 6);
    zt_strcpy_s(rec->icla, 7, v);
  }
  if (st.tog.gas[0] == ZT_T('1')) rec->gas_fl = zt_strtod(st.gas, nullptr);
  if (st.tog.gap[0] == ZT_T('1')) rec->gap_bw = zt_strtod(st.gap, nullptr);
  *tog = st.tog;
  return RTNORM;
}

// ---- diam_chg ---------------------------------------------------------------------

void diam_chg_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strncmp(key, ZT_T("dia"), 3) == 0) {
    dlg_put(d->idx, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(d->help_key, d->title);
  }
}

// d2 is input and output: its old text is shown in the dialog, and it is replaced only after OK.
int dlg_diam_chg(const ads_name ins, const cmp_p* cmp, const zt_char* old_d1, zt_char* d2, size_t cap) {
  dlg_def* d = &diam_chg_dlg;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("diam_chg"));
  dlg_put(d->title, msg_text(39));
  dlg_put(d->help_key, ZT_T("cmp_mod_05"));
  // The list starts at the new first diameter, which must be one of the
  // standard.
  zt_char want[20], v[64];
  zt_strcpy_s(want, 20, cmp->diam[1]);
  rtrim(want);
  int found = -1, i = 0;
  for (txt_node* r = tpip ? tpip->head : nullptr; r; r = r->next, i++) {
    tpip->curr = r;
    if (dbft_field(ZT_T("DIAM"), tpip, v) != RTNORM) continue;
    rtrim(v);
    if (zt_strcmp(v, want) == 0) {
      found = i;
      break;
    }
  }
  // Returns before the highlight is set, so there is nothing to undo.
  if (found < 0) return RTERROR;
  zt_snprintf(d->idx, DLG_IDX_CAP, ZT_T("%d"), found);
  // Mode 3 highlights the component while the dialog is open and mode 4 below takes that off. An
  // early return added between the two would leave it highlighted.
  if (ins) acedRedraw(ins, 3);
  ads_hdlg h = nullptr;
  int status = 0;
  int rc = dlg_open(dcl_id, d, 0, DLG_MISSING_MSG, nullptr, &h);
  if (rc == RTNORM) {
    zt_char t[DLG_ROW_CAP], a[64], b[64];
    zt_char des[64];
    zt_strcpy_s(des, 64, cmp->des);
    rtrim(des);
    zt_char cod[16];
    zt_strcpy_s(cod, 16, cmp->cod);
    rtrim(cod);
    ads_set_tile(h, ZT_T("title"), d->title);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s = %s %s"), msg_text(109), cod, des);
    ads_set_tile(h, ZT_T("cmp_t"), t);
    ads_set_tile(h, ZT_T("old_t"), msg_text(1242));
    zt_strcpy_s(a, 64, old_d1);
    rtrim(a);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(50), a);
    ads_set_tile(h, ZT_T("diam1_t"), t);
    zt_strcpy_s(b, 64, d2);
    rtrim(b);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(40), b);
    ads_set_tile(h, ZT_T("diam2_t"), t);
    ads_set_tile(h, ZT_T("new_t"), msg_text(1243));
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(50), want);
    ads_set_tile(h, ZT_T("d1_new_t"), t);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s:"), msg_text(40));
    ads_set_tile(h, ZT_T("diam_t"), t);
    def_popup(h, tpip, ZT_T("DIAM"), ZT_T("diam"), d->idx, msg_text(390));
    for (const zt_char* k : {ZT_T("diam"), ZT_T("help")}) {
      ads_client_data_tile(h, k, d);
      ads_action_tile(h, k, diam_chg_action);
    }
    ads_start_dialog(h, &status);
  }
  if (ins) acedRedraw(ins, 4);
  if (rc != RTNORM || status != 1) return RTERROR;
  // idx is only a position, so tpip must still have the row order from which the list was filled.
  if (popup_val(tpip, d->idx, ZT_T("DIAM"), v, 64) != RTNORM) return RTERROR;
  rtrim(v);
  // Padded to six characters like rec->d1 in dlg_cmp_mod; d2 needs room for these and the
  // terminator.
  str_pad(v, 64, 6);
  return text_copy_fit(d2, cap, v) == RTNORM ? RTNORM : RTERROR;
}
