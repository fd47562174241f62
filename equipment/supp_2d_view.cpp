// The 2D view of a support component in its structure's drawing: the
// section "VIEW_SXT" of the component's 2D script, drawn around the pipe's
// projected centre (the UCS origin) and put on the piping layer.
#include <cstdio>
#include <cstring>

#include "base/mem.h"
#include "base/str.h"
#include "base/txt_file.h"
#include "cadkit/ent.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "catalogue/pdl/pdl_head.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "equipment/supp.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace {

int view_section(const zt_char* cod, const ads_name cmp, const zt_char* diam, short mirrored, ads_name ss, FILE* f,
                 const zt_char* path) {
  if (mirrored) {
    struct resbuf* d = acdbEntGet(cmp);
    ads_point dir = {0, 0, 1};
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 210) dir[0] = r->resval.rpoint[0], dir[1] = r->resval.rpoint[1], dir[2] = r->resval.rpoint[2];
    if (d) acutRelRb(d);
    ucs_flip_y(dir);
  }
  cmp_p rec{};
  cmp_init(&rec);
  zt_char lcc[LCC_CMP_LEN + 2];
  if (xdata_get(cmp, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 2) != RTNORM) return RTERROR;
  lcc_unpack(lcc, &rec);
  if (cod_lookup(&rec) != RTNORM) return RTERROR;
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  int rc = param_read(cmp, &rec, apps);
  if (apps) acutRelRb(apps);
  if (rc != RTNORM) return RTERROR;
  double par[10];
  for (int i = 0; i < 10; i++) par[i] = rec.param[i];
  int npar = rec.npar;
  (void)cod;
  const int16_t trace = test_mode ? 1 : 0;
  if (pdl_p_names(ZT_T("VIEW_SXT"), f, path, trace, &rec, 4) != RTNORM) return RTERROR;
  std::rewind(f);
  pdl_ctx* ctx = (pdl_ctx*)mem_rec_alloc(sizeof(pdl_ctx));
  if (!ctx) return RTERROR;
  std::memset(ctx, 0, sizeof(pdl_ctx));
  pdl_ctx_init(ctx);
  ctx->mesh_solid = gen_def.mesh_solid;
  ctx->run_mode = PDL_RUN_SUPP_2D;
  for (int j = 1; j <= npar && j <= 9; j++) ctx->vars[j].value = par[j];
  ctx->var_count = (int16_t)(npar < 9 ? npar : 9);
  rec.npar = npar;
  for (int k = 1; k <= 9; k++) rec.pt[k][0] = rec.pt[k][1] = rec.pt[k][2] = 0;
  zt_strcpy_s(rec.diam[1], 20, diam);
  rc = pdl_load_vars(&rec, ctx, 0, trace);
  ads_name made = {0, 0}, first = {0, 0};
  int32_t done = 0;
  zt_char stop[PDL_KEY_CAP] = ZT_T("VIEW_");
  if (rc == RTNORM) rc = pdl_run_section(&rec, ctx, ZT_T("VIEW_SXT"), stop, made, first, f, path, trace, &done);
  mem_free(ctx);
  int32_t n = 0;
  if (made[0] || made[1]) acedSSLength(made, &n);
  if (rc == RTNORM && done && n > 0) {
    ss_set_layer(made, gen_def.sup_2d_dly.name);
    ss_append(ss, made);
    acedSSFree(made);
    return RTNORM;
  }
  if (n > 0) acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, made, RTSTR, ZT_T(""), RTNONE);
  if (made[0] || made[1]) acedSSFree(made);
  return RTERROR;
}

}  // namespace

int supp_2d_view(supp_ctx*, const zt_char* cod, const ads_name cmp, const zt_char* diam, const ads_point,
                 short mirrored, ads_name ss) {
  zt_char path[ZT_PATH_CAP + 40];
  zt_snprintf(path, ZT_PATH_CAP + 40, ZT_T("%s\\%s_2D.PDL"), path_p2d, cod);
  if (test_mode) {
    acutPrintf(ZT_T("\nfile=%s"), path);
    acutPrintf(ZT_T("\nstart_key=%s"), ZT_T("VIEW_SXT"));
    acutPrintf(ZT_T("\nstop_key=%s"), ZT_T("VIEW_"));
  }
  FILE* f = zt_fopen(path, ZT_T("r"));
  if (!f) return RTERROR;
  int rc = view_section(cod, cmp, diam, mirrored, ss, f, path);
  std::fclose(f);
  return rc;
}
