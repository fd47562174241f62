// The primitives of one component drawn as 2D symbols facing the view: per
// kind the symbol is chosen by how the primitive's axis lies against the
// view direction (an end view, a side view, or the primitive's own axis
// system when it is oblique), inserted from the SYS folder in opaque views
// and drawn as outlines in transparent ones.
#include <cmath>

#include "base/list.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/pdl/pdl_seed.h"
#include "host/db.h"
#include "plans/sym.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
const double k_pi = 3.141592653589793;
const zt_char* const k_en = ZT_T("PL_UCS_EN");

// An angle that counts as 0 (0 or 180) or as 90 (90 or 270), either sign.
bool near_abs(double a, double b) { return std::fabs(std::fabs(a) - b) <= 0.01; }
bool ang0(double a) { return near_abs(a, 0) || near_abs(a, 180); }
bool ang90(double a) { return near_abs(a, 90) || near_abs(a, 270); }

// A normal other than (0, 0, +-1).
bool tilted(const ads_point n) {
  return std::fabs(n[0]) > 0.01 || std::fabs(n[1]) > 0.01 || std::fabs(std::fabs(n[2]) - 1) > 0.01;
}

// The cells of one entry.
const list_cell* cell(const list_cell* entry, int i) {
  const list_cell* c = entry->car;
  for (; c && i > 0; i--) c = c->cdr;
  return c;
}
double real_at(const list_cell* e, int i) { return cell(e, i)->resval.rreal; }
void pt_at(const list_cell* e, int i, ads_point out) {
  for (int k = 0; k < 3; k++) out[k] = cell(e, i)->resval.rpoint[k];
}

// The walk state of one component's kinds.
struct walk {
  int axis;  // the component's code
  const cmp_p* c;
  const double* view_dir;
  intptr_t* out;
  int opaque;
  int* ucs_flag;
};

// Steps before each entry: "PL_UCS_EN" back when a primitive left its own
// system, the primitive's system for a tilted normal (its code for this
// entry), and the entry's point in WCS.
int entry_begin(const walk& w, const ads_point n, const ads_point p, int* code, ads_point wcs) {
  if (*w.ucs_flag) {
    if (ucs_restore(k_en) != RTNORM) return RTERROR;
    *w.ucs_flag = 0;
  }
  *code = w.axis;
  if (tilted(n) && prim_ucs_set(n, w.ucs_flag, w.view_dir, w.c, code) != RTNORM) return RTERROR;
  return trans_pt(p, 1, 0, wcs);
}

// Back to the component's system after an axis-system drawing.
int back_to_en(const walk& w) {
  if (ucs_restore(k_en) != RTNORM) return RTERROR;
  *w.ucs_flag = 0;
  return RTNORM;
}

// The end view, side view or (nullptr) oblique drawing of a primitive
// whose symbols are end, y_side and z_side.
const zt_char* choose(int code, double a, const zt_char* end, const zt_char* y_side, const zt_char* z_side) {
  if (code == 3) return z_side;
  if (code == 1) return ang0(a) ? end : ang90(a) ? y_side : nullptr;
  if (code == 2) return ang0(a) ? y_side : ang90(a) ? end : nullptr;
  return nullptr;
}

// Cylinders (kind 1), flanges (2) and sockets (3).
int cyl_kind(const walk& w, const list_cell* list, int kind, double s) {
  const zt_char* y_side = kind == 1 ? ZT_T("CYLY") : ZT_T("FLGY");
  const zt_char* z_side = kind == 1 ? ZT_T("CYLZ") : ZT_T("FLGZ");
  for (const list_cell* e = list; e; e = e->cdr) {
    ads_point p, n, wp;
    pt_at(e, 0, p);
    pt_at(e, 4, n);
    double l = std::fabs(real_at(e, 1)), r = real_at(e, 2), a = real_at(e, 3);
    if (s != 0) {
      // A pipe's cylinder lies symmetric about the insert's origin.
      if (kind == 1) l = -2 * p[0] * s;
      else l *= s;
      p[0] *= s;
    }
    int code;
    if (entry_begin(w, n, p, &code, wp) != RTNORM) return RTERROR;
    const zt_char* sym = choose(code, a, ZT_T("CYLX"), y_side, z_side);
    if (sym) {
      if (w.opaque) {
        if (sym_dwg_insert(sym, p, l, r, r, a, w.out) != RTNORM) return RTERROR;
      } else {
        sym_outline_draw(sym, p, l, r, a, w.out);
      }
      continue;
    }
    if (ucs_proj_rot(a) != RTNORM || trans_pt(wp, 0, 1, p) != RTNORM ||
        cyl_axis_draw(r, l, p, w.out, w.opaque) != RTNORM || back_to_en(w) != RTNORM)
      return RTERROR;
  }
  return RTNORM;
}

