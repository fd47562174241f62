// The branch table: the check and the choice of a branch's codes, the
// alternatives dialog, and the steps of a branch combination.
#include "routing/branch.h"

#include "base/mem.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/conn_check.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_diam_cap = sizeof(((cmp_p*)nullptr)->diam[0]) / sizeof(zt_char);
#define BRA_TEXT_CAP 512

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The text without trailing blanks, into out (capacity cap): RTERROR when
// it does not fit.
int trimmed(const zt_char* in, zt_char* out, size_t cap) {
  if (zt_strlen(in) >= cap) return RTERROR;
  zt_strcpy_s(out, cap, in);
  rtrim(out);
  return RTNORM;
}

// A failure: always on the command line, in a box when asked.
int fail(short show, const zt_char* title, const zt_char* text, const zt_char* help) {
  if (show) ok_help_1(dcl_id, title, text, help);
  acutPrintf(ZT_T("\n%s - %s"), title, text);
  return RTERROR;
}

// The piece of list from *pos up to the separator (not included) into out;
// *pos goes past the separator. 0 when the list is used up.
int next_piece(const zt_char* list, size_t* pos, zt_char sep, zt_char* out, size_t cap) {
  const size_t n = zt_strlen(list);
  if (*pos > n) return 0;
  size_t e = *pos;
  while (e < n && list[e] != sep) e++;
  size_t len = e - *pos;
  if (len >= cap) len = cap - 1;
  for (size_t i = 0; i < len; i++) out[i] = list[*pos + i];
  out[len] = 0;
  *pos = e + 1;
  return 1;
}

// The items of the alternatives dialog, one per alternative: as many as
// the list has (cap, counted from its separators).
struct bra_items {
  int n, cap;
  zt_char (*item)[BRA_TEXT_CAP];
};

int pieces(const zt_char* list, zt_char sep) {
  int n = 1;
  for (; *list; list++)
    if (*list == sep) n++;
  return n;
}

int bra_items_make(const cmp_p* r, const zt_char* list, bra_items* it) {
  it->n = 0;
  const zt_char* col = gen_def.des_col;
  if (!tcod || dbft_field_pos(tcod, col) < 1) {
    acutPrintf(ZT_T("\n%s %s - file: %s"), msg_text(95), col, tcod ? tcod->name : ZT_T(""));
    return RTERROR;
  }
  size_t pos = 0;
  zt_char alt[BRA_LIST_CAP];
  while (it->n < it->cap && next_piece(list, &pos, ZT_T(','), alt, BRA_LIST_CAP)) {
    zt_char* out = it->item[it->n];
    zt_snprintf(out, BRA_TEXT_CAP, ZT_T("%s: "), alt);
    size_t cpos = 0;
    zt_char code[BRA_LIST_CAP];
    int first = 1;
    while (next_piece(alt, &cpos, ZT_T('+'), code, BRA_LIST_CAP)) {
      rtrim(code);
      if (dbf_locate_trim(ZT_T("COD"), code, tcod, nullptr) != RTNORM) {
        acutPrintf(ZT_T("\n%s %s %s"), msg_text(447), msg_text(1260), r->pcla);
        acutPrintf(ZT_T("%s %s %s %s"), msg_text(22), code, msg_text(7), tcod->name);
        return RTERROR;
      }
      zt_char des[256];
      if (dbft_field(col, tcod, des) != RTNORM) return RTERROR;
      if (zt_strlen(des) > 30) des[30] = 0;
      rtrim(des);
      if (!first) zt_strcat_s(out, BRA_TEXT_CAP, ZT_T(" + "));
      zt_strcat_s(out, BRA_TEXT_CAP, des);
      first = 0;
    }
    it->n++;
  }
  return RTNORM;
}

struct bra_pop_data {
  const cmp_p* r;
  bra_items* items;
};

void bra_pop_setup(ads_hdlg h, dlg_def* d, void* data) {
  const bra_pop_data* b = (const bra_pop_data*)data;
  zt_char t[256];
  zt_snprintf(t, 256, ZT_T("%s %s - DIAM=%s - DIAM2=%s"), msg_text(447), msg_text(1262), b->r->diam[1],
              b->r->diam[2]);
  ads_set_tile(h, ZT_T("title"), t);
  zt_snprintf(t, 256, ZT_T("%s %s - %s"), msg_text(1260), b->r->pcla, msg_text(673));
  ads_set_tile(h, ZT_T("title_1"), t);
  ads_set_tile(h, ZT_T("pop_t"), msg_text(1263));
  ads_start_list(h, ZT_T("pop"), LIST_NEW, 0);
  for (int i = 0; i < b->items->n; i++) ads_add_list(b->items->item[i]);
  ads_end_list();
  ads_set_tile(h, ZT_T("pop"), d->idx);
  ads_client_data_tile(h, ZT_T("pop"), d);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("pop"), bra_pop_action);
  ads_action_tile(h, ZT_T("help"), bra_pop_action);
}

}  // namespace

