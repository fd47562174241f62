// The new-line dialog "newline_1" / "newline_2": a new line's data, or the
// changed data of a line, checked against the lines of the drawing, of the
// project register and of the P&ID module's line list.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/line.h"
#include "catalogue/registers.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/line_dlg.h"

namespace {

// Asks for the data of a new line (mode 1) or for changed data of an existing one (mode 0) and
// hands the accepted values back in out. dlg_newline keeps the working state in a local nl_state
// and lends it to the callback through the tiles' client data. Each opening runs setup, then
// newline_action stores the user's changes, and OK goes through refused, which either accepts or
// names the tile to return to. When the register is in use, its table takes the place of the
// drawing's line list both for the popup and for the search for duplicate names.
#define NL_NUM_CAP 41
// Names are cut and blank-padded to this width, the width of the name at the start of LCC_1000.
#define NL_NAME_W 35

// The driver's copy of the line, lent to the callback.
struct nl_state {
  // While the user edits, its line name is what counts; the diameter, classes and numbers of the
  // result are taken from the indexes and texts below.
  line_ap_rec rec;
  // Created and freed by dlg_newline; the callback only borrows it.
  dbft* reg;  // the register's lines (EXT_LR_EE not 0), else NULL
  zt_char line[DLG_IDX_CAP], diam[DLG_IDX_CAP], pcla[DLG_IDX_CAP], icla[DLG_IDX_CAP];
  zt_char gas[NL_NUM_CAP], gap[NL_NUM_CAP];
  dlg_def* d;
};

// A null text gives a field of blanks only.
void padded(zt_char* out, size_t cap, const zt_char* text, int w) {
  zt_strcpy_s(out, cap, text ? text : ZT_T(""));
  str_pad(out, cap, w);
}

void num_text(zt_char* out, double v) { zt_snprintf(out, NL_NUM_CAP, ZT_T("%6.2f"), v); }

// The list indexes and number texts from the line.
void take(nl_state* st, const line_ap_rec& l) {
  // Leaves the line name alone: a new line starts without one, and the callback sets it itself
  // when a line is chosen.
  popup_idx_trim(tdiam, ZT_T("DIAM"), l.d1, st->diam, DLG_IDX_CAP);
  popup_idx_trim(tpcla_uni, ZT_T("PCLA"), l.pcla, st->pcla, DLG_IDX_CAP);
  popup_idx_trim(ticla_uni, ZT_T("ICLA"), l.icla, st->icla, DLG_IDX_CAP);
  num_text(st->gas, l.gas_fl);
  num_text(st->gap, l.gap_bw);
}

void show_data(ads_hdlg h, nl_state* st) {
  ads_set_tile(h, ZT_T("name"), st->rec.line);
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("diam1"), st->diam, msg_text(390));
  def_popup(h, tpcla_uni, ZT_T("PCLA"), ZT_T("pcla"), st->pcla, msg_text(390));
  def_popup(h, ticla_uni, ZT_T("ICLA"), ZT_T("icla"), st->icla, msg_text(390));
  ads_set_tile(h, ZT_T("gas_fl"), st->gas);
  ads_set_tile(h, ZT_T("gap_bw"), st->gap);
}

// Where the name is defined already: 0 nowhere, 1 in this drawing, 2 in
// another drawing (its name in dwg).
int defined_in(nl_state* st, const zt_char* name, zt_char* dwg, size_t cap) {
  zt_char want[256], v[256];
  zt_strcpy_s(want, 256, name);
  rtrim(want);
  // With a register the drawing's own list is not searched. The first row with this name and a
  // readable FILE decides: a blank FILE means this drawing and gives 1, any other is copied to dwg
  // and gives 2.
  if (st->reg) {
    for (txt_node* r = st->reg->head; r; r = r->next) {
      st->reg->curr = r;
      if (dbft_field(ZT_T("LINE"), st->reg, v) != RTNORM) continue;
      rtrim(v);
      if (zt_strcmp(v, want) != 0) continue;
      if (dbft_field(ZT_T("FILE"), st->reg, v) != RTNORM) continue;
      rtrim(v);
      if (!v[0]) return 1;
      zt_strcpy_s(dwg, cap, v);
      return 2;
    }
    return 0;
  }
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  // The caller passes the name padded with blanks, and those blanks take part in the comparison.
  // "P-1" with its 32 blanks therefore does not match a row that begins with "P-10".
  size_t n = zt_strlen(name);
  for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
    l->curr = r;
    list_cell* c = dbf_field(ZT_T("LCC_1000"), l);
    if (c && c->resval.rstring && zt_strncmp(c->resval.rstring, name, n) == 0) return 1;
  }
  return 0;
}

