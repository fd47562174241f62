// The drawing's line list and equipment index.
#include "catalogue/line_list.h"

#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"

namespace {
const size_t k_text_cap = 800;
}  // namespace

namespace {

// Rebuilds one definition table of the current record: the inserts of the
// block on the layers, with the entity's layer and name and the first items
// of the groups; key is the column rewritten (rewrite) and sorted on.
// The host answers a selection that finds nothing and one it cannot make
// (its pool of open sets full) alike; an empty set it can make tells them
// apart.
bool selection_possible() {
  ads_name probe;
  if (acedSSAdd(nullptr, nullptr, probe) != RTNORM) return false;
  acedSSFree(probe);
  return true;
}

// The rows of the definitions into t (new and empty).
int def_rows(dbf* t, const zt_char* layers, const zt_char* block, const zt_char* const* groups, int ngroups,
             const zt_char* key, void (*rewrite)(const zt_char*, zt_char*, size_t)) {
  struct resbuf* filter = acutBuildList(8, layers, 2, block, RTDXF0, ZT_T("INSERT"), 0);
  if (!filter) return RTERROR;
  ads_name ss;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  if (got != RTNORM) return selection_possible() ? RTNORM : RTERROR;  // RTNORM: no definition in the drawing

  list_cell* codes = build_list(RTSHORT, 8, RTSHORT, -1, 0);
  list_cell* request = build_list(RTSTR, app_zt, 0);
  for (int g = 0; g < ngroups && request; g++)
    request = list_append_sub(build_list(RTSTR, groups[g], RTSHORT, 1000, 0), request);
  int rc = codes && request ? ss_xdata_tab(ss, codes, request, t) : RTERROR;
  acedSSFree(ss);
  list_free(codes);
  list_free(request);
  if (rc != RTNORM) return RTERROR;

  for (list_cell* row = t->head; row; row = row->cdr) {
    t->curr = row;
    list_cell* cell = dbf_field(key, t);
    if (!cell || !cell->resval.rstring) return RTERROR;
    zt_char text[k_text_cap];
    rewrite(cell->resval.rstring, text, k_text_cap);
    list_cell* v = build_list(RTSTR, text, 0);
    if (!v) return RTERROR;
    rc = dbf_replace(key, v, t);
    list_free(v);
    if (rc != RTNORM) return RTERROR;
  }
  if (t->head && dbf_sort(key, t) != RTNORM) return RTERROR;
  t->curr = t->head;
  return RTNORM;
}

// Rebuilds one definition table of the current record: the inserts of the
// block on the layers, with the entity's layer and name and the first items
// of the groups; key is the column rewritten (rewrite) and sorted on. The
// old table is replaced only by a complete new one: on any failure it stays.
int def_table_build(dbf** slot, const zt_char* layers, const zt_char* block, const zt_char* const* groups,
                    int ngroups, const zt_char* key, void (*rewrite)(const zt_char*, zt_char*, size_t)) {
  dbf* t = dbf_new();
  if (!t) return RTERROR;
  if (def_rows(t, layers, block, groups, ngroups, key, rewrite) != RTNORM) {
    dbf_free(t);
    return RTERROR;
  }
  if (*slot) dbf_free(*slot);
  *slot = t;
  return RTNORM;
}

void line_code_full(const zt_char* stored, zt_char* out, size_t cap) {
  line_ap_rec l = {};
  lcc_line_unpack(stored, &l);
  if (lcc_line_pack35(out, cap, &l) != RTNORM) out[0] = 0;
}

void equ_name_full(const zt_char* stored, zt_char* out, size_t cap) {
  if (lcc_line_name(stored, out, cap) != RTNORM) out[0] = 0;
}

}  // namespace

int line_list_refresh() {
  if (!ldwg_curr) return RTERROR;
  const zt_char* const groups[] = {ZT_T("LCC"), ZT_T("DAT"), ZT_T("ST")};
  return def_table_build(&ldwg_curr->l_lin, ZT_T("LR*"), ZT_T("LINE"), groups, 3, ZT_T("LCC_1000"),
                         line_code_full);
}

int equ_index_build() {
  if (!ldwg_curr) return RTERROR;
  const zt_char* const groups[] = {ZT_T("EQU"), ZT_T("ST")};
  return def_table_build(&ldwg_curr->l_equ, ZT_T("EE*"), ZT_T("EQUIP"), groups, 2, ZT_T("EQU_1000"),
                         equ_name_full);
}
