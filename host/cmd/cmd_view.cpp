// View changes beyond the zoom: "_-PAN" from a point to a point, the
// preset directions of "_-VIEW" ("_TOP" ... "_NWISO"), and the
// regenerations "_REGEN" and "_HIDE", which change no entity but clear the
// highlights and the temporary vectors, and "_REDRAW", which clears the
// temporary vectors.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/cmd/cmd_internal.h"

namespace {
void push(database* d, const view_state& v) {
  d->view_prev.push_back(d->view);
  if (d->view_prev.size() > 10) d->view_prev.erase(d->view_prev.begin());
  d->view = v;
}

void cmd_pan(cmd_ctx& c) {
  database* d = c.d;
  double a[3], b[3], pa[3], pb[3];
  c.point(a);
  c.point(b);
  hdb_wcs_to_dcs(d->view, a, pa, false);
  hdb_wcs_to_dcs(d->view, b, pb, false);
  view_state v = d->view;
  // What lay at the first point is shown at the second.
  v.ctr[0] -= pb[0] - pa[0];
  v.ctr[1] -= pb[1] - pa[1];
  push(d, v);
}

void cmd_regen(cmd_ctx& c) { hdb_display_regen(c.d); }
// "_REDRAW" clears the temporary vectors; the highlights stay.
void cmd_redraw(cmd_ctx& c) { hdb_display_redraw(c.d, -1, 1); }

// "_-VPORTS" "_ON" / "_OFF" in a layout: the floating viewports selected
// (up to Enter) are switched on or off. The state is the viewport's status
// (68: 0 off, else on) with the off flag of its status bits (90).
void cmd_vports(cmd_ctx& c) {
  database* d = c.d;
  if (d->tilemode) c.fail("only the layout forms are supported in the Model tab");
  bool on;
  if (c.kw("ON", "ON")) on = true;
  else if (c.kw("OFF", "OF")) on = false;
  else c.fail("only the ON and OFF options are supported, got " + c.what(c.peek()));
  // The viewports are picked in paper space.
  int mspace = d->mspace;
  d->mspace = 0;
  std::vector<int> objs;
  try {
    objs = c.objects();
  } catch (...) {
    d->mspace = mspace;
    throw;
  }
  d->mspace = mspace;
  std::vector<int> vps;
  for (int i : objs) {
    const entity& e = d->ents[i];
    if (e.type == ZT_T("VIEWPORT") && hdb_get_int(e, 69, 0) > 1) vps.push_back(i);
  }
  if (vps.empty()) c.fail("no floating viewport selected");
  for (int i : vps) {
    hdb_undo_touch(d, i);
    entity& e = d->ents[i];
    int64_t flags = hdb_get_int(e, 90, 0);
    flags = on ? (flags & ~(int64_t)131072) : (flags | 131072);
    hdb_set(d, e.g, 68, hdb_gint(68, on ? 1 : 0));
    hdb_set(d, e.g, 90, hdb_gint(90, flags));
  }
  // "_MSPACE" then activates the viewport switched on last.
  if (on) d->layouts[d->cur_layout].vport_on = d->ents[vps.back()].handle;
}
}  // namespace

// A preset direction after "_-VIEW": true when the option was one. The
// point at the centre of the view stays there; the height stays; the twist
// becomes 0; the UCS is not changed.
bool hcmd_view_preset(cmd_ctx& c) {
  struct preset {
    const char* name;
    double dir[3];
  };
  static const preset presets[] = {
      {"TOP", {0, 0, 1}},     {"BOTTOM", {0, 0, -1}}, {"LEFT", {-1, 0, 0}},  {"RIGHT", {1, 0, 0}},
      {"FRONT", {0, -1, 0}},  {"BACK", {0, 1, 0}},    {"SWISO", {-1, -1, 1}}, {"SEISO", {1, -1, 1}},
      {"NEISO", {1, 1, 1}},   {"NWISO", {-1, 1, 1}},
  };
  for (const preset& p : presets) {
    if (!c.kw(p.name, p.name)) continue;
    database* d = c.d;
    view_state v = d->view;
    double ctr[3] = {v.ctr[0], v.ctr[1], 0}, w[3];
    hdb_dcs_to_wcs(v, ctr, w, false);
    std::memcpy(v.target, w, sizeof w);
    std::memcpy(v.dir, p.dir, sizeof v.dir);
    v.ctr[0] = v.ctr[1] = 0;
    v.twist = 0;
    push(d, v);
    return true;
  }
  return false;
}

namespace {
HCMD_REGISTER("_-PAN", cmd_pan);
HCMD_REGISTER("_REGEN", cmd_regen);
HCMD_REGISTER("_REDRAW", cmd_redraw);
HCMD_REGISTER("_-VPORTS", cmd_vports);
HCMD_REGISTER_ALSO("_HIDE", cmd_regen, hide);
}  // namespace
