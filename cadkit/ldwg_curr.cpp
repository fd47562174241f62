// Finding the open-drawing record of the current drawing: its key from
// DWGNAME and DWGPREFIX, and the folder-length limit.
#include "cadkit/ldwg_curr.h"

#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// DWGNAME and DWGPREFIX are read into buffers of this size; a value that
// does not fit cannot name a record.
const size_t k_var_cap = 1024;

// The longest drawing name before the project settings set N_FILE_MAX.
const short k_name_max_default = 25;

}  // namespace

int find_ldwg_curr(short create) {
  ldwg_curr = nullptr;

  zt_char file[k_var_cap];
  if (get_sysvar_str(ZT_T("DWGNAME"), file, k_var_cap) != RTNORM) return RTERROR;
  zt_strupr(file);
  // DWGNAME may carry a folder: only the file name counts.
  const zt_char* base = file;
  for (const zt_char* p = file; *p; p++)
    if (*p == ZT_T('\\')) base = p + 1;

  // The name field is cut at the first dot; the key keeps everything but the
  // final extension, so that two drawings differing only after their first
  // dot never share a record.
  zt_char name[k_var_cap], key_name[k_var_cap];
  zt_strcpy_s(name, k_var_cap, base);
  zt_strcpy_s(key_name, k_var_cap, base);
  if (zt_char* dot = (zt_char*)zt_strchr(name, ZT_T('.'))) *dot = 0;
  if (zt_char* dot = (zt_char*)zt_strrchr(key_name, ZT_T('.'))) *dot = 0;

  zt_char prefix[k_var_cap];
  if (get_sysvar_str(ZT_T("DWGPREFIX"), prefix, k_var_cap) != RTNORM) return RTERROR;
  zt_strupr(prefix);

  short name_max = gen_def.n_file_max > 0 ? gen_def.n_file_max : k_name_max_default;
  int limit = 250 - (name_max + 15);
  int len = (int)zt_strlen(prefix);
  if (create == 1 && len > limit) {
    zt_char text[200];
    zt_snprintf(text, 200, ZT_T("%s %d > %d"), msg_text(1319), len, limit);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    if (ldwg) ok_help_1(dcl_id, msg_text(446), text, ZT_T("pat_length"));
    else acedAlert(text);
    return RTERROR;
  }

  zt_char key[k_var_cap * 2];
  zt_snprintf(key, k_var_cap * 2, ZT_T("%s%s"), prefix, key_name);
  if (zt_strlen(key) >= LDWG_TEXT_CAP || zt_strlen(name) >= LDWG_TEXT_CAP) return RTERROR;
  ldwg_curr = ldwg_find(key, ldwg);
  if (ldwg_curr) return RTNORM;
  if (create != 1) return RTERROR;

  int rc;
  ldwg = ldwg_append(key, ldwg, &rc);
  if (rc != RTNORM) return RTERROR;
  ldwg_curr = ldwg_find(key, ldwg);
  if (!ldwg_curr) return RTERROR;
  zt_strcpy_s(ldwg_curr->name, LDWG_TEXT_CAP, name);
  if (len > 0 && prefix[len - 1] == ZT_T('\\')) prefix[len - 1] = 0;
  zt_strcpy_s(ldwg_curr->curr_dir, LDWG_TEXT_CAP, prefix);
  ldwg_curr->kind = DWG_KIND_3D;
  return RTNORM;
}
