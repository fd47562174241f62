// Before a symbolic extraction: the fixed symbol drawings of the SYS folder
// must all be there, and the end-symbol table says which end symbols have a
// drawing.
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/files.h"
#include "host/files.h"
#include "plans/sym.h"
#include "records/cat_tab.h"
#include "records/globals.h"

namespace {
const zt_char* const k_sys_dwgs[15] = {
    ZT_T("CYLX.DWG"), ZT_T("CYLX1.DWG"), ZT_T("CYLX2.DWG"), ZT_T("CYLY.DWG"),  ZT_T("CYLZ.DWG"),
    ZT_T("CYL2D.DWG"), ZT_T("FLGY.DWG"), ZT_T("FLGZ.DWG"),  ZT_T("ELBY.DWG"),  ZT_T("ELBZ.DWG"),
    ZT_T("CONEY.DWG"), ZT_T("CONEZ.DWG"), ZT_T("CONE2D.DWG"), ZT_T("ELLY.DWG"), ZT_T("ELLZ.DWG")};

// "1" when the host finds the end symbol's drawing in the 2D symbol folder.
const zt_char* dwg_flag(const zt_char* name) {
  zt_char path[ZT_PATH_CAP + SYM_END_CAP + 16], found[ZT_PATH_CAP + SYM_END_CAP + 16];
  zt_snprintf(path, ZT_PATH_CAP + SYM_END_CAP + 16, ZT_T("%s\\%s.DWG"), path_p2d, name);
  return acedFindFile(path, found, ZT_PATH_CAP + SYM_END_CAP + 16) == RTNORM ? ZT_T("1") : ZT_T("0");
}

int row_add(dbft* t, const zt_char* name) {
  txt_node* row = txt_append(name, nullptr);
  if (!row) return RTERROR;
  row = txt_append(dwg_flag(name), row);
  return dbft_append_row(row, t);
}
}  // namespace

int sym_dwg_check(dbft* tsym) {
  int missing = 0;
  for (const zt_char* f : k_sys_dwgs) find_file_in(path_p2d_sys, f, &missing);
  if (missing || !tsym || dbft_define(tsym, ZT_T("END_SYM"), ZT_T("FL"), ZT_T("")) != RTNORM) return RTERROR;
  zt_strcpy_s(tsym->name, DBF_PATH_CAP, ZT_T("tend_sym"));
  if (!tend) return RTERROR;
  txt_node* kept = tend->curr;
  int rc = RTNORM;
  for (tend->curr = tend->head; tend->curr && rc == RTNORM; tend->curr = tend->curr->next) {
    zt_char sym[SYM_END_CAP];
    if (dbft_field(ZT_T("ISO_SYM"), tend, sym, SYM_END_CAP) != RTNORM) {
      rc = RTERROR;
      break;
    }
    rtrim(sym);
    if (!sym[0]) continue;  // an end without a symbol of its own
    zt_char x[SYM_END_CAP + 4], z[SYM_END_CAP + 4];
    zt_snprintf(x, SYM_END_CAP + 4, ZT_T("%s_X"), sym);
    zt_snprintf(z, SYM_END_CAP + 4, ZT_T("%s_Z"), sym);
    if (tsym->head && dbf_locate_trim(ZT_T("END_SYM"), x, tsym, nullptr) == RTNORM) continue;
    if (row_add(tsym, x) != RTNORM || row_add(tsym, z) != RTNORM) rc = RTERROR;
  }
  tend->curr = kept;
  return rc;
}
