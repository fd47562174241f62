// Cut and insulation symbols, and the cylinder split of the pipe cut.
#include <cmath>

#include "annotation/ann_engine.h"
#include "annotation/ann_sym.h"
#include "annotation/ann_text.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const double k_reach = 1.1;  // cut lines reach 1.1 r to each side of the axis

// The entity type (group 0) into out.
int ent_type(const ads_name e, zt_char* out, size_t cap) {
  out[0] = 0;
  struct resbuf* d = acdbEntGet(e);
  if (!d) return RTERROR;
  struct resbuf* t = rb_find(0, d);
  int rc = t && t->resval.rstring ? (zt_strcpy_s(out, cap, t->resval.rstring) == 0 ? RTNORM : RTERROR) : RTERROR;
  rb_release(d);
  return rc;
}

// A real group of the entity; RTERROR when it is missing.
int ent_real(const ads_name e, int code, double* v) {
  // The group is read as a real number, so code must name a real-valued group. *v keeps its value
  // when the group is missing.
  struct resbuf* d = acdbEntGet(e);
  if (!d) return RTERROR;
  struct resbuf* r = rb_find(code, d);
  if (r) *v = r->resval.rreal;
  rb_release(d);
  return r ? RTNORM : RTERROR;
}

// Gives target a copy of the system data of source.
int xdata_copy(const ads_name source, const ads_name target) {
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* s = apps ? acdbEntGetX(source, apps) : nullptr;
  rb_release(apps);
  struct resbuf* x = s;
  while (x && x->restype != -3) x = x->rbnext;
  // A source without extended data counts as success, and the target is left as it is.
  if (!x) {
    rb_release(s);
    return RTNORM;  // nothing to copy
  }
  struct resbuf* t = acdbEntGet(target);
  struct resbuf* copy = rb_copy(x);
  rb_release(s);
  if (!t || !copy) {
    rb_release(t);
    rb_release(copy);
    return RTERROR;
  }
  // After the join the copy is part of the target's list, so releasing t frees both.
  rb_concat(copy, t);
  int rc = acdbEntMod(t) == RTNORM ? RTNORM : RTERROR;
  rb_release(t);
  return rc;
}

// A world point into the current UCS, and back.
int to_ucs(const ads_point w, ads_point u) { return trans_pt(w, 0, 1, u); }
int to_wcs(const ads_point u, ads_point w) { return trans_pt(u, 1, 0, w); }

// The insert just made goes into the set.
int insert_into(ads_name ss, const zt_char* blk, const ads_point pt, double xs, double ys, double rot) {
  if (ann_insert_file(blk, pt, xs, ys, 1.0, rot) != RTNORM) return RTERROR;
  return ss_add_last(ss);
}

// The pipe's outside radius from the diameter of the component's group D1.
int symbol_radius(const ads_name annotated, const zt_char* std, double* r) {
  zt_char code[101], diam[7];
  if (xdata_get(annotated, app_zt, ZT_T("D1"), 1000, code, 101) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(91));
    return RTERROR;
  }
  // The diameter code is the first six characters of the D1 string.
  strsub(diam, 7, code, 1, 6);
  double d = 0;
  // An outside diameter of 114.3 gives a radius of 57.15, which the callers use as the block's x
  // and y scale.
  if (ann_diam_std(diam, std, &d) != RTNORM) return RTERROR;
  *r = d / 2.0;
  return RTNORM;
}

int cut_v(const ads_point pick, const zt_char* blk, ads_name ss, double r) {
  ads_point c, cw, cu;
  if (acedOsnap(pick, ZT_T("_CENTER"), c) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(780));
    return RTERROR;
  }
  // The centre goes through world coordinates because the UCS changes to the view in between; in
  // the view UCS the symbol faces the user.
  if (to_wcs(c, cw) != RTNORM || ucs_view() != RTNORM || to_ucs(cw, cu) != RTNORM) return RTERROR;
  int rc = insert_into(ss, blk, cu, r, r, 0);
  // The earlier UCS is restored even when the insertion failed.
  if (ucs_prev() != RTNORM) rc = RTERROR;
  return rc;
}

