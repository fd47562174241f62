// Rotating a component about its own axis (AXIS) or in its own plane
// (PLANE), with the objects selected along with it.
#include <cmath>

#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/rota_internal.h"
#include "routing/routing.h"

namespace {

const double k_pi = 3.14159265358979323846;

// What the component's code says about the rotation: an OLET turns about
// its connection D1 with the angle ANG of its code.
struct rota_code {
  bool olet = false;
  bool has_d1 = false;
  ads_point d1 = {0, 0, 0};  // WCS
  double ang = 90;
};

void code_data(const ads_name ent, rota_code* rc) {
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(637));
    return;
  }
  cmp_p r;
  cmp_init(&r);
  lcc_unpack(lcc, &r);
  zt_char key[8];
  strsub(key, 8, r.cod, 1, 3);
  str_pad(key, 8, 3);
  if (!tcod || dbf_locate(ZT_T("COD"), key, tcod, nullptr) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s %s"), msg_text(22), key, msg_text(7));
    return;
  }
  zt_char cls[64];
  if (dbft_field(ZT_T("CLS"), tcod, cls, 64) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s - file: %s"), msg_text(95), ZT_T("CLS"), tcod->name);
    return;
  }
  str_pad(cls, 64, 6);
  if (zt_strcmp(cls, ZT_T("OLET  ")) != 0) return;
  rc->olet = true;
  rc->has_d1 = xdata_get_pt(ent, app_zt, ZT_T("D1"), 1011, rc->d1) == RTNORM;
  zt_char ang[64];
  if (dbft_field(ZT_T("ANG"), tcod, ang, 64) == RTNORM) {
    ltrim(ang);
    rc->ang = zt_strtod(ang, nullptr);
  }
}

}  // namespace

int rota_pick(ads_name ent, ads_name ss, short* set, bool* made) {
  ads_point pt;
  if (acedEntSel(msg_text(1265), ent, pt) != RTNORM) return RTERROR;
  acedRedraw(ent, 3);
  acutPrintf(ZT_T("\n%s"), msg_text(1266));
  ads_name sel;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, sel) == RTNORM) {
    *made = true;
    ss[0] = sel[0];
    ss[1] = sel[1];
    *set = 1;
    if (acedSSMemb(ent, ss) != RTNORM && acedSSAdd(ent, ss, ss) != RTNORM) {
      acedRedraw(ent, 4);
      acedSSFree(ss);
      *made = false;
      return RTERROR;
    }
  }
  return RTNORM;
}

int rota_targets(ads_name ent, const ads_name ss, short ask, short set) {
  if (set) {
    if (!ask && acedSSName(ss, 0, ent) != RTNORM) return RTERROR;
    ss_redraw(ss, 3);
  } else {
    acedRedraw(ent, 3);
  }
  return RTNORM;
}

void rota_end(const ads_name ent, ads_name ss, short set, bool made) {
  if (set) ss_redraw(ss, 4);
  acedRedraw(ent, 4);
  if (made) acedSSFree(ss);
}

int rota_cmp(const zt_char* mode, ads_name ent, short ask, short set, ads_name ss) {
  bool axis = mode && zt_strcmp(mode, ZT_T("AXIS")) == 0;
  bool plane = mode && zt_strcmp(mode, ZT_T("PLANE")) == 0;
  if (!axis && !plane) return RTNORM;
  if (!ldwg_curr || (ldwg_curr->kind != 0 && ldwg_curr->kind != 4)) {
    ok_1(dcl_id, msg_text(446), msg_text(360));
    return RTERROR;
  }
  acutPrintf(ZT_T("\n%s"), msg_text(axis ? 116 : 120));
  bool made = false;
  if (ask && rota_pick(ent, ss, &set, &made) != RTNORM) return RTERROR;
  if (rota_targets(ent, ss, ask, set) != RTNORM) {
    rota_end(ent, ss, set, made);
    return RTERROR;
  }
  rota_code code;
  code_data(ent, &code);

  // The UCS steps: the object's own system, then for AXIS the Z axis laid
  // along the object's axis; how many are taken back at the end.
  int back = axis ? 2 : 1;
  int rc = ucs_object(ent);
  if (rc == RTNORM && axis) {
    if (code.olet && code.has_d1) {
      if (std::fabs(code.ang) < 90) rc = ucs_axis(ZT_T("_Z"), code.ang);
      if (rc == RTNORM) rc = ucs_axis(ZT_T("_X"), 90);
      ads_point o;
      if (rc == RTNORM) rc = trans_pt(code.d1, 0, 1, o);
      if (rc == RTNORM) rc = ucs_origin(o);
    } else {
      rc = ucs_axis(ZT_T("_Y"), 90);
      if (rc == RTNORM) rc = ucs_axis(ZT_T("_Z"), 90);
    }
  }
  if (rc != RTNORM) {
    rota_end(ent, ss, set, made);
    return RTERROR;
  }
  const ads_point origin = {0, 0, 0};
  double a = 0;
  acedInitGet(RSG_NONULL | RSG_NOZERO, nullptr);
  rc = acedGetAngle(origin, msg_text(161), &a);
  if (rc == RTNORM) {
    double deg = a * 180.0 / k_pi;
    rc = set ? rotate_ss(ss, origin, deg, 1) : rotate_ent(ent, origin, deg, 1);
  }
  for (int i = 0; i < back; i++) ucs_prev();
  rota_end(ent, ss, set, made);
  return rc == RTNORM ? RTNORM : RTERROR;
}
