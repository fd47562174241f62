// The seed blocks of cylinders, the box, cones and half spheres, and the
// mesh density by the size of the component.
#include <cmath>

#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_seed.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"

namespace {

const ads_point k_origin = {0, 0, 0};

bool is_one_of(const zt_char* name, const zt_char* a, const zt_char* b, const zt_char* c) {
  return zt_strcmp(name, a) == 0 || zt_strcmp(name, b) == 0 || zt_strcmp(name, c) == 0;
}

// A whole number from the text: digits only, at most nine of them.
bool whole_number(const zt_char* text, long* n) {
  if (!text[0] || zt_strlen(text) > 9) return false;
  for (const zt_char* p = text; *p; p++)
    if (*p < ZT_T('0') || *p > ZT_T('9')) return false;
  *n = zt_strtol(text, nullptr, 10);
  return true;
}

// Draws with the host command and gives the new entity.
int drawn(int rc, const ads_name before, bool had, ads_name made) { return pdl_made_after(rc, before, had, made); }

}  // namespace

int surftab_by_diam(const zt_char* diam, int use_table, int32_t* old_st1, int32_t* first, int32_t* second) {
  if (!first || !second || !old_st1) return RTERROR;
  if (use_table) {
    double od = 0;
    if (!diam || diam_val(diam, &od) != RTNORM) return RTERROR;
    short s1, s2;
    int32_t f1, f2;
    if (od <= 115) s1 = gen_def.std_1, s2 = gen_def.ste_1, f1 = 6, f2 = 6;
    else if (od <= 275) s1 = gen_def.std_2, s2 = gen_def.ste_2, f1 = 8, f2 = 6;
    else s1 = gen_def.std_3, s2 = gen_def.ste_3, f1 = 10, f2 = 8;
    if (s1 >= 1 && s2 >= 1) f1 = s1, f2 = s2;
    *first = f1;
    *second = f2;
  }
  return set_sysvar_int(ZT_T("SURFTAB1"), *first, old_st1);
}

int seed_cyl(const zt_char* name) {
  if (!name || !is_one_of(name, ZT_T("CYL"), ZT_T("FLG"), ZT_T("SOC"))) return RTERROR;
  if (pdl_seed_layer0() != RTNORM) return RTERROR;
  if (ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  ads_name before, body;
  bool had = pdl_last_main(before);
  int rc;
  if (pdl_mesh_solid() == 1) {
    double old = 0;
    if (set_sysvar_real(ZT_T("THICKNESS"), 1, &old) != RTNORM) rc = RTERROR;
    else rc = drawn(draw_circle(k_origin, 1000), before, had, body);
    if (set_sysvar_real(ZT_T("THICKNESS"), 0, &old) != RTNORM) rc = RTERROR;
  } else {
    rc = drawn(draw_cylinder(k_origin, 1000, 1), before, had, body);
  }
  // The UCS is turned back on every path.
  int back = ucs_prev();
  if (rc != RTNORM || back != RTNORM) return RTERROR;
  return pdl_block_define(name, k_origin, RTENAME, body);
}

int seed_box() {
  if (pdl_seed_layer0() != RTNORM) return RTERROR;
  ads_name before, made;
  bool had = pdl_last_main(before);
  if (pdl_mesh_solid() != 1) {
    const ads_point ctr = {0, 0, 0.5};
    if (drawn(box_cube(ctr, 1), before, had, made) != RTNORM) return RTERROR;
    return pdl_block_define(ZT_T("BOX"), k_origin, RTENAME, made);
  }
  const ads_point sq[5] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}, {-0.5, -0.5, 0}};
  ads_name ss = {0, 0};
  double old = 0;
  if (set_sysvar_real(ZT_T("THICKNESS"), 1, &old) != RTNORM) return RTERROR;
  int rc = RTNORM;
  for (int k = 0; k < 4 && rc == RTNORM; k++) {
    rc = drawn(draw_line(sq[k], sq[k + 1]), before, had, made);
    if (rc == RTNORM) rc = ss_add_ent(made, ss);
    before[0] = made[0], before[1] = made[1], had = true;
  }
  if (set_sysvar_real(ZT_T("THICKNESS"), 0, &old) != RTNORM) rc = RTERROR;
  if (rc == RTNORM)
    rc = drawn(acedCommandS(RTSTR, ZT_T("_3DFACE"), RT3DPOINT, sq[0], RT3DPOINT, sq[1], RT3DPOINT, sq[2], RT3DPOINT,
                            sq[3], RTSTR, ZT_T(""), RTNONE),
               before, had, made);
  if (rc == RTNORM) rc = ss_add_ent(made, ss);
  if (rc == RTNORM) {
    const ads_point up = {0, 0, 1};
    ads_name top;
    rc = copy_ent(made, k_origin, up, top);
    if (rc == RTNORM) rc = ss_add_ent(top, ss);
  }
  if (rc == RTNORM) rc = pdl_block_define(ZT_T("BOX"), k_origin, RTPICKS, ss);
  acedSSFree(ss);
  return rc;
}

