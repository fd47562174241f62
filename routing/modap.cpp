// The current-line defaults dialog "modap" and zt_ap MOD, which edits the
// drawing's current line with it and writes the result into the anchor.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/anchor.h"
#include "catalogue/line.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/line_dlg.h"
#include "routing/routing.h"

namespace {

// Lets the user edit a line record in a dialog and, through zt_ap_mod, makes the result the
// drawing's defaults and writes it to the anchor. dlg_modap seeds g_modap from the record and then
// opens the dialog as often as needed: setup fills the tiles from g_modap, modap_action stores
// each change back into it, and refused judges an OK. Because the state outlives a single opening,
// a pick in the drawing or a refused OK loses no entries. Only an accepted dialog reaches take,
// which turns the row indexes and texts into record values. zt_ap_mod puts the old defaults back
// when the write to the anchor fails.
#define MODAP_NUM_CAP 41

// The working state of the dialog, process-wide so that the callback sees
// it: the chosen rows, the two number texts, the placement key and the tile
// that takes the focus when the dialog opens again after a refused OK.
struct modap_state {
  // These hold the index of a popup row as text, not the value itself: "2" in ref means the third
  // reference. The values are looked up again in the tables when OK is checked and when the record
  // is filled.
  zt_char line[DLG_IDX_CAP], diam[DLG_IDX_CAP], pcla[DLG_IDX_CAP], icla[DLG_IDX_CAP], ref[DLG_IDX_CAP];
  zt_char gas[MODAP_NUM_CAP], gap[MODAP_NUM_CAP];
  zt_char pa[DLG_KEY_CAP];
  // Points at a literal returned by refused, so nothing has to be freed; NULL lets setup choose
  // the "pick" tile.
  const zt_char* focus;
};
modap_state g_modap;

// The position in this array is the row of the "ref" popup, so the order must agree with the list
// text of message 409. Row "2" is stored as "B", and a record holding "B" opens on row 2.
const zt_char* const k_refs[] = {ZT_T("C"), ZT_T("T"), ZT_T("B"), ZT_T("F"), ZT_T("R")};
// The tiles switched off while the placement key is "rb_l". "ref" and "pa_row" are left out, so
// the user can still change the reference and switch back.
const zt_char* const k_locked[] = {ZT_T("pick"), ZT_T("line"), ZT_T("diam1"), ZT_T("pcla"),
                                   ZT_T("icla"), ZT_T("gas_fl"), ZT_T("gap_bw")};

int name_w() { return gen_def.w.line > 0 ? gen_def.w.line : 35; }

// Two decimals in at least six places: 3.5 becomes "  3.50". The record is later filled from this
// text, so an accepted value is rounded to two decimals.
void num_text(zt_char* out, double v) { zt_snprintf(out, MODAP_NUM_CAP, ZT_T("%6.2f"), v); }

// The working diameter, classes and numbers from a line, reference "C".
void take_line(const line_ap_rec& l) {
  popup_idx_trim(tdiam, ZT_T("DIAM"), l.d1, g_modap.diam, DLG_IDX_CAP);
  popup_idx_trim(tpcla_uni, ZT_T("PCLA"), l.pcla, g_modap.pcla, DLG_IDX_CAP);
  popup_idx_trim(ticla, ZT_T("ICLA"), l.icla, g_modap.icla, DLG_IDX_CAP);
  num_text(g_modap.gas, l.gas_fl);
  num_text(g_modap.gap, l.gap_bw);
  // Row 0 is "C". A caller that wants to keep another reference has to set it after this call, as
  // dlg_modap does.
  zt_strcpy_s(g_modap.ref, DLG_IDX_CAP, ZT_T("0"));
}

// The tiles that follow the line.
void fill_line_data(ads_hdlg h) {
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("diam1"), g_modap.diam, msg_text(390));
  def_popup(h, tpcla_uni, ZT_T("PCLA"), ZT_T("pcla"), g_modap.pcla, msg_text(390));
  def_popup(h, ticla, ZT_T("ICLA"), ZT_T("icla"), g_modap.icla, msg_text(390));
  ads_set_tile(h, ZT_T("gas_fl"), g_modap.gas);
  ads_set_tile(h, ZT_T("gap_bw"), g_modap.gap);
  def_list_str(h, ZT_T("ref"), msg_text(409), g_modap.ref);
}

