// The connectivity check: the loop around "con_sel", the drawing point
// tables it keeps, and the check of one line up to its display.
#include "checks/con_check.h"

#include <ctime>

#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/connect.h"
#include "catalogue/line.h"
#include "checks/checks.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "records/trace.h"

namespace {

enum { CS_PICK = 5 };

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void trace(const zt_char* label) {
  if (time_debug) elapsed_print(label);
}

// The dialog's working state, lent to its callback.
struct con_sel_state {
  dlg_def* d;
  zt_char line_idx[DLG_IDX_CAP];
  zt_char color_l[DLG_IDX_CAP];
  zt_char color_c[DLG_IDX_CAP];
  zt_char cnt_tog[4];
};

void layers_from(con_choice* c, const zt_char* lylr) {
  zt_char ly[CON_LAYER_CAP];
  zt_strcpy_s(ly, CON_LAYER_CAP, lylr);
  rtrim(ly);
  zt_snprintf(c->c_ly, CON_LAYER_CAP, ZT_T("C%s"), ly);
  zt_snprintf(c->x_ly, CON_LAYER_CAP, ZT_T("X%s"), ly);
}

void setup(ads_hdlg h, con_sel_state* s) {
  dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  dlg_set_tile(h, ZT_T("con_sel"), msg_text(266));
  dlg_set_tile(h, ZT_T("line_t"), msg_text(49));
  dlg_set_tile(h, ZT_T("color_l_t"), msg_text(154));
  dlg_set_tile(h, ZT_T("cnt_t"), msg_text(635));
  dlg_set_tile(h, ZT_T("color_c_t"), msg_text(305));
  if (l_lin)
    def_popup_dbf(h, l_lin, ZT_T("LCC_1000"), 1, gen_def.w.line, ZT_T("line"), s->line_idx, msg_text(498));
  else
    acutPrintf(ZT_T("\n%s"), msg_text(498));
  def_list_str(h, ZT_T("color_l"), msg_text(560), s->color_l);
  def_list_str(h, ZT_T("color_c"), msg_text(524), s->color_c);
  ads_set_tile(h, ZT_T("cnt_tog"), s->cnt_tog);
  ads_mode_tile(h, ZT_T("color_c"), is(s->cnt_tog, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  for (const zt_char* k :
       {ZT_T("line"), ZT_T("color_l"), ZT_T("color_c"), ZT_T("cnt_tog"), ZT_T("pick"), ZT_T("help")}) {
    ads_action_tile(h, k, con_sel_action);
    ads_client_data_tile(h, k, s);
  }
}

// The picked object's line becomes the selected row.
void pick_line(con_sel_state* s) {
  dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  zt_char lylr[33], lycm[33];
  if (!l_lin || pick_line_layers(lylr, 33, lycm, 33) != RTNORM) return;
  rtrim(lylr);
  zt_char idx[DLG_IDX_CAP];
  if (popup_idx_dbf(l_lin, ZT_T("8"), lylr, idx) == RTNORM) zt_strcpy_s(s->line_idx, DLG_IDX_CAP, idx);
}

dbf* new_lpt() {
  dbf* t = dbf_new();
  if (t && dbf_define(t, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0) != RTNORM) t = dbf_free(t);
  return t;
}

list_cell* tab_codes() { return build_list(RTSHORT, -1, RTSHORT, 10, RTSHORT, 2, RTSHORT, 8, RTSHORT, 41, 0); }

list_cell* tab_request() {
  list_cell* req = build_list(RTSTR, app_zt, 0);
  req = list_append_sub(build_list(RTSTR, ZT_T("FL"), RTSHORT, 1070, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("LCC"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("D1"), RTSHORT, 1000, RTSHORT, 1011, 0), req);
  for (const zt_char* g : {ZT_T("COD"), ZT_T("ORD"), ZT_T("CLS"), ZT_T("PDL")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1000, 0), req);
  for (const zt_char* g : {ZT_T("FACE"), ZT_T("NCP"), ZT_T("IMP"), ZT_T("CNT"), ZT_T("FCMP")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1070, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("PTREF"), RTSHORT, 1000, 0), req);
  return req;
}

bool same_pt(const list_cell* a, const list_cell* b) {
  return a && b && a->resval.rpoint[0] == b->resval.rpoint[0] && a->resval.rpoint[1] == b->resval.rpoint[1] &&
         a->resval.rpoint[2] == b->resval.rpoint[2];
}

const zt_char* text_of(const list_cell* c) { return c && c->resval.rstring ? c->resval.rstring : ZT_T(""); }

// The field of a row (the table's current row is moved to it).
list_cell* cell(dbf* t, list_cell* row, const zt_char* name) {
  t->curr = row;
  return dbf_field(name, t);
}

// Doubled components: a later row at exactly the same point with the same
// block is offered for deletion. The rows are sorted on the point, so the
// rows of one point follow each other and the scan of A stops at the first
// other point. RTERROR when the user declines a deletion.
int dup_scan(dbf* t) {
  for (list_cell* a = t->head; a; a = a->cdr) {
    list_cell* pa = cell(t, a, ZT_T("10"));
    zt_char blk_a[300];
    zt_strcpy_s(blk_a, 300, text_of(cell(t, a, ZT_T("2"))));
    list_cell* prev = a;
    for (list_cell* b = a->cdr; b;) {
      list_cell* pb = cell(t, b, ZT_T("10"));
      if (!same_pt(pa, pb)) break;
      if (!is(blk_a, text_of(cell(t, b, ZT_T("2"))))) {
        prev = b;
        b = b->cdr;
        continue;
      }
      ads_name eb;
      list_get_ename(eb, cell(t, b, ZT_T("-1")));
      acedRedraw(eb, 3);
      ads_point w, u;
      list_get_pt(w, pb);
      if (trans_pt(w, 0, 1, u) == RTNORM) grdraw_cross(u, 7, gen_def.snap_cross);
      if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(270), ZT_T("con_ch_dup"), 1) != RTNORM) {
        acedRedraw(eb, 4);
        return RTERROR;
      }
      acdbEntDel(eb);
      acedCommandS(RTSTR, ZT_T("_REDRAW"), RTNONE);
      // B's row leaves the table.
      list_cell* next = b->cdr;
      prev->cdr = next;
      b->cdr = nullptr;
      list_free(b);
      dbf_touch(t);
      b = next;
    }
  }
  t->curr = t->head;
  return RTNORM;
}

void grow(ads_point lo, ads_point hi, const ads_point p) {
  for (int i = 0; i < 3; i++) {
    if (p[i] < lo[i]) lo[i] = p[i];
    if (p[i] > hi[i]) hi[i] = p[i];
  }
}

int ss_new(ads_name ss) { return acedSSAdd(nullptr, nullptr, ss); }

void ss_release(ads_name ss) {
  if (ss[0] || ss[1]) acedSSFree(ss);
  ss[0] = ss[1] = 0;
}

}  // namespace

void con_sel_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (con_sel_state*)cpkt->client_data;
  if (!s) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("pick"))) {
    ads_done_dialog(cpkt->dialog, CS_PICK);
  } else if (is(key, ZT_T("line"))) {
    zt_strcpy_s(s->line_idx, DLG_IDX_CAP, v);
  } else if (is(key, ZT_T("color_l"))) {
    zt_strcpy_s(s->color_l, DLG_IDX_CAP, v);
  } else if (is(key, ZT_T("color_c"))) {
    zt_strcpy_s(s->color_c, DLG_IDX_CAP, v);
  } else if (is(key, ZT_T("cnt_tog"))) {
    zt_strcpy_s(s->cnt_tog, 4, v);
    ads_mode_tile(cpkt->dialog, ZT_T("color_c"), is(v, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  } else if (is(key, ZT_T("help")) && s->d) {
    win_help_v(s->d->help_key, s->d->title, s->d->tut_page, s->d->vid_page);
  }
}

int con_sel_dlg(con_choice* c) {
  dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("con_sel"));
  dlg_put(d.title, msg_text(266));
  dlg_put(d.help_key, ZT_T("con_check"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_26"));
  con_sel_state s{};
  s.d = &d;
  zt_strcpy_s(s.line_idx, DLG_IDX_CAP, ZT_T("0"));
  if (l_lin && c->line[0]) popup_idx_dbf_n(l_lin, ZT_T("LCC_1000"), c->line, s.line_idx);
  list_str_idx(msg_text(560), c->line_color, s.color_l, DLG_IDX_CAP);
  list_str_idx(msg_text(524), c->cnt_color, s.color_c, DLG_IDX_CAP);
  zt_strcpy_s(s.cnt_tog, 4, c->cnt_flag ? ZT_T("1") : ZT_T("0"));
  int st = 4;
  while (st >= DLGSTATUS) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    setup(h, &s);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == CS_PICK) pick_line(&s);
  }
  if (st != DLGOK) return RTERROR;
  zt_char lcc[300], ly[CON_LAYER_CAP];
  if (!l_lin || popup_val_dbf(l_lin, s.line_idx, ZT_T("LCC_1000"), lcc) != RTNORM) return RTERROR;
  zt_strcpy_s(c->line, CON_LINE_CAP, lcc);
  if (gen_def.w.line >= 0 && (size_t)gen_def.w.line < CON_LINE_CAP) c->line[gen_def.w.line] = 0;
  rtrim(c->line);
  if (popup_val_dbf(l_lin, s.line_idx, ZT_T("8"), ly) != RTNORM || !ly[0]) return RTERROR;
  layers_from(c, ly);
  list_str_val(msg_text(560), s.color_l, c->line_color, CON_COLOR_CAP);
  list_str_val(msg_text(524), s.color_c, c->cnt_color, CON_COLOR_CAP);
  c->cnt_flag = is(s.cnt_tog, ZT_T("0")) ? 0 : 1;
  return RTNORM;
}