bool in_krm_list(const zt_char* name) {
  zt_char want[256], v[256];
  zt_strcpy_s(want, 256, name);
  rtrim(want);
  // Without a table no name is found, so refused puts its question to the user.
  for (txt_node* r = tkrm_lin ? tkrm_lin->head : nullptr; r; r = r->next) {
    tkrm_lin->curr = r;
    if (dbft_field(ZT_T("LINE"), tkrm_lin, v) != RTNORM) continue;
    rtrim(v);
    if (zt_strcmp(v, want) == 0) return true;
  }
  return false;
}

// The checks of OK: the tile of the first that fails, or NULL when the
// line is accepted.
const zt_char* refused(nl_state* st, const line_ap_rec* in, short mode) {
  // Errors and questions share one path: a box the user declines sends him back to a tile just
  // like a failed check. The insulation class is not checked.
  zt_char name[256];
  zt_strcpy_s(name, 256, st->rec.line);
  rtrim(name);
  if (!name[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(352));
    return ZT_T("name");
  }
  zt_char title[DLG_NAME_CAP], pad[40], old[40], dwg[256], t1[DLG_S_CAP], t2[DLG_S_CAP];
  // Both names get the same width, so that a difference in trailing blanks does not count as a new
  // name.
  padded(pad, 40, name, NL_NAME_W);
  padded(old, 40, in->line, NL_NAME_W);
  // A change that keeps the name skips this search, which would otherwise find the line itself and
  // ask about merging.
  if (!(mode == 0 && zt_strcmp(pad, old) == 0)) {
    int where = defined_in(st, pad, dwg, 256);
    if (where == 1) {
      zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(66), name);
      // A new line may not take a name that this drawing has already. A name used in another
      // drawing is only questioned, in both modes.
      if (mode == 1) {
        ok_help_1(dcl_id, title, msg_text(371), ZT_T("new_lin_u1"));
        return ZT_T("name");
      }
      // A change to an existing name merges the two lines.
      if (ok_can_hlp_1(dcl_id, title, msg_text(371), ZT_T("lin_mod_du"), 2) != RTNORM) return ZT_T("name");
    } else if (where == 2) {
      zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(66), name);
      zt_snprintf(t2, DLG_S_CAP, ZT_T("%s %s"), msg_text(94), dwg);
      if (ok_can_hlp_2(dcl_id, title, msg_text(371), t2, ZT_T("new_lin_u2"), 2) != RTNORM) return ZT_T("name");
    }
  }
  // Stands outside the block above, so an unchanged name is looked up here too.
  if (fl_krm_lin == 1 && !in_krm_list(pad)) {
    zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(66), name);
    if (ok_can_hlp_1(dcl_id, title, msg_text(1391), ZT_T("lin_mod_kr"), 2) != RTNORM) return ZT_T("name");
  }
  double gas = zt_strtod(st->gas, nullptr), gap = zt_strtod(st->gap, nullptr);
  // The bound itself is refused: with to_dim at 1.5, 1.50 fails and 1.51 passes.
  if (gas <= std::fabs(gen_def.to_dim)) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %6.2f"), msg_text(340), gas);
    zt_snprintf(t2, DLG_S_CAP, ZT_T("%s %.2f"), msg_text(341), gen_def.to_dim);
    ok_2(dcl_id, msg_text(446), t1, t2);
    return ZT_T("gas_fl");
  }
  if (gap < 0) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %6.2f"), msg_text(388), gap);
    ok_2(dcl_id, msg_text(446), t1, msg_text(467));
    return ZT_T("gap_bw");
  }
  zt_char v[256];
  popup_val_trim(tdiam, st->diam, ZT_T("DIAM"), v, 256);
  if (!v[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(503));
    return ZT_T("diam1");
  }
  popup_val_trim(tpcla_uni, st->pcla, ZT_T("PCLA"), v, 256);
  if (!v[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(504));
    return ZT_T("pcla");
  }
  // Asked last, so that the user confirms a new line only after all the other checks have passed.
  // Declining returns to the dialog instead of ending it.
  if (mode == 1) {
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %s %s"), msg_text(60), name, msg_text(61));
    if (ok_can_hlp_2(dcl_id, msg_text(448), t1, msg_text(63), ZT_T("new_lin_u0"), 1) != RTNORM) return ZT_T("name");
  }
  return nullptr;
}

