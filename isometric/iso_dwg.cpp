// One sheet of a line: the walk of its route from the start (or from the
// cut of the sheet before), with the branches queued and drawn after the
// main route, the extents kept, the sheet cut where it must be, and the
// copies of the components for their spool sheets.
#include <cmath>
#include <deque>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/util.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/row_put.h"
#include "isometric/iso_sheet.h"
#include "isometric/iso_work.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

struct pending_branch {
  list_cell* node;  // the branch point's component cell
  list_cell* link;  // its next link not yet followed
};

short short_field(dbf* t, const zt_char* f) {
  list_cell* c = dbf_field(f, t);
  return c ? (short)c->resval.rint : 0;
}

void trimmed(list_cell* c, zt_char* out, size_t cap) {
  out[0] = 0;
  if (c && c->resval.rstring) zt_strcpy_s(out, cap, c->resval.rstring);
  size_t n = zt_strlen(out);
  while (n && out[n - 1] == ZT_T(' ')) out[--n] = 0;
  size_t s = 0;
  while (out[s] == ZT_T(' ')) s++;
  if (s) {
    size_t i = 0;
    for (; out[s + i]; i++) out[i] = out[s + i];
    out[i] = 0;
  }
}

bool ord_never_cut(const zt_char* ord) {
  return zt_strcmp(ord, ZT_T("A")) == 0 || zt_strcmp(ord, ZT_T("X")) == 0 || zt_strcmp(ord, ZT_T("S")) == 0;
}

// The ORD of a component cell's row.
void ord_of(dbf* t, const list_cell* node, iso_work* w, zt_char out[4]) {
  out[0] = 0;
  if (node && iso_row_find(t, node->resval.rlname, w)) trimmed(dbf_field(ZT_T("ORD_1000"), t), out, 4);
}

int entry_of(const list_cell* node) { return node && node->car ? node->car->resval.rint : 1; }

int set_cnt(dbf* t, list_cell* row, int value) {
  t->curr = row;
  list_cell* v = build_list(RTSHORT, value, 0);
  int rc = v ? dbf_replace(ZT_T("CNT"), v, t) : RTERROR;
  list_free(v);
  return rc;
}

// A copy of the component cell with its entry cell and only its first
// link (whose car stays the route tree's next component).
list_cell* cut_copy(const list_cell* node) {
  list_cell* c = list_append_copy(node, nullptr);
  if (!c) return nullptr;
  if (node->car) c->car = list_append_copy(node->car, nullptr);
  if (node->cdr) {
    list_cell* l = list_append_copy(node->cdr, nullptr);
    if (!l) return list_free(c);
    l->car = node->cdr->car;
    c->cdr = l;
  }
  return c;
}

struct work_key {
  const dbf* tcmp;
  const list_cell* list;
  const dbf* xref;
  const list_cell* lens;
};
iso_work* g_work = nullptr;
work_key g_key = {};

}  // namespace

void iso_dwg_release() {
  delete g_work;
  g_work = nullptr;
  g_key = {};
}

int extents_update(const ads_point pt, double width, double height, ads_point ext_min, ads_point ext_max, short* cut) {
  for (int k = 0; k < 2; k++) {
    if (pt[k] < ext_min[k]) ext_min[k] = pt[k];
    if (pt[k] > ext_max[k]) ext_max[k] = pt[k];
  }
  if (iso_def.frm_ct == 2 && cut && (ext_max[0] - ext_min[0] > width || ext_max[1] - ext_min[1] > height)) *cut = 1;
  return RTNORM;
}

int iso_extents_add(short type, const ads_name ent, double width, double height, ads_point ext_min, ads_point ext_max,
                    short* cut) {
  ads_point pts[2];
  int n = 0;
  if (type == 1) {
    if (xdata_get_pt(ent, app_zt, ZT_T("D1"), 1011, pts[0]) != RTNORM ||
        xdata_get_pt(ent, app_zt, ZT_T("D2"), 1011, pts[1]) != RTNORM)
      return RTERROR;
    n = 2;
  } else {
    if (ent_pt_wcs(ent, 10, pts[0]) != RTNORM) return RTERROR;
    n = 1;
  }
  if (ucs_restore(ZT_T("UCS_ISO_V")) != RTNORM) return RTERROR;
  int rc = RTNORM;
  for (int i = 0; i < n && rc == RTNORM; i++) {
    ads_point u;
    rc = trans_pt(pts[i], 0, 1, u);
    if (rc == RTNORM) rc = extents_update(u, width, height, ext_min, ext_max, cut);
  }
  if (ucs_prev() != RTNORM) return RTERROR;
  return rc;
}

