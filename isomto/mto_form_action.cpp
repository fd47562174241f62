// The tiles of the form editor "mtoform": choosing fields, adding and
// removing them, moving them up and down, and their values (line number,
// first character and width, group, texts before and after, separator);
// the header switch, the header drawing and help.
#include "base/dbf_sort.h"
#include "base/str.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "isomto/mto_form_edit.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_val_cap = 256;
const size_t k_msg_cap = 300;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void mode(ads_hdlg h, const zt_char* key, bool on) { ads_mode_tile(h, key, on ? MODE_ENABLE : MODE_DISABLE); }

// The value tiles of the current selected field.
const zt_char* const k_value_tiles[] = {ZT_T("nline"), ZT_T("pini"), ZT_T("wsel"), ZT_T("tog_grp"),
                                        ZT_T("pre"),   ZT_T("post"), ZT_T("csep")};

void value_tiles(ads_hdlg h, bool on) {
  for (const zt_char* k : k_value_tiles) mode(h, k, on);
}

// "grp" is open only on the first grouped field of the form.
void grp_mode_first(ads_hdlg h, mtoform_state* st) {
  int32_t first = 0;
  grp_first_test(st->sel, &first);
  mode(h, ZT_T("grp"), first != 0);
}

long index_of(const zt_char* idx) { return idx && idx[0] ? zt_strtol(idx, nullptr, 10) : -1; }

// The typed text as a whole number of its first 5 characters (leading
// blanks removed); false when it is none.
bool int_entry(const zt_char* value, long* out) {
  zt_char v[6];
  zt_strcpy_s(v, 6, value);  // the first 5 characters
  ltrim(v);
  if (!str_is_int(v)) return false;
  *out = zt_strtol(v, nullptr, 10);
  return true;
}

void field1_chosen(ads_hdlg h, mtoform_state* st, const zt_char* v) {
  long i = index_of(v);
  if (i < 0 || dbft_goto(st->avail, i + 1) != RTNORM) return;
  zt_strcpy_s(st->idx1, DLG_IDX_CAP, v);
  ads_mode_tile(h, ZT_T("field1"), MODE_SETFOCUS);
  mode(h, ZT_T("add"), st->avail->nrec > 0);
  ads_set_tile(h, ZT_T("field2"), ZT_T(""));
  for (const zt_char* k : {ZT_T("add-"), ZT_T("up"), ZT_T("down")}) mode(h, k, false);
  ads_set_tile(h, ZT_T("pini"), ZT_T(""));
  ads_set_tile(h, ZT_T("wsel"), ZT_T(""));
  value_tiles(h, false);
  mode(h, ZT_T("grp"), false);
}

void field2_chosen(ads_hdlg h, mtoform_state* st, const zt_char* v) {
  long i = index_of(v);
  if (i < 0 || dbft_goto(st->sel, i + 1) != RTNORM) return;
  zt_strcpy_s(st->idx2, DLG_IDX_CAP, v);
  if (mtof_state_read(st) != RTNORM) return;
  mtof_state_show(h, st);
  value_tiles(h, true);
  ads_mode_tile(h, ZT_T("field2"), MODE_SETSEL);
  ads_set_tile(h, ZT_T("field1"), ZT_T(""));
  st->idx1[0] = 0;
  mode(h, ZT_T("add"), false);
  mode(h, ZT_T("add-"), st->sel->nrec > 0);
  mode(h, ZT_T("up"), i > 0);
  mode(h, ZT_T("down"), i + 1 < st->sel->nrec);
  grp_mode_first(h, st);
}