// The row of the line list whose LCC_1000 begins with the name.
list_cell* line_row(dbf* l, const zt_char* name) {
  // Leaves l->curr on the row found, which take relies on to read the layer of the same line. The
  // comparison covers only the length of name, so an empty name would match the first row that has
  // a text.
  for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
    l->curr = r;
    list_cell* v = dbf_field(ZT_T("LCC_1000"), l);
    if (v && v->resval.rstring && zt_strncmp(v->resval.rstring, name, zt_strlen(name)) == 0) return r;
  }
  return nullptr;
}

// The line name of the chosen row (cut to the name width), empty when none.
void chosen_line(zt_char* out, size_t cap) {
  // Emptied first, so that a missing list or an unreadable row gives "", which the callers take as
  // no line chosen.
  out[0] = 0;
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  zt_char lcc[LCC_LINE_LEN + 1];
  if (!l || popup_val_dbf(l, g_modap.line, ZT_T("LCC_1000"), lcc) != RTNORM) return;
  strsub(out, cap, lcc, 1, name_w());
}

// Runs once for each opening, since every opening has a new handle; all that the user sees is
// rebuilt from g_modap. The help tile keeps a pointer to d, which therefore has to live until the
// dialog is closed.
void setup(ads_hdlg h, dlg_def* d) {
  zt_char t[DLG_S_CAP];
  dlg_set_tile(h, ZT_T("modap"), d->title);
  dlg_set_tile(h, ZT_T("line_t"), msg_text(49));
  zt_snprintf(t, DLG_S_CAP, ZT_T("%s:"), msg_text(50));
  dlg_set_tile(h, ZT_T("diam1_t"), t);
  zt_snprintf(t, DLG_S_CAP, ZT_T("%s:"), msg_text(40));
  dlg_set_tile(h, ZT_T("diam2_t"), t);
  dlg_set_tile(h, ZT_T("pcla_t"), msg_text(132));
  dlg_set_tile(h, ZT_T("icla_t"), msg_text(175));
  dlg_set_tile(h, ZT_T("gas_fl_t"), msg_text(328));
  dlg_set_tile(h, ZT_T("gap_bw_t"), msg_text(388));
  dlg_set_tile(h, ZT_T("ref_t"), msg_text(264));
  dlg_set_tile(h, ZT_T("pa_t"), msg_text(223));
  def_popup_dbf(h, ldwg_curr->l_lin, ZT_T("LCC_1000"), 1, name_w(), ZT_T("line"), g_modap.line, msg_text(498));
  fill_line_data(h);
  ads_set_tile(h, ZT_T("pa_row"), g_modap.pa);
  ads_mode_tile(h, g_modap.focus ? g_modap.focus : ZT_T("pick"), MODE_SETFOCUS);
  if (zt_strcmp(g_modap.pa, ZT_T("rb_l")) == 0)
    for (const zt_char* k : k_locked) ads_mode_tile(h, k, MODE_DISABLE);
  // These two locks come from the general settings and hold whatever the placement key is.
  if (gen_def.gas_fl_n == 1) ads_mode_tile(h, ZT_T("gas_fl"), MODE_DISABLE);
  if (gen_def.gap_bw_n == 0) ads_mode_tile(h, ZT_T("gap_bw"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("pick"), ZT_T("line"), ZT_T("diam1"), ZT_T("pcla"), ZT_T("icla"), ZT_T("gas_fl"),
                           ZT_T("gap_bw"), ZT_T("ref"), ZT_T("pa_row"), ZT_T("help")})
    ads_action_tile(h, k, modap_action);
  ads_client_data_tile(h, ZT_T("help"), d);
}

