// Loading the LUV module's component table.
#include "checks/luv_load.h"

#include "base/dbf_file.h"
#include "base/dbft.h"
#include "cadkit/msgbox.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

int luv_cmp_load() {
  if (tcmp_luv && tcmp_luv->head) return RTNORM;
  if (!path_luv[0]) return RTERROR;
  zt_char path[ZT_PATH_CAP];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\STD\\CMP.DBF"), path_luv);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char t[ZT_PATH_CAP + 200];
    zt_snprintf(t, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(447), t);
    ok_help_1(dcl_id, msg_text(447), t, ZT_T("err_luv"));
    path_luv[0] = 0;
    return RTERROR;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  if (!tcmp_luv) tcmp_luv = dbft_new();
  int rc = tcmp_luv ? dbft_load(&f, tcmp_luv) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    path_luv[0] = 0;
    return RTERROR;
  }
  return tcmp_luv->head ? RTNORM : RTERROR;
}
