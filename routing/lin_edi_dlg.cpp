// The line data dialog "lin_edi_1" / "lin_edi_2" of LINE_CO.
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/registers.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/line_dlg.h"
#include "routing/line_edi.h"

namespace {

// Lets the user type a line name, pick one from a list or take one from the P&ID module, and hands
// only that name back to the caller. dlg_lin_edi keeps the state on its stack, and the callback
// reaches it through the tiles' client data. The list comes from the register when ext_lr_ee is
// on, otherwise from the drawing's line list. OK runs the questions of accepted_name; a declined
// one closes the dialog with status 4, and the loop opens it again from the kept state.
#define LE_NAME_W 35
#define LE_TEXT_CAP 256

struct le_state {
  line_ap_rec rec;  // its line is the answer
  dbft* reg;        // the register's lines, or NULL
  // The selected row as decimal text, counted from 0; it is the popup's value as well as the index
  // given to name_at.
  zt_char idx[DLG_IDX_CAP];
  dlg_def* d;
};

dlg_def lin_edi_dlg;

// A NULL text is taken as empty. The callers' capacity of 40 leaves room for 35 characters and the
// terminator.
void padded(zt_char* out, size_t cap, const zt_char* text) {
  zt_strcpy_s(out, cap, text ? text : ZT_T(""));
  str_pad(out, cap, LE_NAME_W);
}

// Compares copies, so neither argument is changed and a name padded to 35 equals the same name as
// typed.
bool eq_trimmed(const zt_char* a, const zt_char* b) {
  zt_char x[LE_TEXT_CAP], y[LE_TEXT_CAP];
  zt_strcpy_s(x, LE_TEXT_CAP, a);
  zt_strcpy_s(y, LE_TEXT_CAP, b);
  rtrim(x);
  rtrim(y);
  return zt_strcmp(x, y) == 0;
}

// The line names of the list, in its order: the register's LINE, else the
// first 35 characters of the line list's codes.
int name_at(le_state* st, int i, zt_char* out, size_t cap) {
  if (st->reg) {
    int k = 0;
    for (txt_node* r = st->reg->head; r; r = r->next, k++) {
      if (k != i) continue;
      // dbft_field gets only the table, so the row to read is chosen by moving curr first.
      st->reg->curr = r;
      return dbft_field(ZT_T("LINE"), st->reg, out, cap);
    }
    // A negative index, or one at or past the number of rows, ends here.
    return RTERROR;
  }
  dbf* t = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  int k = 0;
  for (list_cell* r = t ? t->head : nullptr; r; r = r->cdr, k++) {
    if (k != i) continue;
    t->curr = r;
    list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
    if (!c || !c->resval.rstring) return RTERROR;
    strsub(out, cap, c->resval.rstring, 1, LE_NAME_W);
    return RTNORM;
  }
  return RTERROR;
}

// Walks the same source as name_at, so the valid indexes are 0 to the returned count less 1.
int list_rows(le_state* st) {
  int n = 0;
  if (st->reg) {
    for (txt_node* r = st->reg->head; r; r = r->next) n++;
  } else {
    dbf* t = ldwg_curr ? ldwg_curr->l_lin : nullptr;
    for (list_cell* r = t ? t->head : nullptr; r; r = r->cdr) n++;
  }
  return n;
}

void index_of(le_state* st, const zt_char* name) {
  // An unknown name leaves the first row selected; the name tile is set from the record and still
  // shows the proposed text.
  zt_strcpy_s(st->idx, DLG_IDX_CAP, ZT_T("0"));
  zt_char v[LE_TEXT_CAP];
  for (int i = 0, n = list_rows(st); i < n; i++)
    if (name_at(st, i, v, LE_TEXT_CAP) == RTNORM && eq_trimmed(v, name)) {
      zt_snprintf(st->idx, DLG_IDX_CAP, ZT_T("%d"), i);
      return;
    }
}

void setup(ads_hdlg h, le_state* st) {
  dlg_def* d = st->d;
  ads_set_tile(h, d->name, d->title);
  ads_set_tile(h, ZT_T("name_t"), msg_text(247));
  ads_set_tile(h, ZT_T("name"), st->rec.line);
  ads_set_tile(h, ZT_T("line_t"), msg_text(940));
  if (st->reg) def_popup(h, st->reg, ZT_T("LINE_FILE"), ZT_T("line"), st->idx, msg_text(498));
  else def_popup_dbf(h, ldwg_curr->l_lin, ZT_T("LCC_1000"), 1, LE_NAME_W, ZT_T("line"), st->idx, msg_text(498));
  if (fl_krm_lin != 1) ads_mode_tile(h, ZT_T("krm_copy"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("name"), ZT_T("line"), ZT_T("krm_copy"), ZT_T("accept")}) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, lin_edi_action);
  }
  // The help tile carries the dlg_def and not the le_state, so the callback must handle "help"
  // before it casts the client data to le_state.
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), lin_edi_action);
}

