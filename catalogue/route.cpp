// The route of a line: its start component and the breadth-first walk from
// it over the connection points that components share.
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "catalogue/connect.h"
#include "catalogue/pt_index.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "host/db.h"
#include "host/files.h"

namespace {

struct ename_key {
  intptr_t a, b;
  bool operator==(const ename_key& o) const { return a == o.a && b == o.b; }
};
struct ename_hash {
  size_t operator()(const ename_key& k) const { return std::hash<intptr_t>()(k.a) * 31u ^ std::hash<intptr_t>()(k.b); }
};
ename_key key_of(const list_cell* c) { return {c->resval.rlname[0], c->resval.rlname[1]}; }

template <typename V>
using by_ename = std::unordered_map<ename_key, V, ename_hash>;

// The class of a row, padded to six characters.
void cls6(list_cell* c, zt_char out[8]) {
  int i = 0;
  for (; i < 6 && c && c->resval.rstring && c->resval.rstring[i]; i++) out[i] = c->resval.rstring[i];
  for (; i < 6; i++) out[i] = ZT_T(' ');
  out[6] = 0;
}

int start_class(const zt_char* cls) {
  static const zt_char* const k_left_out[] = {ZT_T("OPER  "), ZT_T("OLET  "), ZT_T("EOLET "), ZT_T("SYMBOL")};
  for (const zt_char* c : k_left_out)
    if (zt_strcmp(cls, c) == 0) return 0;
  return 1;
}

}  // namespace

int route_start_cmp(dbf* tcmp_line, ads_name start, list_cell* list, dbf* lpt, short single_pt) {
  if (!tcmp_line || !tcmp_line->head || !start || !lpt) return RTERROR;
  int pen = dbf_field_pos(tcmp_line, ZT_T("-1")), p10 = dbf_field_pos(tcmp_line, ZT_T("10"));
  int pcls = dbf_field_pos(tcmp_line, ZT_T("CLS_1000")), pf = dbf_field_pos(tcmp_line, ZT_T("FCMP_1070"));
  int pncp = dbf_field_pos(tcmp_line, ZT_T("NCP_1070"));
  if (!pen || !p10 || !pcls || !pf || !pncp) return RTERROR;
  list_cell* first = tcmp_line->head;
  list_cell* e0 = row_cell(first, pen);
  if (!e0) return RTERROR;
  start[0] = e0->resval.rlname[0];
  start[1] = e0->resval.rlname[1];

  auto dcs_of = [&](list_cell* row, ads_point out) {
    ads_point p;
    if (list_get_pt(p, row_cell(row, p10)) != RTNORM || trans_pt(p, 0, 2, out) != RTNORM) return RTERROR;
    return RTNORM;
  };
  ads_point d;
  if (dcs_of(first, d) != RTNORM) return RTERROR;
  double lo[2] = {d[0], d[1]}, hi[2] = {d[0], d[1]};
  for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
    zt_char cls[8];
    cls6(row_cell(r, pcls), cls);
    if (!start_class(cls)) continue;
    list_cell* f = row_cell(r, pf);
    if (f && f->resval.rint == 1) {
      list_cell* e = row_cell(r, pen);
      start[0] = e->resval.rlname[0];
      start[1] = e->resval.rlname[1];
      return RTNORM;
    }
    if (dcs_of(r, d) != RTNORM) return RTERROR;
    for (int i = 0; i < 2; i++) {
      if (d[i] < lo[i]) lo[i] = d[i];
      if (d[i] > hi[i]) hi[i] = d[i];
    }
  }
  double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;

  by_ename<list_cell*> elems;
  for (list_cell* el = list; el; el = el->cdr)
    if (el->car) elems.emplace(key_of(el->car), el->car);
  pt_index ix;
  if (pt_index_build(&ix, lpt, ZT_T("PT")) != RTNORM) return RTERROR;
  double best = -1.0;
  for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
    zt_char cls[8];
    cls6(row_cell(r, pcls), cls);
    if (!start_class(cls)) continue;
    list_cell* e = row_cell(r, pen);
    list_cell* ncp = row_cell(r, pncp);
    int n = ncp ? ncp->resval.rint : 0;
    int candidate = 0;
    if (n < 2) {
      candidate = single_pt != 0;
    } else {
      auto it = elems.find(key_of(e));
      if (it == elems.end()) return RTERROR;
      int pipe = zt_strcmp(cls, ZT_T("PIPE  ")) == 0;
      int k = 1;
      for (list_cell* pt = it->second->cdr; pt && !candidate; pt = pt->cdr, k++) {
        if (pipe && k > 2 && pt->cdr) continue;
        if (pt_index_count(&ix, pt->resval.rpoint) == 1) candidate = 1;
      }
    }
    if (!candidate) continue;
    if (dcs_of(r, d) != RTNORM) return RTERROR;
    double dist = std::hypot(d[0] - cx, d[1] - cy);
    if (dist > best) {
      best = dist;
      start[0] = e->resval.rlname[0];
      start[1] = e->resval.rlname[1];
    }
  }
  return RTNORM;
}

