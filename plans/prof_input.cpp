// What the solid-profile engine puts into the plan drawing before SOLPROF:
// the void insert that stands for a component in the view, the pipe axis
// lines, copies of entities and of component inserts out of the attached
// drawings, and the local copies of their blocks.
#include <cmath>

#include "base/lbox.h"
#include "base/rb.h"
#include "cadkit/dbhelp.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "plans/prof.h"
#include "plans/sym.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
struct resbuf* tail_of(struct resbuf* r) {
  while (r && r->rbnext) r = r->rbnext;
  return r;
}

// The -3 marker in front of an application's data (released when out of memory).
struct resbuf* xd_head(struct resbuf* app) {
  if (!app) return nullptr;
  struct resbuf* m = rb_new();
  if (!m) return rb_release(app);
  m->restype = -3;
  m->rbnext = app;
  return m;
}

// The groups H3D, XREF, VIEW and (old objects) X as items of extended data.
struct resbuf* link_groups(const obj_par* o, const view_rec* v, const zt_char* xref) {
  struct resbuf* g = build_rb_list(1002, ZT_T("{"), 1000, ZT_T("H3D"), 1000, o->handle, 1010, o->ins_pt, 1002,
                                   ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("XREF"), 1000, xref, 1002, ZT_T("}"), 1002,
                                   ZT_T("{"), 1000, ZT_T("VIEW"), 1000, v->view, 1002, ZT_T("}"), 0);
  if (g && o->is_old) {
    struct resbuf* x = build_rb_list(1002, ZT_T("{"), 1000, ZT_T("X"), 1000, ZT_T(""), 1002, ZT_T("}"), 0);
    if (!x) return rb_release(g);
    tail_of(g)->rbnext = x;
  }
  return g;
}

void set_text(struct resbuf* list, int code, const zt_char* text) {
  struct resbuf* r = rb_find(code, list);
  if (!r) return;
  // The text may be part of the old value.
  zt_char* t = acad_strdup(text);
  acad_free(r->resval.rstring);
  r->resval.rstring = t;
}
}  // namespace

// The entity's data with the extended data given in place of its own.
int ent_xdata_replace(const ads_name ent, struct resbuf* xd) {
  struct resbuf* d = acdbEntGet(ent);
  if (!d) {
    rb_release(xd);
    return RTERROR;
  }
  rb_cut_xdata(d);
  tail_of(d)->rbnext = xd;
  int rc = acdbEntMod(d);
  rb_release(d);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// A list for making a copy of the entity: its groups without name, handle,
// owner, reactors, linetype and extended data, on the layer given.
struct resbuf* ent_copy_list(struct resbuf* data, const zt_char* layer) {
  struct resbuf* out = nullptr;
  struct resbuf* tail = nullptr;
  for (struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == -3) break;
    if (r->restype == -1 || r->restype == -2 || r->restype == 5 || r->restype == 330 || r->restype == 360 ||
        r->restype == 102 || r->restype == 6)
      continue;
    struct resbuf* c = rb_append_copy(r, nullptr);
    if (!c) return rb_release(out);
    if (r->restype == 8 && layer) {
      acad_free(c->resval.rstring);
      c->resval.rstring = acad_strdup(layer);
    }
    if (!out) out = c;
    else tail->rbnext = c;
    tail = c;
  }
  return out;
}


int void_insert_put(obj_par* o, const view_rec* v, const zt_char* xref) {
  const ads_point origin = {0, 0, 0};
  if (insert_blk(gen_def.void_3d, origin, 1, 1, 1, 0) != RTNORM) return RTERROR;
  if (ent_last(o->void_en) != RTNORM) return RTERROR;
  if (ent_set_layer(o->void_en, v->view) != RTNORM) return RTERROR;
  if (ent_handle(o->void_en, o->void_handle, PROF_H_CAP) != RTNORM) return RTERROR;
  acdbRegApp(app_zt);
  if (o->has_data) {
    struct resbuf* xd = rb_copy(o->xd);
    if (!xd) return RTERROR;
    acdbRegApp(app_luv);
    if (o->kind == 4) rb_del_xgroup(xd, ZT_T("HAXIS"));
    struct resbuf* g = link_groups(o, v, xref);
    if (!g) {
      rb_release(xd);
      return RTERROR;
    }
    tail_of(xd)->rbnext = g;
    return ent_xdata_replace(o->void_en, xd);
  }
  if (o->is_equ) {
    struct resbuf* xd = xd_head(build_rb_list(1001, app_zt, 1002, ZT_T("{"), 1000, ZT_T("NAME"), 1000, o->eq_name,
                                              1002, ZT_T("}"), 0));
    struct resbuf* g = xd ? link_groups(o, v, xref) : nullptr;
    if (!g) {
      rb_release(xd);
      return RTERROR;
    }
    tail_of(xd)->rbnext = g;
    return ent_xdata_replace(o->void_en, xd);
  }
  return RTERROR;
}

