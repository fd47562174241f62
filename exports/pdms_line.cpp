// The route of one line walked for the PDMS table: each branch from its
// head to its tail, the side branches met on the way queued and walked
// after it, numbered "B1", "B2" ... in the order they start.
#include <deque>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/str.h"
#include "cadkit/ss_tab.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/connect.h"
#include "exports/pdms.h"
#include "exports/pdms_line.h"
#include "exports/route_end.h"
#include "host/db.h"
#include "host/files.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_cap = 600;

// The tables and lists of one line, released together.
struct line_work {
  dbf* tcmp = nullptr;
  dbf* tcnpt = nullptr;
  dbf* tcnpt_pipe = nullptr;
  dbf* lpt = nullptr;
  list_cell* list = nullptr;
  list_cell* tree = nullptr;
  lp_en_index idx;
  ~line_work() {
    for (dbf* t : {tcmp, tcnpt, tcnpt_pipe, lpt}) dbf_free(t);
    list_free(list);
    list_free(tree);
  }
};

const zt_char* row_text(dbf* t, const zt_char* field) {
  list_cell* c = dbf_field(field, t);
  return c && c->resval.rstring ? c->resval.rstring : ZT_T("");
}

// Checks each component's code against the code table and removes the
// operators and symbols from the table.
int codes_check(dbf* t, FILE* err) {
  zt_char text[k_cap];
  for (t->curr = t->head; t->curr;) {
    cmp_p rec{};
    cmp_init(&rec);
    lcc_unpack(row_text(t, ZT_T("LCC_1000")), &rec);
    if (cod_des_cls(&rec) != RTNORM) {
      zt_snprintf(text, k_cap, ZT_T("\n%s %s %s - Line:%s"), msg_text(22), rec.cod, msg_text(7), rec.line);
      pdms_report(err, text);
      return RTERROR;
    }
    if (zt_strcmp(rec.cls, ZT_T("OPER  ")) == 0 || zt_strcmp(rec.cls, ZT_T("SYMBOL")) == 0) {
      if (dbf_delete(t) != RTNORM) return RTERROR;
    } else {
      t->curr = t->curr->cdr;
    }
  }
  t->curr = t->head;
  return RTNORM;
}

bool is_pipe(const list_cell* node, const struct resbuf* apps) {
  struct resbuf* data = acdbEntGetX(node->resval.rlname, apps);
  if (!data) return false;
  zt_char lcc[k_cap];
  bool pipe = false;
  if (xdata_list_get(data, ZT_T("LCC"), 1000, lcc, k_cap) == RTNORM) {
    cmp_p rec{};
    cmp_init(&rec);
    lcc_unpack(lcc, &rec);
    pipe = cod_des_cls(&rec) == RTNORM && zt_strcmp(rec.cls, ZT_T("PIPE  ")) == 0;
  }
  acutRelRb(data);
  return pipe;
}

// The insertion point of a node's insert in WCS.
int insertion_pt(const list_cell* node, ads_point out) {
  struct resbuf* data = acdbEntGet(node->resval.rlname);
  if (!data) return RTERROR;
  int rc = RTERROR;
  for (struct resbuf* r = data; r; r = r->rbnext)
    if (r->restype == 10) {
      rc = trans_from_ecs(r->resval.rpoint, node->resval.rlname, 0, out);
      break;
    }
  acutRelRb(data);
  return rc;
}

int entry_of(const list_cell* node) { return node->car ? node->car->resval.rint : 1; }

// A pending branch: the component and the link whose component starts it.
struct pending {
  const list_cell* node;
  const list_cell* link;
};

struct walker {
  line_work* w;
  const struct resbuf* apps;
  dbfe* t;
  FILE* err;
  std::deque<pending> queue;
  ads_point run_pt = {0, 0, 0};

  int record(const list_cell* node, const zt_char* branch, int type, int entry, int exit, short side,
             const ads_point ht, int ht_n, const ads_point oe, int oe_n) {
    pdms_place at{};
    at.branch = branch;
    pt_init(at.ht_pt, ht[0], ht[1], ht[2]);
    pt_init(at.oe_pt, oe[0], oe[1], oe[2]);
    at.type = type;
    at.ht_n = ht_n;
    at.oe_n = oe_n;
    at.entry = entry;
    at.exit = exit;
    at.lp_en = lp_en_find(w->list, node->resval.rlname, &w->idx);
    at.side = side;
    return pdms_cmp_rec(node, apps, t, &at, run_pt, err);
  }

  // The components reached from node through the links from first on,
  // exported at once as side branches; those that go on are queued.
  int side_branches(const list_cell* first, const zt_char* branch) {
    const ads_point o = {0, 0, 0};
    for (const list_cell* l = first; l; l = l->cdr) {
      const list_cell* c = l->car;
      if (!c) continue;
      int exit = 0;
      if (c->cdr) {
        exit = c->cdr->resval.rint;
      } else {
        ads_point p;
        if (route_other_end(2, c, w->list, p, &exit, &w->idx) != RTNORM) exit = 0;
      }
      if (record(c, branch, PDMS_MIDDLE, entry_of(c), exit, 1, o, 0, o, 0) != RTNORM) return RTERROR;
      if (c->cdr) queue.push_back({c, c->cdr});
    }
    return RTNORM;
  }