int seed_rulesurf(const zt_char* name) {
  if (!name || zt_strncmp(name, ZT_T("CONE"), 4) != 0) return RTERROR;
  if (pdl_seed_layer0() != RTNORM) return RTERROR;
  if (ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  ads_name before, body;
  bool had = pdl_last_main(before);
  int rc;
  if (pdl_mesh_solid() == 1) {
    const ads_point apex = {0, 0, 1};
    ads_name base, tip;
    rc = drawn(draw_circle(k_origin, 1), before, had, base);
    if (rc == RTNORM)
      rc = drawn(acedCommandS(RTSTR, ZT_T("_POINT"), RT3DPOINT, apex, RTNONE), base, true, tip);
    if (rc == RTNORM)
      rc = drawn(acedCommandS(RTSTR, ZT_T("_RULESURF"), RTENAME, base, RTENAME, tip, RTNONE), tip, true, body);
    // The circle and the point only guide the surface.
    if (rc == RTNORM) {
      ent_del_live(base);
      ent_del_live(tip);
    }
  } else {
    rc = drawn(draw_cone(k_origin, 1, 1), before, had, body);
  }
  // The UCS is turned back on every path.
  int back = ucs_prev();
  if (rc != RTNORM || back != RTNORM) return RTERROR;
  const ads_point apex_blk = {1, 0, 0};
  return pdl_block_define(name, apex_blk, RTENAME, body);
}

int seed_hesph(const zt_char* name) {
  if (!name || zt_strncmp(name, ZT_T("HESPH"), 5) != 0) return RTERROR;
  int16_t mesh = pdl_mesh_solid();
  long n = 0;
  if (mesh == 1 && (zt_strlen(name) < 7 || !whole_number(name + 6, &n))) return RTERROR;
  if (pdl_seed_layer0() != RTNORM) return RTERROR;
  const ads_point start = {0, -1, 0}, pole = {1, 0, 0};
  ads_name before, arc, body;
  bool had = pdl_last_main(before);
  if (drawn(arc_center(k_origin, start, pole), before, had, arc) != RTNORM) return RTERROR;
  int rc;
  if (mesh == 1) {
    ads_name axis;
    rc = drawn(draw_line(k_origin, pole), arc, true, axis);
    if (rc != RTNORM) return RTERROR;
    int32_t old1 = 0, old2 = 0, dummy = 0;
    if (set_sysvar_int(ZT_T("SURFTAB1"), (int32_t)n, &old1) != RTNORM) return RTERROR;
    if (set_sysvar_int(ZT_T("SURFTAB2"), 12, &old2) != RTNORM) return RTERROR;
    rc = drawn(acedCommandS(RTSTR, ZT_T("_REVSURF"), RTENAME, arc, RTENAME, axis, RTREAL, 0.0, RTREAL, 360.0,
                            RTNONE),
               axis, true, body);
    if (set_sysvar_int(ZT_T("SURFTAB1"), old1, &dummy) != RTNORM) rc = RTERROR;
    if (set_sysvar_int(ZT_T("SURFTAB2"), old2, &dummy) != RTNORM) rc = RTERROR;
    ent_del_live(arc);
    ent_del_live(axis);
  } else {
    svar_save sv;
    save_delobj(&sv);
    rc = revolve_360(arc, body);
    if (rest_delobj(&sv) != RTNORM) rc = RTERROR;
    ent_del_live(arc);
  }
  if (rc != RTNORM) return RTERROR;
  return pdl_block_define(name, k_origin, RTENAME, body);
}