// The checks of OK; the tile of the first that fails, or NULL.
const zt_char* refused() {
  // The checks run in the order line, diameter, pipe class, numbers, and stop at the first
  // failure, so the user sees one box at a time. An empty insulation class is accepted.
  zt_char v[256];
  chosen_line(v, 256);
  rtrim(v);
  // The line popup is the tile that names the line.
  if (!v[0]) return ok_1(dcl_id, msg_text(446), msg_text(352)), ZT_T("line");
  popup_val_trim(tdiam, g_modap.diam, ZT_T("DIAM"), v, 256);
  if (!v[0]) return ok_1(dcl_id, msg_text(446), msg_text(503)), ZT_T("diam1");
  popup_val_trim(tpcla_uni, g_modap.pcla, ZT_T("PCLA"), v, 256);
  if (!v[0]) return ok_1(dcl_id, msg_text(446), msg_text(504)), ZT_T("pcla");
  zt_char t1[DLG_S_CAP], t2[DLG_S_CAP];
  double gas = zt_strtod(g_modap.gas, nullptr), gap = zt_strtod(g_modap.gap, nullptr);
  // Checked only when gas_fl_n is 2. The value must be greater than the size of to_dim, whatever
  // its sign: with to_dim at -0.5, 0.50 is refused and 0.51 passes.
  if (gen_def.gas_fl_n == 2 && gas <= std::fabs(gen_def.to_dim)) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %.2f"), msg_text(340), gas);
    zt_snprintf(t2, DLG_S_CAP, ZT_T("%s %.2f"), msg_text(341), gen_def.to_dim);
    ok_2(dcl_id, msg_text(446), t1, t2);
    return ZT_T("gas_fl");
  }
  // Zero is a valid gap; only a negative one is refused, and only when gap_bw_n is 1.
  if (gen_def.gap_bw_n == 1 && gap < 0) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %6.2f"), msg_text(388), gap);
    ok_2(dcl_id, msg_text(446), t1, msg_text(467));
    return ZT_T("gap_bw");
  }
  return nullptr;
}

// The accepted values into the record.
int take(line_ap_rec* rec) {
  dbf* l = ldwg_curr->l_lin;
  zt_char name[40], v[256];
  chosen_line(name, 40);
  // This call also positions the list on the line's row; the field "8" read next would otherwise
  // come from whichever row was current.
  if (!line_row(l, name)) return RTERROR;
  list_cell* ly = dbf_field(ZT_T("8"), l);
  if (!ly || !ly->resval.rstring) return RTERROR;
  // Filled as a copy, so that a failure below leaves the caller's record untouched and fields that
  // the dialog does not edit keep their values.
  line_ap_rec out = *rec;
  zt_strcpy_s(out.line, 40, name);
  zt_strcpy_s(v, 256, ly->resval.rstring);
  rtrim(v);
  // The second layer name is the first with "C" in front: "L12" gives "CL12".
  if (zt_strcpy_s(out.lylr, 33, v) != 0 || zt_snprintf(out.lycm, 33, ZT_T("C%s"), v) < 0) return RTERROR;
  // The record holds its codes blank-padded to their widths, as the anchor
  // gives them: the diameter to 6, the pipe class to 9, the insulation
  // class to 6.
  popup_val_trim(tdiam, g_modap.diam, ZT_T("DIAM"), v, 256);
  strsub(out.d1, 7, v, 1, 6);
  str_pad(out.d1, 7, 6);
  popup_val_trim(tpcla_uni, g_modap.pcla, ZT_T("PCLA"), v, 256);
  strsub(out.pcla, 12, v, 1, 11);
  str_pad(out.pcla, 12, 9);
  popup_val_trim(ticla, g_modap.icla, ZT_T("ICLA"), v, 256);
  strsub(out.icla, 7, v, 1, 6);
  str_pad(out.icla, 7, 6);
  out.gas_fl = zt_strtod(g_modap.gas, nullptr);
  out.gap_bw = zt_strtod(g_modap.gap, nullptr);
  // Row 0 and any row outside the array fall back to "C": "3" gives "F", "0" and "7" give "C".
  long r = zt_strtol(g_modap.ref, nullptr, 10);
  zt_strcpy_s(out.lr_ref, 5, r >= 1 && r <= 4 ? k_refs[r] : ZT_T("C"));
  // Everything but "rb_l" is stored as "A". dlg_modap maps the other way round: everything but "A"
  // opens as "rb_l".
  zt_strcpy_s(out.pa, 5, zt_strcmp(g_modap.pa, ZT_T("rb_l")) == 0 ? ZT_T("L") : ZT_T("A"));
  *rec = out;
  return RTNORM;
}

}  // namespace