// A class of the P&ID line that the project does not have: the first of
// the list takes its place, with a box.
void class_fallback(nl_state* st, dbft* t, const zt_char* field, zt_char* value, size_t cap, int label,
                    const zt_char* help, zt_char* idx) {
  // When the class exists, only the index is set and the value stays as it is.
  if (popup_idx_trim(t, field, value, idx, DLG_IDX_CAP) == RTNORM) return;
  zt_char first[256] = ZT_T("");
  popup_val_trim(t, ZT_T("0"), field, first, 256);
  zt_char title[DLG_NAME_CAP], text[DLG_S_CAP];
  // Built before value is overwritten below, because the box has to name the class that is
  // missing.
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s %s"), msg_text(445), msg_text(label), value, msg_text(629));
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s: %s"), msg_text(630), first);
  zt_strcpy_s(value, cap, first);
  zt_strcpy_s(idx, DLG_IDX_CAP, ZT_T("0"));
  ok_help_1(dcl_id, title, text, help);
  (void)st;
}

// For a change the labels also show the old values beside the tiles that hold the new ones; for a
// new line they carry the captions alone.
void setup(ads_hdlg h, nl_state* st, const line_ap_rec* in, short mode) {
  dlg_def* d = st->d;
  zt_char t[DLG_ROW_CAP];
  zt_char old[40];
  zt_strcpy_s(old, 40, in->line);
  rtrim(old);
  ads_set_tile(h, d->name, d->title);
  if (mode == 1) {
    ads_set_tile(h, ZT_T("name_t"), msg_text(580));
  } else {
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(577), old);
    ads_set_tile(h, ZT_T("name_t"), t);
  }
  ads_set_tile(h, ZT_T("new_t"), msg_text(mode == 1 ? 540 : 578));
  ads_set_tile(h, ZT_T("line_t"), msg_text(496));
  struct label {
    const zt_char* key;
    int msg;
    const zt_char* old;
  } const labels[] = {{ZT_T("diam1_t"), 50, in->d1}, {ZT_T("pcla_t"), 132, in->pcla}, {ZT_T("icla_t"), 175, in->icla}};
  for (const label& l : labels) {
    zt_char o[64];
    zt_strcpy_s(o, 64, l.old);
    rtrim(o);
    // Message 50 gets a colon, the others do not. In mode 1 the format has no place for o, and a
    // printf-style call ignores the surplus argument.
    if (l.msg == 50)
      zt_snprintf(t, DLG_ROW_CAP, mode == 1 ? ZT_T("%s:") : ZT_T("%s: %s"), msg_text(l.msg), o);
    else
      zt_snprintf(t, DLG_ROW_CAP, mode == 1 ? ZT_T("%s") : ZT_T("%s %s"), msg_text(l.msg), o);
    ads_set_tile(h, l.key, t);
  }
  if (mode == 1) {
    ads_set_tile(h, ZT_T("gas_fl_t"), msg_text(328));
    ads_set_tile(h, ZT_T("gap_bw_t"), msg_text(388));
  } else {
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %.2f"), msg_text(328), in->gas_fl);
    ads_set_tile(h, ZT_T("gas_fl_t"), t);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %.2f"), msg_text(388), in->gap_bw);
    ads_set_tile(h, ZT_T("gap_bw_t"), t);
  }
  if (st->reg)
    def_popup(h, st->reg, ZT_T("LINE_FILE"), ZT_T("line"), st->line, msg_text(498));
  else
    def_popup_dbf(h, ldwg_curr->l_lin, ZT_T("LCC_1000"), 1, NL_NAME_W, ZT_T("line"), st->line, msg_text(498));
  show_data(h, st);
  if (gen_def.gas_fl_n == 1) ads_mode_tile(h, ZT_T("gas_fl"), MODE_DISABLE);
  if (gen_def.gap_bw_n == 0) ads_mode_tile(h, ZT_T("gap_bw"), MODE_DISABLE);
  if (fl_krm_lin != 1) ads_mode_tile(h, ZT_T("krm_copy"), MODE_DISABLE);
  // The client data differs by tile: the whole state here, the popup's own index buffer for the
  // three lists, the descriptor for help. newline_action casts it by key, so the two must be
  // changed together.
  for (const zt_char* k : {ZT_T("name"), ZT_T("line"), ZT_T("gas_fl"), ZT_T("gap_bw"), ZT_T("krm_copy")})
    ads_client_data_tile(h, k, st);
  ads_client_data_tile(h, ZT_T("diam1"), st->diam);
  ads_client_data_tile(h, ZT_T("pcla"), st->pcla);
  ads_client_data_tile(h, ZT_T("icla"), st->icla);
  ads_client_data_tile(h, ZT_T("help"), d);
  for (const zt_char* k : {ZT_T("name"), ZT_T("line"), ZT_T("diam1"), ZT_T("pcla"), ZT_T("icla"), ZT_T("gas_fl"),
                           ZT_T("gap_bw"), ZT_T("krm_copy"), ZT_T("help")})
    ads_action_tile(h, k, newline_action);
}

}  // namespace

