// The first-component mark: the group FCMP (1070 = 1) on the component a
// line's routes and its weld-joint numbering start from; one per line
// layer.
#include "annotation/annotation.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

void not_a_component() {
  acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(55));
  ok_1(dcl_id, msg_text(446), msg_text(55));
}

}  // namespace

int first_cmp_cmd() {
  ads_name ent;
  ads_point p;
  if (acedEntSel(msg_text(534), ent, p) != RTNORM) return RTERROR;
  zt_char lcc[256];
  zt_char layer[100] = {0};
  struct resbuf* data = acdbEntGet(ent);
  for (struct resbuf* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 8 && rb->resval.rstring) zt_strcpy_s(layer, 100, rb->resval.rstring);
  acutRelRb(data);
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, lcc, 256) != RTNORM || zt_strncmp(layer, ZT_T("CLR"), 3) != 0) {
    not_a_component();
    return RTERROR;
  }
  list_cell fl{};
  if (xdata_get_val(ent, app_zt, ZT_T("FCMP"), 1070, &fl) == RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(1169));
    return RTERROR;
  }
  struct resbuf* filter = acutBuildList(8, layer, 0, ZT_T("INSERT"), 0);
  list_cell* codes = build_list(RTSHORT, -1, RTSHORT, 10, 0);
  list_cell* req = build_list(RTSTR, app_zt, 0);
  req = list_append_sub(build_list(RTSTR, ZT_T("FCMP"), RTSHORT, 1070, 0), req);
  dbf* t = dbf_new();
  int rc = (filter && codes && req && t) ? ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, t)
                                         : RTERROR;
  if (filter) acutRelRb(filter);
  list_free(codes);
  list_free(req);
  if (rc != RTNORM) {
    dbf_free(t);
    return RTERROR;
  }
  zt_char title[200];
  zt_snprintf(title, 200, ZT_T("%s %s"), msg_text(447), msg_text(1170));
  for (list_cell* row = t->head; row; row = row->cdr) {
    t->curr = row;
    list_cell* f = dbf_field_i(ZT_T("FCMP_1070"), t, nullptr);
    list_cell* e = dbf_field_i(ZT_T("-1"), t, nullptr);
    list_cell* at = dbf_field_i(ZT_T("10"), t, nullptr);
    if (!f || !e || f->resval.rint != 1) continue;
    ads_name old;
    list_get_ename(old, e);
    ads_point c = {0, 0, 0};
    if (at) list_get_pt(c, at);
    // The stored point is in the world; the zoom takes it in the UCS.
    ads_point u;
    if (trans_pt(c, 0, 1, u) != RTNORM) u[0] = c[0], u[1] = c[1], u[2] = c[2];
    zoom_center(u);
    acedRedraw(old, 3);
    if (ok_can_hlp_1(dcl_id, title, msg_text(1171), ZT_T("first_cmp1"), 1) != RTNORM) {
      ok_1(dcl_id, msg_text(448), msg_text(1172));
      acedRedraw(old, 4);
      zoom_prev();
      dbf_free(t);
      return RTNORM;
    }
    xdata_del_group(old, app_zt, ZT_T("FCMP"));
    zoom_prev();
    acedRedraw(old, 4);
  }
  dbf_free(t);
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("FCMP"), 1070, 1, 0), spec);
  rc = spec ? xdata_put_add(ent, spec) : RTERROR;
  list_free(spec);
  if (rc != RTNORM) return RTERROR;
  acedRedraw(ent, 3);
  ok_1(dcl_id, msg_text(448), msg_text(1173));
  acedRedraw(ent, 4);
  return RTNORM;
}