int two_ins(const ads_point pick, const ads_name picked, const zt_char* blk, ads_name ss, double r) {
  ads_point pw;
  // The pick must become a world point before the view UCS replaces the one it was picked in.
  if (to_wcs(pick, pw) != RTNORM || ucs_view() != RTNORM) return RTERROR;
  ads_point s, e;
  if (ent_pt_wcs(picked, 10, s) != RTNORM || ent_pt_wcs(picked, 11, e) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(1526));
    return RTERROR;
  }
  ads_name second;
  ads_point p2, p2w;
  if (acedEntSel(msg_text(1527), second, p2) != RTNORM) return RTERROR;
  if (to_wcs(p2, p2w) != RTNORM) return RTERROR;
  ads_point su, eu;
  // The x axis now runs along the picked line from its start to its end, which gives the symbol
  // the line's direction.
  if (to_ucs(s, su) != RTNORM || to_ucs(e, eu) != RTNORM || ucs_3pt(su, eu, nullptr) != RTNORM) return RTERROR;
  // The symbol goes halfway between the two picks: at x 100 and 300 it stands at x 200. The mean
  // is taken in world coordinates because the picks come from different coordinate systems.
  ads_point mw = {(pw[0] + p2w[0]) / 2, (pw[1] + p2w[1]) / 2, (pw[2] + p2w[2]) / 2}, m;
  int rc = to_ucs(mw, m) == RTNORM ? insert_into(ss, blk, m, r, r, 0) : RTERROR;
  if (ucs_prev() != RTNORM) rc = RTERROR;
  return rc;
}

// The pipe cut: the second cut point, the pipe's drawing broken between
// the two points and a symbol at each, facing each other.
int cut_h(ads_point p1, ads_point o, const ads_name picked, const zt_char* ptype, const zt_char* bname,
          const zt_char* blk, ads_name ss, double r) {
  short accepted = 0, explode = 0;
  if (zt_strcmp(ptype, ZT_T("LINE")) == 0) accepted = 1;
  if (zt_strcmp(ptype, ZT_T("LWPOLYLINE")) == 0) {
    ads_point pw, ow;
    // Both points are held in world coordinates over the quarter turn, so they keep their place
    // while their numbers change.
    if (to_wcs(p1, pw) != RTNORM || to_wcs(o, ow) != RTNORM) return RTERROR;
    if (ucs_axis(ZT_T("_Z"), 90) != RTNORM || to_ucs(pw, p1) != RTNORM || to_ucs(ow, o) != RTNORM) return RTERROR;
    explode = 1;
  }
  // The second point is asked before the polyline is exploded, so that a
  // cancel leaves it whole.
  ads_point p2;
  if (acedGetPoint(p1, msg_text(143), p2) != RTNORM) return RTERROR;
  // With the second point to the left of the first, both symbols turn by 180 degrees and still
  // face each other.
  double rot = p2[0] < p1[0] ? 180.0 : 0.0;
  if (explode) {
    if (acedCommandS(RTSTR, ZT_T("_EXPLODE"), RTENAME, picked, RTSTR, ZT_T(""), RTNONE) != RTNORM) return RTERROR;
    accepted = 1;
  }
  // A block counts as a pipe only if cyl_split could divide it; other blocks and entity types end
  // in the message below.
  if (zt_strcmp(ptype, ZT_T("INSERT")) == 0 && cyl_split(picked, bname, p1, p2) == RTNORM) accepted = 1;
  // Both points move onto the pipe's axis, whose y is that of the annotated object's origin. Only
  // x is kept from the picks.
  p1[1] = o[1];
  p2[1] = o[1];
  if (!accepted) {
    ok_help_1(dcl_id, msg_text(446), msg_text(781), ZT_T("3d_cutv_er"));
    return RTERROR;
  }
  const double reach = k_reach * r;
  ads_name cut[2];
  // These lines are only cutting edges for the trim. For a radius of 50 they reach 55 to each
  // side, so they cross the whole pipe.
  for (int i = 0; i < 2; i++) {
    const double* p = i == 0 ? p1 : p2;
    ads_point a = {p[0], p[1] + reach, p[2]}, b = {p[0], p[1] - reach, p[2]};
    if (draw_line(a, b) != RTNORM || acdbEntLast(cut[i]) != RTNORM) return RTERROR;
  }
  ads_point mid = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
  // The fence crosses the pipe halfway between the edges, so the trim removes the part between
  // them and leaves the outer ends.
  ads_point f1 = {mid[0], mid[1] + reach, mid[2]}, f2 = {mid[0], mid[1] - reach, mid[2]};
  int rc = acedCommandS(RTSTR, ZT_T("_TRIM"), RTENAME, cut[0], RTENAME, cut[1], RTSTR, ZT_T(""), RTSTR,
                        ZT_T("_PROJECT"), RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_FENCE"), RT3DPOINT, f1, RT3DPOINT, f2,
                        RTSTR, ZT_T(""), RTSTR, ZT_T(""), RTNONE);
  // The edges are deleted before the trim's result is checked, so a failed trim does not leave
  // them in the drawing.
  acdbEntDel(cut[0]);
  acdbEntDel(cut[1]);
  if (rc != RTNORM) return RTERROR;
  // The first symbol takes rot and the second rot plus 180, which turns them towards each other.
  if (insert_into(ss, blk, p1, r, r, rot) != RTNORM) return RTERROR;
  return insert_into(ss, blk, p2, r, r, rot + 180.0);
}

}  // namespace