void bra_pop_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (is(key, ZT_T("pop"))) dlg_put(d->idx, cpkt->value ? cpkt->value : ZT_T("0"));
  else if (is(key, ZT_T("help"))) win_help(d->help_key, d->title);
}

int dlg_bra_pop(const cmp_p* r, zt_char* list) {
  bra_items store = {0, pieces(list, ZT_T(',')), nullptr};
  bra_items* items = &store;
  items->item = (zt_char(*)[BRA_TEXT_CAP])mem_rec_alloc((size_t)items->cap * sizeof(items->item[0]));
  if (!items->item) return RTERROR;
  if (bra_items_make(r, list, items) != RTNORM) {
    mem_free(items->item);
    return RTERROR;
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("bra_pop"));
  dlg_put(d.help_key, ZT_T("bra_pop"));
  dlg_put(d.title, msg_text(1262));
  dlg_put(d.idx, ZT_T("0"));
  bra_pop_data data = {r, items};
  int status = 0;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, bra_pop_setup, nullptr, &data, &status);
  if (rc == RTNORM && status == DLGOK) {
    int i = (int)zt_strtol(d.idx, nullptr, 10);
    if (i < 0 || i >= items->n) i = 0;
    // The item's text up to ": " is the alternative.
    zt_char alt[BRA_LIST_CAP];
    size_t pos = 0;
    int k = 0;
    while (next_piece(list, &pos, ZT_T(','), alt, BRA_LIST_CAP) && k < i) k++;
    zt_strcpy_s(list, BRA_LIST_CAP, alt);
  } else {
    rc = RTERROR;
  }
  mem_free(items->item);
  return rc;
}

int bratbl_lookup(cmp_p* r, short show, short mode, const cnpt_rec* t) {
  // 1: the wildcard class has no table.
  if (is(r->pcla, ZT_T("*        "))) return RTNORM;
  // 2: choosing needs a current line of a real class.
  if (mode == 1 && ldwg_curr && ldwg_curr->line_ap.pcla[0] == ZT_T('*') && is(ldwg_curr->line_ap.pa, ZT_T("A"))) {
    if (show) ok_help_1(dcl_id, msg_text(446), msg_text(1267), ZT_T("bratbl_er0"));
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(1267));
    return RTERROR;
  }
  // 3, 4: the table's title and its rows.
  zt_char title[256];
  zt_snprintf(title, 256, ZT_T("%s %s %s"), msg_text(447), msg_text(1260), r->pcla);
  dbft* tb = ldwg_curr ? ldwg_curr->tbra : nullptr;
  if (!tb || !tb->head)
    return fail(show, title, msg_text(1261), mode == 1 ? ZT_T("bratbl_er1") : ZT_T("bratbl_er5"));
  // 5: the diameters and the failure text.
  const zt_char* run = r->diam[1];
  if (mode == 2 && is(r->cls, ZT_T("PIPE  ")) && t) run = t->diam;
  const zt_char* bra = r->diam[2];
  zt_char m[512];
  const zt_char* help;
  if (mode == 1) {
    zt_snprintf(m, 512, ZT_T("%s DIAM=%s - DIAM2=%s"), msg_text(1186), run, bra);
    help = ZT_T("bratbl_er2");
  } else {
    zt_snprintf(m, 512, ZT_T("%s: %s %s - DIAM=%s - DIAM2=%s"), msg_text(1186), r->cod, r->des, run, bra);
    help = ZT_T("bratbl_er3");
  }
  // 6, 7: the first row of the two diameters.
  zt_char list[BRA_LIST_CAP] = {0};
  int found = 0;
  for (txt_node* row = tb->head; row && !found; row = row->next) {
    tb->curr = row;
    zt_char d1[64], d2[64], cod[BRA_LIST_CAP];
    if (dbft_field(ZT_T("DIAM"), tb, d1) != RTNORM || dbft_field(ZT_T("DIAM2"), tb, d2) != RTNORM) continue;
    if (zt_strncmp(d1, run, zt_strlen(run)) != 0 || !is(d2, bra)) continue;
    if (dbft_field(ZT_T("COD"), tb, cod) != RTNORM) continue;
    rtrim(cod);
    zt_strcpy_s(list, BRA_LIST_CAP, cod);
    found = 1;
  }
  if (!found) return fail(show, title, m, help);
  if (mode == 1) {
    // 8: the list, or the alternative chosen, is what is placed.
    if (zt_strchr(list, ZT_T(',')) && dlg_bra_pop(r, list) != RTNORM) return RTERROR;
    zt_strcpy_s(r->cod_next, BRA_LIST_CAP, list);
    if (zt_strchr(list, ZT_T('+'))) r->ss_new = 1;
    return RTNORM;
  }
  // 9: the component's code begins one of the alternatives.
  zt_char own[16];
  if (trimmed(r->cod, own, 16) != RTNORM) return fail(show, title, m, ZT_T("bratbl_er3"));
  size_t pos = 0;
  zt_char alt[BRA_LIST_CAP];
  while (next_piece(list, &pos, ZT_T(','), alt, BRA_LIST_CAP)) {
    size_t cpos = 0;
    zt_char first[BRA_LIST_CAP];
    next_piece(alt, &cpos, ZT_T('+'), first, BRA_LIST_CAP);
    rtrim(first);
    if (is(first, own)) return RTNORM;
  }
  return fail(show, title, m, ZT_T("bratbl_er3"));
}

