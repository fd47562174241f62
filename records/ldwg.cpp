// The open-drawing records: their list, creation, lookup by key and
// release.
#include "records/ldwg.h"

#include <cstring>

#include "records/globals.h"

ldwg_rec* ldwg = nullptr;
ldwg_rec* ldwg_curr = nullptr;

ldwg_rec* ldwg_alloc() {
  ldwg_rec* r = (ldwg_rec*)acad_malloc(sizeof(ldwg_rec));
  // Zeroing gives kind 0, empty texts and NULL tables, so ldwg_free can release a record that was
  // only partly filled.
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
  // One failed table releases the others and the record; the NULL that ldwg_free returns becomes
  // the result.
  if (!r->tpcla || !r->tbra || !r->l_lin || !r->l_equ) return ldwg_free(r);
  return r;
}

ldwg_rec* ldwg_free(ldwg_rec* r) {
  if (!r) return nullptr;
  dbft_free(r->tpcla);
  dbft_free(r->tbra);
  dbf_free(r->l_lin);
  dbf_free(r->l_equ);
  dbf_free(r->mto_tag_tab);
  r->next = nullptr;
  acad_free(r);
  return nullptr;
}

ldwg_rec* ldwg_append(const zt_char* dwgname, ldwg_rec* head, int* rc) {
  *rc = RTERROR;
  // A key of 500 characters still fits with its closing zero; 501 are refused, since a cut key
  // would not match the exact comparison in ldwg_find.
  if (!dwgname || zt_strlen(dwgname) >= LDWG_TEXT_CAP) return head;
  ldwg_rec* r = ldwg_new();
  if (!r) return head;
  zt_strcpy_s(r->dwgname, LDWG_TEXT_CAP, dwgname);
  *rc = RTNORM;
  if (!head) return r;
  ldwg_rec* last = head;
  while (last->next) last = last->next;
  // r->next is NULL from the zeroing, so r ends the list.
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
  // link is the address of the pointer leading to the record, so removing the first record changes
  // ldwg itself without a special case.
  ldwg_rec** link = &ldwg;
  while (*link && *link != ldwg_curr) link = &(*link)->next;
  if (!*link) return RTERROR;
  *link = ldwg_curr->next;
  // Must follow the unlinking, because ldwg_free clears next and releases the memory.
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

void print_ldwg() {
  acutPrintf(ZT_T("\nprint_ldwg:"));
  if (ldwg_curr) acutPrintf(ZT_T("\nldwg_curr->dwgname=%s-"), ldwg_curr->dwgname);
  else acutPrintf(ZT_T("\nldwg_curr == NULL"));
  acutPrintf(ZT_T("\nprint_ldwg:ldwg ="));
  if (!ldwg) acutPrintf(ZT_T("\nldwg == NULL"));
  for (const ldwg_rec* r = ldwg; r; r = r->next) acutPrintf(ZT_T("\nprint_ldwg->dwgname=%s-"), r->dwgname);
}