// The confirmations and refusals of the fields that depend on other
// settings; false leaves the field where it is.
bool add_allowed(dbft* avail, const mto_def* set) {
  zt_char field[k_val_cap];
  if (mtof_text(avail, avail->curr, ZT_T("FIELD"), field, k_val_cap) != RTNORM) return false;
  zt_char title[k_msg_cap];
  if (is(field, ZT_T("EXT_DES"))) {
    if (gen_def.ext_code == 0) {
      ok_help_1(dcl_id, msg_text(446), msg_text(1098), ZT_T("ext_des_er"));
      return false;
    }
    zt_snprintf(title, k_msg_cap, ZT_T("%s %s"), msg_text(447), msg_text(1096));
    return ok_can_hlp_1(dcl_id, title, msg_text(1097), ZT_T("ext_des_al"), 2) == RTNORM;
  }
  if (is(field, ZT_T("TAG")) && set->mto_ta == 0) {
    zt_snprintf(title, k_msg_cap, ZT_T("%s Tag"), msg_text(447));
    return ok_can_hlp_1(dcl_id, title, msg_text(1250), ZT_T("mto_form_5"), 2) == RTNORM;
  }
  if (is(field, ZT_T("SPOOL")) && set->mto_ss == 1) {
    zt_snprintf(title, k_msg_cap, ZT_T("%s %s"), msg_text(447), msg_text(607));
    return ok_can_hlp_1(dcl_id, title, msg_text(1250), ZT_T("mto_form_6"), 2) == RTNORM;
  }
  return true;
}

void add(ads_hdlg h, mtoform_state* st) {
  dbft* a = st->avail;
  dbft* s = st->sel;
  if (!st->idx1[0] || !a->curr || !add_allowed(a, st->set)) return;
  zt_char pos[8];
  zt_snprintf(pos, 8, ZT_T("%2d"), (int)(s->nrec + 1));
  if (dbft_append_blank(s) != RTNORM || dbft_copy_rec(s, a, nullptr) != RTNORM ||
      dbft_replace(ZT_T("POS"), pos, s) != RTNORM || dbft_delete(a) != RTNORM)
    return;
  a->curr = a->head;
  st->idx1[0] = 0;
  mtof_fill_avail(h, st);
  zt_snprintf(st->idx2, DLG_IDX_CAP, ZT_T("%d"), (int)(s->nrec - 1));
  mtof_fill_sel(h, st);
  mode(h, ZT_T("add"), false);
  mode(h, ZT_T("add-"), true);
  mode(h, ZT_T("up"), s->nrec > 1);
  mode(h, ZT_T("down"), false);  // the new field is the last one
  value_tiles(h, true);
  if (mtof_state_read(st) != RTNORM || nline_from_prev(s, st->nline, MTOF_NUM_CAP) != RTNORM) return;
  mtof_state_show(h, st);
  grp_mode_first(h, st);
}

void remove(ads_hdlg h, mtoform_state* st) {
  dbft* a = st->avail;
  dbft* s = st->sel;
  if (!s->curr) return;
  long p = mtof_pos(s, s->curr);
  if (dbft_append_blank(a) != RTNORM || dbft_copy_rec(a, s, nullptr) != RTNORM ||
      dbft_replace(ZT_T("NLINE"), ZT_T("1"), a) != RTNORM || dbft_replace(ZT_T("POS"), ZT_T("  "), a) != RTNORM ||
      dbft_replace(ZT_T("OK"), ZT_T(" "), a) != RTNORM || dbft_sort(ZT_T("FIELD_N"), a) != RTNORM ||
      dbft_delete(s) != RTNORM)
    return;
  for (txt_node* r = s->head; r; r = r->next) {
    long q = mtof_pos(s, r);
    zt_char pos[8];
    zt_snprintf(pos, 8, ZT_T("%2d"), (int)(q - 1));
    if (q > p && mtof_put(s, r, ZT_T("POS"), pos) != RTNORM) return;
  }
  zt_strcpy_s(st->idx2, DLG_IDX_CAP, ZT_T("0"));
  mtof_fill_sel(h, st);
  mode(h, ZT_T("add-"), s->nrec > 0);
  mode(h, ZT_T("up"), false);
  mode(h, ZT_T("down"), s->nrec > 1);
  if (s->nrec > 0 && mtof_state_read(st) == RTNORM) {
    mtof_state_show(h, st);
    mode(h, ZT_T("grp"), !is(st->tog_grp, ZT_T("0")));
  }
  st->idx1[0] = 0;
  mtof_fill_avail(h, st);
  grp_mode_first(h, st);
}

