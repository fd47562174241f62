// Host-command wrappers for geometry.
#include "cadkit/hcmd.h"

#include <cmath>

#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"

namespace {
int accepted(int rc) { return rc == RTNORM ? RTNORM : RTERROR; }

bool same_name(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// The new-entity test around a command that has already run: RTNORM with
// made set when the drawing's last entity changed.
int new_entity(int rc, const ads_name before, bool had_before, ads_name made) {
  if (rc != RTNORM) return RTERROR;
  ads_name after;
  if (ent_last(after) != RTNORM) return RTERROR;
  if (had_before && same_name(before, after)) return RTERROR;
  if (made) made[0] = after[0], made[1] = after[1];
  return RTNORM;
}

bool degrees(double angle, int unit, double* deg) {
  if (unit == 1) *deg = angle;
  else if (unit == 2) *deg = angle * 180.0 / M_PI;
  else return false;
  return true;
}

int rotate_any(int type, const intptr_t* what, const ads_point base, double angle, int unit) {
  double deg;
  if (!what || !base || !degrees(angle, unit, &deg)) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_ROTATE"), type, what, RTSTR, ZT_T(""), RT3DPOINT, base, RTANG, deg,
                               RTNONE));
}

int round_solid(const zt_char* cmd, const ads_point c, double r, double h) {
  if (!c) return RTERROR;
#if HCMD_ZWCAD_2020
  const ads_point end = {c[0], c[1], c[2] + h};
  return accepted(
      acedCommandS(RTSTR, cmd, RT3DPOINT, c, RTREAL, r, RTSTR, ZT_T("_A"), RT3DPOINT, end, RTNONE));
#else
  return accepted(acedCommandS(RTSTR, cmd, RT3DPOINT, c, RTREAL, r, RTREAL, h, RTNONE));
#endif
}
}  // namespace

int insert_blk(const zt_char* name, const ads_point pt, double xs, double ys, double zs, double rot_deg) {
  if (!name || !pt) return RTERROR;
#if HCMD_ZWCAD_2020
  const zt_char* scales = ZT_T("_X");
#else
  const zt_char* scales = ZT_T("_XYZ");
#endif
  return accepted(acedCommandS(RTSTR, ZT_T("_-INSERT"), RTSTR, name, RT3DPOINT, pt, RTSTR, scales, RTREAL, xs,
                               RTREAL, ys, RTREAL, zs, RTANG, rot_deg, RTNONE));
}

int xref_attach(const zt_char* file, const ads_point pt, double xs, double ys, double zs, double rot_deg) {
  if (!file || !pt) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_-XREF"), RTSTR, ZT_T("_A"), RTSTR, file, RT3DPOINT, pt, RTSTR,
                               ZT_T("_XYZ"), RTREAL, xs, RTREAL, ys, RTREAL, zs, RTANG, rot_deg, RTNONE));
}

int copy_ent(const ads_name ent, const ads_point from, const ads_point to, ads_name copy) {
  if (!ent || !from || !to) return RTERROR;
#if HCMD_ZWCAD
  int rc = acedCommandS(RTSTR, ZT_T("_COPY"), RTENAME, ent, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTSTR,
                        ZT_T("_EXIT"), RTNONE);
#else
  int rc = acedCommandS(RTSTR, ZT_T("_COPY"), RTENAME, ent, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTNONE);
#endif
  if (rc != RTNORM) return RTERROR;
  if (copy && acdbEntLast(copy) != RTNORM) return RTERROR;
  return RTNORM;
}

int rotate_ent(const ads_name ent, const ads_point base, double angle, int unit) {
  return rotate_any(RTENAME, ent, base, angle, unit);
}

int rotate_ss(const ads_name ss, const ads_point base, double angle, int unit) {
  return rotate_any(RTPICKS, ss, base, angle, unit);
}

int rotate3d_ent(const ads_name ent, const zt_char* axis, const ads_point base, double angle, int unit) {
  double deg;
  if (!ent || !axis || !base || !degrees(angle, unit, &deg)) return RTERROR;
  ads_point p1 = {base[0], base[1], base[2]};
  if (zt_strcmp(axis, ZT_T("_X")) == 0) p1[0] += 1000;
  else if (zt_strcmp(axis, ZT_T("_Y")) == 0) p1[1] += 1000;
  else return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_ROTATE3D"), RTENAME, ent, RTSTR, ZT_T(""), RT3DPOINT, p1, RT3DPOINT,
                               base, RTANG, deg, RTNONE));
}

