// The data of reference points: the table of a component's own points, the
// group PTREF read and written, and the grid name taken from the REF_X and
// REF_Y bubbles of the building grid.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/row_put.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pick_internal.h"
#include "routing/ptref.h"

namespace {

// Turns the data on a component insert into table rows or a reference, and grid bubbles into a
// name. ptref_points_fill() and ptref_read() fetch the insert's app_zt data through ent_get_zt(),
// search that chain by group and code, and release it with acutRelRb() when they have copied what
// they need. ptref_write() goes the other way and replaces the group. grid_ref_name() works apart
// from these: it selects what lies around a picked point and reads the bubbles directly, or
// through the transformation of an attached drawing.
struct resbuf* ent_get_zt(const ads_name ent) {
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(ent, apps) : nullptr;
  if (apps) acutRelRb(apps);
  return data;
}

// The new row becomes the current one and the three fields are put into it, so the append must
// come first. A failure part way leaves the row in the table.
int append_point(dbf* pts, const zt_char* e_name, const zt_char* d_name, const ads_point p) {
  if (dbf_append(pts) != RTNORM) return RTERROR;
  if (row_put_text(pts, ZT_T("E_NAME"), e_name) != RTNORM) return RTERROR;
  if (row_put_text(pts, ZT_T("D_NAME"), d_name) != RTNORM) return RTERROR;
  return row_put_pt(pts, ZT_T("PT"), p);
}

}  // namespace

int ptref_points_fill(const cmp_p* rec, dbf* pts, const ads_name ins, const ads_point ins_pt) {
  if (!rec || !pts) return RTERROR;
  // Added before the insert's data is read, so "C" is row 0 and connection n falls on row n, which
  // the popup index relies on.
  if (append_point(pts, ZT_T("C"), msg_text(38), ins_pt) != RTNORM) return RTERROR;
  struct resbuf* data = ent_get_zt(ins);
  if (!data) return RTERROR;
  ads_point dir = {ins_pt[0], ins_pt[1], ins_pt[2]};
  int rc = RTNORM;
  // The limit of 9 keeps the names to one digit, "E1" to "E9". The first connection without a
  // point ends the loop; rows already added stay.
  for (int n = 1; n <= rec->ncp && n <= 9 && rc == RTNORM; n++) {
    zt_char grp[5], e_name[5];
    zt_snprintf(grp, 5, ZT_T("D%d"), n);
    zt_snprintf(e_name, 5, ZT_T("E%d"), n);
    struct resbuf* cn = xdata_find_item_n(data, grp, 1011, 1);
    if (!cn) {
      acutPrintf(ZT_T("\n%s\n%s"), msg_text(445), msg_text(91));
      acutPrintf(ZT_T("%s %d"), msg_text(159), n);
      ok_help_1(dcl_id, msg_text(446), msg_text(91), ZT_T("err_pt_cn"));
      rc = RTERROR;
      break;
    }
    ads_point pt = {cn->resval.rpoint[0], cn->resval.rpoint[1], cn->resval.rpoint[2]};
    // With face 1 the direction point is the second 1011 of the group; otherwise the connection is
    // moved toward the insertion point.
    if (rec->face == 1) {
      struct resbuf* fp = xdata_find_item_n(data, grp, 1011, 2);
      if (fp) {
        dir[0] = fp->resval.rpoint[0], dir[1] = fp->resval.rpoint[1], dir[2] = fp->resval.rpoint[2];
      } else {
        // A missing direction point is reported but is not an error for the caller: the row is
        // still added.
        zt_char title[256], text[256];
        zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(3), rec->cod);
        zt_snprintf(text, 256, ZT_T("%s: %s"), msg_text(621), msg_text(703));
        ok_help_1(dcl_id, title, text, ZT_T("err_pt_op0"));
      }
    } else {
      dir[0] = ins_pt[0], dir[1] = ins_pt[1], dir[2] = ins_pt[2];
    }
    struct resbuf* g = xdata_find_item(data, grp, 1040);
    double gap = g ? g->resval.rreal : 0.0;
    ads_point at = {pt[0], pt[1], pt[2]};
    // With the connection at (10,0,0), the direction point at (0,0,0) and a gap of 2, the row gets
    // (8,0,0). If no such point can be found, at is set back to the connection point, as the call
    // may have changed it.
    if (gap != 0.0 && pt_at_dist(pt, dir, gap, at) != RTNORM) at[0] = pt[0], at[1] = pt[1], at[2] = pt[2];
    if (append_point(pts, e_name, grp, at) != RTNORM) rc = RTERROR;
  }
  // cn, fp and g point into this chain, so it is released after the last of them has been used.
  acutRelRb(data);
  return rc;
}

