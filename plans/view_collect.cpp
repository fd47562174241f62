// The tables of a plan drawing: its views, its layouts and its viewports.
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/rb.h"
#include "cadkit/dbhelp.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

int collect(dbf* views, int* count, dbf* tvp, int solid) {
  *count = 0;
  struct resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, gen_def.view_2d_bl, 0);
  if (!f) return RTERROR;
  ads_name ss;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  if (got != RTNORM) return RTNORM;
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    zt_char name[VIEW_TXT_CAP];
    if (xdata_get(en, app_zt, ZT_T("VIEW"), 1000, name, VIEW_TXT_CAP) != RTNORM) {
      ok_help_1(dcl_id, msg_text(445), msg_text(952), ZT_T("view2d-e01"));
      rc = RTERROR;
      break;
    }
    view_rec v{};
    v.en[0] = en[0];
    v.en[1] = en[1];
    v.tvp = tvp;
    int read = solid ? view_read(&v) : view_read_old(&v);
    if (read != RTNORM) {
      if (ok_can_hlp_1(dcl_id, msg_text(445), msg_text(952), ZT_T("view2d-e01"), 1) == RTNORM) {
        acdbEntDel(en);
        continue;
      }
      if (!solid) continue;
    }
    list_cell* row = build_list(RTENAME, en, RTSTR, name, 0);
    if (!row || dbf_append_row(row, views) != RTNORM) rc = RTERROR;
    else (*count)++;
  }
  acedSSFree(ss);
  return rc;
}

// Every layout of the table made current in turn, so that their viewports
// exist as entities; TILEMODE 1 again when it was 1.
void layouts_visit(dbft* layouts, dbf* tvp, int* zw_rows) {
  int32_t tile = 0;
  get_sysvar_int(ZT_T("TILEMODE"), &tile);
  for (txt_node* r = layouts->head; r; r = r->next) {
    layouts->curr = r;
    zt_char name[VIEW_TXT_CAP];
    if (dbft_field(ZT_T("LAYOUT"), layouts, name) != RTNORM) return;
    if (layout_set(name) != RTNORM) return;
    if (HCMD_ZWCAD) {
      // A failing selection ends the visit; the layout command worked, so the model is set back below.
      if (vport_rows(tvp) != RTNORM) break;
      (*zw_rows)++;
    }
  }
  if (tile == 1) {
    int32_t old = 0;
    set_sysvar_int(ZT_T("TILEMODE"), 1, &old);
  }
}

}  // namespace

int view_table_define(dbf* views) { return dbf_define(views, RTENAME, ZT_T("EN"), RTSTR, ZT_T("VIEW"), 0); }

int view_collect(dbf* views, int* count, dbf* tvp) { return collect(views, count, tvp, 1); }

int view_collect_old(dbf* views, int* count) { return collect(views, count, nullptr, 0); }

int layout_set(const zt_char* layout) {
  return acedCommandS(RTSTR, ZT_T("_-LAYOUT"), RTSTR, ZT_T("_SET"), RTSTR, layout, RTNONE) == RTNORM ? RTNORM
                                                                                                   : RTERROR;
}

int vport_rows(dbf* tvp) {
  struct resbuf* f = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 0);
  if (!f) return RTERROR;
  ads_name ss;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  if (got != RTNORM) return RTERROR;
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) {
      rc = RTERROR;
      break;
    }
    struct resbuf* d = acdbEntGet(en);
    struct resbuf* h = d ? rb_find(5, d) : nullptr;
    struct resbuf* lo = d ? rb_find(410, d) : nullptr;
    struct resbuf* dir = d ? rb_find(16, d) : nullptr;
    if (!h || !lo || !dir) rc = RTERROR;
    else {
      list_cell* row = build_list(RTENAME, en, RTSTR, h->resval.rstring, RTSTR, lo->resval.rstring, RT3DPOINT,
                                  dir->resval.rpoint, 0);
      if (!row || dbf_append_row(row, tvp) != RTNORM) rc = RTERROR;
    }
    acutRelRb(d);
  }
  acedSSFree(ss);
  tvp->curr = tvp->head;
  return rc;
}

int layout_vport_table(dbft* layouts, dbf* tvp) {
  if (dbft_define(layouts, ZT_T("LAYOUT"), ZT_T("")) != RTNORM) return RTERROR;
  if (layout_names(layouts) != RTNORM || !layouts->head) return RTERROR;
  if (dbf_define(tvp, RTENAME, ZT_T("-1"), RTSTR, ZT_T("5"), RTSTR, ZT_T("410"), RT3DPOINT, ZT_T("16"), 0) != RTNORM)
    return RTERROR;
  int zw_rows = 0;
  layouts_visit(layouts, tvp, &zw_rows);
  // The rows of the layouts visited so far; none at all is the same failure as a drawing without viewports.
  if (HCMD_ZWCAD) return tvp->head ? RTNORM : RTERROR;
  return vport_rows(tvp);
}

int layout_vport_on(const zt_char* layout, const ads_name vport) {
  if (layout_set(layout) != RTNORM) return RTERROR;
  if (HCMD_ZWCAD) {
    int32_t tile = 0, old = 0;
    if (get_sysvar_int(ZT_T("TILEMODE"), &tile) == RTNORM && tile == 1) set_sysvar_int(ZT_T("TILEMODE"), 0, &old);
  }
  return acedCommandS(RTSTR, ZT_T("_-VPORTS"), RTSTR, ZT_T("_ON"), RTENAME, vport, RTSTR, ZT_T(""), RTNONE) == RTNORM
             ? RTNORM
             : RTERROR;
}
