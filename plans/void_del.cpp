// DEL_VOID: erases every insert of the void block after a confirmation that
// tells how many there are.
#include "cadkit/msgbox.h"
#include "checks/sol_surf.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "plans/plans.h"
#include "records/globals.h"
#include "records/msg_table.h"

int del_void_cmd() {
  zt_char exact[80];
  if (wild_escape(gen_def.void_3d, exact, 80) != RTNORM) return RTNORM;
  struct resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, exact, 0);
  if (!f) return RTNORM;
  ads_name ss;
  const int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  zt_char text[300];
  if (rc != RTNORM) {
    zt_snprintf(text, 300, ZT_T("0 %s %s"), msg_text(983), gen_def.void_3d);
    ok_help_1(dcl_id, msg_text(448), text, ZT_T("del_void"));
    return RTNORM;
  }
  int32_t n = 0;
  acedSSLength(ss, &n);
  zt_snprintf(text, 300, ZT_T("%s %d %s %s"), msg_text(447), (int)n, msg_text(983), gen_def.void_3d);
  if (ok_can_hlp_1(dcl_id, text, msg_text(984), ZT_T("del_void"), 2) == RTNORM)
    acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss, RTSTR, ZT_T(""), RTNONE);
  acedSSFree(ss);
  return RTNORM;
}