// The lists and the help tile are handled first and return, because their client data is not an
// nl_state; everything after them may use the state.
void newline_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("diam1")) == 0 || zt_strcmp(key, ZT_T("pcla")) == 0 || zt_strcmp(key, ZT_T("icla")) == 0) {
    // One branch serves all three lists, since each tile brings its own buffer of DLG_IDX_CAP
    // characters.
    if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, value);
    return;
  }
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
    return;
  }
  auto* st = (nl_state*)cpkt->client_data;
  if (!st) return;
  if (zt_strcmp(key, ZT_T("name")) == 0) {
    zt_char v[256];
    zt_strcpy_s(v, 256, value);
    // Leading blanks go and the rest is cut to the name width; writing the result back shows the
    // user the name that will be checked.
    ltrim(v);
    strsub(st->rec.line, 40, v, 1, NL_NAME_W);
    ads_set_tile(h, ZT_T("name"), st->rec.line);
  } else if (zt_strcmp(key, ZT_T("line")) == 0) {
    zt_strcpy_s(st->line, DLG_IDX_CAP, value);
    line_ap_rec l = {};
    zt_char name[256];
    if (st->reg) {
      if (!st->reg->head) {
        ok_1(dcl_id, msg_text(448), msg_text(498));
        return;
      }
      // If the line cannot be read, the name and data stay as they were, though the popup row is
      // already the new one.
      if (popup_val(st->reg, st->line, ZT_T("LINE"), name) != RTNORM || line_tab_read(name, st->reg, &l) != RTNORM)
        return;
    } else {
      dbf* lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
      if (!lin || !lin->head) {
        ok_1(dcl_id, msg_text(448), msg_text(498));
        return;
      }
      zt_char lcc[256];
      if (popup_val_dbf(lin, st->line, ZT_T("LCC_1000"), lcc) != RTNORM) return;
      strsub(name, 256, lcc, 1, NL_NAME_W);
      if (line_def_get(name, 1, &l) != RTNORM) return;
    }
    // The chosen line's name goes into the name tile as well. A new line has to be renamed from
    // there, or refused finds it as a duplicate.
    padded(st->rec.line, 40, name, NL_NAME_W);
    // With this setting the gap tile is locked, so the chosen line's gap is not carried over.
    if (gen_def.gap_bw_n == 0) l.gap_bw = 0;
    take(st, l);
    show_data(h, st);
  } else if (zt_strncmp(key, ZT_T("ga"), 2) == 0) {
    zt_char v[201];
    zt_strcpy_s(v, 201, value);
    ltrim(v);
    zt_char* target = zt_strcmp(key, ZT_T("gas_fl")) == 0 ? st->gas : st->gap;
    // Only a valid number replaces the stored text: "2.5" is kept and shown as "  2.50", while an
    // empty or malformed entry leaves the old one in place.
    if (v[0] && str_is_real(v)) {
      num_text(target, zt_strtod(v, nullptr));
      ads_set_tile(h, key, target);
    } else {
      zt_char text[DLG_S_CAP];
      zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(328), msg_text(424));
      ok_1(dcl_id, msg_text(466), text);
      ads_mode_tile(h, key, MODE_SETFOCUS);
    }
  } else if (zt_strcmp(key, ZT_T("krm_copy")) == 0) {
    // Works on a copy, so leaving the second dialog without a choice changes nothing. The numbers
    // are read from their texts first, since edits of those tiles do not reach rec.
    line_ap_rec l = st->rec;
    l.gas_fl = zt_strtod(st->gas, nullptr);
    l.gap_bw = zt_strtod(st->gap, nullptr);
    if (dlg_krm_copy_l(&l, st->reg) != RTNORM) return;
    class_fallback(st, tpcla_uni, ZT_T("PCLA"), l.pcla, 12, 111, ZT_T("krm_pcla"), st->pcla);
    class_fallback(st, ticla_uni, ZT_T("ICLA"), l.icla, 7, 175, ZT_T("krm_icla"), st->icla);
    // Unlike a missing class, an unknown diameter is replaced by the first of the list without a
    // box.
    if (popup_idx_trim(tdiam, ZT_T("DIAM"), l.d1, st->diam, DLG_IDX_CAP) != RTNORM) {
      zt_char first[256] = ZT_T("");
      popup_val_trim(tdiam, ZT_T("0"), ZT_T("DIAM"), first, 256);
      strsub(l.d1, 7, first, 1, 6);
    }
    st->rec = l;
    num_text(st->gas, l.gas_fl);
    num_text(st->gap, l.gap_bw);
    show_data(h, st);
  }
}