// Bound to each active tile and told apart by the key. Choices go into g_modap at once, because
// the tiles can no longer be read after the dialog closes.
void modap_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("pick")) == 0) {
    // Closes the dialog with a status above 2, which dlg_modap takes as the wish to pick an
    // object; picking in the drawing is not possible while the dialog is open. The dialog then
    // opens again.
    ads_done_dialog(h, 6);
  } else if (zt_strcmp(key, ZT_T("diam1")) == 0) {
    zt_strcpy_s(g_modap.diam, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("pcla")) == 0) {
    zt_strcpy_s(g_modap.pcla, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("icla")) == 0) {
    zt_strcpy_s(g_modap.icla, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("ref")) == 0) {
    zt_strcpy_s(g_modap.ref, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("line")) == 0) {
    zt_strcpy_s(g_modap.line, DLG_IDX_CAP, value);
    zt_char name[40];
    chosen_line(name, 40);
    line_ap_rec l = {};
    // When the line's data cannot be read, the new row stays chosen and the other tiles keep their
    // values.
    if (!name[0] || line_def_get(name, 1, &l) != RTNORM) return;
    // Replaces what the user set by hand for the diameter, classes and numbers, and puts the
    // reference back to "C".
    take_line(l);
    fill_line_data(h);
  } else if (zt_strncmp(key, ZT_T("ga"), 2) == 0) {
    zt_char t[201];
    zt_strcpy_s(t, 201, value);
    ltrim(t);
    zt_char* target = zt_strcmp(key, ZT_T("gas_fl")) == 0 ? g_modap.gas : g_modap.gap;
    // An accepted entry is rewritten in the common format, so "3" is shown as "  3.00". A refused
    // one leaves the stored text as it was.
    if (t[0] && str_is_real(t)) {
      num_text(target, zt_strtod(t, nullptr));
      ads_set_tile(h, key, target);
    } else {
      zt_char text[DLG_S_CAP];
      zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(328), msg_text(424));
      ok_1(dcl_id, msg_text(466), text);
      ads_mode_tile(h, key, MODE_SETFOCUS);
    }
  } else if (zt_strcmp(key, ZT_T("pa_row")) == 0) {
    zt_strcpy_s(g_modap.pa, DLG_KEY_CAP, value);
    if (zt_strcmp(g_modap.pa, ZT_T("rb_l")) == 0) {
      for (const zt_char* k : k_locked) ads_mode_tile(h, k, MODE_DISABLE);
    } else {
      for (const zt_char* k : {ZT_T("pick"), ZT_T("line"), ZT_T("diam1"), ZT_T("pcla"), ZT_T("icla")})
        ads_mode_tile(h, k, MODE_ENABLE);
      // The two number tiles are not simply enabled with the rest, since the general settings may
      // forbid editing them.
      ads_mode_tile(h, ZT_T("gas_fl"), gen_def.gas_fl_n == 2 ? MODE_ENABLE : MODE_DISABLE);
      ads_mode_tile(h, ZT_T("gap_bw"), gen_def.gap_bw_n == 1 ? MODE_ENABLE : MODE_DISABLE);
    }
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

// Returns RTERROR with the record untouched on cancel or failure. On success it also sets line_ok
// of the current drawing, so a caller that later gives up has to restore that flag itself.
int dlg_modap(line_ap_rec* rec) {
  if (!rec || !ldwg_curr) return RTERROR;
  // 1: the working state from the record.
  g_modap = modap_state{};
  dbf* l = ldwg_curr->l_lin;
  if (!l || popup_idx_dbf_n(l, ZT_T("LCC_1000"), rec->line, g_modap.line) != RTNORM)
    zt_strcpy_s(g_modap.line, DLG_IDX_CAP, ZT_T("0"));
  take_line(*rec);
  // Must follow take_line, which resets the reference. A reference that is not in k_refs stays on
  // row 0, "C".
  for (int i = 0; i < 5; i++)
    if (zt_strcmp(rec->lr_ref, k_refs[i]) == 0) zt_snprintf(g_modap.ref, DLG_IDX_CAP, ZT_T("%d"), i);
  zt_strcpy_s(g_modap.pa, DLG_KEY_CAP, zt_strcmp(rec->pa, ZT_T("A")) == 0 ? ZT_T("rb_a") : ZT_T("rb_l"));
  // 2: the descriptor.
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("modap"));
  dlg_put(d.title, msg_text(468));
  dlg_put(d.help_key, ZT_T("modap"));
  dlg_put(d.tut_page, ZT_T("_c06"));
  dlg_put(d.vid_page, ZT_T("_06_03"));
  // 3: the loop.
  int status = 4;
  while (status >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    setup(h, &d);
    // The focus applies to one opening only; after a later pick the dialog starts on "pick" again.
    g_modap.focus = nullptr;
    // Preset so that a dialog that fails to start counts as cancelled and ends the loop.
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status > 2) {
      status = 4;
      zt_char lylr[33], lycm[33];
      line_ap_rec picked = {};
      // The picked object's layer leads to its line (mode 2 looks up by layer, mode 1 by name). If
      // the pick or the lookup fails, the earlier entries stay and the dialog opens again all the
      // same.
      if (pick_line_layers(lylr, 33, lycm, 33) == RTNORM && line_def_get(lylr, 2, &picked) == RTNORM) {
        if (popup_idx_dbf_n(l, ZT_T("LCC_1000"), picked.line, g_modap.line) != RTNORM)
          zt_strcpy_s(g_modap.line, DLG_IDX_CAP, ZT_T("0"));
        take_line(picked);
      }
    } else if (status == DLGOK) {
      const zt_char* bad = refused();
      if (bad) {
        g_modap.focus = bad;
        status = 4;
      }
    }
  }
  if (status != DLGOK) return RTERROR;
  // 5: the accepted values.
  if (take(rec) != RTNORM) return RTERROR;
  ldwg_curr->line_ok = 1;
  return RTNORM;
}

