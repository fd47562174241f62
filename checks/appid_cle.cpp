// The selection of the system's own objects and the clean copy of a drawing
// written from it with the host's WBLOCK to
// "<project folder>\<drawing name>_.dwg".
#include "annotation/annotation.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "checks/appid.h"
#include "checks/appid_data.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// Adds what a selection of the whole drawing finds to the target; a
// selection that finds nothing adds nothing.
int add_found(ads_name target, struct resbuf* filter) {
  if (!filter) return RTERROR;
  ads_name found;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, found);
  acutRelRb(filter);
  if (got != RTNORM) return RTNORM;
  int rc = ss_append(target, found);
  acedSSFree(found);
  return rc;
}

const zt_char* const k_groups[] = {ZT_T("LR"), ZT_T("CLR"), ZT_T("EE")};

}  // namespace

int appid_own_sel(ads_name target) {
  struct resbuf* const filters[] = {
      acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("ZT_AP"), 0),
      acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("LINE"), 8, ZT_T("LR*"), 0),
      acutBuildList(RTDXF0, ZT_T("LINE,ARC,CIRCLE"), 8, ZT_T("LR*"), 0),
      acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR*,XLR*"), 0),
      acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("EE*,XE*"), 0),
  };
  int rc = RTNORM;
  for (struct resbuf* f : filters) {
    if (rc == RTNORM) rc = add_found(target, f);
    else if (f) acutRelRb(f);
  }
  if (rc != RTNORM) return RTERROR;
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(1429), ZT_T("appid_le_e"), 2) != RTNORM) return RTNORM;
  // The system's layers are hidden while the user picks, so that only
  // other objects can be added.
  for (const zt_char* g : k_groups) ly_group_off(g, ZT_T("ALL"));
  acutPrintf(ZT_T("%s"), msg_text(1430));
  ads_name picked;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, picked) == RTNORM) {
    rc = ss_append(target, picked);
    acedSSFree(picked);
  }
  for (const zt_char* g : k_groups) ly_group_on(g, ZT_T("ALL"), 0);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int appid_cle() {
  ads_name ss;
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM) return RTERROR;
  if (appid_own_sel(ss) != RTNORM) {
    acedSSFree(ss);
    ok_1(dcl_id, msg_text(446), msg_text(1433));
    return RTERROR;
  }
  if (!ldwg_curr || ucs_world() != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  zt_char path[APPID_TEXT_CAP];
  zt_snprintf(path, APPID_TEXT_CAP, ZT_T("%s\\%s_.dwg"), path_prj, ldwg_curr->name);
  int rc = appid_wblock(path, ss);
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  zt_char title[APPID_TEXT_CAP];
  zt_snprintf(title, APPID_TEXT_CAP, ZT_T("%s %s"), msg_text(447), msg_text(1336));
  ok_1(dcl_id, title, path);
  return RTNORM;
}
