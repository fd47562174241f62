// The open-drawing records: their list, lookup by the current drawing,
// creation and release.
#include "entry/ldwg.h"

#include <cstring>

#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "entry/globals.h"
#include "entry/msg_table.h"

ldwg_rec* ldwg = nullptr;
ldwg_rec* ldwg_curr = nullptr;

namespace {

// DWGNAME and DWGPREFIX are read into buffers of this size; a value that
// does not fit cannot name a record.
const size_t k_var_cap = 1024;

// The longest drawing name before the project settings set N_FILE_MAX.
const short k_name_max_default = 25;

}  // namespace

ldwg_rec* ldwg_alloc() {
  ldwg_rec* r = (ldwg_rec*)acad_malloc(sizeof(ldwg_rec));
  if (r) std::memset((void*)r, 0, sizeof(ldwg_rec));
  return r;
}

ldwg_rec* ldwg_new() {
  ldwg_rec* r = ldwg_alloc();
  if (!r) return nullptr;
  r->kind = DWG_KIND_3D;
  r->tpcla = dbft_new();
  r->tbra = dbft_new();
  r->l_lin = dbf_new();
  r->l_equ = dbf_new();
  r->l_mto = dbf_new();
  if (!r->tpcla || !r->tbra || !r->l_lin || !r->l_equ || !r->l_mto) return ldwg_free(r);
  return r;
}

ldwg_rec* ldwg_free(ldwg_rec* r) {
  if (!r) return nullptr;
  dbft_free(r->tpcla);
  dbft_free(r->tbra);
  dbf_free(r->l_lin);
  dbf_free(r->l_equ);
  dbf_free(r->l_mto);
  r->next = nullptr;
  acad_free(r);
  return nullptr;
}

ldwg_rec* ldwg_append(const zt_char* dwgname, ldwg_rec* head, int* rc) {
  *rc = RTERROR;
  if (!dwgname || zt_strlen(dwgname) >= LDWG_TEXT_CAP) return head;
  ldwg_rec* r = ldwg_new();
  if (!r) return head;
  zt_strcpy_s(r->dwgname, LDWG_TEXT_CAP, dwgname);
  *rc = RTNORM;
  if (!head) return r;
  ldwg_rec* last = head;
  while (last->next) last = last->next;
  last->next = r;
  return head;
}

ldwg_rec* ldwg_find(const zt_char* dwgname, ldwg_rec* head) {
  if (!dwgname || !dwgname[0]) return nullptr;
  for (ldwg_rec* r = head; r; r = r->next)
    if (zt_strcmp(r->dwgname, dwgname) == 0) return r;
  return nullptr;
}

int ldwg_drop() {
  if (!ldwg || !ldwg_curr) return RTERROR;
  ldwg_rec** link = &ldwg;
  while (*link && *link != ldwg_curr) link = &(*link)->next;
  if (!*link) return RTERROR;
  *link = ldwg_curr->next;
  ldwg_free(ldwg_curr);
  ldwg_curr = nullptr;
  return RTNORM;
}

void ldwg_free_all() {
  while (ldwg) {
    ldwg_rec* next = ldwg->next;
    ldwg_free(ldwg);
    ldwg = next;
  }
  ldwg_curr = nullptr;
}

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

void print_ldwg() {
  acutPrintf(ZT_T("\nprint_ldwg:"));
  if (ldwg_curr) acutPrintf(ZT_T("\nldwg_curr->dwgname=%s-"), ldwg_curr->dwgname);
  else acutPrintf(ZT_T("\nldwg_curr == NULL"));
  acutPrintf(ZT_T("\nprint_ldwg:ldwg ="));
  if (!ldwg) acutPrintf(ZT_T("\nldwg == NULL"));
  for (const ldwg_rec* r = ldwg; r; r = r->next) acutPrintf(ZT_T("\nprint_ldwg->dwgname=%s-"), r->dwgname);
}