int ptref_read(const ads_name ins, zt_char* name, zt_char* pt_name, ads_point pt) {
  struct resbuf* data = ent_get_zt(ins);
  if (!data) return RTERROR;
  // The count starts after the group's own name: string 1 is the reference name and string 2 the
  // point name.
  struct resbuf* n = xdata_find_item_n(data, ZT_T("PTREF"), 1000, 1);
  struct resbuf* c = xdata_find_item_n(data, ZT_T("PTREF"), 1000, 2);
  struct resbuf* p = xdata_find_item(data, ZT_T("PTREF"), 1010);
  int rc = RTERROR;
  // Name and point are required; a missing point name is read as "C". On RTERROR the outputs are
  // untouched, so the caller must set its own defaults.
  if (n && n->resval.rstring && p) {
    text_cut(name, PTREF_NAME_CAP, n->resval.rstring);
    text_cut(pt_name, PTREF_PT_CAP, c && c->resval.rstring ? c->resval.rstring : ZT_T("C"));
    pt[0] = p->resval.rpoint[0], pt[1] = p->resval.rpoint[1], pt[2] = p->resval.rpoint[2];
    rc = RTNORM;
  }
  acutRelRb(data);
  return rc;
}

int ptref_write(const ads_name ins, const zt_char* name, const zt_char* pt_name, const ads_point pt) {
  zt_char n[PTREF_NAME_CAP];
  text_cut(n, PTREF_NAME_CAP, name);
  // The old group goes first, so that the insert does not end up with two. The result is not
  // tested, and an insert without a reference takes the same path.
  xdata_del_group(ins, app_zt, ZT_T("PTREF"));
  list_cell* spec = build_list(1001, app_zt, 0);
  list_cell* items = build_list(1000, ZT_T("PTREF"), 1000, n, 1000, pt_name, 1010, pt, 0);
  if (!spec || !items) {
    list_free(spec);
    list_free(items);
    return RTERROR;
  }
  // From here the items hang in spec, and freeing spec frees both. Before the join, the two lists
  // have to be freed separately.
  spec = list_append_sub(items, spec);
  int rc = xdata_put_add(ins, spec);
  list_free(spec);
  return rc;
}

namespace {

// Returns RTERROR in every case, so a caller can show the box and fail in one statement.
int grid_fail(int text, const zt_char* key) {
  ok_help_1(dcl_id, msg_text(446), msg_text(text), key);
  return RTERROR;
}

// The value of the grid attribute, trailing blanks removed; RTERROR when the
// insert has none.
int grid_att(const ads_name e, const zt_char* tag, zt_char* out, size_t cap) {
  if (att_get(e, tag, out, cap, 0) != RTNORM) return RTERROR;
  // Keeps padding out of the joined name, and makes a value of blanks alone count as empty in the
  // later tests.
  rtrim(out);
  return RTNORM;
}

// A point of the attached drawing's definition carried into the current UCS
// through its insert: base point, scales, rotation about the insert's
// normal, then the insert's object system into the world.
struct ins_xform {
  // at is the insertion point in the insert's object system, base the base point of the block
  // definition, n the insert's normal.
  ads_point at, base, n;
  // rot is in radians, as acdbEntGet() delivers it.
  double sx, sy, sz, rot;
};

int xform_of(const ads_name ins, const zt_char* block, ins_xform* x) {
  *x = ins_xform{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 1, 1, 1, 0};
  struct resbuf* d = acdbEntGet(ins);
  if (!d) return RTERROR;
  for (struct resbuf* rb = d; rb; rb = rb->rbnext) {
    if (rb->restype == 10) pt_copy(x->at, rb->resval.rpoint);
    if (rb->restype == 210) pt_copy(x->n, rb->resval.rpoint);
    if (rb->restype == 41) x->sx = rb->resval.rreal;
    if (rb->restype == 42) x->sy = rb->resval.rreal;
    if (rb->restype == 43) x->sz = rb->resval.rreal;
    if (rb->restype == 50) x->rot = rb->resval.rreal;
  }
  acutRelRb(d);
  // The base point is kept in the block definition, not in the insert, and needs this second
  // lookup.
  struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), block, 0);
  for (struct resbuf* rb = b; rb; rb = rb->rbnext)
    if (rb->restype == 10) pt_copy(x->base, rb->resval.rpoint);
  if (b) acutRelRb(b);
  return RTNORM;
}

int xform_to_ucs(const ins_xform& x, const ads_point p, ads_point out) {
  // Base, scale, rotation and shift must follow in this order. With base 0, scale 2, a rotation of
  // 90 degrees and the insert at (100,50), the point (3,0) becomes (6,0), then (0,6), then
  // (100,56).
  double dx = (p[0] - x.base[0]) * x.sx, dy = (p[1] - x.base[1]) * x.sy, dz = (p[2] - x.base[2]) * x.sz;
  double c = std::cos(x.rot), s = std::sin(x.rot);
  ads_point o = {x.at[0] + dx * c - dy * s, x.at[1] + dx * s + dy * c, x.at[2] + dz};
  ads_point w, zero = {0, 0, 0};
  // The origin is zero because the insertion point is already added in; this step just turns the
  // axes. With the normal (0,0,1) it changes nothing.
  arb_axis_pt(o, zero, x.n, 1, w);
  return trans_pt(w, 0, 1, out);
}