// The questions of OK; false when one of them was declined (or the name
// is empty).
bool accepted_name(le_state* st) {
  zt_char name[LE_TEXT_CAP], title[LE_TEXT_CAP], t2[LE_TEXT_CAP], v[LE_TEXT_CAP];
  zt_strcpy_s(name, LE_TEXT_CAP, st->rec.line);
  rtrim(name);
  if (!name[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(352));
    return false;
  }
  bool here = false;
  // With the register, a row of this name whose FILE is filled asks the question with that file's
  // name, while a blank FILE counts as a line of this drawing and sets here. The search ends at
  // the first row whose name and FILE can both be read.
  if (st->reg) {
    for (txt_node* r = st->reg->head; r; r = r->next) {
      st->reg->curr = r;
      if (dbft_field(ZT_T("LINE"), st->reg, v, LE_TEXT_CAP) != RTNORM || !eq_trimmed(v, name)) continue;
      if (dbft_field(ZT_T("FILE"), st->reg, v, LE_TEXT_CAP) != RTNORM) continue;
      rtrim(v);
      if (v[0]) {
        zt_snprintf(title, LE_TEXT_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(66), name);
        zt_snprintf(t2, LE_TEXT_CAP, ZT_T("%s %s"), msg_text(94), v);
        if (ok_can_hlp_2(dcl_id, title, msg_text(371), t2, ZT_T("new_lin_u2"), 2) != RTNORM) return false;
      } else {
        here = true;
      }
      break;
    }
  } else {
    zt_char pad[40];
    // Padding makes the comparison cover the whole name: "L-1" is compared as 3 characters and 32
    // blanks, so a code that begins with "L-10" differs at the fourth character.
    padded(pad, 40, name);
    dbf* t = ldwg_curr ? ldwg_curr->l_lin : nullptr;
    for (list_cell* r = t ? t->head : nullptr; r && !here; r = r->cdr) {
      t->curr = r;
      list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
      here = c && c->resval.rstring && zt_strncmp(c->resval.rstring, pad, LE_NAME_W) == 0;
    }
  }
  if (here) {
    zt_snprintf(title, LE_TEXT_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(66), name);
    if (ok_can_hlp_1(dcl_id, title, msg_text(371), ZT_T("lin_mod_dc"), 2) != RTNORM) return false;
  }
  // With the P&ID lines in use, a name that tkrm_lin does not have needs one more confirmation.
  if (fl_krm_lin == 1) {
    bool known = false;
    for (txt_node* r = tkrm_lin ? tkrm_lin->head : nullptr; r && !known; r = r->next) {
      tkrm_lin->curr = r;
      known = dbft_field(ZT_T("LINE"), tkrm_lin, v, LE_TEXT_CAP) == RTNORM && eq_trimmed(v, name);
    }
    if (!known) {
      zt_snprintf(title, LE_TEXT_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(66), name);
      if (ok_can_hlp_1(dcl_id, title, msg_text(1391), ZT_T("lin_mod_kr"), 2) != RTNORM) return false;
    }
  }
  return true;
}

// A class of the P&ID line that the project lacks: the first of the list
// is shown in its place, with a box.
void class_shown(dbft* t, const zt_char* field, zt_char* value, size_t cap, int label, const zt_char* help) {
  // A value found in the table returns at once and stays as it is. Otherwise value is overwritten
  // with the table's first entry, or with an empty text when the table has no rows.
  zt_char v[LE_TEXT_CAP];
  for (txt_node* r = t ? t->head : nullptr; r; r = r->next) {
    t->curr = r;
    if (dbft_field(field, t, v, LE_TEXT_CAP) == RTNORM && eq_trimmed(v, value)) return;
  }
  zt_char first[LE_TEXT_CAP] = ZT_T("");
  if (t && t->head) {
    t->curr = t->head;
    dbft_field(field, t, first, LE_TEXT_CAP);
    rtrim(first);
  }
  zt_char title[DLG_NAME_CAP], text[DLG_S_CAP];
  // The title names the rejected class, so it has to be built before value is overwritten below.
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s %s"), msg_text(445), msg_text(label), value, msg_text(629));
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s: %s"), msg_text(630), first);
  zt_strcpy_s(value, cap, first);
  ok_help_1(dcl_id, title, text, help);
}

}  // namespace

