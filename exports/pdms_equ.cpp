// The PDMS records of the equipment: each primitive insert of an equipment
// layer (LE "1") with its sizes, each nozzle (LE "2") with its connections
// and branch point.
#include <cstdio>

#include "base/dbf_typed.h"
#include "base/dbfe.h"
#include "base/pt.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "exports/pdms.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_cap = 600;

bool begins(const zt_char* s, const zt_char* head) { return zt_strncmp(s, head, zt_strlen(head)) == 0; }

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

// The equipment name of the layer from the drawing's equipment index
// (EQU_1000, at most 25 characters); false when the index has no row for
// it.
bool equipment_of(const zt_char* layer, zt_char* out, size_t cap) {
  out[0] = 0;
  dbf* t = ldwg_curr ? ldwg_curr->l_equ : nullptr;
  for (list_cell* r = t ? t->head : nullptr; r; r = r->cdr) {
    t->curr = r;
    list_cell* ly = dbf_field(ZT_T("8"), t);
    list_cell* eq = dbf_field(ZT_T("EQU_1000"), t);
    if (!ly || !ly->resval.rstring || zt_stricmp(ly->resval.rstring, layer) != 0) continue;
    strsub(out, cap, eq && eq->resval.rstring ? eq->resval.rstring : ZT_T(""), 1, 25);
    rtrim(out);
    return true;
  }
  return false;
}

// The insert's position fields: insertion point in WCS, extrusion,
// rotation.
int position(dbfe* t, const ads_name e, struct resbuf* data) {
  struct resbuf *p = rb_find(10, data), *z = rb_find(210, data), *a = rb_find(50, data);
  if (!p) return RTERROR;
  ads_point at, dir = {0, 0, 1};
  if (trans_from_ecs(p->resval.rpoint, e, 0, at) != RTNORM) return RTERROR;
  if (z) pt_init(dir, z->resval.rpoint[0], z->resval.rpoint[1], z->resval.rpoint[2]);
  return pdms_pos_rec(t, at, dir, a ? a->resval.rreal : 0.0);
}

// An equipment primitive: the equipment of its layer, its block name and
// sizes.
int primitive_rec(dbfe* t, const ads_name e, struct resbuf* data, const zt_char* block, const zt_char* layer,
                  FILE* err) {
  zt_char equip[64], cod[16], text[k_cap];
  if (!equipment_of(layer, equip, 64)) {
    zt_snprintf(text, k_cap, ZT_T("\n%s %s - %s"), msg_text(445), layer, block);
    pdms_report(err, text);
  }
  strsub(cod, 16, block, 1, begins(block, ZT_T("HESPH_")) ? 5 : 6);
  if (dbfe_append_blank(t) != RTNORM || position(t, e, data) != RTNORM || put(t, ZT_T("LE"), ZT_T("1")) != RTNORM ||
      put(t, ZT_T("LINE"), equip) != RTNORM || put(t, ZT_T("COD"), cod) != RTNORM)
    return RTERROR;
  const zt_char* sizes[] = {ZT_T("P1"), ZT_T("P2"), ZT_T("P3"), ZT_T("P4")};
  if (begins(block, ZT_T("TRCN"))) {
    // Up to four sizes after the fourth character, separated by "-".
    zt_char rest[k_cap];
    zt_strcpy_s(rest, k_cap, zt_strlen(block) > 4 ? block + 4 : ZT_T(""));
    for (int i = 0; i < 4; i++) {
      double v = 0;
      if (rest[0]) str_split_num(rest, &v);
      if (put_num(t, sizes[i], ZT_T("%9.2f"), v) != RTNORM) return RTERROR;
    }
    return RTNORM;
  }
  struct resbuf *x = rb_find(41, data), *y = rb_find(42, data), *z = rb_find(43, data);
  if (!x || !y || !z) return RTERROR;
  const double f = begins(block, ZT_T("CYL")) ? 1000 : 1;
  const double v[] = {x->resval.rreal, y->resval.rreal * f, z->resval.rreal * f};
  for (int i = 0; i < 3; i++)
    if (put_num(t, sizes[i], ZT_T("%9.2f"), v[i]) != RTNORM) return RTERROR;
  return RTNORM;
}

// The point data of a nozzle's first connection: the connection point, the
// face point (or the insertion point) and the gap. RTERROR, with its box,
// when the face point the script promises is missing.
int nozzle_branch_pt(const ads_name e, struct resbuf* data, const cmp_p* rec, FILE* err, ads_point out) {
  struct resbuf* g = xdata_find_group(rb_find(1001, data), ZT_T("D1"));
  struct resbuf* p = g ? rb_find_in_group(g, 1011) : nullptr;
  if (!p) return RTERROR;
  ads_point pt, face;
  pt_init(pt, p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]);
  struct resbuf* next = p->rbnext;
  if (rec->face == 1) {
    if (!next || next->restype != 1011) {
      zt_char text[k_cap];
      zt_snprintf(text, k_cap, ZT_T("%s: %s"), msg_text(621), msg_text(703));
      ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_pt_op0"));
      zt_snprintf(text, k_cap, ZT_T("\n%s - COD=%s"), msg_text(703), rec->cod);
      pdms_report(err, text);
      return RTERROR;
    }
    pt_init(face, next->resval.rpoint[0], next->resval.rpoint[1], next->resval.rpoint[2]);
    next = next->rbnext;
  } else {
    struct resbuf* ins = rb_find(10, data);
    if (!ins || trans_from_ecs(ins->resval.rpoint, e, 0, face) != RTNORM) return RTERROR;
  }
  double gap = next && next->restype == 1040 ? next->resval.rreal : 0.0;
  if (gap == 0) {
    pt_init(out, pt[0], pt[1], pt[2]);
    return RTNORM;
  }
  return pt_at_dist(pt, face, gap, out);
}