// Needs a drawing with at least one line, as the dialog has nothing to choose from otherwise.
int zt_ap_mod() {
  ldwg_rec* r = ldwg_curr;
  if (!r) return RTERROR;
  if (!r->l_lin || !r->l_lin->head) {
    ok_1(dcl_id, msg_text(448), msg_text(498));
    return RTERROR;
  }
  line_ap_rec copy = r->line_ap;
  // Kept for the way back, together with line_ok, which dlg_modap changes before the anchor is
  // written.
  const line_ap_rec before = r->line_ap;
  const short ok_before = r->line_ok;
  if (dlg_modap(&copy) != RTNORM) return RTERROR;
  line_ap_rec& a = r->line_ap;
  // The ten fields copied here are those that take fills; a new field in the dialog needs a line
  // in both places.
  zt_strcpy_s(a.line, 40, copy.line);
  zt_strcpy_s(a.lylr, 33, copy.lylr);
  zt_strcpy_s(a.lycm, 33, copy.lycm);
  zt_strcpy_s(a.pcla, 12, copy.pcla);
  zt_strcpy_s(a.icla, 7, copy.icla);
  zt_strcpy_s(a.d1, 7, copy.d1);
  a.gas_fl = copy.gas_fl;
  a.gap_bw = copy.gap_bw;
  zt_strcpy_s(a.pa, 5, copy.pa);
  zt_strcpy_s(a.lr_ref, 5, copy.lr_ref);
  if (zt_ap_write() == RTNORM) return RTNORM;
  // The anchor keeps the old defaults: so does the drawing's record, and
  // what the failed write changed of the anchor goes back.
  a = before;
  r->line_ok = ok_before;
  // Called only after the record holds the old values again. Its result does not matter to the
  // caller, who gets RTERROR either way.
  zt_ap_put();
  return RTERROR;
}