int before_cut(iso_cut* cut, list_cell* list, dbf* tcmp_line, const list_cell*, dbf* tiso_xref, short* k_out,
               list_cell* cont, ads_point ext_min, ads_point ext_max, iso_cmp_rec* rec, short sheet, short msg_flag,
               short log_flag, FILE* log, iso_work* w) {
  if (!cut || !cut->a_route || !cut->b_route || !rec) return RTERROR;
  // B, drawn dashed outside the material list.
  if (ent_set_layer(cut->b_ent, iso_def.mto_no) != RTNORM) return RTERROR;
  list_cell* ra = iso_xref_by_iso(tiso_xref, cut->a_ent, w);
  if (!ra || set_cnt(tiso_xref, ra, sheet) != RTNORM) return RTERROR;
  list_cell* rb = iso_xref_by_iso(tiso_xref, cut->b_ent, w);
  if (!rb || set_cnt(tiso_xref, rb, -1) != RTNORM) return RTERROR;
  if (!iso_row_find(tcmp_line, cut->a_route->resval.rlname, w) || row_put_short(tcmp_line, ZT_T("CNT_1070"), 1) != RTNORM)
    return RTERROR;
  // The next sheet starts with A.
  list_cell* copy = cut_copy(cut->a_route);
  list_cell* cell = copy ? list_new() : nullptr;
  if (!cell) {
    list_free(copy);
    return RTERROR;
  }
  cell->car = copy;
  int k = 1;
  list_cell* tail = cont;
  while (tail->cdr) {
    tail = tail->cdr;
    k++;
  }
  tail->cdr = cell;
  short n = (short)(k + sheet);
  if (k_out) *k_out = n;
  if (iso_n_put(cut->b_ent, n) != RTNORM) return RTERROR;
  if (zt_strcmp(cut->b_ord, ZT_T("1")) != 0 || zt_strcmp(rec->cls, ZT_T("PIPE  ")) != 0) return RTNORM;

  // A straight pipe at the cut becomes a stub from its entry point.
  ads_point entry;
  zt_char grp[8];
  zt_snprintf(grp, 8, ZT_T("D%d"), entry_of(cut->b_route));
  if (xdata_get_pt(cut->b_ent, app_zt, grp, 1011, entry) != RTNORM) return RTERROR;
  struct resbuf* d = acdbEntGet(cut->b_ent);
  if (!d) return RTERROR;
  struct resbuf *p10 = nullptr, *p11 = nullptr;
  for (struct resbuf* r = d; r; r = r->rbnext) {
    if (r->restype == 10) p10 = r;
    if (r->restype == 11) p11 = r;
  }
  if (!p10 || !p11) {
    acutRelRb(d);
    return RTERROR;
  }
  bool first_on_entry = std::fabs(p10->resval.rpoint[0] - entry[0]) <= 0.01 &&
                        std::fabs(p10->resval.rpoint[1] - entry[1]) <= 0.01 &&
                        std::fabs(p10->resval.rpoint[2] - entry[2]) <= 0.01;
  struct resbuf* far_end = first_on_entry ? p11 : p10;
  ads_point removed, stub;
  pt_copy(removed, far_end->resval.rpoint);
  double half = iso_def.frm_mi / 2;
  if (pt_at_dist(entry, removed, half, stub) != RTNORM) {
    acutRelRb(d);
    return RTERROR;
  }
  pt_copy(far_end->resval.rpoint, stub);
  int rc = acdbEntMod(d);
  acutRelRb(d);
  if (rc != RTNORM) return RTERROR;
  if (ucs_object(cut->b_ent3d) != RTNORM) return RTERROR;
  ads_point mid = {(entry[0] + stub[0]) / 2, (entry[1] + stub[1]) / 2, (entry[2] + stub[2]) / 2};
  rc = trans_pt(mid, 0, 1, rec->ins);
  if (rc == RTNORM) {
    rec->len_drawn = half;
    rec->ent[0] = cut->b_ent[0];
    rec->ent[1] = cut->b_ent[1];
    rc = iso_xdata_copy(tcmp_line, list, nullptr, cut->b_ent3d, rec, msg_flag, log_flag, log, w);
  }
  if (rc == RTNORM) rc = iso_n_put(cut->b_ent, n);
  if (ucs_prev() != RTNORM) return RTERROR;
  if (rc != RTNORM) return RTERROR;
  // The extents that lay on the removed end.
  if (ucs_restore(ZT_T("UCS_ISO_V")) != RTNORM) return RTERROR;
  ads_point ru, su;
  rc = trans_pt(removed, 0, 1, ru);
  if (rc == RTNORM) rc = trans_pt(stub, 0, 1, su);
  if (ucs_prev() != RTNORM || rc != RTNORM) return RTERROR;
  for (int i = 0; i < 2; i++) {
    if (std::fabs(ext_min[i] - ru[i]) <= 0.01) ext_min[i] = su[i];
    if (std::fabs(ext_max[i] - ru[i]) <= 0.01) ext_max[i] = su[i];
  }
  return RTNORM;
}