// The line numbers of two fields that change places: when they differ the
// user decides which one both take.
void swap_lines(ads_hdlg h, mtoform_state* st, txt_node* passed, int text_msg, const zt_char* help_key) {
  dbft* s = st->sel;
  zt_char moved_line[k_val_cap], passed_line[k_val_cap];
  if (mtof_text(s, s->curr, ZT_T("NLINE"), moved_line, k_val_cap) != RTNORM ||
      mtof_text(s, passed, ZT_T("NLINE"), passed_line, k_val_cap) != RTNORM)
    return;
  if (!is(moved_line, passed_line)) {
    if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(text_msg), help_key, 1) == RTNORM) {
      if (mtof_put(s, s->curr, ZT_T("NLINE"), passed_line) != RTNORM) return;
      zt_strcpy_s(moved_line, k_val_cap, passed_line);
    } else if (mtof_put(s, passed, ZT_T("NLINE"), moved_line) != RTNORM) {
      return;
    }
  }
  zt_strcpy_s(st->nline, MTOF_NUM_CAP, moved_line);
  ads_set_tile(h, ZT_T("nline"), st->nline);
}

// Moves the current field one position up (step -1) or down (+1).
void move(ads_hdlg h, mtoform_state* st, int step) {
  dbft* s = st->sel;
  if (!s->curr) return;
  long p = mtof_pos(s, s->curr);
  txt_node* passed = step < 0 ? mtof_row_at(s, p - 1) : s->curr->next;
  if (!passed || passed == s->curr) return;
  zt_char old_pos[k_val_cap], new_pos[8];
  if (dbft_field(ZT_T("POS"), s, old_pos) != RTNORM) return;
  zt_snprintf(new_pos, 8, ZT_T("%2d"), (int)(p + step));
  if (dbft_replace(ZT_T("POS"), new_pos, s) != RTNORM || mtof_put(s, passed, ZT_T("POS"), old_pos) != RTNORM) return;
  if (step < 0)
    swap_lines(h, st, passed, 1246, ZT_T("mto_form_1"));
  else
    swap_lines(h, st, passed, 1247, ZT_T("mto_form_2"));
  if (dbft_sort(ZT_T("POS"), s) != RTNORM) return;
  zt_snprintf(st->idx2, DLG_IDX_CAP, ZT_T("%d"), (int)(p + step - 1));
  mtof_fill_sel(h, st);
  if (step < 0) {
    mode(h, ZT_T("up"), p > 2);
    mode(h, ZT_T("down"), p - 1 < s->nrec);
  } else {
    mode(h, ZT_T("down"), p + 1 < s->nrec);
    mode(h, ZT_T("up"), s->nrec > 1);
  }
  grp_mode_first(h, st);
}

void nline_typed(ads_hdlg h, mtoform_state* st, const zt_char* value) {
  zt_char v[MTOF_NUM_CAP];
  zt_strcpy_s(v, MTOF_NUM_CAP, value);
  ltrim(v);
  rtrim(v);
  if (is(v, st->nline)) return;
  bool one = is(v, ZT_T("1"));
  if (one ? nline_prev_check(st->sel, v) != RTNORM : nline_next_check(st->sel, v) != RTNORM) {
    ok_help_1(dcl_id, msg_text(446), msg_text(one ? 1248 : 1249), one ? ZT_T("mto_form_3") : ZT_T("mto_form_4"));
    ads_set_tile(h, ZT_T("nline"), st->nline);
    return;
  }
  if (dbft_replace(ZT_T("NLINE"), v, st->sel) != RTNORM) return;
  zt_strcpy_s(st->nline, MTOF_NUM_CAP, v);
}