// Replaces a cylinder block by two shorter ones with a gap between the cut points. The points must
// be in the block's own UCS, with x running along the pipe from the insertion point. The points
// may come in either order.
int cyl_split(const ads_name ins, const zt_char* blk_name, const ads_point p1, const ads_point p2) {
  if (!ins || !blk_name || !p1 || !p2) return RTERROR;
  double x1 = std::fmin(p1[0], p2[0]), x2 = std::fmax(p1[0], p2[0]);
  short cyly = zt_strcmp(blk_name, ZT_T("CYLY")) == 0;
  if (!cyly && zt_strcmp(blk_name, ZT_T("CYL2D")) != 0 && zt_strcmp(blk_name, ZT_T("CYLZ")) != 0) return RTERROR;
  zt_char layer[256];
  double xs = 0, ys = 0, zs = 0;
  // The x scale (group 41) serves as the pipe's length, and the pieces take over the y and z
  // scales.
  if (ent_layer(ins, layer, 256) != RTNORM || ent_real(ins, 41, &xs) != RTNORM || ent_real(ins, 42, &ys) != RTNORM ||
      ent_real(ins, 43, &zs) != RTNORM)
    return RTERROR;
  // Both cuts must lie strictly inside the pipe, so neither piece can have length zero.
  if (!(0 < x1 && x1 < x2 && x2 < xs)) return RTERROR;
  // The turn about x keeps the cut points' x.
  if (cyly && ucs_axis(ZT_T("_X"), 90) != RTNORM) return RTERROR;
  zt_char file[ZT_PATH_CAP + 8];
  zt_snprintf(file, ZT_PATH_CAP + 8, ZT_T("%s\\CYL2D"), path_p2d_sys);
  // For a pipe of length 1000 cut at 600 and 200, the pieces start at 0 with length 200 and at 600
  // with length 400.
  const double at[2] = {0, x2}, len[2] = {x1, xs - x2};
  for (int i = 0; i < 2; i++) {
    ads_point p = {at[i], 0, 0};
    ads_name made;
    if (ann_insert_file(file, p, len[i], ys, zs, 0) != RTNORM || acdbEntLast(made) != RTNORM) return RTERROR;
    // Each piece takes over the layer and system data of the original, so it still counts as the
    // same component.
    if (ent_set_layer(made, layer) != RTNORM || xdata_copy(ins, made) != RTNORM) return RTERROR;
  }
  // The original goes last: if making a piece fails, the pipe is still there.
  return acdbEntDel(ins) == RTNORM ? RTNORM : RTERROR;
}