int prof_axis_lines(const obj_par* o, const cmp_p* c, int axis, const zt_char* axis_layer,
                    const zt_char* axis_layer_old) {
  if (c->ncp <= 0) return RTNORM;
  if (ucs_world() != RTNORM) return RTERROR;
  for (int i = 1; i <= c->ncp && i <= 9; i++) {
    ads_point p = {c->pt[i][0], c->pt[i][1], c->pt[i][2]};
    ads_point q = {c->pt_face[i][0], c->pt_face[i][1], c->pt_face[i][2]};
    p[axis] = 0;
    q[axis] = 0;
    bool differ = false;
    for (int k = 0; k < 3; k++) differ = differ || std::fabs(p[k] - q[k]) > gen_def.to_dim;
    if (!differ) continue;
    ads_name l;
    if (draw_line(p, q) != RTNORM || ent_last(l) != RTNORM) return RTERROR;
    if (ent_set_layer(l, o->is_old ? axis_layer_old : axis_layer) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int xref_ent_copy(struct resbuf* data, ads_name out, const zt_char* layer) {
  struct resbuf* m = ent_copy_list(data, layer);
  if (!m) return RTERROR;
  int rc = acdbEntMake(m);
  rb_release(m);
  if (rc != RTNORM) return RTERROR;
  return acdbEntLast(out) == RTNORM ? RTNORM : RTERROR;
}

int xref_insert_copy(obj_par* o, const zt_char* xref, ads_name out, lbox* boxes) {
  zt_char local[SYM_NAME_CAP];
  if (blk_local_copy(o->block, xref, local, 0) != RTNORM) return RTERROR;
  const zt_char* layer = o->is_equ ? ZT_T("EE") : o->has_data ? ZT_T("CLR") : ZT_T("NO_VORNEX");
  struct resbuf* m = ent_copy_list(o->elist, layer);
  if (!m) return RTERROR;
  set_text(m, 2, local);
  struct resbuf* att = rb_find(66, m);
  if (att) att->resval.rint = 0;
  int rc = acdbEntMake(m);
  rb_release(m);
  if (rc != RTNORM || ent_last(out) != RTNORM) return RTERROR;
  if (o->has_att) {
    ads_point lo, hi, vlo, vhi, elo, ehi;
    if (ent_extents(out, lo, hi) != RTNORM || prof_view_box(lo, hi, o->view_dir, vlo, vhi) != RTNORM ||
        prof_view_box(o->pt_min, o->pt_max, o->view_dir, elo, ehi) != RTNORM)
      return RTERROR;
    bool differ = false;
    for (int i = 0; i < 3; i++) differ = differ || std::fabs(vlo[i] - elo[i]) > 0.01 || std::fabs(vhi[i] - ehi[i]) > 0.01;
    if (differ) {
      // Without its attributes the copy is smaller than the entity was.
      if (!boxes || !boxes->car) return RTERROR;
      for (int i = 0; i < 3; i++) {
        boxes->car->pt_min[i] = vlo[i];
        boxes->car->pt_max[i] = vhi[i];
      }
    }
  }
  if (!o->has_data) return RTNORM;
  struct resbuf* hv = build_rb_list(1002, ZT_T("{"), 1000, ZT_T("HV"), 1000, o->void_handle, 1002, ZT_T("}"), 0);
  if (!hv) return RTERROR;
  if (zt_strncmp(o->cls, ZT_T("ELBOW "), 6) == 0 || zt_strncmp(o->cls, ZT_T("PIPE  "), 6) == 0) {
    struct resbuf* xd = rb_copy(o->xd2);
    if (!xd) {
      rb_release(hv);
      return RTERROR;
    }
    tail_of(xd)->rbnext = hv;
    return ent_xdata_replace(out, xd);
  }
  struct resbuf* xd = xd_head(build_rb_list(1001, app_zt, 0));
  if (!xd) {
    rb_release(hv);
    return RTERROR;
  }
  tail_of(xd)->rbnext = hv;
  return ent_xdata_replace(out, xd);
}