int extrude_taper(const ads_name ent, double height, double taper, ads_name made) {
  if (!ent) return RTERROR;
  ads_name before;
  bool had = ent_last(before) == RTNORM;
#if HCMD_ACAD_OLD
  int rc = acedCommandS(RTSTR, ZT_T("_EXTRUDE"), RTENAME, ent, RTSTR, ZT_T(""), RTREAL, height, RTREAL, taper,
                        RTNONE);
#else
  int rc = acedCommandS(RTSTR, ZT_T("_EXTRUDE"), RTENAME, ent, RTSTR, ZT_T(""), RTSTR, ZT_T("_T"), RTREAL, taper,
                        RTREAL, height, RTNONE);
#endif
  return new_entity(rc, before, had, made);
}

int extrude_path(const ads_name ent, const ads_name path, ads_name made) {
  if (!ent || !path) return RTERROR;
  ads_name before;
  bool had = ent_last(before) == RTNORM;
  int rc = acedCommandS(RTSTR, ZT_T("_EXTRUDE"), RTENAME, ent, RTSTR, ZT_T(""), RTSTR, ZT_T("_PATH"), RTENAME, path,
                        RTNONE);
  return new_entity(rc, before, had, made);
}

int revolve_360(const ads_name ent, ads_name made) {
  if (!ent) return RTERROR;
  ads_name before;
  bool had = ent_last(before) == RTNORM;
  int rc = acedCommandS(RTSTR, ZT_T("_REVOLVE"), RTENAME, ent, RTSTR, ZT_T(""), RTSTR, ZT_T("_X"), RTREAL, 360.0,
                        RTNONE);
  return new_entity(rc, before, had, made);
}

int make_region(const ads_name ss, ads_name made) {
  if (!ss) return RTERROR;
  ads_name before;
  bool had = ent_last(before) == RTNORM;
  int rc = acedCommandS(RTSTR, ZT_T("_REGION"), RTPICKS, ss, RTSTR, ZT_T(""), RTNONE);
  return new_entity(rc, before, had, made);
}

int subtract_ss(const ads_name a, const ads_name b) {
  if (!a || !b) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_SUBTRACT"), RTPICKS, a, RTSTR, ZT_T(""), RTPICKS, b, RTSTR, ZT_T(""),
                               RTNONE));
}

int subtract_ent(const ads_name a, const ads_name b) {
  if (!a || !b) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_SUBTRACT"), RTENAME, a, RTSTR, ZT_T(""), RTENAME, b, RTSTR, ZT_T(""),
                               RTNONE));
}

int solprof_ss(const ads_name ss) {
  if (!ss) return RTERROR;
#if HCMD_ZWCAD
  int rc = acedCommandS(RTSTR, ZT_T("_SOLPROF"), RTPICKS, ss, RTSTR, ZT_T(""), RTSTR, ZT_T("_YES"), RTSTR,
                        ZT_T("_YES"), RTNONE);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n***-cmd_solprof(): failed"));
    return RTERROR;
  }
  return RTNORM;
#else
  int rc = acedCommandS(RTSTR, ZT_T("_SOLPROF"), RTPICKS, ss, RTSTR, ZT_T(""), RTSTR, ZT_T("_YES"), RTSTR,
                        ZT_T("_YES"), RTSTR, ZT_T("_YES"), RTNONE);
  acedCommandS(RTNONE);
  return accepted(rc);
#endif
}

int draw_text(int fixed_height, const ads_point pt, double rot, double height, const zt_char* text) {
  if (!pt || !text) return RTERROR;
  if (fixed_height)
    return accepted(acedCommandS(RTSTR, ZT_T("_TEXT"), RT3DPOINT, pt, RTREAL, rot, RTSTR, text, RTNONE));
  return accepted(
      acedCommandS(RTSTR, ZT_T("_TEXT"), RT3DPOINT, pt, RTREAL, height, RTREAL, rot, RTSTR, text, RTNONE));
}

int draw_text_j(int fixed_height, const zt_char* just, const ads_point pt, double rot, double height,
                const zt_char* text) {
  if (!just || !pt || !text) return RTERROR;
  if (fixed_height)
    return accepted(
        acedCommandS(RTSTR, ZT_T("_TEXT"), RTSTR, just, RT3DPOINT, pt, RTREAL, rot, RTSTR, text, RTNONE));
  return accepted(acedCommandS(RTSTR, ZT_T("_TEXT"), RTSTR, just, RT3DPOINT, pt, RTREAL, height, RTREAL, rot, RTSTR,
                               text, RTNONE));
}

int draw_line(const ads_point p1, const ads_point p2) {
  if (!p1 || !p2) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_LINE"), RT3DPOINT, p1, RT3DPOINT, p2, RTSTR, ZT_T(""), RTNONE));
}

int draw_circle(const ads_point centre, double radius) {
  if (!centre) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_CIRCLE"), RT3DPOINT, centre, RTREAL, radius, RTNONE));
}

