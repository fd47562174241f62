// UCS commands in the forms of the build's host, named UCSs and the view VX.
#include "cadkit/ucs.h"

#include <cmath>

#include "base/rb.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/sysvar.h"
#include "host/cmd.h"
#include "host/db.h"

namespace {
int accepted(int rc) { return rc == RTNORM ? RTNORM : RTERROR; }

bool ucs_name_exists(const zt_char* name) {
  struct resbuf* rec = acdbTblSearch(ZT_T("UCS"), name, 0);
  if (!rec) return false;
  rb_release(rec);
  return true;
}
}  // namespace

int ucs_world() { return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_WORLD"), RTNONE)); }

int ucs_prev() { return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_PREVIOUS"), RTNONE)); }

int ucs_view() {
#if HCMD_ACAD_OLD
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_V"), RTNONE));
#else
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_VIEW"), RTNONE));
#endif
}

int ucs_origin(const ads_point origin) {
  if (!origin) return RTERROR;
#if HCMD_ZWCAD
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_ORIGIN"), RT3DPOINT, origin, RTNONE));
#elif HCMD_ACAD_OLD
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RT3DPOINT, origin, RTNONE));
#else
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RT3DPOINT, origin, RTSTR, ZT_T(""), RTNONE));
#endif
}

int ucs_object(const ads_name ent) {
  if (!ent) return RTERROR;
#if HCMD_ACAD_OLD
  return accepted(
      acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_OB"), RTENAME, ent, RTNONE));
#else
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_OBJECT"), RTENAME, ent, RTNONE));
#endif
}

void ucs_third_point(const ads_point o, const ads_point px, ads_point out) {
  ads_point p = {o[0], o[1], o[2]};
  if (std::fabs(o[0] - px[0]) <= 0.01) {
    if (std::fabs(o[1] - px[1]) <= 0.01) p[1] += 1;
    else if (o[1] < px[1]) p[0] -= 1;
    else p[0] += 1;
  } else if (o[0] < px[0]) {
    p[1] += 1;
  } else {
    p[1] -= 1;
  }
  out[0] = p[0];
  out[1] = p[1];
  out[2] = p[2];
}

int ucs_3pt(const ads_point origin, const ads_point px, const ads_point py) {
  if (!origin || !px) return RTERROR;
#if HCMD_ZWCAD
  ads_point third;
  if (py) {
    third[0] = py[0], third[1] = py[1], third[2] = py[2];
  } else {
    ucs_third_point(origin, px, third);
  }
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_3"), RT3DPOINT, origin, RT3DPOINT, px, RT3DPOINT,
                               third, RTNONE));
#else
  if (py)
    return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_NEW"), RTSTR, ZT_T("_3"), RT3DPOINT, origin,
                                 RT3DPOINT, px, RT3DPOINT, py, RTNONE));
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_NEW"), RTSTR, ZT_T("_3"), RT3DPOINT, origin,
                               RT3DPOINT, px, RTSTR, ZT_T(""), RTNONE));
#endif
}

int ucs_axis(const zt_char* axis, double angle_deg) {
  if (!axis || (zt_strcmp(axis, ZT_T("_X")) != 0 && zt_strcmp(axis, ZT_T("_Y")) != 0 &&
                zt_strcmp(axis, ZT_T("_Z")) != 0)) {
    acutPrintf(ZT_T("\n**ucs_axis() INTERNAL ERROR: axis_name=%s-"), axis ? axis : ZT_T(""));
    return RTERROR;
  }
#if HCMD_ACAD_OLD
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RTSTR, axis, RTANG, angle_deg, RTNONE));
#else
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, axis, RTANG, angle_deg, RTNONE));
#endif
}

int ucs_za(const ads_point origin, const ads_point pz) {
  if (!pz) return RTERROR;
#if HCMD_ACAD_OLD
  if (origin)
    return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_ZA"), RT3DPOINT, origin,
                                 RT3DPOINT, pz, RTNONE));
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_ZA"), RTSTR, ZT_T(""),
                               RT3DPOINT, pz, RTNONE));
#elif HCMD_ZWCAD
  if (origin)
    return accepted(
        acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_ZA"), RT3DPOINT, origin, RT3DPOINT, pz, RTNONE));
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_ZA"), RTSTR, ZT_T(""), RT3DPOINT, pz, RTNONE));
#else
  if (origin)
    return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_ZA"), RT3DPOINT, origin,
                                 RT3DPOINT, pz, RTNONE));
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_ZA"), RTSTR, ZT_T(""), RT3DPOINT, pz, RTNONE));
#endif
}

int ucs_save(const zt_char* name) {
  if (!name || !name[0]) return RTERROR;
  bool exists = ucs_name_exists(name);
#if HCMD_ZWCAD || HCMD_ACAD_OLD
  if (exists)
    return accepted(
        acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_SAVE"), RTSTR, name, RTSTR, ZT_T("_YES"), RTNONE));
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_SAVE"), RTSTR, name, RTNONE));
#else
  if (exists)
    return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_NAME"), RTSTR, ZT_T("_SAVE"), RTSTR, name,
                                 RTSTR, ZT_T("_YES"), RTNONE));
  return accepted(
      acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_NAME"), RTSTR, ZT_T("_SAVE"), RTSTR, name, RTNONE));
#endif
}

int ucs_restore(const zt_char* name) {
  if (!name || !name[0]) return RTERROR;
#if HCMD_ZWCAD || HCMD_ACAD_OLD
  return accepted(acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_R"), RTSTR, name, RTNONE));
#else
  return accepted(
      acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_NAME"), RTSTR, ZT_T("_RESTORE"), RTSTR, name, RTNONE));
#endif
}

int save_ucs_vx() { return ucs_save(ZT_T("VX")); }
int rest_ucs_vx() { return ucs_restore(ZT_T("VX")); }

void save_view_vx() { acedCommandS(RTSTR, ZT_T("_-VIEW"), RTSTR, ZT_T("_SAVE"), RTSTR, ZT_T("VX"), RTNONE); }

int rest_view_vx() { return acedCommandS(RTSTR, ZT_T("_-VIEW"), RTSTR, ZT_T("_R"), RTSTR, ZT_T("VX"), RTNONE); }

int ucs_flip_y(const ads_point dir) {
  if (!dir || (dir[0] == 0 && dir[1] == 0 && dir[2] == 0)) return RTERROR;
  return ucs_axis(ZT_T("_Y"), 180);
}

int ucsicon_refresh() {
#if HCMD_ZWCAD_NEW
  return RTNORM;
#else
  int32_t icon = 0, old = 0;
  if (get_sysvar_int(ZT_T("UCSICON"), &icon) == RTNORM) {
    set_sysvar_int(ZT_T("UCSICON"), icon ? 0 : 1, &old);
    set_sysvar_int(ZT_T("UCSICON"), icon, &old);
  }
  int rc = ucs_world();
  if (rc == RTNORM) rc = ucs_prev();
  return rc;
#endif
}