void lin_edi_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
    return;
  }
  auto* st = (le_state*)cpkt->client_data;
  if (!st) return;
  if (zt_strcmp(key, ZT_T("name")) == 0) {
    zt_char v[LE_TEXT_CAP];
    // Cuts the input to 35 characters. If only blanks remain, the box is shown and the record
    // keeps its previous name.
    strsub(v, LE_TEXT_CAP, value, 1, LE_NAME_W);
    rtrim(v);
    if (!v[0]) {
      ok_1(dcl_id, msg_text(446), msg_text(352));
      return;
    }
    padded(st->rec.line, 40, v);
    ads_set_tile(h, ZT_T("name"), st->rec.line);
  } else if (zt_strcmp(key, ZT_T("line")) == 0) {
    if (list_rows(st) == 0) {
      ok_1(dcl_id, msg_text(448), msg_text(498));
      return;
    }
    // Kept in the state so that a reopened dialog shows the same row selected.
    zt_strcpy_s(st->idx, DLG_IDX_CAP, value);
    zt_char v[LE_TEXT_CAP];
    if (name_at(st, (int)zt_strtol(st->idx, nullptr, 10), v, LE_TEXT_CAP) != RTNORM) return;
    padded(st->rec.line, 40, v);
    ads_set_tile(h, ZT_T("name"), st->rec.line);
  } else if (zt_strcmp(key, ZT_T("krm_copy")) == 0) {
    // The chooser fills a copy, so a cancelled choice leaves the record alone. Afterwards only the
    // name goes into the record; the classes, diameter and numbers are just shown in their tiles.
    line_ap_rec l = st->rec;
    if (dlg_krm_copy_l(&l, st->reg) != RTNORM) return;
    class_shown(tpcla_uni, ZT_T("PCLA"), l.pcla, 12, 111, ZT_T("krm_pcla"));
    class_shown(ticla_uni, ZT_T("ICLA"), l.icla, 7, 175, ZT_T("krm_icla"));
    padded(st->rec.line, 40, l.line);
    zt_char n[DLG_S_CAP];
    ads_set_tile(h, ZT_T("name"), st->rec.line);
    ads_set_tile(h, ZT_T("pcla"), l.pcla);
    ads_set_tile(h, ZT_T("icla"), l.icla);
    ads_set_tile(h, ZT_T("diam1"), l.d1);
    zt_snprintf(n, DLG_S_CAP, ZT_T("%6.2f"), l.gas_fl);
    ads_set_tile(h, ZT_T("gas_fl"), n);
    zt_snprintf(n, DLG_S_CAP, ZT_T("%6.2f"), l.gap_bw);
    ads_set_tile(h, ZT_T("gap_bw"), n);
  } else if (zt_strcmp(key, ZT_T("accept")) == 0) {
    // Status 1 ends the loop in dlg_lin_edi with the name accepted, and 4 makes it open the dialog
    // again.
    ads_done_dialog(h, accepted_name(st) ? 1 : 4);
  }
}

int dlg_lin_edi(const zt_char* proposed, zt_char* out, size_t cap) {
  le_state st{};
  // Without the register st.reg stays NULL from the initialisation, and that is what the other
  // functions test to choose their source.
  if (gen_def.ext_lr_ee != 0) {
    st.reg = dbft_new();
    if (!st.reg) return RTERROR;
    zt_strcpy_s(st.reg->name, sizeof st.reg->name / sizeof st.reg->name[0], ZT_T("dcl_line.dbft"));
    // The names are a list closed by the empty string. LINE_FILE feeds the popup, while LINE and
    // FILE are read by name_at and accepted_name.
    if (dbft_define(st.reg, ZT_T("LINE_FILE"), ZT_T("FILE"), ZT_T("LINE"), ZT_T("PCLA"), ZT_T("ICLA"), ZT_T("DIAM"),
                    ZT_T("GAS"), ZT_T("GAP"), ZT_T("")) != RTNORM ||
        check_lin_equ_dwg(st.reg, 1) != RTNORM) {
      dbft_free(st.reg);
      return RTERROR;
    }
  }
  dlg_def* d = &lin_edi_dlg;
  dlg_rec_reset(d);
  dlg_put(d->name, st.reg ? ZT_T("lin_edi_2") : ZT_T("lin_edi_1"));
  dlg_put(d->title, msg_text(176));
  dlg_put(d->help_key, ZT_T("line_co"));
  dlg_put(d->tut_page, ZT_T("_c07"));
  dlg_put(d->vid_page, ZT_T("_07_22"));
  st.d = d;
  padded(st.rec.line, 40, proposed);
  index_of(&st, proposed);
  // Any value above 1 would do to enter the loop.
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      status = 0;
      break;
    }
    // Runs on each pass, because a newly opened dialog has neither tile values nor callbacks; it
    // fills them from st, so earlier input survives a declined question.
    setup(h, &st);
    ads_start_dialog(h, &status);
  }
  dbft_free(st.reg);
  // Everything but an accepted name ends here, with out not written.
  if (status != 1) return RTERROR;
  return text_copy_fit(out, cap, st.rec.line);
}
