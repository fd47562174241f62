// DEF_PURGE: the definitions of lines that have nothing on their route,
// component and old-component layers, and of equipment items whose layer
// holds only their definition, are deleted; then the unused line, component
// and equipment layers are purged.
#include "cadkit/msgbox.h"
#include "catalogue/line_list.h"
#include "checks/checks.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

#define DP_LAYER_CAP 300

// The number of entities on the layers (a filter list of names); 0 when
// none. RTERROR when the filter cannot be built.
int count_on(const zt_char* layers, int32_t* n) {
  *n = 0;
  struct resbuf* f = acutBuildList(8, layers, 0);
  if (!f) return RTERROR;
  ads_name ss;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  if (got != RTNORM) return RTNORM;
  acedSSLength(ss, n);
  acedSSFree(ss);
  return RTNORM;
}

const zt_char* row_text(dbf* t, const zt_char* field) {
  list_cell* v = dbf_field(field, t);
  return v && v->restype != RTENAME && v->resval.rstring ? v->resval.rstring : nullptr;
}

// Deletes the definitions of one list whose layers hold nothing else;
// lines also look at their "C" and "X" layers. RTERROR when a row cannot be
// read or its own layer holds nothing at all.
int purge_defs(dbf* t, bool lines, int* count) {
  if (!t || !t->ok) return RTERROR;
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    const zt_char* ly = row_text(t, ZT_T("8"));
    list_cell* ent = dbf_field(ZT_T("-1"), t);
    if (!ly || !ent) return RTERROR;
    int32_t n = 0;
    if (count_on(ly, &n) != RTNORM || n == 0) return RTERROR;
    if (n > 1) continue;
    if (lines) {
      zt_char others[DP_LAYER_CAP];
      if (zt_snprintf(others, DP_LAYER_CAP, ZT_T("C%s,X%s"), ly, ly) >= DP_LAYER_CAP) return RTERROR;
      if (count_on(others, &n) != RTNORM) return RTERROR;
      if (n > 0) continue;
    }
    ads_name e = {ent->resval.rlname[0], ent->resval.rlname[1]};
    if (acdbEntDel(e) == RTNORM) (*count)++;
  }
  return RTNORM;
}

}  // namespace

int def_purge_cmd() {
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(1049), ZT_T("le_def_pur"), 2) != RTNORM) return RTERROR;
  if (!ldwg_curr || line_list_refresh() != RTNORM || equ_index_build() != RTNORM) return RTERROR;
  int lines = 0, equ = 0;
  if (purge_defs(ldwg_curr->l_lin, true, &lines) != RTNORM) return RTERROR;
  if (purge_defs(ldwg_curr->l_equ, false, &equ) != RTNORM) return RTERROR;
  if (acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LAYERS"), RTSTR, ZT_T("LR*,CLR*,EE*"), RTSTR, ZT_T("_NO"),
                   RTNONE) != RTNORM ||
      line_list_refresh() != RTNORM || equ_index_build() != RTNORM)
    return RTERROR;
  zt_char title[DP_LAYER_CAP], l1[DP_LAYER_CAP], l2[DP_LAYER_CAP];
  zt_snprintf(title, DP_LAYER_CAP, ZT_T("%s %s"), msg_text(447), msg_text(1050));
  zt_snprintf(l1, DP_LAYER_CAP, ZT_T("%s %d"), msg_text(1051), lines);
  zt_snprintf(l2, DP_LAYER_CAP, ZT_T("%s %d"), msg_text(260), equ);
  ok_2(dcl_id, title, l1, l2);
  return RTNORM;
}