// "pini" and "wsel": a whole number no larger than the field's WORI.
void width_typed(ads_hdlg h, mtoform_state* st, const zt_char* key, const zt_char* value) {
  bool pini = is(key, ZT_T("pini"));
  int label = pini ? 475 : 476;
  zt_char text[k_msg_cap];
  long n = 0;
  if (!int_entry(value, &n)) {
    zt_snprintf(text, k_msg_cap, ZT_T("%s %s"), msg_text(label), msg_text(424));
    ok_1(dcl_id, msg_text(446), text);
    ads_mode_tile(h, key, MODE_SETFOCUS);
    return;
  }
  zt_char wori[k_val_cap];
  if (mtof_text(st->sel, st->sel->curr, ZT_T("WORI"), wori, k_val_cap) != RTNORM) return;
  long max = zt_strtol(wori, nullptr, 10);
  if (n > max) {
    zt_snprintf(text, k_msg_cap, ZT_T("%s %d > %d max."), msg_text(label), (int)n, (int)max);
    ok_1(dcl_id, msg_text(446), text);
    ads_mode_tile(h, key, MODE_SETFOCUS);
    return;
  }
  zt_char* out = pini ? st->pini : st->wsel;
  zt_snprintf(out, MTOF_NUM_CAP, pini ? ZT_T("%2d") : ZT_T("%3d"), (int)n);
  ads_set_tile(h, key, out);
  dbft_replace(pini ? ZT_T("PINI") : ZT_T("WSEL"), out, st->sel);
}

void grp_toggled(ads_hdlg h, mtoform_state* st, const zt_char* value) {
  dbft* s = st->sel;
  zt_strcpy_s(st->tog_grp, MTOF_NUM_CAP, value);
  if (is(value, ZT_T("0"))) {
    st->grp[0] = 0;
    dbft_replace(ZT_T("GRP"), ZT_T(""), s);
    mode(h, ZT_T("grp"), false);
    for (const zt_char* k : {ZT_T("pre"), ZT_T("post"), ZT_T("csep")}) ads_set_tile(h, k, ZT_T(""));
    st->pre[0] = st->post[0] = st->csep[0] = 0;
    for (const zt_char* f : {ZT_T("PRE"), ZT_T("POST"), ZT_T("CSEP")}) dbft_replace(f, ZT_T(""), s);
    ads_set_tile(h, ZT_T("grp"), st->grp);
    return;
  }
  int32_t first = 0;
  if (grp_join(s, st->grp, MTOF_NUM_CAP, &first) != RTNORM) return;
  if (!st->grp[0]) {
    zt_char len[MTOF_NUM_CAP];
    if (dlg_edit_grp(len, MTOF_NUM_CAP) != RTNORM) {
      zt_strcpy_s(st->tog_grp, MTOF_NUM_CAP, ZT_T("0"));
      ads_set_tile(h, ZT_T("tog_grp"), st->grp);  // the empty text: the toggle off
      return;
    }
    zt_strcpy_s(st->grp, MTOF_NUM_CAP, len);
    if (dbft_replace(ZT_T("GRP"), len, s) != RTNORM || grp_len_apply(s, len) != RTNORM) return;
    first = 1;
  }
  mode(h, ZT_T("grp"), first != 0);
  ads_set_tile(h, ZT_T("grp"), st->grp);
}

void grp_typed(ads_hdlg h, mtoform_state* st, const zt_char* value) {
  long n = 0;
  if (!int_entry(value, &n)) {
    ok_1(dcl_id, msg_text(446), msg_text(1065));
    ads_mode_tile(h, ZT_T("grp"), MODE_SETFOCUS);
    return;
  }
  zt_snprintf(st->grp, MTOF_NUM_CAP, ZT_T("%3d"), (int)n);
  ads_set_tile(h, ZT_T("grp"), st->grp);
  grp_len_apply(st->sel, st->grp);
}

// "pre", "post" (10 characters) and "csep" (1).
void text_typed(ads_hdlg h, mtoform_state* st, const zt_char* key, const zt_char* value) {
  zt_char* out = is(key, ZT_T("pre")) ? st->pre : is(key, ZT_T("post")) ? st->post : st->csep;
  zt_strcpy_s(out, out == st->csep ? 2 : 11, value);
  ads_set_tile(h, key, out);
  dbft_replace(out == st->pre ? ZT_T("PRE") : out == st->post ? ZT_T("POST") : ZT_T("CSEP"), out, st->sel);
}

}  // namespace