int iso_dwg(dbf* tcmp_line, list_cell* list, list_cell* lt_en, const list_cell* lens, dbf* tiso_xref, dbf*,
            short spool_flag, dbf* tspool_iso, short sheet, ads_name ss, const ads_point, ads_point ext_min,
            ads_point ext_max, const zt_char*, double width, double height, short msg_flag, short* more,
            list_cell* cont, short log_flag, FILE* log, double largest) {
  if (!tcmp_line || !lt_en || !tiso_xref || !more) return RTERROR;
  short mode = iso_def.frm_ct;
  // The lookups of the line: built on its first sheet, kept for the next
  // ones (the walk keeps them up to date as it adds rows of tiso_xref).
  if (!g_work || sheet == 1 || g_key.tcmp != tcmp_line || g_key.list != list || g_key.xref != tiso_xref ||
      g_key.lens != lens) {
    iso_dwg_release();
    g_work = new iso_work;
    g_key = {tcmp_line, list, tiso_xref, lens};
    if (iso_work_build(g_work, tcmp_line, list, tiso_xref, lens) != RTNORM) {
      iso_dwg_release();
      return RTERROR;
    }
  }
  iso_work& w = *g_work;
  list_cell* start = lt_en;
  list_cell* taken = nullptr;  // the continuation cell this sheet starts from
  short iso_n = 0;
  if (sheet > 1) {
    if (!cont || !cont->cdr) {
      if (mode == 0) *more = 0;
      return RTNORM;
    }
    taken = cont->cdr;
    cont->cdr = taken->cdr;
    taken->cdr = nullptr;
    start = taken->car;
    for (list_cell* r : iso_xref_by_3d(tiso_xref, start->resval.rlname, &w)) {
      tiso_xref->curr = r;
      short c = short_field(tiso_xref, ZT_T("CNT"));
      if (c > 0) {
        iso_n = c;
        break;
      }
    }
  }
  auto done = [&](int rc) {
    iso_cont_free(taken);
    if (rc == RTNORM && mode == 0) *more = 0;
    return rc;
  };
  if (ucs_world() != RTNORM) return done(RTERROR);
  iso_cmp_rec* rec = new iso_cmp_rec;
  iso_rec_init(rec);
  std::deque<pending_branch> queue;
  list_cell* last = nullptr;
  ads_name last_ent = {0, 0};
  iso_cut cut = {};
  bool cut_pending = false, sheet_cut = false, cut_mark = false;
  list_cell* saved_a = nullptr;
  ads_name saved_a_ent = {0, 0};
  int n = 0;
  int rc = RTNORM;
  bool branch_end = false;
  while (rc == RTNORM) {
    list_cell* next = nullptr;
    int exit_no = 0;
    bool resumed = false;
    ads_name prev_ent = {0, 0};
    if (n == 0) {
      next = start;
    } else {
      bool resume = branch_end;
      branch_end = false;
      if (cut_pending) {
        rc = before_cut(&cut, list, tcmp_line, lens, tiso_xref, nullptr, cont, ext_min, ext_max, rec, sheet, msg_flag,
                        log_flag, log, &w);
        if (rc != RTNORM) break;
        cut_pending = false;
        resume = true;
      }
      if (!resume && last->cdr) {
        list_cell* link = last->cdr;
        next = link->car;
        exit_no = link->resval.rint;
        prev_ent[0] = last_ent[0], prev_ent[1] = last_ent[1];
        if (mode == 1 && next->fl == 1) {
          cut_mark = true;
          next->fl = 0;
        }
        if (link->cdr && !sheet_cut) queue.push_back({last, link->cdr});
      } else {
        if (queue.empty()) break;
        pending_branch& b = queue.front();
        list_cell* link = b.link;
        // The branch point's sheet entity on this sheet (not a piece at a
        // cut): the latest of its rows.
        list_cell* row = nullptr;
        for (list_cell* r : iso_xref_by_3d(tiso_xref, b.node->resval.rlname, &w)) {
          tiso_xref->curr = r;
          if (sheet > 1 && short_field(tiso_xref, ZT_T("CNT")) == -1) continue;
          row = r;
        }
        if (!row) {
          rc = RTERROR;
          break;
        }
        tiso_xref->curr = row;
        list_cell* e = dbf_field(ZT_T("EN_ISO"), tiso_xref);
        prev_ent[0] = e->resval.rlname[0], prev_ent[1] = e->resval.rlname[1];
        next = link->car;
        exit_no = link->resval.rint;
        if (link->cdr) b.link = link->cdr;
        else queue.pop_front();
        resumed = true;
      }
      if (sheet > 1) {
        bool drawn_before = false;
        for (list_cell* r : iso_xref_by_3d(tiso_xref, next->resval.rlname, &w)) {
          tiso_xref->curr = r;
          if (short_field(tiso_xref, ZT_T("CNT")) == 0) drawn_before = true;
        }
        if (drawn_before) {
          // Drawn on an earlier sheet: the branch ends here.
          last = next;
          branch_end = true;
          continue;
        }
      }
    }
    ads_point cur = {0, 0, 0};
    if (n > 0) {
      zt_char grp[8];
      zt_snprintf(grp, 8, ZT_T("D%d"), exit_no);
      if (xdata_get_pt(prev_ent, app_zt, grp, 1011, cur) != RTNORM) {
        rc = RTERROR;
        break;
      }
    }
    if (!iso_row_find(tcmp_line, next->resval.rlname, &w)) {
      rc = RTERROR;
      break;
    }
    zt_char spool[8], ord[4];
    trimmed(dbf_field(ZT_T("SP_1000"), tcmp_line), spool, 8);
    trimmed(dbf_field(ZT_T("ORD_1000"), tcmp_line), ord, 4);
    bool may_cut = n > 0 && !resumed && !sheet_cut && !ord_never_cut(ord);
    if (may_cut && next->cdr && next->cdr->cdr) {
      zt_char bo[4];
      for (list_cell* l = next->cdr->cdr; l && may_cut; l = l->cdr) {
        ord_of(tcmp_line, l->car, &w, bo);
        if (ord_never_cut(bo)) may_cut = false;
      }
      iso_row_find(tcmp_line, next->resval.rlname, &w);
    }
    if (may_cut) {
      saved_a = last;
      saved_a_ent[0] = last_ent[0], saved_a_ent[1] = last_ent[1];
    }
    zt_char exit_name[8], entry_name[8];
    zt_snprintf(exit_name, 8, ZT_T("D%d"), exit_no);
    zt_snprintf(entry_name, 8, ZT_T("D%d"), entry_of(next));
    ads_name ent;
    short type = 0, cnt = 0;
    rc = iso_cmp_draw(next, ent, tcmp_line, list, lens, tiso_xref, rec, &type, exit_name, entry_name, spool, cur, &w,
                      &cnt, msg_flag, (short)(n > 0), (short)(n == 0 ? iso_n : 0), log_flag, log, largest, sheet);
    if (rc != RTNORM) break;
    if (ss_add_ent(ent, ss) != RTNORM) {
      rc = RTERROR;
      break;
    }
    if (type == 0) att_copy_ins(ent, next->resval.rlname, msg_text(206), msg_text(54), 0);
    short outgrown = 0;
    if ((rc = iso_extents_add(type, ent, width, height, ext_min, ext_max, &outgrown)) != RTNORM) break;
    bool wanted = (mode == 2 && outgrown) || (mode == 1 && cut_mark);
    bool cut_now = false;
    if (wanted && may_cut && saved_a) {
      bool take = mode == 1;
      if (mode == 2) take = next->cdr && !next->cdr->cdr && next->cdr->car->cdr;
      if (take) {
        cut = iso_cut{};
        cut.a_route = saved_a;
        cut.a_ent[0] = saved_a_ent[0], cut.a_ent[1] = saved_a_ent[1];
        cut.b_route = next;
        cut.b_ent[0] = ent[0], cut.b_ent[1] = ent[1];
        cut.b_ent3d[0] = next->resval.rlname[0], cut.b_ent3d[1] = next->resval.rlname[1];
        cut.b_len_real = rec->len_real;
        cut.b_len_drawn = rec->len_drawn;
        zt_strcpy_s(cut.b_ord, 2, ord);
        pt_copy(cut.b_pt, cur);
        cut_pending = sheet_cut = cut_now = true;
        cut_mark = false;
      }
    }
    if (spool_flag && spool[0] && !cut_now && !(n == 0 && sheet > 1) && tspool_iso) {
      ads_name copy;
      const ads_point o = {0, 0, 0};
      if (copy_ent(ent, o, o, copy) != RTNORM || ent_set_layer(copy, ZT_T("SPOOL_ISO")) != RTNORM) {
        rc = RTERROR;
        break;
      }
      list_cell* v = build_list(RTSTR, spool, RTENAME, copy, RTSHORT, (int)type, 0);
      if (!v || dbf_append_row(v, tspool_iso) != RTNORM) {
        rc = RTERROR;
        break;
      }
    }
    last = next;
    last_ent[0] = ent[0], last_ent[1] = ent[1];
    n++;
  }
  delete rec;
  return done(rc);
}