int cut_symbol(const zt_char* type, const ads_point pick, const ads_name picked, const ads_name annotated,
               const zt_char* blk, ads_name line_ss, const zt_char* std) {
  if (!type || !pick || !blk) return RTERROR;
  // The isometric insulation symbol is placed at the pick in its own size, so it needs no pipe
  // diameter and is handled before the radius is read.
  if (zt_strcmp(type, ZT_T("ISO_INS")) == 0) return insert_into(line_ss, blk, pick, 1, 1, 0);
  double r = 0;
  if (symbol_radius(annotated, std, &r) != RTNORM) return RTERROR;
  if (zt_strcmp(type, ZT_T("3D_CUTV")) == 0) return cut_v(pick, blk, line_ss, r);
  if (zt_strcmp(type, ZT_T("3D_2INS")) == 0) return two_ins(pick, picked, blk, line_ss, r);
  short cuth = zt_strcmp(type, ZT_T("3D_CUTH")) == 0, insh = zt_strcmp(type, ZT_T("3D_INSH")) == 0;
  if (!cuth && !insh && zt_strcmp(type, ZT_T("3D_DIA1")) != 0 && zt_strcmp(type, ZT_T("3D_INH1")) != 0)
    return RTERROR;
  // The axis: x through the annotated object's origin, in the UCS of the
  // entity as picked.
  ads_point zero = {0, 0, 0}, ow, pw, o, p;
  if (to_wcs(pick, pw) != RTNORM) return RTERROR;
  // The order matters because each conversion uses the current UCS: the pick becomes a world point
  // first, then the annotated object's origin, and only then do both enter the picked entity's
  // UCS.
  if (ucs_object(annotated) != RTNORM || to_wcs(zero, ow) != RTNORM) return RTERROR;
  if (ucs_object(picked) != RTNORM || to_ucs(ow, o) != RTNORM || to_ucs(pw, p) != RTNORM) return RTERROR;
  zt_char ptype[40] = {0}, bname[256] = {0};
  if (cuth || insh) {
    if (ent_type(picked, ptype, 40) != RTNORM) return RTERROR;
    // For entities other than inserts bname stays empty, so the block name tests below do not
    // match.
    if (zt_strcmp(ptype, ZT_T("INSERT")) == 0) ins_blk_name_clr(picked, bname, 256);
  }
  int rc;
  if (cuth) {
    rc = cut_h(p, o, picked, ptype, bname, blk, line_ss, r);
  } else if (insh) {
    // A CYLY block needs the same quarter turn about x that cyl_split makes; both points pass
    // through world coordinates to keep their place.
    if (zt_strcmp(bname, ZT_T("CYLY")) == 0) {
      ads_point qw, ow2;
      if (to_wcs(p, qw) != RTNORM || to_wcs(o, ow2) != RTNORM || ucs_axis(ZT_T("_X"), 90) != RTNORM ||
          to_ucs(qw, p) != RTNORM || to_ucs(ow2, o) != RTNORM)
        return RTERROR;
    }
    // The pick only decides the position along the pipe; y comes from the axis, so the symbol is
    // centred on it.
    p[1] = o[1];
    rc = insert_into(line_ss, blk, p, r, r, 0);
  } else {
    rc = insert_into(line_ss, blk, p, r, r, 0);
  }
  if (rc != RTNORM) return RTERROR;
  return ucs_prev();
}