namespace {

struct walk {
  dbf* tcmp;
  dbf* lpt;
  int pen, plcc, pfl, pord;   // columns of tcmp_line
  int lpt_en, lpt_d;          // columns of lpt
  by_ename<list_cell*> rows;  // tcmp_line rows by entity
  by_ename<list_cell*> elems; // connection-list elements by entity
  pt_index ix;                // lpt rows by point
};

void fail_report(short box_flag, short log_flag, FILE* log, int* fail_flag) {
  if (box_flag) ok_1(dcl_id, msg_text(446), msg_text(203));
  acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(203));
  if (log_flag && log) zt_fprintf(log, ZT_T("\n%s %s"), msg_text(445), msg_text(203));
  if (fail_flag) *fail_flag = 1;
}

void delete_row(dbf* t, list_cell* row) {
  t->curr = row;
  dbf_delete(t);
}

}  // namespace

list_cell* build_lt_en(dbf* tcmp_line, list_cell* list, dbf* lpt, int* fail_flag, short box_flag, short start_flag,
                       const ads_name start, short log_flag, FILE* log) {
  if (!tcmp_line || !lpt) return nullptr;
  walk w;
  w.tcmp = tcmp_line;
  w.lpt = lpt;
  w.pen = dbf_field_pos(tcmp_line, ZT_T("-1"));
  w.plcc = dbf_field_pos(tcmp_line, ZT_T("LCC_1000"));
  w.pfl = dbf_field_pos(tcmp_line, ZT_T("FL_1070"));
  w.pord = dbf_field_pos(tcmp_line, ZT_T("ORD_1000"));
  w.lpt_en = dbf_field_pos(lpt, ZT_T("EN"));
  w.lpt_d = dbf_field_pos(lpt, ZT_T("D"));
  if (!w.pen || !w.plcc || !w.pfl || !w.pord) return nullptr;
  if (!list) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_en == NULL 3"));
    return nullptr;
  }
  int n = 0;
  list_cell* start_el = nullptr;
  for (list_cell* el = list; el; el = el->cdr) {
    n++;
    if (!el->car) continue;
    w.elems.emplace(key_of(el->car), el->car);
    if (start_flag && start && el->car->resval.rlname[0] == start[0] && el->car->resval.rlname[1] == start[1] &&
        !start_el)
      start_el = el->car;
  }
  if (!start_flag) start_el = list->car;
  if (!start_el) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_en == NULL 2"));
    return nullptr;
  }
  for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
    list_cell* e = row_cell(r, w.pen);
    if (e) w.rows.emplace(key_of(e), r);
  }
  if (pt_index_build(&w.ix, lpt, ZT_T("PT")) != RTNORM) return nullptr;
  if (!w.lpt_en) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: l_en_c == NULL"));
    return nullptr;
  }
  if (!w.lpt_d) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: d_entry == NULL"));
    return nullptr;
  }

  list_cell* root = list_append_copy(start_el, nullptr);
  if (!root) return nullptr;
  list_cell* node = root;
  std::deque<list_cell*> queue;
  std::unordered_set<ename_key, ename_hash> queued;
  int visited = 0;
  // Every pass either visits a component or takes a node off the queue, and
  // every node was queued once: the walk ends after at most 2n passes.
  for (long passes = 0; visited <= n && passes <= 2L * n + 2; passes++) {
    auto row_it = w.rows.find(key_of(node));
    if (row_it == w.rows.end()) return list_free(root);
    list_cell* row = row_it->second;
    list_cell* fl = row_cell(row, w.pfl);
    if (!fl || !row_cell(row, w.plcc)) return list_free(root);
    if (fl->resval.rint == 1) {
      if (queue.empty()) {
        fail_report(box_flag, log_flag, log, fail_flag);
        break;
      }
      node = queue.front();
      queue.pop_front();
      continue;
    }
    visited++;
    fl->resval.rint = 1;
    auto el_it = w.elems.find(key_of(node));
    if (el_it == w.elems.end()) {
      ads_name e = {node->resval.rlname[0], node->resval.rlname[1]};
      acedRedraw(e, 3);
      acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_en == NULL 4"));
      return list_free(root);
    }
    if (!el_it->second->cdr) {
      acutPrintf(ZT_T("\n**INTERNAL ERROR: lp_pt == NULL 2"));
      return list_free(root);
    }
    list_cell* last_link = nullptr;
    int pending_c = 0;
    int k = 1;
    for (list_cell* pt = el_it->second->cdr; pt; pt = pt->cdr, k++) {
      size_t a, b;
      pt_index_find(&w.ix, pt->resval.rpoint, &a, &b);
      for (size_t i = a; i < b; i++) {
        list_cell* lrow = w.ix.e[i].row;
        if (!lrow) continue;
        list_cell* en = row_cell(lrow, w.lpt_en);
        list_cell* dn = row_cell(lrow, w.lpt_d);
        if (!en) {
          acutPrintf(ZT_T("\n**INTERNAL ERROR: l_en_c == NULL"));
          return list_free(root);
        }
        if (!dn) {
          acutPrintf(ZT_T("\n**INTERNAL ERROR: d_entry == NULL"));
          return list_free(root);
        }
        ename_key ek = key_of(en);
        if (ek == key_of(node)) continue;
        auto other = w.rows.find(ek);
        if (other == w.rows.end()) return list_free(root);
        list_cell* ofl = row_cell(other->second, w.pfl);
        list_cell* oord = row_cell(other->second, w.pord);
        if (!ofl || !oord) return list_free(root);
        if (ofl->resval.rint != 0 || queued.count(ek)) continue;
        if (oord->resval.rstring && zt_strcmp(oord->resval.rstring, ZT_T("C")) == 0) {
          // A component of order "C" leaves the model: both tables lose its
          // row, and the neighbour link beside it is marked.
          delete_row(tcmp_line, other->second);
          w.rows.erase(other);
          w.ix.e[i].row = nullptr;
          delete_row(lpt, lrow);
          n--;
          if (last_link) last_link->car->fl = 1;
          else pending_c = 1;
          continue;
        }
        list_cell* child = list_append_copy(en, nullptr);
        list_cell* link = build_list(RTSHORT, k, 0);
        if (!child || !link) {
          list_free(child);
          list_free(link);
          return list_free(root);
        }
        child->car = build_list(RTSHORT, (int)zt_strtol(dn->resval.rstring ? dn->resval.rstring : ZT_T("0"), nullptr, 10), 0);
        child->fl = pending_c ? 1 : 0;
        pending_c = 0;
        link->car = child;
        if (last_link) {
          last_link->cdr = link;
        } else {
          list_cell* tail = node;
          while (tail->cdr) tail = tail->cdr;
          tail->cdr = link;
        }
        last_link = link;
        queue.push_back(child);
        queued.insert(ek);
      }
    }
    if (visited == n) break;
    if (queue.empty()) {
      fail_report(box_flag, log_flag, log, fail_flag);
      break;
    }
    node = queue.front();
    queue.pop_front();
  }
  return root;
}