  // One branch from its head.
  int branch(const list_cell* node, const zt_char* name) {
    int type = PDMS_HEAD;
    if (insertion_pt(node, run_pt) != RTNORM) return RTERROR;
    for (; node; type = PDMS_MIDDLE) {
      const list_cell* first = node->cdr;
      int entry = entry_of(node), exit = first ? first->resval.rint : 0;
      const bool pipe = is_pipe(node, apps);
      const bool through_side = pipe && first && exit > 2;
      const bool ends = !first || through_side;
      if (ends) type = type == PDMS_HEAD ? PDMS_SINGLE : PDMS_TAIL;
      ads_point ht = {0, 0, 0}, oe = {0, 0, 0};
      int ht_n = 0, oe_n = 0;
      if (type == PDMS_SINGLE) {
        oe_n = entry;
        if (route_other_end(3, node, w->list, oe, &oe_n, &w->idx) != RTNORM) return RTERROR;
        ht_n = oe_n;
        if (route_other_end(3, node, w->list, ht, &ht_n, &w->idx) != RTNORM) return RTERROR;
        entry = ht_n;
        exit = oe_n;
      } else if (type == PDMS_HEAD) {
        if (route_other_end(1, node, w->list, ht, &ht_n, &w->idx) != RTNORM) return RTERROR;
        entry = ht_n;
      } else if (type == PDMS_TAIL) {
        if (route_other_end(2, node, w->list, ht, &ht_n, &w->idx) != RTNORM) return RTERROR;
        exit = ht_n;
      }
      if (record(node, name, type, entry, exit, 0, ht, ht_n, oe, oe_n) != RTNORM) return RTERROR;
      if (pipe && first && (through_side || first->cdr)) {
        if (side_branches(through_side ? first : first->cdr, name) != RTNORM) return RTERROR;
      } else if (first && first->cdr) {
        queue.push_back({node, first->cdr});
      }
      if (ends) return RTNORM;
      node = first->car;
    }
    return RTNORM;
  }

  int walk() {
    int n = 1;
    zt_char name[16];
    zt_snprintf(name, 16, ZT_T("B%d"), n);
    if (branch(w->tree, name) != RTNORM) return RTERROR;
    while (!queue.empty()) {
      pending p = queue.front();
      queue.pop_front();
      if (p.link->cdr) queue.push_front({p.node, p.link->cdr});
      if (!p.link->car) continue;
      zt_snprintf(name, 16, ZT_T("B%d"), ++n);
      if (branch(p.link->car, name) != RTNORM) return RTERROR;
    }
    return RTNORM;
  }
};

}  // namespace

int pdms_line_export(const struct resbuf* apps, const zt_char* c_layer, const zt_char* x_layer, const list_cell* codes,
                     const list_cell* req, dbfe* t, FILE* err) {
  line_work w;
  zt_char layers[k_cap], text[k_cap];
  zt_snprintf(layers, k_cap, ZT_T("%s,%s"), c_layer, x_layer);
  struct resbuf* filter = acutBuildList(8, layers, RTDXF0, ZT_T("INSERT"), 0);
  w.tcmp = dbf_new();
  int rc = filter && w.tcmp ? ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, w.tcmp) : RTERROR;
  if (filter) acutRelRb(filter);
  if (rc != RTNORM || !w.tcmp->head) {
    zt_snprintf(text, k_cap, ZT_T("\n%s %s:"), msg_text(447), msg_text(204));
    pdms_report(err, text);
    return RTERROR;
  }
  if (codes_check(w.tcmp, err) != RTNORM) return RTERROR;
  w.tcnpt = dbf_new();
  w.tcnpt_pipe = dbf_new();
  w.lpt = dbf_new();
  if (!w.tcnpt || !w.tcnpt_pipe || !w.lpt ||
      dbf_define(w.lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0) != RTNORM)
    return RTERROR;
  if (zt_cnpt_all(w.tcnpt, w.tcnpt_pipe, 1, c_layer, x_layer) != RTNORM) return RTERROR;
  w.list = cmp_cnpt_list(w.tcmp, 1011, 1, 1, 0, 1, w.tcnpt, 1, 0, 1);
  if (!w.list || build_lpt(w.list, w.lpt, 0) != RTNORM || lp_en_index_build(&w.idx, w.list) != RTNORM) return RTERROR;
  ads_name start = {0, 0};
  int fail = 0;
  if (route_start_cmp(w.tcmp, start, w.list, w.lpt, 0) == RTNORM)
    w.tree = build_lt_en(w.tcmp, w.list, w.lpt, &fail, 0, 1, start, 0, nullptr);
  if (!w.tree || fail) {
    zt_snprintf(text, k_cap, ZT_T("\n%s"), msg_text(203));
    if (err) zt_fprintf(err, ZT_T("%s"), text);
    return RTERROR;
  }
  walker k{&w, apps, t, err, {}};
  return k.walk();
}
