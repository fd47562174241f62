// The evaluator's cache and mass properties: an entity's exact shape is
// made from its record when first asked and kept with the record's text,
// so that a changed record (moved, turned, a boolean applied) is made
// again and an unchanged one is answered from the cache.
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>

#include "host/solid/solid_eval.h"
#include "host/solid/solid_occt.h"
#include "host/solid/solid_occt_cache.h"

namespace {
struct cached {
  std::string text;  // the record's lines as stored
  TopoDS_Shape shape;
  bool ok = false;
  bool props = false;
  double vol = -1, lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
};
std::map<std::pair<const database*, uint64_t>, cached> g_cache;
long g_made = 0, g_hits = 0;

std::string record_text(const entity& e) {
  std::string t;
  for (const gval& v : e.g)
    if (v.code == 1) t.append(hdb_utf8(hdb_str(v))).push_back('\n');
  return t;
}

cached* entry(database* d, int idx, const solid_rec& r) {
  const entity& e = d->ents[idx];
  cached& c = g_cache[{d, e.handle}];
  std::string t = record_text(e);
  if (!c.text.empty() && c.text == t) {
    g_hits++;
    return &c;
  }
  c = cached();
  c.text = t;
  c.ok = hsol_shape_of(r, &c.shape);
  g_made++;
  return &c;
}
}  // namespace

bool hsol_available() { return true; }

const TopoDS_Shape* hsol_cached_shape(database* d, int idx, const solid_rec& r) {
  cached* c = entry(d, idx, r);
  return c->ok ? &c->shape : nullptr;
}

bool hsol_massprop(database* d, int idx, const solid_rec& r, double* vol, double lo[3], double hi[3]) {
  cached* c = entry(d, idx, r);
  if (!c->ok) return false;
  if (!c->props) {
    try {
      bool solid = TopExp_Explorer(c->shape, TopAbs_SOLID).More();
      if (solid) {
        GProp_GProps g;
        // Adaptive integration to a relative error far below what a
        // drawing's numbers carry.
        BRepGProp::VolumeProperties(c->shape, g, 1e-10);
        c->vol = std::fabs(g.Mass());
      }
      Bnd_Box b;
      BRepBndLib::AddOptimal(c->shape, b, false, false);
      if (b.IsVoid()) return false;
      b.SetGap(0);
      b.Get(c->lo[0], c->lo[1], c->lo[2], c->hi[0], c->hi[1], c->hi[2]);
    } catch (const Standard_Failure&) {
      c->ok = false;
      return false;
    }
    c->props = true;
  }
  if (vol) *vol = c->vol;
  for (int k = 0; k < 3 && lo && hi; k++) {
    lo[k] = c->lo[k];
    hi[k] = c->hi[k];
  }
  return true;
}

void hsol_cache_clear() {
  g_cache.clear();
  g_made = g_hits = 0;
}

void hsol_cache_stats(long* made, long* hits) {
  *made = g_made;
  *hits = g_hits;
}
