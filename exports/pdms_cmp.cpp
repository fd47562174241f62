// The PDMS records of one component of a line's route: the gasket before
// it, its own record, the gasket after it, the extra record of a single
// component, and its side connections.
#include <cmath>

#include "base/dbfe.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "exports/pdms.h"
#include "exports/pdms_line.h"
#include "host/db.h"
#include "host/files.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_cap = 600;

int put(dbfe* t, const zt_char* field, const zt_char* value) {
  zt_char v[k_cap];
  zt_strcpy_s(v, k_cap, value);
  rtrim(v);
  return dbfe_replace(field, v, t);
}
int put_num(dbfe* t, const zt_char* field, const zt_char* fmt, double v) {
  zt_char text[64];
  zt_snprintf(text, 64, fmt, v);
  return dbfe_replace(field, text, t);
}
int put_int(dbfe* t, const zt_char* field, int v) {
  zt_char text[16];
  zt_snprintf(text, 16, ZT_T("%d"), v);
  return dbfe_replace(field, text, t);
}
int put_pt(dbfe* t, const zt_char* x, const zt_char* y, const zt_char* z, const ads_point p) {
  return put_num(t, x, ZT_T("%19.2f"), p[0]) == RTNORM && put_num(t, y, ZT_T("%19.2f"), p[1]) == RTNORM &&
                 put_num(t, z, ZT_T("%19.2f"), p[2]) == RTNORM
             ? RTNORM
             : RTERROR;
}

// The point data of one connection: its point, its face point (or the
// insertion point) and its gap.
struct conn_pts {
  ads_point pt, face;
  double gap;
};

// Reads connection n of the component; RTERROR, with the box and the
// report, when the face point the script promises is missing.
int conn_read(struct resbuf* data, int n, const cmp_p* rec, const ads_point ins, FILE* err, conn_pts* out) {
  zt_char group[8], text[k_cap];
  zt_snprintf(group, 8, ZT_T("D%d"), n);
  struct resbuf* g = xdata_find_group(rb_find(1001, data), group);
  struct resbuf* p = g ? rb_find_in_group(g, 1011) : nullptr;
  struct resbuf* next = p ? p->rbnext : nullptr;
  if (p && rec->face == 1 && (!next || next->restype != 1011)) p = nullptr;
  if (!p) {
    zt_snprintf(text, k_cap, ZT_T("%s: %s"), msg_text(621), msg_text(703));
    ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_pt_op0"));
    zt_snprintf(text, k_cap, ZT_T("\n%s - COD=%s"), msg_text(703), rec->cod);
    pdms_report(err, text);
    return RTERROR;
  }
  pt_init(out->pt, p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]);
  if (rec->face == 1) {
    pt_init(out->face, next->resval.rpoint[0], next->resval.rpoint[1], next->resval.rpoint[2]);
    next = next->rbnext;
  } else {
    pt_init(out->face, ins[0], ins[1], ins[2]);
  }
  out->gap = next && next->restype == 1040 ? next->resval.rreal : 0.0;
  return RTNORM;
}

// The connection point moved by d towards the face point (away from it for
// a negative d).
void moved(const conn_pts* c, double d, ads_point out) {
  if (pt_at_dist(c->pt, c->face, d, out) != RTNORM) pt_init(out, c->pt[0], c->pt[1], c->pt[2]);
}

// The point in the insert's own coordinate system.
int in_object_ucs(const ads_name e, const ads_point wcs, ads_point out) {
  if (ucs_object(e) != RTNORM) return RTERROR;
  int rc = trans_pt(wcs, 0, 1, out);
  ucs_prev();
  return rc;
}

// The gasket record of one side of the component: the default gasket code
// with both diameters and end types of that connection.
void gasket_of(const cmp_p* cmp, int n, cmp_p* gas) {
  cmp_init(gas);
  zt_strcpy_s(gas->cod, 8, gen_def.def_gas);
  zt_strcpy_s(gas->cod_key, 5, gen_def.def_gas);
  for (int k = 1; k <= 2; k++) {
    zt_strcpy_s(gas->diam[k], 20, cmp->diam[n]);
    zt_strcpy_s(gas->end[k], 6, cmp->end[n]);
  }
  zt_strcpy_s(gas->rat, 7, cmp->rat);
  zt_strcpy_s(gas->line, 40, cmp->line);
}

