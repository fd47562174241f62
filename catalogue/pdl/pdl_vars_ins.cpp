// The variables of an isometric symbol script, taken from a placed
// component.
#include "base/list.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "catalogue/pdl/pdl_head.h"
#include "isometric/iso_rec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"

int pdl_vars_from_insert(const ads_name ent, const iso_cmp_rec* irec, pdl_ctx* ctx) {
  if (!irec || !ctx) return RTERROR;
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(ent, apps) : nullptr;
  acutRelRb(apps);
  if (!data) return RTERROR;
  int rc = RTNORM;
  for (int j = 1; j <= irec->ncp && rc == RTNORM; j++) {
    zt_char grp[8], name[8], end[8] = {0}, sym[PDL_VAR_TEXT_CAP] = {0};
    zt_snprintf(grp, 8, ZT_T("D%d"), j);
    zt_snprintf(name, 8, ZT_T("E%d"), j);
    zt_char dn[64] = {0};
    xdata_list_get(data, grp, 1000, dn, 64);
    size_t k = 0, len = zt_strlen(dn);
    for (size_t i = 6; i < 10 && i < len; i++) end[k++] = dn[i];
    while (k && end[k - 1] == ZT_T(' ')) end[--k] = 0;
    if (end[0] && end_iso_sym(end, sym, PDL_VAR_TEXT_CAP) != RTNORM) rc = RTERROR;
    if (rc == RTNORM) rc = pdl_var_add(ctx, name, 0.0, sym);
  }
  acutRelRb(data);
  for (int j = 1; j <= irec->npar && j <= 9 && rc == RTNORM; j++) {
    zt_char name[8];
    zt_snprintf(name, 8, ZT_T("P%d"), j);
    rc = pdl_var_add(ctx, name, irec->param[j], ZT_T(""));
  }
  return rc == RTNORM ? RTNORM : RTERROR;
}