int arc_center(const ads_point centre, const ads_point start, const ads_point end) {
  if (!centre || !start || !end) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_ARC"), RTSTR, ZT_T("_C"), RT3DPOINT, centre, RT3DPOINT, start,
                               RT3DPOINT, end, RTNONE));
}

int box_cube(const ads_point centre, double side) {
#if HCMD_ZWCAD_NEW
  return box_center(centre, side, side, side);
#else
  if (!centre) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_BOX"), RTSTR, ZT_T("_CE"), RT3DPOINT, centre, RTSTR, ZT_T("_CU"), RTREAL,
                               side, RTNONE));
#endif
}

int box_center(const ads_point centre, double length, double width, double height) {
  if (!centre) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_BOX"), RTSTR, ZT_T("_CE"), RT3DPOINT, centre, RTSTR, ZT_T("_L"), RTREAL,
                               length, RTREAL, width, RTREAL, height, RTNONE));
}

int draw_cone(const ads_point centre, double radius, double height) {
  return round_solid(ZT_T("_CONE"), centre, radius, height);
}

int draw_cylinder(const ads_point centre, double radius, double height) {
  return round_solid(ZT_T("_CYLINDER"), centre, radius, height);
}

int loft_circles(double r1, double r2, double distance, double offset, ads_name solid) {
#if HCMD_NO_LOFT
  (void)r1, (void)r2, (void)distance, (void)offset, (void)solid;
  return RTERROR;
#else
  if (ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  // The entities made here, erased again on every path.
  ads_name made[3];
  int n_made = 0;
  const ads_point p1 = {0, 0, 0}, p2 = {offset, 0, distance};
  ads_name before, last;
  bool had = ent_last(before) == RTNORM;
  int rc = new_entity(draw_circle(p1, r1), before, had, last);
  if (rc == RTNORM) {
    made[n_made][0] = last[0], made[n_made][1] = last[1], n_made++;
    rc = new_entity(draw_circle(p2, r2), made[0], true, last);
  }
  if (rc == RTNORM) made[n_made][0] = last[0], made[n_made][1] = last[1], n_made++;
#if HCMD_ZWCAD_2020
  if (rc == RTNORM) rc = new_entity(draw_line(p1, p2), made[1], true, last);
  if (rc == RTNORM) made[n_made][0] = last[0], made[n_made][1] = last[1], n_made++;
  if (rc == RTNORM)
    rc = acedCommandS(RTSTR, ZT_T("_LOFT"), RTENAME, made[0], RTENAME, made[1], RTSTR, ZT_T(""), RTSTR, ZT_T("_G"),
                      RTENAME, made[2], RTSTR, ZT_T(""), RTNONE);
#else
  if (rc == RTNORM)
    rc = acedCommandS(RTSTR, ZT_T("_LOFT"), RTENAME, made[0], RTENAME, made[1], RTSTR, ZT_T(""), RTSTR, ZT_T(""),
                      RTNONE);
#endif
  ads_name body = {0, 0};
  if (rc == RTNORM) rc = new_entity(rc, made[n_made - 1], true, body);
  int back = ucs_axis(ZT_T("_Y"), -90);
  for (int k = 0; k < n_made; k++) ent_del_live(made[k]);
  if (rc != RTNORM || back != RTNORM) return RTERROR;
  if (solid) solid[0] = body[0], solid[1] = body[1];
  return RTNORM;
#endif
}

int zoom_center(const ads_point pt) {
  if (!pt) return RTERROR;
  return accepted(acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_C"), RT3DPOINT, pt, RTSTR, ZT_T(""), RTNONE));
}

int zoom_prev() { return accepted(acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_P"), RTNONE)); }

int zoom_window(const ads_point c1, const ads_point c2) {
  if (!c1 || !c2) return RTERROR;
  return accepted(
      acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_W"), RT3DPOINT, c1, RT3DPOINT, c2, RTNONE));
}

int ent_perimeter(const ads_name ent, double* out) {
  if (!ent) return RTERROR;
  int rc = acedCommandS(RTSTR, ZT_T("_AREA"), RTSTR, ZT_T("_OBJECT"), RTENAME, ent, RTNONE);
  if (rc != RTNORM) return RTERROR;
  double p = 0;
  if (out && get_sysvar_real(ZT_T("PERIMETER"), &p) == RTNORM) *out = p;
  return RTNORM;
}

int block_rename(const zt_char* old_name, const zt_char* new_name) {
  if (!old_name || !new_name) return RTERROR;
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), old_name, 0);
  if (!rec) return RTERROR;
  rb_release(rec);
  return accepted(acedCommandS(RTSTR, ZT_T("_-RENAME"), RTSTR, ZT_T("_BLOCK"), RTSTR, old_name, RTSTR, new_name,
                               RTNONE));
}