// A gasket's row: position at its connection point, pointing towards the
// face; a connection point on its face point has no direction of its own
// and takes the insert's extrusion, with a line in the error list.
int gasket_row(dbfe* t, const zt_char* branch, const cmp_p* cmp, const cmp_p* gas, const conn_pts* c, short after,
               const ads_point extrusion, FILE* err) {
  ads_point dir;
  if (dir_cosines(c->pt, c->face, 1, 1, dir) != RTNORM) {
    pt_init(dir, extrusion[0], extrusion[1], extrusion[2]);
    zt_char text[k_cap];
    zt_snprintf(text, k_cap, ZT_T("\n%s %s - COD=%s - %.2f,%.2f,%.2f"), msg_text(445), msg_text(703), cmp->cod,
                c->pt[0], c->pt[1], c->pt[2]);
    if (err) zt_fprintf(err, ZT_T("%s"), text);
  }
  if (dbfe_append_blank(t) != RTNORM || pdms_pos_rec(t, c->pt, dir, 0.0) != RTNORM) return RTERROR;
  return pdms_gasket_rec(t, branch, cmp, gas, c->gap, after);
}

// The record's common fields.
int common(dbfe* t, const zt_char* le, const zt_char* branch, const cmp_p* rec) {
  return put(t, ZT_T("LE"), le) == RTNORM && put(t, ZT_T("BRANCH"), branch) == RTNORM &&
                 put(t, ZT_T("LINE"), rec->line) == RTNORM && put(t, ZT_T("COD"), rec->cod) == RTNORM &&
                 put(t, ZT_T("PCLA"), rec->pcla) == RTNORM
             ? RTNORM
             : RTERROR;
}

struct cmp_data {
  ads_name e;
  struct resbuf* data = nullptr;
  ~cmp_data() {
    if (data) acutRelRb(data);
  }
};

}  // namespace

int dir_cosines(const ads_point a, const ads_point b, short flag1, short flag2, ads_point out) {
  if (!flag1 && !flag2) return RTERROR;
  const double v[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(len > 1e-9)) return RTERROR;
  for (int i = 0; i < 3; i++) out[i] = v[i] / len;
  return RTNORM;
}

int pdms_gasket_rec(dbfe* t, const zt_char* branch, const cmp_p* cmp, const cmp_p* gas, double gap, short after) {
  if (put(t, ZT_T("LE"), ZT_T("3")) != RTNORM || put(t, ZT_T("BRANCH"), branch) != RTNORM ||
      put(t, ZT_T("LINE"), cmp->line) != RTNORM || put(t, ZT_T("COD"), gas->cod) != RTNORM ||
      put(t, ZT_T("PCLA"), cmp->pcla) != RTNORM || put(t, ZT_T("RAT"), cmp->rat) != RTNORM ||
      put_num(t, ZT_T("PX"), ZT_T("%9.2f"), gap) != RTNORM || put(t, ZT_T("D1"), gas->diam[1]) != RTNORM ||
      put_num(t, ZT_T("P1"), ZT_T("%9.2f"), 2 * gap) != RTNORM ||
      put(t, ZT_T("NI"), after ? ZT_T("2") : ZT_T("1")) != RTNORM ||
      put(t, ZT_T("NO"), after ? ZT_T("1") : ZT_T("2")) != RTNORM || put(t, ZT_T("D_OUT"), gas->diam[2]) != RTNORM)
    return RTERROR;
  return RTNORM;
}

int pdms_branch_pt(dbfe* t, const ads_point pt, int n, const cmp_p* rec, int kind) {
  if (put_pt(t, ZT_T("X_BR"), ZT_T("Y_BR"), ZT_T("Z_BR"), pt) != RTNORM || put(t, ZT_T("RAT"), rec->rat) != RTNORM)
    return RTERROR;
  if (n >= 1 && n <= 9 &&
      (put(t, ZT_T("D_HT"), rec->diam[n]) != RTNORM || put(t, ZT_T("E_HT"), rec->end[n]) != RTNORM))
    return RTERROR;
  return put(t, ZT_T("HT"), kind == 1 ? ZT_T("H") : ZT_T("T"));
}