// Any mode but 0 and 1 is refused. out is written only when a line is accepted, and in is never
// changed.
int dlg_newline(const line_ap_rec* in, line_ap_rec* out, short mode) {
  if (!in || !out || !ldwg_curr || (mode != 0 && mode != 1)) return RTERROR;
  nl_state st;
  st.rec = line_ap_rec{};
  st.reg = nullptr;
  // 1: the register's lines.
  if (gen_def.ext_lr_ee != 0) {
    st.reg = dbft_new();
    if (!st.reg ||
        dbft_define(st.reg, ZT_T("LINE_FILE"), ZT_T("FILE"), ZT_T("LINE"), ZT_T("PCLA"), ZT_T("ICLA"), ZT_T("DIAM"),
                    ZT_T("GAS"), ZT_T("GAP"), ZT_T("")) != RTNORM) {
      dbft_free(st.reg);
      return RTERROR;
    }
    zt_strcpy_s(st.reg->name, DBF_PATH_CAP, ZT_T("dcl_line.dbft"));
    // Has to succeed before the dialog opens; a failure frees the table and ends the call.
    if (check_lin_equ_dwg(st.reg, 1) != RTNORM) {
      dbft_free(st.reg);
      return RTERROR;
    }
  }
  // 2: the copy the dialog works on.
  st.rec = *in;
  // Only the name starts empty; the other data of in is proposed for the new line.
  if (mode == 1) st.rec.line[0] = 0;
  take(&st, *in);
  if (st.reg) {
    popup_idx_trim(st.reg, ZT_T("LINE"), in->line, st.line, DLG_IDX_CAP);
  } else if (!ldwg_curr->l_lin ||
             popup_idx_dbf_n(ldwg_curr->l_lin, ZT_T("LCC_1000"), in->line, st.line) != RTNORM) {
    // A line that is not in the list starts on the first row.
    zt_strcpy_s(st.line, DLG_IDX_CAP, ZT_T("0"));
  }
  dlg_def d;
  dlg_rec_reset(&d);
  // Borrowed by the help tile. d and st both live on this stack frame, and each dialog ends before
  // the function returns.
  st.d = &d;
  dlg_put(d.name, st.reg ? ZT_T("newline_2") : ZT_T("newline_1"));
  dlg_put(d.title, msg_text(mode == 1 ? 48 : 173));
  dlg_put(d.help_key, mode == 1 ? ZT_T("newline") : ZT_T("line_mod1"));
  dlg_put(d.tut_page, mode == 1 ? ZT_T("_c06") : ZT_T("_c07"));
  dlg_put(d.vid_page, mode == 1 ? ZT_T("_06_01") : ZT_T("_07_21"));
  // 3-4: the dialog until a line is accepted or the user cancels.
  const zt_char* focus = ZT_T("name");
  int status = 4;
  // 4 stands for another opening. The loop ends with DLGOK for an accepted line or DLGCANCEL.
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      // Handled as a cancel instead of returning here, so that the register table is freed below.
      status = DLGCANCEL;
      break;
    }
    setup(h, &st, in, mode);
    ads_mode_tile(h, focus, MODE_SETFOCUS);
    // With the old text selected, typing replaces the name.
    if (zt_strcmp(focus, ZT_T("name")) == 0) ads_mode_tile(h, ZT_T("name"), MODE_SETSEL);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == DLGOK) {
      const zt_char* bad = refused(&st, in, mode);
      if (bad) {
        focus = bad;
        status = 4;
      }
    } else if (status > 1) {
      status = 4;
    }
  }
  // 5: the result.
  if (status == DLGOK) {
    zt_char v[256];
    // The name is padded to its full width; the diameter and classes are only cut to 6, 11 and 6
    // characters.
    padded(out->line, 40, st.rec.line, NL_NAME_W);
    popup_val_trim(tdiam, st.diam, ZT_T("DIAM"), v, 256);
    strsub(out->d1, 7, v, 1, 6);
    popup_val_trim(tpcla_uni, st.pcla, ZT_T("PCLA"), v, 256);
    strsub(out->pcla, 12, v, 1, 11);
    popup_val_trim(ticla_uni, st.icla, ZT_T("ICLA"), v, 256);
    strsub(out->icla, 7, v, 1, 6);
    out->gas_fl = zt_strtod(st.gas, nullptr);
    out->gap_bw = zt_strtod(st.gap, nullptr);
    // The old name goes along so that the caller can tell which line the data came from, even
    // after a renaming.
    zt_strcpy_s(out->line_prev, 40, in->line);
    // A changed line stays on its layers. For a new line the layer fields of out are left as the
    // caller passed them.
    if (mode == 0) {
      zt_strcpy_s(out->lylr, 33, in->lylr);
      zt_strcpy_s(out->lycm, 33, in->lycm);
    }
  }
  dbft_free(st.reg);
  return status == DLGOK ? RTNORM : RTERROR;
}