int bra_next_cod(cmp_p* w, cmp_p* s, cnpt_rec* t, int n) {
  // 1, 2: the saved record with the next code of its list.
  cmp_copy(w, s);
  zt_char next[BRA_LIST_CAP];
  size_t pos = 0;
  if (!next_piece(s->cod_next, &pos, ZT_T('+'), next, BRA_LIST_CAP)) return RTERROR;
  rtrim(next);
  zt_char rest[BRA_LIST_CAP] = {0};
  if (pos <= zt_strlen(s->cod_next)) zt_strcpy_s(rest, BRA_LIST_CAP, s->cod_next + pos);
  if (trimmed(next, w->cod, sizeof w->cod / sizeof(zt_char)) != RTNORM) return RTERROR;
  zt_strcpy_s(s->cod_next, BRA_LIST_CAP, rest);
  // 3.
  if (cod_lookup(w) != RTNORM) return RTERROR;
  // 4: a combination starts on a route line only with a tee-type code.
  if (n == 1 && !is(w->pic, ZT_T("3")) && is(t->kind, ZT_T("L"))) {
    zt_char title[256];
    zt_snprintf(title, 256, ZT_T("%s %s %s - PIC=%s"), msg_text(447), w->cod_key, w->des, w->pic);
    ok_help_1(dcl_id, title, msg_text(1274), ZT_T("bratbl_er4"));
    return RTERROR;
  }
  // 5 to 7: the diameters.
  w->snap4 = s->snap4;
  zt_strcpy_s(w->diam[1], k_diam_cap, s->diam[1]);
  zt_strcpy_s(t->diam, sizeof t->diam / sizeof(zt_char), s->diam[1]);
  const int ncp = w->ncp < 9 ? w->ncp : 9;
  if (w->dia_n == 1) {
    for (int i = 2; i <= ncp; i++) zt_strcpy_s(w->diam[i], k_diam_cap, s->diam[1]);
    if (is(w->cls, ZT_T("PIPE  "))) {
      zt_strcpy_s(w->diam[1], k_diam_cap, s->diam[2]);
      zt_strcpy_s(w->diam[2], k_diam_cap, s->diam[2]);
    }
  } else {
    zt_strcpy_s(w->diam[2], k_diam_cap, s->diam[2]);
    w->diam_done = 1;
    for (int i = 3; i <= ncp; i++) zt_strcpy_s(w->diam[i], k_diam_cap, s->diam[1]);
    zt_strcpy_s(s->diam[1], k_diam_cap, s->diam[2]);
  }
  // 8: an outlet stands off by half the run's outside diameter.
  if (is(w->cls, ZT_T("OLET  "))) {
    double od = 0;
    if (diam_val(w->diam[1], &od) != RTNORM) return RTERROR;
    w->length = od / 2;
  }
  return RTNORM;
}

int bra_restore(cmp_p* w, const cmp_p* s, int n) {
  if (n != 0) cmp_copy(w, s);
  return RTERROR;
}

int bra_next_cnpt(const ads_name ent, cmp_p* w, cmp_p* p, cnpt_rec* t) {
  if (xdata_get_pt(ent, app_zt, ZT_T("D2"), 1011, t->pt_cn) != RTNORM) return RTERROR;
  if (w->face == 0) {
    if (ent_pt_wcs(ent, 10, t->pt_ins) != RTNORM) return RTERROR;
    pt_copy(t->pt_face, t->pt_ins);
  } else if (xdata_get_pt_n(ent, app_zt, ZT_T("D2"), 1011, t->pt_face, 2) != RTNORM) {
    return RTERROR;
  }
  if (ucs_world() != RTNORM) return RTERROR;
  t->sub_set = 1;
  return branch_on_pipe(w, p, t);
}