int cone_kind(const walk& w, const list_cell* list) {
  for (const list_cell* e = list; e; e = e->cdr) {
    ads_point p, n, wp;
    pt_at(e, 0, p);
    pt_at(e, 4, n);
    double l = std::fabs(real_at(e, 1)), r = real_at(e, 2), a = real_at(e, 3);
    int code;
    if (entry_begin(w, n, p, &code, wp) != RTNORM) return RTERROR;
    const zt_char* sym = choose(code, a, ZT_T("CYLX"), ZT_T("CONEY"), ZT_T("CONEZ"));
    if (sym) {
      if (zt_strcmp(sym, ZT_T("CYLX")) == 0) {
        // The base circle: from the apex back along the axis.
        double t = (a + 180) * k_pi / 180;
        p[0] += l * std::cos(t), p[1] += l * std::sin(t);
      }
      int rc = w.opaque ? sym_dwg_insert(sym, p, l, r, r, a, w.out) : sym_outline_draw(sym, p, l, r, a, w.out);
      if (rc != RTNORM) return RTERROR;
      continue;
    }
    if (ucs_proj_rot(a) != RTNORM || trans_pt(wp, 0, 1, p) != RTNORM ||
        cone_axis_draw(r, l, p, w.out, w.opaque) != RTNORM || back_to_en(w) != RTNORM)
      return RTERROR;
  }
  return RTNORM;
}

// The two end circles of a truncated cone.
int trcn_ends(const walk& w, const ads_point p, double a, const ads_point q, double b, double rot) {
  const zt_char* end = w.opaque ? ZT_T("CYLX") : ZT_T("CYLX1");
  if (sym_dwg_insert(end, p, a, a, a, rot, w.out) != RTNORM || sym_dwg_insert(end, q, b, b, b, rot, w.out) != RTNORM)
    return RTERROR;
  return back_to_en(w);
}