// A nozzle of the equipment; *skip set for one left out (its code not in
// the catalogue, or of order "C").
int nozzle_rec(dbfe* t, const ads_name e, struct resbuf* data, const zt_char* lcc, FILE* err) {
  cmp_p rec{};
  cmp_init(&rec);
  lcc_unpack(lcc, &rec);
  zt_char text[k_cap];
  if (cod_lookup(&rec) != RTNORM) {
    zt_snprintf(text, k_cap, ZT_T("\n%s %s %s - Line:%s"), msg_text(22), rec.cod, msg_text(7), rec.line);
    pdms_report(err, text);
    return RTNORM;
  }
  if (zt_strcmp(rec.ord, ZT_T("C")) == 0) return RTNORM;
  ads_point br;
  if (nozzle_branch_pt(e, data, &rec, err, br) != RTNORM) return RTERROR;
  if (dbfe_append_blank(t) != RTNORM || position(t, e, data) != RTNORM) return RTERROR;
  const zt_char* names[] = {ZT_T("LE"), ZT_T("LINE"), ZT_T("COD"), ZT_T("CODA"), ZT_T("RAT"),
                            ZT_T("SCH"), ZT_T("STD"), ZT_T("ICLA")};
  const zt_char* values[] = {ZT_T("2"), rec.line, rec.cod, rec.coda, rec.rat, rec.sch, rec.std, rec.icla};
  for (int i = 0; i < 8; i++)
    if (put(t, names[i], values[i]) != RTNORM) return RTERROR;
  for (int n = 1; n <= 9; n++) {
    zt_char group[8], conn[k_cap];
    zt_snprintf(group, 8, ZT_T("D%d"), n);
    if (xdata_list_get(data, group, 1000, conn, k_cap) != RTNORM) break;
    zt_char diam[20], end[16], pcla[20], jl[8], jn[8];
    double num = 0;
    dn_unpack(diam, 20, end, 16, pcla, 20, jl, 8, jn, 8, &num, conn);
    if (n == 1 && put(t, ZT_T("E1"), end) != RTNORM) return RTERROR;
    if (n <= 2 && put(t, n == 1 ? ZT_T("D1") : ZT_T("D2"), diam) != RTNORM) return RTERROR;
  }
  struct resbuf* par = xdata_find_item(data, ZT_T("PARAM"), 1040);
  if (put_num(t, ZT_T("X_BR"), ZT_T("%19.2f"), br[0]) != RTNORM ||
      put_num(t, ZT_T("Y_BR"), ZT_T("%19.2f"), br[1]) != RTNORM ||
      put_num(t, ZT_T("Z_BR"), ZT_T("%19.2f"), br[2]) != RTNORM ||
      put_num(t, ZT_T("P1"), ZT_T("%9.2f"), par ? par->resval.rreal : 0.0) != RTNORM)
    return RTERROR;
  return RTNORM;
}

}  // namespace

int pdms_equ_rec(const struct resbuf* apps, dbfe* t, FILE* err) {
  struct resbuf* filter = acutBuildList(8, ZT_T("EE*"), 0);
  ads_name ss;
  int got = filter ? acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) : RTERROR;
  if (filter) acutRelRb(filter);
  zt_char text[k_cap];
  if (got != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(1117));
    zt_snprintf(text, k_cap, ZT_T("\n%s %s"), msg_text(447), msg_text(1117));
    if (err) zt_fprintf(err, ZT_T("%s"), text);
    return RTNORM;
  }
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; rc == RTNORM && i < n; i++) {
    ads_name e;
    struct resbuf* data = acedSSName(ss, i, e) == RTNORM ? acdbEntGetX(e, apps) : nullptr;
    if (!data) {
      rc = RTERROR;
      break;
    }
    struct resbuf *type = rb_find(0, data), *blk = rb_find(2, data), *ly = rb_find(8, data);
    if (type && type->resval.rstring && zt_strcmp(type->resval.rstring, ZT_T("INSERT")) == 0) {
      zt_char lcc[k_cap];
      if (!blk || !ly || !blk->resval.rstring || !ly->resval.rstring) {
        rc = RTERROR;
      } else if (zt_strcmp(blk->resval.rstring, ZT_T("EQUIP")) == 0) {
        // The equipment definition itself has no record.
      } else if (xdata_list_get(data, ZT_T("LCC"), 1000, lcc, k_cap) == RTNORM) {
        rc = nozzle_rec(t, e, data, lcc, err);
      } else {
        rc = primitive_rec(t, e, data, blk->resval.rstring, ly->resval.rstring, err);
      }
    }
    acutRelRb(data);
  }
  acedSSFree(ss);
  return rc;
}
