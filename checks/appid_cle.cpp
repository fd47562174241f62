// The clean copy of a drawing: the system's own objects written to
// "<project folder>\<drawing name>_.dwg" with the host's WBLOCK.
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "checks/appid.h"
#include "host/cmd.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/cmd_entry.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "records/not_built.h"

namespace {

const size_t k_text_cap = 800;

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
  // Adding objects of one's own hides the system's layer groups while the
  // user selects; the layer groups are not part of this build.
  return not_built(ZT_T("ly_group_off"));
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
  zt_char path[k_text_cap], found[k_text_cap];
  zt_snprintf(path, k_text_cap, ZT_T("%s\\%s_.dwg"), path_prj, ldwg_curr->name);
  ads_point base = {0.0, 0.0, 0.0};
  int rc;
  if (acedFindFile(path, found, k_text_cap) == RTNORM) {
    zt_char title[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s %s"), msg_text(445), msg_text(240), msg_text(238));
    if (yes_no_1(dcl_id, title, path, 2) != RTNORM) {
      acedSSFree(ss);
      return RTERROR;
    }
    rc = acedCommandS(RTSTR, ZT_T("_WBLOCK"), RTSTR, path, RTSTR, ZT_T("_Y"), RTSTR, ZT_T(""), RT3DPOINT, base,
                      RTPICKS, ss, RTSTR, ZT_T(""), RTNONE);
  } else {
    rc = acedCommandS(RTSTR, ZT_T("_WBLOCK"), RTSTR, path, RTSTR, ZT_T(""), RT3DPOINT, base, RTPICKS, ss, RTSTR,
                      ZT_T(""), RTNONE);
  }
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  zt_char title[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(1336));
  ok_1(dcl_id, title, path);
  return RTNORM;
}

// The two clean-ups that purge the drawing's unused names need the host's
// purge, which this build does not use yet. appid_cln is also the command of
// the keyword APPID_CLN and answers under that keyword.
int appid_cln(const zt_char* app) {
  return cmd_not_built(ZT_T("APPID_CLN"), ZT_T("appid_cln"), nullptr, ZT_T("%s"), app ? app : ZT_T("(none)"));
}

int appid_saveas() { return not_built(ZT_T("appid_saveas")); }
