// After SOLPROF: the profile blocks exploded, tiny pieces deleted, and each
// profile entity matched to the component box it lies in, linked to that
// component's void insert and put on the output layer of its kind.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/lbox.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/dbhelp.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "plans/prof.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {
const double k_tiny = 0.1;    // a piece smaller than this in the view plane is dropped
const double k_in_tol = 0.6;  // how far a piece may stand out of the box that holds it

struct kind_of {
  int k = 0;
  bool small = false, old = false;
};

// What the void insert says of its object: 1 components, 2 equipment and
// nozzles, 3 LUV objects.
kind_of void_kind(const ads_name vi, const view_rec* v) {
  kind_of r;
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, RTSTR, app_luv, 0);
  struct resbuf* d = apps ? acdbEntGetX(vi, apps) : nullptr;
  rb_release(apps);
  if (!d) return r;
  struct resbuf* lcc = xdata_find_item(d, ZT_T("LCC"), 1000);
  if (lcc && lcc->resval.rstring) {
    cmp_p c{};
    cmp_init(&c);
    lcc_unpack(lcc->resval.rstring, &c);
    rtrim(c.cod);
    rtrim(c.std);
    if (cod_des_cls(&c) != RTNORM) zt_strcpy_s(c.cls, 8, ZT_T("PIP   "));
    r.k = zt_strncmp(c.cls, ZT_T("NOZZLE"), 6) == 0 ? 2 : 1;
    struct resbuf* d1 = xdata_find_item(d, ZT_T("D1"), 1000);
    if (r.k == 1 && v->ly2_tog == 1 && d1 && d1->resval.rstring) {
      zt_char diam[20] = ZT_T(""), end[6], pcla[12], jl[4], jn[8];
      double num = 0;
      dn_unpack(diam, 20, end, 6, pcla, 12, jl, 4, jn, 8, &num, d1->resval.rstring);
      r.small = v->pip_d2 > prof_od(diam, c.std, 1000);
    }
  } else if (xdata_find_item(d, ZT_T("NAME"), 1000)) {
    r.k = 2;
  } else {
    // The LUV module's data: the item CMP in its first group.
    for (struct resbuf* a = d; a; a = a->rbnext)
      if (a->restype == 1001 && a->resval.rstring && zt_strcmp(a->resval.rstring, app_luv) == 0 &&
          xdata_find_group(a, ZT_T("CMP")))
        r.k = 3;
  }
  struct resbuf* x = xdata_find_group(d, ZT_T("X"));
  r.old = x && x->restype == 1000;
  rb_release(d);
  return r;
}

const zt_char* layer_for(const kind_of& k, bool visible, const view_rec* v) {
  switch (k.k) {
    case 1: {
      const zt_char(*ly)[VIEW_TXT_CAP] = k.small ? v->layer_pip2 : v->layer_pip1;
      return visible ? ly[k.old ? 1 : 0] : ly[2];
    }
    case 2:
      return visible ? v->layer_equ[k.old ? 1 : 0] : v->layer_equ[2];
    case 3:
      return visible ? v->layer_luv[0] : v->layer_luv[2];
    default:
      return visible ? v->layer_ext[0] : v->layer_ext[1];
  }
}

// The component boxes in list order, placed in a grid over the view plane
// by their extents widened by the matching tolerance: a piece's box lies
// in a container only when its centre does, so the containers tried for a
// piece are those of the cell of its centre, in list order, rather than
// every box of the view.
struct box_grid {
  std::vector<const lbox*> nodes;
  double x0 = 0, y0 = 0, cell = 1;
  long nx = 1, ny = 1;
  std::unordered_map<long, std::vector<size_t>> cells;
  std::vector<size_t> wide;  // boxes over too many cells, tried for every piece

  long ix(double x) const { return std::max(0L, std::min(nx - 1, (long)std::floor((x - x0) / cell))); }
  long iy(double y) const { return std::max(0L, std::min(ny - 1, (long)std::floor((y - y0) / cell))); }

