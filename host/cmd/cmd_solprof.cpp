// "_SOLPROF": the profiles of solids in a layout's active model viewport,
// seen along its view direction with hidden lines removed by the exact
// solid evaluator. The edges the viewer sees go into one anonymous block
// on layer "PV-<h>", those hidden into another on "PH-<h>" (h the
// viewport's handle), each block inserted once at the origin in model
// space; both blocks are made even when one stays empty. Lines, circles,
// arcs and ellipses keep their kind; other curves become polylines within
// k_chord. The solids themselves are left as they are. The three
// questions (hidden lines on their own layer, projection to a plane,
// tangential edges removed) are answered "_YES"; the host then takes one
// more empty call (ZWCAD asks two questions and takes none).
#include <cmath>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"
#include "host/solid/solid_eval.h"

namespace {
// Largest distance of a polyline's chords from the curve it stands for.
const double k_chord = 0.01;

int make_in_block(database* d, int blk, const std::vector<gval>& groups, const zstr& type, zstr* why) {
  int idx = hcmd_make_detached(d, groups, type, why);
  if (idx < 0) return -1;
  hdb_attach(d, idx, OWN_BLOCK, blk);
  return idx;
}

bool write_edge(database* d, int blk, const zstr& layer, const hsol_edge& e, const double n[3], zstr* why) {
  std::vector<gval> g;
  g.push_back(hdb_gstr(d, 8, layer));
  zstr type;
  double c[3];
  switch (e.kind) {
    case hsol_edge::LINE:
      type = ZT_T("LINE");
      g.push_back(hdb_gpt(10, e.p));
      g.push_back(hdb_gpt(11, e.q));
      break;
    case hsol_edge::CIRCLE:
    case hsol_edge::ARC:
      type = e.kind == hsol_edge::CIRCLE ? ZT_T("CIRCLE") : ZT_T("ARC");
      hdb_wcs_to_ecs(n, e.c, c);
      g.push_back(hdb_gpt(10, c));
      g.push_back(hdb_greal(40, e.r));
      if (e.kind == hsol_edge::ARC) {
        g.push_back(hdb_greal(50, e.a0));
        g.push_back(hdb_greal(51, e.a1));
      }
      g.push_back(hdb_gpt(210, n));
      break;
    case hsol_edge::ELLIPSE:
      type = ZT_T("ELLIPSE");
      g.push_back(hdb_gpt(10, e.c));
      g.push_back(hdb_gpt(11, e.major));
      g.push_back(hdb_gpt(210, n));
      g.push_back(hdb_greal(40, e.ratio));
      g.push_back(hdb_greal(41, e.a0));
      g.push_back(hdb_greal(42, e.a1));
      break;
    case hsol_edge::POLYLINE: {
      type = ZT_T("LWPOLYLINE");
      size_t count = e.pts.size() / 3;
      g.push_back(hdb_gint(90, (int64_t)count));
      g.push_back(hdb_gint(70, 0));
      double elev = 0;
      std::vector<gval> pts;
      for (size_t i = 0; i < count; i++) {
        hdb_wcs_to_ecs(n, &e.pts[3 * i], c);
        elev = c[2];
        c[2] = 0;
        pts.push_back(hdb_gpt(10, c));
      }
      g.push_back(hdb_greal(38, elev));
      g.insert(g.end(), pts.begin(), pts.end());
      g.push_back(hdb_gpt(210, n));
      break;
    }
  }
  return make_in_block(d, blk, g, type, why) >= 0;
}


void cmd_solprof(cmd_ctx& c) {
  database* d = c.d;
  if (d->tilemode || !d->mspace) c.fail("only allowed in a layout viewport");
  if (!hsol_available()) c.fail("the exact solid evaluator is not in this build");
  std::vector<int> sol;
  for (int i : c.objects())
    if (d->ents[i].type == ZT_T("3DSOLID")) sol.push_back(i);
    else c.fail("the selection holds an object that is no solid: " + hdb_hex(d->ents[i].handle));
  if (sol.empty()) c.fail("no solids selected");
  c.yes_no(true);
  c.yes_no(true);
#if !HCMD_ZW
  c.yes_no(true);
#endif
  view_state v;
  hdb_view_now(d, &v);
  std::vector<hsol_edge> vis, hid;
  if (!hsol_profile(d, sol, v.dir, k_chord, &vis, &hid)) c.fail("a selected solid has no exact shape");
  int vp = hdb_active_vport(d);
  zstr h = hdb_from_ascii(hdb_hex(vp >= 0 ? d->ents[vp].handle : 0).c_str());
  double n[3] = {v.dir[0], v.dir[1], v.dir[2]};
  hdb_norm(n);
  static const double origin[3] = {0, 0, 0};
  for (int pass = 0; pass < 2; pass++) {
    zstr layer = (pass == 0 ? ZT_T("PV-") : ZT_T("PH-")) + h;
    hdb_layer_ensure(d, layer);
    zstr name = hdb_block_anon_free(d, ZT_T('U'));
    int blk = hdb_block_new(d, name, 1, origin);
    for (const hsol_edge& e : pass == 0 ? vis : hid) {
      zstr why;
      if (!write_edge(d, blk, layer, e, n, &why)) c.fail("a profile edge could not be made: " + hdb_utf8(why));
    }
    std::vector<gval> g;
    g.push_back(hdb_gstr(d, 8, layer));
    g.push_back(hdb_gstr(d, 2, name));
    g.push_back(hdb_gpt(10, origin));
    if (hcmd_make(d, g, ZT_T("INSERT")) < 0) c.fail("the profile's insert could not be made");
  }
}
HCMD_REGISTER("_SOLPROF", cmd_solprof);
}  // namespace
