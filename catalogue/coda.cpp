// The code-description table tcoda.
#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "cadkit/msgbox.h"
#include "catalogue/codes.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {
const size_t k_path_cap = 600;
}

int coda_load() {
  zt_char path[k_path_cap];
  if (gen_def.fl_coda[0] == ZT_T('S'))
    zt_snprintf(path, k_path_cap, ZT_T("%s\\STD\\PIPCD.DBF"), path_zt);
  else
    zt_snprintf(path, k_path_cap, ZT_T("%s\\%sCD.DBF"), path_dbf, prj_code);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char text[k_path_cap + 100];
    zt_snprintf(text, k_path_cap + 100, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  dbft* t = dbft_new();
  int rc = t ? dbft_load(&f, t) : RTERROR;
  dbf_close(&f);
  // A table that could not be read whole, or not be ordered by its codes,
  // is not kept: the next command that needs it reads it again.
  if (rc == RTNORM && t->head) rc = dbft_sort(ZT_T("CODA"), t);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    dbft_free(t);
    return RTERROR;
  }
  tcoda = t;
  return RTNORM;
}