  void build(const lbox* first, double tol) {
    for (const lbox* n = first; n; n = n->cdr) nodes.push_back(n);
    if (nodes.empty()) return;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const lbox* n : nodes)
      for (int k = 0; k < 2; k++) {
        lo[k] = std::min(lo[k], n->pt_min[k] - tol);
        hi[k] = std::max(hi[k], n->pt_max[k] + tol);
      }
    x0 = lo[0];
    y0 = lo[1];
    cell = std::max(std::max(hi[0] - lo[0], hi[1] - lo[1]) / std::sqrt((double)nodes.size()), 1e-6);
    nx = std::max(1L, std::min(1L << 20, (long)((hi[0] - lo[0]) / cell) + 1));
    ny = std::max(1L, std::min(1L << 20, (long)((hi[1] - lo[1]) / cell) + 1));
    for (size_t i = 0; i < nodes.size(); i++) {
      const lbox* n = nodes[i];
      long a0 = ix(n->pt_min[0] - tol), a1 = ix(n->pt_max[0] + tol);
      long b0 = iy(n->pt_min[1] - tol), b1 = iy(n->pt_max[1] + tol);
      if ((a1 - a0 + 1) * (b1 - b0 + 1) > 4096) {
        wide.push_back(i);
        continue;
      }
      for (long a = a0; a <= a1; a++)
        for (long b = b0; b <= b1; b++) cells[a * ny + b].push_back(i);
    }
  }
  // The boxes that may hold a piece whose box has this centre, in list order.
  void near(double x, double y, std::vector<size_t>* out) const {
    out->clear();
    auto it = cells.find(ix(x) * ny + iy(y));
    if (it != cells.end()) *out = it->second;
    out->insert(out->end(), wide.begin(), wide.end());
    std::sort(out->begin(), out->end());
  }
};

int link_to(const ads_name e, const zt_char* handle) {
  acdbRegApp(app_zt);
  struct resbuf* d = acdbEntGet(e);
  if (!d) return RTERROR;
  rb_cut_xdata(d);
  struct resbuf* m = rb_new();
  struct resbuf* x = build_rb_list(1001, app_zt, 1002, ZT_T("{"), 1000, ZT_T("H"), 1005, handle, 1002, ZT_T("}"), 0);
  if (!m || !x) {
    rb_release(m);
    rb_release(x);
    rb_release(d);
    return RTERROR;
  }
  m->restype = -3;
  m->rbnext = x;
  rb_concat(m, d);
  int rc = acdbEntMod(d);
  rb_release(d);
  return rc == RTNORM ? RTNORM : RTERROR;
}
}  // namespace