int con_bbox_add(const ads_name ent, const zt_char* ord, const ads_point ins, ads_point lo, ads_point hi) {
  ads_point u;
  if (is(ord, ZT_T("1"))) {
    for (const zt_char* g : {ZT_T("D1"), ZT_T("D2")}) {
      ads_point w;
      if (xdata_get_pt(ent, app_zt, g, 1011, w) != RTNORM) return RTERROR;
      if (trans_pt(w, 0, 1, u) != RTNORM) return RTERROR;
      grow(lo, hi, u);
    }
    return RTNORM;
  }
  if (trans_pt(ins, 0, 1, u) != RTNORM) return RTERROR;
  grow(lo, hi, u);
  return RTNORM;
}

int zt_con(con_choice* c, dbf* tcnpt, dbf* tpipe) {
  zt_char layers[2 * CON_LAYER_CAP + 2];
  zt_snprintf(layers, 2 * CON_LAYER_CAP + 2, ZT_T("%s,%s"), c->c_ly, c->x_ly);
  struct resbuf* filter = acutBuildList(8, layers, 0, ZT_T("INSERT"), 0);
  list_cell* codes = tab_codes();
  list_cell* req = tab_request();
  dbf* tcmp = dbf_new();
  dbf* lpt = new_lpt();
  list_cell* list = nullptr;
  list_cell* tree = nullptr;
  con_view v{};
  int rc = RTERROR;
  int fail = 0;
  ads_name none = {0, 0};
  if (!filter || !codes || !req || !tcmp || !lpt) goto done;
  if (ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, tcmp) != RTNORM || !tcmp->head) {
    ok_1(dcl_id, msg_text(448), msg_text(204));
    goto done;
  }
  {
    // The line of the first row is proposed by the next dialog.
    tcmp->curr = tcmp->head;
    cmp_p r;
    cmp_init(&r);
    lcc_unpack(text_of(dbf_field(ZT_T("LCC_1000"), tcmp)), &r);
    rtrim(r.line);
    if (r.line[0]) zt_strcpy_s(c->line, CON_LINE_CAP, r.line);
  }
  trace(ZT_T("**zt_con 1"));
  if (dbf_sort(ZT_T("10"), tcmp) != RTNORM) goto done;
  trace(ZT_T("**zt_con 2"));
  if (dup_scan(tcmp) != RTNORM) goto done;
  trace(ZT_T("**zt_con 3"));
  list = cmp_cnpt_list(tcmp, 1011, 1, 1, 0, 1, tcnpt, 1, 0, 1);
  if (!list) goto done;
  trace(ZT_T("**zt_con 4"));
  if (build_lpt(list, lpt, 0) != RTNORM) goto done;
  trace(ZT_T("**zt_con 5"));
  tree = build_lt_en(tcmp, list, lpt, &fail, 0, 0, none, 0, nullptr);
  if (!tree) goto done;
  trace(ZT_T("**zt_con 6"));
  ucs_world();
  ucs_view();
  v.walk_failed = fail ? 1 : 0;
  v.tref = dbf_new();
  if (!v.tref || dbf_define(v.tref, RT3DPOINT, ZT_T("PT"), RTSTR, ZT_T("REF"), 0) != RTNORM) goto done;
  if (ss_new(v.reached_cur) != RTNORM || ss_new(v.reached_old) != RTNORM || ss_new(v.unreached_cur) != RTNORM ||
      ss_new(v.unreached_old) != RTNORM)
    goto done;
  for (int i = 0; i < 3; i++) {
    v.lo[i] = 1e300;
    v.hi[i] = -1e300;
  }
  for (list_cell* row = tcmp->head; row; row = row->cdr) {
    list_cell* e = cell(tcmp, row, ZT_T("-1"));
    list_cell* ord = cell(tcmp, row, ZT_T("ORD_1000"));
    list_cell* pt = cell(tcmp, row, ZT_T("10"));
    list_cell* ly = cell(tcmp, row, ZT_T("8"));
    if (!e || !ord || !pt || !ly) goto done;
    ads_name en;
    ads_point ins;
    list_get_ename(en, e);
    list_get_pt(ins, pt);
    list_cell* fc = cell(tcmp, row, ZT_T("FCMP_1070"));
    if (fc && fc->resval.rint == 1) {
      v.has_first = 1;
      v.first[0] = en[0];
      v.first[1] = en[1];
      for (int i = 0; i < 3; i++) v.first_pt[i] = ins[i];
    }
    zt_char ref[120];
    zt_strcpy_s(ref, 120, text_of(cell(tcmp, row, ZT_T("PTREF_1000"))));
    rtrim(ref);
    if (ref[0]) {
      list_cell* r = build_list(RT3DPOINT, ins, RTSTR, ref, 0);
      if (!r || dbf_append_row(r, v.tref) != RTNORM) goto done;
      v.ref_count++;
    }
    zt_char o[8];
    zt_strcpy_s(o, 8, text_of(ord));
    rtrim(o);
    if (con_bbox_add(en, o, ins, v.lo, v.hi) != RTNORM) goto done;
    const bool cur = is(text_of(ly), c->c_ly);
    // Operators are not walked: they go with the reached components.
    list_cell* fl = cell(tcmp, row, ZT_T("FL_1070"));
    const bool reached = !fail || (fl && fl->resval.rint == 1) || is(o, ZT_T("A")) || is(o, ZT_T("X"));
    ads_name* set = reached ? (cur ? &v.reached_cur : &v.reached_old) : (cur ? &v.unreached_cur : &v.unreached_old);
    acedSSAdd(en, *set, *set);
  }
  if (!fail && imp_check(tree, list, tcmp) != RTNORM) goto done;
  {
    const double dx = (v.hi[0] - v.lo[0]) * 0.15, dy = (v.hi[1] - v.lo[1]) * 0.15;
    v.lo[0] -= dx;
    v.hi[0] += dx;
    v.lo[1] -= dy;
    v.hi[1] += dy;
  }
  trace(ZT_T("**zt_con 7"));
  if (c->cnt_flag) {
    v.tline = dbf_new();
    v.tcnt = dbf_new();
    if (!v.tline || !v.tcnt) goto done;
    ads_name unused = {0, 0};
    if (build_cnt(tcnpt, lpt, c->c_ly, c->x_ly, unused, v.tline, v.tcnt, 0, &v.cnt_count, 1, 1, tpipe) != RTNORM)
      goto done;
    ucs_world();
    ucs_view();
    trace(ZT_T("**zt_con 8"));
  }
  con_show(&v, c);
  rc = RTNORM;