int pdms_cmp_rec(const list_cell* node, const struct resbuf* apps, dbfe* t, const pdms_place* at, ads_point run_pt,
                 FILE* err) {
  if (!node || !at) return RTERROR;
  cmp_data d;
  d.e[0] = node->resval.rlname[0];
  d.e[1] = node->resval.rlname[1];
  d.data = acdbEntGetX(d.e, apps);
  struct resbuf* type = d.data ? rb_find(0, d.data) : nullptr;
  if (!type || !type->resval.rstring || zt_strcmp(type->resval.rstring, ZT_T("INSERT")) != 0) return RTERROR;
  struct resbuf *p10 = rb_find(10, d.data), *p210 = rb_find(210, d.data), *p50 = rb_find(50, d.data);
  ads_point ins, extrusion = {0, 0, 1};
  if (!p10 || trans_from_ecs(p10->resval.rpoint, d.e, 0, ins) != RTNORM) return RTERROR;
  if (p210) pt_init(extrusion, p210->resval.rpoint[0], p210->resval.rpoint[1], p210->resval.rpoint[2]);
  zt_char lcc[k_cap], text[k_cap];
  cmp_p rec{};
  cmp_init(&rec);
  if (xdata_list_get(d.data, ZT_T("LCC"), 1000, lcc, k_cap) == RTNORM) lcc_unpack(lcc, &rec);
  if (cod_lookup(&rec) != RTNORM) {
    zt_snprintf(text, k_cap, ZT_T("\n%s %s %s - Line:%s"), msg_text(22), rec.cod, msg_text(7), rec.line);
    pdms_report(err, text);
    return RTERROR;
  }
  rtrim(rec.line);
  if (zt_strcmp(rec.ord, ZT_T("C")) == 0) return RTNORM;
  const bool head = at->type == PDMS_HEAD || at->type == PDMS_SINGLE;
  const bool tail = at->type == PDMS_TAIL || at->type == PDMS_SINGLE;

  // The connections: diameters and end types, and the gaskets due.
  bool gaskets = false, gas_in = false, gas_out = false;
  int ncp = 0;
  for (int n = 1; n <= 9 && n <= (rec.ncp > 0 ? rec.ncp : 9); n++) {
    zt_char group[8], conn[k_cap];
    zt_snprintf(group, 8, ZT_T("D%d"), n);
    if (xdata_list_get(d.data, group, 1000, conn, k_cap) != RTNORM) break;
    ncp = n;
    zt_char pcla[20], jl[8], jn[8];
    double num = 0;
    dn_unpack(rec.diam[n], 20, rec.end[n], 6, pcla, 20, jl, 8, jn, 8, &num, conn);
    if (n != at->entry && n != at->exit) continue;
    if (pcla[0] && pcla[0] != ZT_T('0')) gaskets = true;
    if (gaskets && end_flg(rec.end[n]) == 1) {
      if (n == at->entry) gas_in = true;
      if (n == at->exit) gas_out = true;
    }
  }
  // A single connection at the end of a branch: the tail lies on its face.
  const bool one_end_tail = ncp == 1 && at->type == PDMS_TAIL && end_flg(rec.end[1]) == 1;
  if (one_end_tail) gas_in = gas_out = false;

  conn_pts c1{}, cin{}, cout{};
  if (ncp >= 1 && conn_read(d.data, 1, &rec, ins, err, &c1) != RTNORM) return RTERROR;
  if (gas_in && conn_read(d.data, at->entry, &rec, ins, err, &cin) != RTNORM) return RTERROR;
  if (gas_out && conn_read(d.data, at->exit, &rec, ins, err, &cout) != RTNORM) return RTERROR;
  ads_point ht_pt;
  pt_init(ht_pt, at->ht_pt[0], at->ht_pt[1], at->ht_pt[2]);
  if (one_end_tail) moved(&c1, c1.gap, ht_pt);

  cmp_p gas{};
  // The gasket before the component.
  if (gas_in) {
    gasket_of(&rec, at->entry, &gas);
    if (gasket_row(t, at->branch, &rec, &gas, &cin, 0, extrusion, err) != RTNORM) return RTERROR;
    if (head) {
      ads_point br;
      moved(&cin, -cin.gap, br);
      if (pdms_branch_pt(t, br, 1, &gas, 1) != RTNORM) return RTERROR;
    }
  }
  // The component's own record.
  if (dbfe_append_blank(t) != RTNORM ||
      pdms_pos_rec(t, ins, extrusion, p50 ? p50->resval.rreal : 0.0) != RTNORM || common(t, ZT_T("3"), at->branch, &rec) != RTNORM)
    return RTERROR;
  const zt_char* names[] = {ZT_T("CODA"), ZT_T("RAT"), ZT_T("SCH"), ZT_T("STD"), ZT_T("ICLA")};
  const zt_char* values[] = {rec.coda, rec.rat, rec.sch, rec.std, rec.icla};
  for (int i = 0; i < 5; i++)
    if (put(t, names[i], values[i]) != RTNORM) return RTERROR;
  if (ncp >= 1) {
    ads_point gp, local;
    moved(&c1, c1.gap, gp);
    if (in_object_ucs(d.e, gp, local) != RTNORM || put_num(t, ZT_T("PX"), ZT_T("%9.2f"), local[0]) != RTNORM ||
        put_num(t, ZT_T("PY"), ZT_T("%9.2f"), local[1]) != RTNORM ||
        put_num(t, ZT_T("PZ"), ZT_T("%9.2f"), local[2]) != RTNORM)
      return RTERROR;
  }
  const int k = rec.dia_n < 2 ? rec.dia_n : 2;
  for (int n = 1; n <= k; n++)
    if (put(t, n == 1 ? ZT_T("D1") : ZT_T("D2"), rec.diam[n]) != RTNORM) return RTERROR;
  struct resbuf* par = xdata_find_item(d.data, ZT_T("PARAM"), 1040);
  if (put_num(t, ZT_T("P1"), ZT_T("%9.2f"), par ? par->resval.rreal : 0.0) != RTNORM) return RTERROR;
  struct resbuf* att = rb_find(66, d.data);
  if (att && att->resval.rint == 1 && get_tag_attr(d.e, &rec, 0, 0) == RTNORM) {
    zt_char tag[32];
    strsub(tag, 32, rec.tag, 1, 25);
    if (put(t, ZT_T("TAG"), tag) != RTNORM) return RTERROR;
  }
  // The branch end's fields go into this record when no gasket lies at
  // that end: a head without one before it, a tail without one after it
  // (and the single connection of a tail, whatever lies after it).
  if (one_end_tail) {
    if (pdms_branch_pt(t, ht_pt, 1, &rec, 2) != RTNORM) return RTERROR;
  } else if (at->type == PDMS_HEAD || at->type == PDMS_SINGLE) {
    if (!gas_in && pdms_branch_pt(t, ht_pt, at->ht_n, &rec, 1) != RTNORM) return RTERROR;
    if (at->type == PDMS_SINGLE && gas_in && !gas_out && pdms_branch_pt(t, at->oe_pt, at->oe_n, &rec, 2) != RTNORM)
      return RTERROR;
  } else if (at->type == PDMS_TAIL && !gas_out) {
    if (pdms_branch_pt(t, ht_pt, at->ht_n, &rec, 2) != RTNORM) return RTERROR;
  }
  int ni = at->entry, no = at->exit;
  if (zt_strcmp(rec.cls, ZT_T("OLET  ")) == 0) {
    ads_point local;
    if (in_object_ucs(d.e, run_pt, local) == RTNORM && local[1] < 0) ni = 2, no = 1;
  }
  if (put_int(t, ZT_T("NI"), ni) != RTNORM || put_int(t, ZT_T("NO"), no) != RTNORM) return RTERROR;
  if (at->exit >= 1 && at->exit <= 9 && put(t, ZT_T("D_OUT"), rec.diam[at->exit]) != RTNORM) return RTERROR;
  if (zt_strcmp(rec.cls, ZT_T("PIPE  ")) != 0) pt_init(run_pt, ins[0], ins[1], ins[2]);
  // The gasket after the component.
  if (gas_out) {
    gasket_of(&rec, at->exit, &gas);
    if (gasket_row(t, at->branch, &rec, &gas, &cout, 1, extrusion, err) != RTNORM) return RTERROR;
    if (tail) {
      ads_point br;
      moved(&cout, -cout.gap, br);
      if (pdms_branch_pt(t, br, 1, &gas, 2) != RTNORM) return RTERROR;
    }
  }
  // A single component without gaskets: its far end in a record of its
  // own (with a gasket there, the gasket's record has it; with the gasket
  // only before it, the component's own record).
  if (at->type == PDMS_SINGLE && !gas_in && !gas_out) {
    if (dbfe_append_blank(t) != RTNORM || common(t, ZT_T("4"), at->branch, &rec) != RTNORM ||
        put(t, ZT_T("STD"), rec.std) != RTNORM || pdms_branch_pt(t, at->oe_pt, at->oe_n, &rec, 2) != RTNORM)
      return RTERROR;
  }
  // The side connections.
  const list_cell* pts = at->lp_en ? at->lp_en->cdr : nullptr;
  if (!pts) return RTERROR;
  int n = 0;
  for (const list_cell* p = pts; p; p = p->cdr) {
    n++;
    if (n == at->entry || (!at->side && n == at->exit)) continue;
    ads_point sp;
    if (list_get_pt(sp, p) != RTNORM) return RTERROR;
    if (at->type != PDMS_MIDDLE) {
      if (dbfe_append_blank(t) != RTNORM || common(t, ZT_T("4"), at->branch, &rec) != RTNORM ||
          put(t, ZT_T("STD"), rec.std) != RTNORM || put(t, ZT_T("D1"), rec.diam[1]) != RTNORM ||
          (rec.dia_n > 1 && put(t, ZT_T("D2"), rec.diam[2]) != RTNORM))
        return RTERROR;
    }
    if (put(t, ZT_T("HT"), ZT_T("C")) != RTNORM || put_pt(t, ZT_T("X_BR"), ZT_T("Y_BR"), ZT_T("Z_BR"), sp) != RTNORM)
      return RTERROR;
  }
  return RTNORM;
}
