// Editing commands: "_COPY", "_MOVE", "_ROTATE", "_ROTATE3D", "_ERASE",
// "_CHPROP", and "_-COLOR" ("_COLOR") for the colour of new entities.
// Objects keep their extended data; 1011 points move with them.
#include <array>
#include <cmath>

#include "host/cmd/cmd_internal.h"

namespace {
void cmd_erase(cmd_ctx& c) {
  std::vector<int> objs = c.objects();
  for (int i : objs) hdb_erase(c.d, i, true);
}
HCMD_REGISTER("_ERASE", cmd_erase);

void cmd_copy(cmd_ctx& c) {
  std::vector<int> objs = c.objects();
  if (objs.empty()) return;
  double base[3], to[3];
  c.point(base);
  std::vector<std::array<double, 3>> targets;
  c.point(to);
  targets.push_back({to[0], to[1], to[2]});
#if HCMD_ZW
  // The ZWCAD-like host goes on asking for further points until Exit.
  for (;;) {
    if (c.enter() || c.kw("EXIT", "E")) break;
    c.point(to);
    targets.push_back({to[0], to[1], to[2]});
  }
#endif
  for (auto& t : targets) {
    double v[3] = {t[0] - base[0], t[1] - base[1], t[2] - base[2]};
    xform m = hdb_translate(v);
    for (int i : objs) {
      int n = hdb_copy_entity(c.d, i);
      hdb_transform(c.d, n, m);
    }
  }
}
HCMD_REGISTER("_COPY", cmd_copy);

// The selection, then a base point and a second point, or a displacement:
// "_D" and the displacement, or a point followed by Enter (the point's UCS
// coordinates taken as the displacement).
void cmd_move(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> objs = c.objects();
  if (objs.empty()) return;
  double v[3];
  if (c.kw("DISPLACEMENT", "D")) {
    double u[3];
    c.point_ucs(u);
    hdb_ucs_to_wcs(d, u, v, true);
  } else {
    double u[3], base[3];
    c.point_ucs(u);
    hdb_ucs_to_wcs(d, u, base, false);
    if (c.enter()) {
      hdb_ucs_to_wcs(d, u, v, true);
    } else {
      double to[3];
      c.point(to);
      for (int k = 0; k < 3; k++) v[k] = to[k] - base[k];
    }
  }
  xform m = hdb_translate(v);
  for (int i : objs) hdb_transform(d, i, m);
}
HCMD_REGISTER("_MOVE", cmd_move);

// The colour new entities take: "_BYLAYER", "_BYBLOCK" or a number 1 to
// 255; Enter keeps the colour.
void cmd_color(cmd_ctx& c) {
  if (c.enter()) return;
  short col;
  if (c.kw("BYLAYER", "BYL")) {
    col = 256;
  } else if (c.kw("BYBLOCK", "BYB")) {
    col = 0;
  } else {
    const tok& k = c.peek();
    zstr t = k.type == RTSTR ? k.s : hcmd_num(k.v[0]);
    if ((k.type != RTSTR && k.type != RTSHORT && k.type != RTREAL) || !hdb_color_parse(t, &col) || col == 0 ||
        col == 256)
      c.fail("not a colour: " + hdb_utf8(t));
    c.next();
  }
  c.d->cecolor = col;
}
HCMD_REGISTER("_-COLOR", cmd_color);
HCMD_REGISTER_ALSO("_COLOR", cmd_color, plain);

void cmd_rotate(cmd_ctx& c) {
  std::vector<int> objs = c.objects();
  if (objs.empty()) return;
  double base[3];
  c.point(base);
  double deg = c.real();
  double z[3];
  hdb_cross(c.d->ucs.x, c.d->ucs.y, z);
  xform m = hdb_rotate_axis(base, z, deg * M_PI / 180.0);
  for (int i : objs) hdb_transform(c.d, i, m);
}
HCMD_REGISTER("_ROTATE", cmd_rotate);

void cmd_rotate3d(cmd_ctx& c) {
  std::vector<int> objs = c.objects();
  if (objs.empty()) return;
  double p1[3], p2[3];
  c.point(p1);
  c.point(p2);
  double deg = c.real();
  double ax[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  if (hdb_norm(ax) < 1e-12) c.fail("the two axis points are the same");
  xform m = hdb_rotate_axis(p1, ax, deg * M_PI / 180.0);
  for (int i : objs) hdb_transform(c.d, i, m);
}
HCMD_REGISTER("_ROTATE3D", cmd_rotate3d);

void cmd_chprop(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> objs = c.objects();
  if (objs.empty()) return;
  std::vector<gval> changes;
  for (;;) {
    if (c.enter()) break;
    if (c.kw("LTYPE", "LT")) {
      zstr lt = c.text();
      int idx = hdb_tbl_find(d, TB_LTYPE, lt);
      if (idx < 0) c.fail("linetype " + hdb_utf8(lt) + " not loaded");
      changes.push_back(hdb_gstr(d, 6, hdb_get_str(d->ents[idx], 2)));
    } else if (c.kw("LAYER", "LA")) {
      zstr l = c.text();
      int idx = hdb_tbl_find(d, TB_LAYER, l);
      if (idx < 0) c.fail("layer " + hdb_utf8(l) + " not found");
      changes.push_back(hdb_gstr(d, 8, hdb_get_str(d->ents[idx], 2)));
    } else if (c.kw("COLOR", "C")) {
      int v;
      if (c.kw("BYLAYER", "BYL")) v = 256;
      else if (c.kw("BYBLOCK", "BYB")) v = 0;
      else v = c.integer();
      if (v < 0 || v > 256) c.fail("bad colour");
      changes.push_back(hdb_gint(62, v));
    } else if (c.kw("LTSCALE", "S")) {
      changes.push_back(hdb_greal(48, c.real()));
    } else {
      c.fail("unknown property " + c.what(c.peek()));
    }
  }
  for (int i : objs) hdb_undo_touch(d, i);
  for (int i : objs)
    for (const gval& v : changes) {
      entity& e = d->ents[i];
      hdb_set(d, e.g, v.code, v);
    }
}
HCMD_REGISTER("_CHPROP", cmd_chprop);
}  // namespace
