// 3D_MERGE: the command around the merge, with its chooser, its log and
// its end message.
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "checks/checks.h"
#include "checks/merge_3d.h"
#include "host/files.h"
#include "records/globals.h"
#include "records/msg_table.h"

int merge_3d_cmd(short mode, const zt_char* given) {
  int log_flag = 1;
  zt_char name[MERGE_NAME_CAP] = {0};
  if (mode == 1) {
    if (dlg_merge_sel(name, &log_flag) != RTNORM) return RTERROR;
  } else if (!given || zt_strcpy_s(name, MERGE_NAME_CAP, given) != 0) {
    return RTERROR;
  }
  acutPrintf(ZT_T("\n%s\n"), msg_text(297));
  FILE* log = nullptr;
  if (log_flag) {
    zt_char stamp[CDATE_STAMP_CAP], path[ZT_PATH_CAP + 100];
    cdate_stamp(stamp, CDATE_STAMP_CAP);
    zt_snprintf(path, ZT_PATH_CAP + 100, ZT_T("%s\\include_3d_%s.log"), path_prj, stamp);
    log = zt_fopen(path, ZT_T("w"));
    if (!log) return RTERROR;
    zt_fprintf(log, ZT_T("%s - %s: %s\n"), msg_text(852), msg_text(1183), path);
    zt_fprintf(log, ZT_T("%s: %s\n"), msg_text(1335), name);
  }
  int32_t regen = 0, old = 0;
  bool regen_set = get_sysvar_int(ZT_T("REGENMODE"), &regen) == RTNORM && regen != 0 &&
                   set_sysvar_int(ZT_T("REGENMODE"), 0, &old) == RTNORM;
  bool ok = merge_3d(name, log_flag, log) == RTNORM;
  int title = ok ? 448 : 446, text = ok ? 858 : 854;
  acutPrintf(ZT_T("\n%s %s\n"), msg_text(title), msg_text(text));
  if (log) zt_fprintf(log, ZT_T("\n%s %s\n"), msg_text(title), msg_text(text));
  if (mode == 1) ok_1(dcl_id, msg_text(title), msg_text(text));
  if (log) fclose(log);
  if (regen_set) set_sysvar_int(ZT_T("REGENMODE"), regen, &old);
  return ok ? RTNORM : RTERROR;
}
