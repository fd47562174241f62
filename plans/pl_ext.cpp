// Extraction of plans and elevations, and the void inserts it leaves.
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/tstyle.h"
#include "cadkit/xref.h"
#include "checks/luv_load.h"
#include "host/cmd.h"
#include "plans/plans.h"
#include "plans/prof.h"
#include "plans/sym.h"
#include "plans/view.h"
#include "records/ann3d.h"
#include "records/globals.h"
#include "records/msg_table.h"

short pl_ext_engine = 0;

namespace {

// The engine with MESH_SOLID 2 in place of 1, given back afterwards
// whatever the engine answered.
int run_engine(const pl_engine_args* a) {
  short kept = gen_def.mesh_solid;
  if (kept == 1) gen_def.mesh_solid = 2;
  pl_engine_fn fn = pl_ext_engine == 1 ? prof_view_extract_fn : sym_extract_views_fn;
  int rc = fn ? fn(a) : RTERROR;
  gen_def.mesh_solid = kept;
  return rc;
}

int extract(short test_mode, dbft* layouts, dbf* tvp) {
  const bool solid = pl_ext_engine == 1;
  if (solid) acedCommandS(RTSTR, ZT_T("_UCS"), RTSTR, ZT_T("_WORLD"), RTNONE);
  int mode = 1;
  zt_char name[VIEW_TXT_CAP] = ZT_T("");
  if (solid) {
    if (gen_def.mesh_solid == 1) {
      zt_char title[600];
      zt_snprintf(title, 600, ZT_T("%s %s %s"), msg_text(447), msg_text(947), msg_text(949));
      ok_help_1(dcl_id, title, msg_text(1472), ZT_T("pl_ext_s"));
    }
    if (pl_ext_dlg(&mode, name, VIEW_TXT_CAP, layouts, tvp) != RTNORM) return RTERROR;
  } else if (pl_ext_dlg_old(&mode, name, VIEW_TXT_CAP, layouts) != RTNORM) {
    return RTERROR;
  }
  if (path_luv[0]) luv_cmp_load();
  svar_save aids{};
  save_sysvars(&aids);
  acutPrintf(ZT_T("\n%s"), msg_text(297));
  acutPrintf(ZT_T("\n"));
  dbft* txref = dbft_new();
  if (!txref) return RTERROR;
  if (txref_fill(txref) != RTNORM || !txref->head) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(985));
    ok_help_1(dcl_id, msg_text(446), msg_text(985), ZT_T("view2d-e08"));
    dbft_free(txref);
    return RTERROR;
  }
  // The symbolic engine needs its symbol drawings and the end-symbol table.
  dbft* tsym = solid ? nullptr : dbft_new();
  if (!solid && sym_dwg_check(tsym) != RTNORM) {
    dbft_free(tsym);
    dbft_free(txref);
    return RTERROR;
  }
  acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE);
  layer_set_cur(ZT_T("0"));
  tstyle_rec want{}, prev{};
  zt_strcpy_s(want.name, TSTYLE_NAME_CAP, ann3d_set.ts);
  want.height = ann3d_set.th;
  want.width = ann3d_set.tw;
  short fixed_h = 0;
  text_style_set(&want, &prev, &fixed_h);
  fixed_h = ann3d_set.th != 0 ? 1 : 0;
  int rc = RTERROR;
  dbf* views = dbf_new();
  list_cell* apps = build_list(RTSTR, app_zt, RTSTR, app_luv, 0);
  int count = 0;
  if (void_block_def() == RTNORM && views && apps && view_table_define(views) == RTNORM &&
      (solid ? view_collect(views, &count, tvp) : view_collect_old(views, &count)) == RTNORM) {
    pl_engine_args a{txref, mode, name, views, apps, test_mode, fixed_h, solid ? tvp : nullptr, tsym};
    int erc = run_engine(&a);
    ok_1(dcl_id, msg_text(448), msg_text(erc == RTNORM ? 118 : 277));
    rc = RTNORM;
  }
  list_free(apps);
  dbf_free(views);
  dbft_free(tsym);
  dbft_free(txref);
  return rc;
}

}  // namespace

pl_engine_fn prof_view_extract_fn = prof_view_extract;
pl_engine_fn sym_extract_views_fn = sym_extract_views;

int pl_ext_cmd(short test_mode) {
  int32_t tile = 1, old = 0;
  get_sysvar_int(ZT_T("TILEMODE"), &tile);
  if (tile == 0) {
    if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(975), ZT_T("view2d-e00"), 2) != RTNORM) return RTERROR;
    set_sysvar_int(ZT_T("TILEMODE"), 1, &old);
  }
  dbft* layouts = dbft_new();
  dbf* tvp = dbf_new();
  int rc = RTERROR;
  if (layouts && tvp) {
    if (layout_vport_table(layouts, tvp) != RTNORM) {
      ok_help_1(dcl_id, msg_text(446), msg_text(1453), ZT_T("view2d-e19"));
      acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(1453));
    } else {
      rc = extract(test_mode, layouts, tvp);
    }
  }
  dbf_free(tvp);
  dbft_free(layouts);
  return rc;
}

int void_block_def() {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), gen_def.void_3d, 0);
  if (rec) {
    acutRelRb(rec);
    return RTNORM;
  }
  const ads_point o = {0, 0, 0};
  struct resbuf* head = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, gen_def.void_3d, 8, ZT_T("0"), 10, o, 70, 0, 0);
  int rc = head ? acdbEntMake(head) : RTERROR;
  acutRelRb(head);
  if (rc != RTNORM) return RTERROR;
  struct resbuf* end = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  rc = end ? acdbEntMake(end) : RTERROR;
  acutRelRb(end);
  return rc == RTNORM ? RTNORM : RTERROR;
}