int mtof_state_read(mtoform_state* st) {
  if (!st || !st->sel || !st->sel->curr) return RTERROR;
  dbft* s = st->sel;
  const struct {
    const zt_char* field;
    zt_char* out;
    size_t cap;
  } parts[] = {{ZT_T("NLINE"), st->nline, MTOF_NUM_CAP}, {ZT_T("PINI"), st->pini, MTOF_NUM_CAP},
               {ZT_T("WSEL"), st->wsel, MTOF_NUM_CAP},   {ZT_T("GRP"), st->grp, MTOF_NUM_CAP},
               {ZT_T("PRE"), st->pre, MTOF_TXT_CAP},     {ZT_T("POST"), st->post, MTOF_TXT_CAP},
               {ZT_T("CSEP"), st->csep, MTOF_TXT_CAP}};
  for (const auto& p : parts)
    if (mtof_text(s, s->curr, p.field, p.out, p.cap) != RTNORM) return RTERROR;
  return grp_toggle_value(st->grp, MTOF_NUM_CAP, st->tog_grp, MTOF_NUM_CAP);
}

void mtof_state_show(ads_hdlg h, const mtoform_state* st) {
  const struct {
    const zt_char* key;
    const zt_char* v;
  } tiles[] = {{ZT_T("nline"), st->nline}, {ZT_T("pini"), st->pini}, {ZT_T("wsel"), st->wsel},
               {ZT_T("tog_grp"), st->tog_grp}, {ZT_T("grp"), st->grp}, {ZT_T("pre"), st->pre},
               {ZT_T("post"), st->post}, {ZT_T("csep"), st->csep}};
  for (const auto& t : tiles) ads_set_tile(h, t.key, t.v);
}

void mtof_fill_avail(ads_hdlg h, mtoform_state* st) {
  if (st->avail->head) {
    def_list_dbft(h, st->avail, gen_def.des_col, ZT_T("field1"), 0, msg_text(390));
  } else {
    ads_start_list(h, ZT_T("field1"), 3, 0);
    ads_end_list();
  }
}

void mtof_fill_sel(ads_hdlg h, mtoform_state* st) {
  if (st->sel->head) {
    def_popup(h, st->sel, gen_def.des_col, ZT_T("field2"), st->idx2, msg_text(390));
    ads_mode_tile(h, ZT_T("field2"), MODE_SETSEL);
  } else {
    ads_start_list(h, ZT_T("field2"), 3, 0);
    ads_end_list();
  }
}

void mtoform_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || !cpkt->client_data || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("tog_head"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    zt_strcpy_s(d->s1, DLG_S_CAP, v);
    mode(h, ZT_T("header"), !is(v, ZT_T("0")));
    return;
  }
  if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
    return;
  }
  if (is(key, ZT_T("header"))) {
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, v);
    return;
  }
  auto* st = (mtoform_state*)cpkt->client_data;
  if (!st->avail || !st->sel) return;
  if (is(key, ZT_T("field1"))) {
    field1_chosen(h, st, v);
  } else if (is(key, ZT_T("field2"))) {
    field2_chosen(h, st, v);
  } else if (is(key, ZT_T("add"))) {
    add(h, st);
  } else if (is(key, ZT_T("add-"))) {
    remove(h, st);
  } else if (is(key, ZT_T("up")) || is(key, ZT_T("down"))) {
    move(h, st, is(key, ZT_T("up")) ? -1 : 1);
  } else if (!st->sel->curr) {
    return;  // the value tiles need a current field
  } else if (is(key, ZT_T("nline"))) {
    nline_typed(h, st, v);
  } else if (is(key, ZT_T("pini")) || is(key, ZT_T("wsel"))) {
    width_typed(h, st, key, v);
  } else if (is(key, ZT_T("tog_grp"))) {
    grp_toggled(h, st, v);
  } else if (is(key, ZT_T("grp"))) {
    grp_typed(h, st, v);
  } else if (is(key, ZT_T("pre")) || is(key, ZT_T("post")) || is(key, ZT_T("csep"))) {
    text_typed(h, st, key, v);
  }
}