int trcn_kind(const walk& w, const list_cell* list) {
  for (const list_cell* e = list; e; e = e->cdr) {
    ads_point p, q, n, wp, wq;
    pt_at(e, 0, p);
    pt_at(e, 6, n);
    double ra = real_at(e, 1), rb = real_at(e, 2), c = real_at(e, 3), d = real_at(e, 4), a = real_at(e, 5);
    q[0] = p[0], q[1] = p[1], q[2] = p[2] - d;
    if (std::fabs(a) <= 0.01) {
      q[0] += c;
    } else {
      q[0] += c * std::cos(a * k_pi / 180);
      q[1] += c * std::sin(a * k_pi / 180);
    }
    int code;
    if (entry_begin(w, n, p, &code, wp) != RTNORM || trans_pt(q, 1, 0, wq) != RTNORM) return RTERROR;
    bool ends = (code == 1 && ang0(a)) || (code == 2 && ang90(a));
    bool side = code == 3 || (code == 1 && ang90(a)) || code == 2;
    int rc;
    if (ends) {
      rc = trcn_ends(w, p, ra, q, rb, a);
    } else if (side) {
      rc = trcn_side_draw(p, ra, q, rb, code, w.out, w.opaque, 0);
    } else {
      rc = ucs_proj_rot(a);
      if (rc == RTNORM) rc = trans_pt(wp, 0, 1, p);
      if (rc == RTNORM) rc = trans_pt(wq, 0, 1, q);
      if (rc == RTNORM) rc = trcn_side_draw(p, ra, q, rb, 3, w.out, w.opaque, 1);
      if (rc == RTNORM) rc = trcn_ends(w, p, ra, q, rb, 0);
    }
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int hesph_kind(const walk& w, const list_cell* list, const prim_rec* pr) {
  for (const list_cell* e = list; e; e = e->cdr) {
    ads_point p, n, wp;
    pt_at(e, 0, p);
    pt_at(e, 5, n);
    double a = std::fabs(real_at(e, 1)), b = real_at(e, 2), ang = real_at(e, 3);
    const zt_char* block = cell(e, 4)->resval.rstring;
    int code;
    if (entry_begin(w, n, p, &code, wp) != RTNORM) return RTERROR;
    const zt_char* sym = choose(code, ang, ZT_T("CYLX"), ZT_T("ELLY"), ZT_T("ELLZ"));
    if (sym) {
      if (test_mode) acutPrintf(ZT_T("\n-pl_dwg_hesph-block_name=%s-"), sym);
      bool end = zt_strcmp(sym, ZT_T("CYLX")) == 0;
      int rc = end ? sym_dwg_insert(w.opaque ? sym : ZT_T("CYLX1"), p, b, b, b, ang, w.out)
                   : sym_dwg_insert(sym, p, a, b, b, ang, w.out);
      if (rc != RTNORM) return RTERROR;
      continue;
    }
    // Oblique: the hemisphere's own block, turned to its normal.
    if (*w.ucs_flag && back_to_en(w) != RTNORM) return RTERROR;
    zt_char local[SYM_NAME_CAP];
    ads_point nw;
    if (blk_local_copy(block, pr->xref_name, local, 1) != RTNORM || insert_blk(local, p, a, b, b, 0) != RTNORM ||
        ss_add_last(w.out) != RTNORM || trans_vec(n, 1, 0, nw) != RTNORM)
      return RTERROR;
    if (tilted(nw) && ent_last_orient(nw, wp, ang) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int box_kind(const walk& w, const list_cell* list) {
  for (const list_cell* e = list; e; e = e->cdr) {
    ads_point p, n, wp;
    pt_at(e, 0, p);
    pt_at(e, 5, n);
    double x = real_at(e, 1), y = real_at(e, 2), z = real_at(e, 3), a = real_at(e, 4);
    int code;
    if (entry_begin(w, n, p, &code, wp) != RTNORM) return RTERROR;
    int rc;
    if (w.opaque) {
      rc = seed_box();
      if (rc == RTNORM) rc = insert_blk(ZT_T("BOX"), p, x, y, z, a);
      if (rc == RTNORM) rc = ss_add_last(w.out);
    } else {
      rc = box_outline_draw(p, x, y, z, a, w.out);
    }
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int line_kind(const walk& w, const list_cell* list) {
  for (const list_cell* e = list; e; e = e->cdr) {
    ads_point s, t, n, wp;
    pt_at(e, 0, s);
    pt_at(e, 1, t);
    pt_at(e, 2, n);
    int code;
    if (entry_begin(w, n, s, &code, wp) != RTNORM || sym_line(s, t, w.out) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
}  // namespace

int prim_ucs_set(const ads_point normal, int* ucs_flag, const ads_point view_dir, const cmp_p* c, int* axis) {
  const ads_point o = {0, 0, 0}, xu = {1, 0, 0}, yu = {0, 1, 0}, zu = {0, 0, 1};
  ads_point px, py, dir;
  if (ucs_world() != RTNORM || ucs_za(nullptr, normal) != RTNORM || trans_pt(xu, 1, 0, px) != RTNORM ||
      trans_pt(yu, 1, 0, py) != RTNORM || ucs_world() != RTNORM || ucs_restore(k_en) != RTNORM ||
      ucs_3pt(o, px, py) != RTNORM)
    return RTERROR;
  *ucs_flag = 1;
  if (trans_vec(view_dir, 0, 1, dir) != RTNORM) return RTERROR;
  zt_char letter[SYM_LETTER_CAP];
  view_axis_class(xu, yu, zu, dir, axis, c->nx, letter);
  return RTNORM;
}

int prim_sym_draw(int axis, cmp_p* c, prim_rec* p, struct resbuf* d, const ads_point view_dir, ads_name out,
                  int by_script, int opaque, const obj_par*) {
  double s = 0;
  if (zt_strcmp(c->cls, ZT_T("PIPE  ")) == 0) {
    // The component's UCS carries no scale: a pipe's stretch is applied here.
    struct resbuf* r = rb_find(41, d);
    if (!r) return RTERROR;
    s = r->resval.rreal;
  }
  int ucs_flag = 0;
  walk w{axis, c, view_dir, out, opaque, &ucs_flag};
  const bool all = !by_script;
  bool drawn = false;
  struct {
    bool on;
    int kind;
  } kinds[] = {{all && p->has_cyl, 0},  {p->has_flg != 0, 1},          {p->has_soc != 0, 2},
               {all && p->has_cone, 3}, {all && p->has_trcn, 4},       {all && p->has_hesph, 5},
               {all && p->has_box, 6},  {all && p->has_line != 0, 7}};
  for (auto k : kinds) {
    if (!k.on) continue;
    drawn = true;
    int rc = RTERROR;
    switch (k.kind) {
      case 0: rc = cyl_kind(w, p->cyl_list, 1, s); break;
      case 1: rc = cyl_kind(w, p->flg_list, 2, s); break;
      case 2: rc = cyl_kind(w, p->soc_list, 3, s); break;
      case 3: rc = cone_kind(w, p->cone_list); break;
      case 4: rc = trcn_kind(w, p->trcn_list); break;
      case 5: rc = hesph_kind(w, p->hesph_list, p); break;
      case 6: rc = box_kind(w, p->box_list); break;
      default: rc = line_kind(w, p->line_list); break;
    }
    if (rc != RTNORM) return RTERROR;
  }
  return drawn ? RTNORM : RTERROR;
}