int ext_match(lbox* boxes, const view_rec* v) {
  ads_name l0;
  if (ent_last(l0) != RTNORM) return RTERROR;
  zt_char layers[2 * VIEW_H_CAP + 10];
  zt_snprintf(layers, 2 * VIEW_H_CAP + 10, ZT_T("PV-%s,PH-%s"), v->vport_h, v->vport_h);
  struct resbuf* f = build_rb_list(RTDXF0, ZT_T("INSERT"), 8, layers, 0);
  ads_name ss;
  int got = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) : RTERROR;
  rb_release(f);
  if (got != RTNORM) {
    prof_say(ZT_T("\n***ERROR: Viewport linked to Extraction view is no longer available"));
    return RTERROR;
  }
  zt_char purge[251] = ZT_T("");
  int rc = RTNORM;
  for (int32_t i = 0; i < 2 && rc == RTNORM; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) break;
    struct resbuf* d = acdbEntGet(e);
    struct resbuf* t = d ? rb_find(0, d) : nullptr;
    struct resbuf* b = d ? rb_find(2, d) : nullptr;
    struct resbuf* ly = d ? rb_find(8, d) : nullptr;
    if (!t || !b || !ly) {
      rc = RTERROR;
    } else {
      if (purge[0]) zt_strcat_s(purge, 251, ZT_T(","));
      if (zt_strlen(purge) + zt_strlen(b->resval.rstring) < 250) zt_strcat_s(purge, 251, b->resval.rstring);
      if (v->hid_tog == 0 && zt_strncmp(ly->resval.rstring, ZT_T("PH-"), 3) == 0) acdbEntDel(e);
      else if (zt_strcmp(t->resval.rstring, ZT_T("INSERT")) == 0)
        acedCommandS(RTSTR, ZT_T("_EXPLODE"), RTENAME, e, RTSTR, ZT_T(""), RTNONE);
    }
    rb_release(d);
  }
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_BLOCKS"), RTSTR, purge, RTSTR, ZT_T("_NO"), RTNONE);

  // The pieces first, then their matching: deleting one must not end the walk.
  std::vector<std::pair<intptr_t, intptr_t>> pieces;
  ads_name e;
  prof_walk* w = prof_walk_after(l0, true);
  if (!w) return RTERROR;
  while (prof_walk_next(w, e) == RTNORM) pieces.push_back({e[0], e[1]});
  prof_walk_free(w);
  int deleted = 0;
  box_grid grid;
  grid.build(boxes && boxes->car ? boxes->car : boxes, k_in_tol);
  std::vector<size_t> near;
  for (auto [a, b] : pieces) {
    ads_name pe = {a, b};
    ads_point lo, hi, vlo, vhi;
    if (ent_extents(pe, lo, hi) != RTNORM || prof_view_box(lo, hi, v->vport_dir, vlo, vhi) != RTNORM) return RTERROR;
    double dx = vhi[0] - vlo[0], dy = vhi[1] - vlo[1];
    if (std::sqrt(dx * dx + dy * dy) < k_tiny) {
      acdbEntDel(pe);
      deleted++;
      continue;
    }
    zt_char layer[VIEW_TXT_CAP];
    if (ent_layer(pe, layer, VIEW_TXT_CAP) != RTNORM) return RTERROR;
    bool visible = zt_strncmp(layer, ZT_T("PV-"), 3) == 0;
    double best = 0, depth = visible ? -1e100 : 1e100;
    bool found = false;
    zt_char handle[LBOX_HANDLE_CAP] = ZT_T("");
    grid.near((vlo[0] + vhi[0]) / 2, (vlo[1] + vhi[1]) / 2, &near);
    for (size_t idx : near) {
      const lbox* n = grid.nodes[idx];
      double r = 0;
      if (box_in_box(n->pt_min, n->pt_max, vlo, vhi, 2, k_in_tol, 1, &r) != RTNORM || r < 0.99 * best) continue;
      double nd = visible ? n->pt_max[2] : n->pt_min[2];
      bool take = r >= 1.01 * best || (visible ? nd > depth : nd < depth);
      if (!take) continue;
      best = r;
      depth = nd;
      found = n->handle[0] != 0;
      if (found) zt_strcpy_s(handle, LBOX_HANDLE_CAP, n->handle);
    }
    kind_of k;
    if (found) {
      ads_name vi;
      if (link_to(pe, handle) != RTNORM || acdbHandEnt(handle, vi) != RTNORM) return RTERROR;
      k = void_kind(vi, v);
    }
    if (ent_set_layer(pe, layer_for(k, visible, v)) != RTNORM) return RTERROR;
  }
  acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_BLOCKS"), RTSTR, ZT_T(""), RTSTR, ZT_T("_NO"), RTNONE);
  zt_char lys[VIEW_TXT_CAP + 60];
  zt_snprintf(lys, VIEW_TXT_CAP + 60, ZT_T("CLR,CMP,EE,NO_VORNEX,PV-*,PH-*,%s*"), v->view);
  acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LAYERS"), RTSTR, lys, RTSTR, ZT_T("_NO"), RTNONE);
  if (test_mode) prof_say(ZT_T("\next_match()-i_del=%d-"), deleted);
  return RTNORM;
}