// The bubbles of the attached drawing whose positions match the point.
int grid_in_xref(const ads_name ins, const ads_point p, zt_char* rx, zt_char* ry, size_t cap) {
  zt_char blk[256];
  if (ins_blk_name(ins, blk, 256) != RTNORM) return RTERROR;
  int xref = 0;
  // An ordinary block is refused here; its caller then shows the box.
  if (block_is_xref(blk, &xref) != RTNORM || !xref) return RTERROR;
  ins_xform x;
  if (xform_of(ins, blk, &x) != RTNORM) return RTERROR;
  struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), blk, 1);
  ads_name e = {0, 0};
  int have = 0;
  // Group -2 of the block record names the first entity of the definition. The name is copied out
  // before the chain is released.
  for (struct resbuf* rb = b; rb; rb = rb->rbnext)
    if (rb->restype == -2) e[0] = rb->resval.rlname[0], e[1] = rb->resval.rlname[1], have = 1;
  if (b) acutRelRb(b);
  // Walks the definition until both values are found or acdbEntNext() has no further entity. The
  // first match for an axis is kept.
  while (have && (!rx[0] || !ry[0])) {
    zt_char v[256], type[32] = {0};
    ads_point at = {0, 0, 0};
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* rb = d; rb; rb = rb->rbnext) {
      if (rb->restype == 0 && rb->resval.rstring) text_cut(type, 32, rb->resval.rstring);
      if (rb->restype == 10) pt_copy(at, rb->resval.rpoint);
    }
    if (d) acutRelRb(d);
    if (zt_strcmp(type, ZT_T("INSERT")) == 0) {
      ads_point u;
      if (xform_to_ucs(x, at, u) == RTNORM) {
        // A bubble names a grid line, so just one coordinate has to agree, within 1.0. For a pick
        // at (6000,4000), a REF_X bubble at (6000,-1500) matches although it is far away in Y;
        // REF_Y compares Y in the same way.
        if (!rx[0] && grid_att(e, ZT_T("REF_X"), v, 256) == RTNORM && std::fabs(u[0] - p[0]) <= 1.0)
          text_cut(rx, cap, v);
        if (!ry[0] && grid_att(e, ZT_T("REF_Y"), v, 256) == RTNORM && std::fabs(u[1] - p[1]) <= 1.0)
          text_cut(ry, cap, v);
      }
    }
    ads_name nx;
    if (acdbEntNext(e, nx) != RTNORM) break;
    e[0] = nx[0], e[1] = nx[1];
  }
  // Also returned when a value is still missing; grid_ref_name() tests for that.
  return RTNORM;
}

}  // namespace

int grid_ref_name(const ads_point p, zt_char* name, size_t cap) {
  // A crossing window of 2 by 2 units around the pick: (6000,4000) gives (5999,3999) to
  // (6001,4001). There is no filter, so other entities touching it count too.
  ads_point a = {p[0] - 1, p[1] - 1, p[2]}, b = {p[0] + 1, p[1] + 1, p[2]};
  ads_name ss;
  int32_t n = 0;
  if (acedSSGet(ZT_T("_C"), a, b, nullptr, ss) != RTNORM) return grid_fail(1128, ZT_T("cmp_ptref2"));
  acedSSLength(ss, &n);
  zt_char rx[PTREF_NAME_CAP] = {0}, ry[PTREF_NAME_CAP] = {0};
  int rc = RTNORM;
  // The number of hits decides: one must be an attached drawing, two must be bubbles, and more are
  // refused as ambiguous.
  if (n == 1) {
    ads_name e;
    acedSSName(ss, 0, e);
    if (grid_in_xref(e, p, rx, ry, PTREF_NAME_CAP) != RTNORM) rc = grid_fail(1128, ZT_T("cmp_ptref1"));
  } else if (n == 2) {
    // The bubbles may come in either order, since both attributes are tried on each. One that has
    // neither ends the loop with an error.
    for (int32_t i = 0; i < 2 && rc == RTNORM; i++) {
      ads_name e;
      acedSSName(ss, i, e);
      zt_char v[256];
      int got = 0;
      if (grid_att(e, ZT_T("REF_X"), v, 256) == RTNORM) {
        text_cut(rx, PTREF_NAME_CAP, v);
        got = 1;
      }
      if (grid_att(e, ZT_T("REF_Y"), v, 256) == RTNORM) {
        text_cut(ry, PTREF_NAME_CAP, v);
        got = 1;
      }
      if (!got) rc = grid_fail(1129, ZT_T("cmp_ptref3"));
    }
  } else {
    rc = grid_fail(1128, ZT_T("cmp_ptref2"));
  }
  // Freed before the results are judged, so the returns below do not leave the selection set open.
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  // Catches two bubbles of the same direction, for example both with REF_X, and an attached
  // drawing where just one axis matched.
  if (!rx[0] || !ry[0]) return grid_fail(1129, ZT_T("cmp_ptref3"));
  zt_snprintf(name, cap, ZT_T("%s - %s"), rx, ry);
  return RTNORM;
}
