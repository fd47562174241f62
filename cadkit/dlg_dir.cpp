// A folder's file names as rows of a text table, for choice lists.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "host/files.h"

// Walks the files that match a pattern and appends one row per file, its upper-case name in the
// field NAME, which the table must already have. No row added counts as failure; rows added before
// a failed append stay.
int dir_to_table(const zt_char* pattern, dbft* t, short keep_ext) {
  if (!pattern || !t || !dbft_field_pos(t, ZT_T("NAME"))) return RTERROR;
  zt_find_data fd;
  zt_find* f = zt_find_first(pattern, &fd);
  if (!f) return RTERROR;
  int added = 0;
  int rc = RTNORM;
  do {
    // In a do-while loop, continue goes to the condition, so a skipped entry still moves the
    // search on.
    if (fd.is_dir || fd.name[0] == ZT_T('.')) continue;
    zt_char name[sizeof fd.name / sizeof fd.name[0]];
    zt_strcpy_s(name, sizeof name / sizeof name[0], fd.name);
    zt_strupr(name);
    if (!keep_ext) {
      zt_char* dot = const_cast<zt_char*>(zt_strchr(name, ZT_T('.')));
      if (dot) *dot = 0;
    }
    if (dbft_append_blank(t) != RTNORM || dbft_replace(ZT_T("NAME"), name, t) != RTNORM) {
      rc = RTERROR;
      break;
    }
    added++;
  } while (zt_find_next(f, &fd));
  zt_find_close(f);
  if (added == 0) return RTERROR;
  return rc;
}