done:
  ss_release(v.reached_cur);
  ss_release(v.reached_old);
  ss_release(v.unreached_cur);
  ss_release(v.unreached_old);
  dbf_free(v.tref);
  dbf_free(v.tline);
  dbf_free(v.tcnt);
  if (filter) acutRelRb(filter);
  list_free(codes);
  list_free(req);
  list_free(tree);
  list_free(list);
  dbf_free(tcmp);
  dbf_free(lpt);
  return rc;
}

int zt_con_loop() {
  con_choice c{};
  zt_strcpy_s(c.line_color, CON_COLOR_CAP, ZT_T("1"));
  zt_strcpy_s(c.cnt_color, CON_COLOR_CAP, ZT_T("4"));
  c.cnt_flag = 0;
  if (ldwg_curr) {
    zt_strcpy_s(c.line, CON_LINE_CAP, ldwg_curr->line_ap.line);
    rtrim(c.line);
  }
  dbf* tcnpt = dbf_new();
  dbf* tpipe = dbf_new();
  bool whole = false;
  int rc = RTNORM;
  while (tcnpt && tpipe) {
    if (con_sel_dlg(&c) != RTNORM) break;
    if (gen_def.pip_axis == 0) ok_help_1(dcl_id, msg_text(448), msg_text(1026), ZT_T("pt_axis_se"));
    if (time_debug) {
      trace_start = (long)clock();
      acutPrintf(ZT_T("\n**reset time"));
    }
    if (c.cnt_flag && !whole) {
      acutPrintf(ZT_T("\n%s\n"), msg_text(297));
      if (zt_cnpt_all(tcnpt, tpipe, 0, nullptr, nullptr) != RTNORM) {
        rc = RTERROR;
        break;
      }
      whole = true;
      trace(ZT_T("**zt_con_loop 1"));
    } else if (!whole) {
      if (zt_cnpt_all(tcnpt, tpipe, 1, c.c_ly, c.x_ly) != RTNORM) {
        rc = RTERROR;
        break;
      }
      trace(ZT_T("**zt_con_loop 2"));
    }
    zt_con(&c, tcnpt, tpipe);
    if (!whole) {
      dbf_free(tcnpt);
      dbf_free(tpipe);
      tcnpt = dbf_new();
      tpipe = dbf_new();
    }
  }
  if (!tcnpt || !tpipe) rc = RTERROR;
  dbf_free(tcnpt);
  dbf_free(tpipe);
  return rc;
}
