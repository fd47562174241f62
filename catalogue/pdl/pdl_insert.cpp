// Inserts of a section: seed blocks and symbol drawings by name (INSERT),
// the same exploded into their entities (INSEXP), and truncated cones
// (TRC_CONE), whose block is named after their sizes.
#include <cmath>

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/sysvar.h"
#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_seed.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define INS_NAME_CAP 32   // a name of at most 31 characters
#define INS_PATH_CAP 600

bool is_one_of(const zt_char* name, const zt_char* a, const zt_char* b, const zt_char* c) {
  return zt_strcmp(name, a) == 0 || zt_strcmp(name, b) == 0 || zt_strcmp(name, c) == 0;
}

bool whole_number(const zt_char* text, long* n) {
  if (!text[0] || zt_strlen(text) > 9) return false;
  for (const zt_char* p = text; *p; p++)
    if (*p < ZT_T('0') || *p > ZT_T('9')) return false;
  *n = zt_strtol(text, nullptr, 10);
  return true;
}

// The folder of symbol drawings of the run mode; NULL for another mode.
const zt_char* drawing_folder(int16_t mode) {
  switch (mode) {
    case PDL_RUN_3D: return path_pdl;
    case PDL_RUN_2D:
    case PDL_RUN_SUPP_2D: return path_p2d;
    case PDL_RUN_ISO: return path_iso;
    default: return nullptr;
  }
}

// Makes the seed of the name when the drawing lacks it; a name that is no
// seed is a drawing file of the run's folder, whose path goes into target.
int seed_or_file(const zt_char* name, const pdl_ctx* ctx, int32_t cone_old, zt_char* target, size_t cap) {
  if (pdl_block_exists(name)) return RTNORM;
  int rc;
  if (is_one_of(name, ZT_T("CYL"), ZT_T("FLG"), ZT_T("SOC"))) {
    rc = seed_cyl(name);
  } else if (zt_strcmp(name, ZT_T("BOX")) == 0) {
    rc = seed_box();
  } else if (zt_strncmp(name, ZT_T("CONE"), 4) == 0) {
    rc = seed_rulesurf(name);
    int32_t dummy = 0;
    if (set_sysvar_int(ZT_T("SURFTAB1"), cone_old, &dummy) != RTNORM) rc = RTERROR;
  } else if (zt_strncmp(name, ZT_T("HESPH"), 5) == 0) {
    rc = seed_hesph(name);
  } else {
    const zt_char* folder = drawing_folder(ctx->run_mode);
    if (!folder) return RTERROR;
    zt_char file[INS_PATH_CAP];
    int n = zt_snprintf(target, cap, ZT_T("%s\\%s"), folder, name);
    if (n < 0 || (size_t)n >= cap) return RTERROR;
    zt_snprintf(file, INS_PATH_CAP, ZT_T("%s.DWG"), target);
    if (!zt_file_exists(file)) {
      acutPrintf(ZT_T("\n%s %s %s"), msg_text(445), msg_text(23), file);
      return RTERROR;
    }
    return RTNORM;
  }
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s primitive seed: %s could not be created"), msg_text(445), name);
    return RTERROR;
  }
  return RTNORM;
}

}  // namespace

int pdl_insert(const zt_char* line, const pdl_ctx* ctx, int16_t trace, const cmp_p* cmp, int explode,
               ads_name marker) {
  const zt_char* text = line + 7;
  const zt_char* blank = zt_strchr(text, ZT_T(' '));
  if (!blank || blank - text > 31 || blank == text) return RTERROR;
  zt_char name[INS_NAME_CAP];
  size_t len = (size_t)(blank - text);
  for (size_t k = 0; k < len; k++) name[k] = text[k];
  name[len] = 0;
  int p = 0, s = 0, a = 0;
  const zt_char* rest = blank + 1;
  if (pdl_ref_pt(rest, &p, &rest) != RTNORM || pdl_ref_sc(rest, &s, &rest) != RTNORM ||
      pdl_ref_an(rest, &a, &rest) != RTNORM)
    return RTERROR;
  // Cones take their density from the name, or from the component's size
  // for the plain name CONE.
  int32_t cone_old = 0;
  if (zt_strncmp(name, ZT_T("CONE"), 4) == 0) {
    if (zt_strcmp(name, ZT_T("CONE")) == 0) {
      int32_t first = 0, second = 0;
      if (surftab_by_diam(cmp ? cmp->diam[1] : ZT_T(""), 1, &cone_old, &first, &second) != RTNORM) return RTERROR;
      zt_snprintf(name, INS_NAME_CAP, ZT_T("%s_%d"), ZT_T("CONE"), (int)first);
    } else {
      long n = 0;
      if (zt_strlen(name) < 6 || !whole_number(name + 5, &n)) return RTERROR;
      if (n < 3) n = 3;
      if (set_sysvar_int(ZT_T("SURFTAB1"), (int32_t)n, &cone_old) != RTNORM) return RTERROR;
    }
  }
  if (trace) acutPrintf(ZT_T("%s %s %s PT%d SC%d AN%d"), msg_text(400), explode ? ZT_T("INSEXP") : ZT_T("INSERT"), name, p, s, a);
  zt_char target[INS_PATH_CAP];
  zt_strcpy_s(target, INS_PATH_CAP, name);
  if (seed_or_file(name, ctx, cone_old, target, INS_PATH_CAP) != RTNORM) return RTERROR;
  if (explode) {
    if (ent_last(marker) != RTNORM) marker[0] = marker[1] = 0;
  }
  const double* sc = ctx->sc[s];
  if (insert_blk(target, ctx->pt[p], sc[0], sc[1], sc[2], ctx->an[a]) != RTNORM) return RTERROR;
  if (!explode) return RTNORM;
  ads_name ins;
  if (acdbEntLast(ins) != RTNORM) return RTERROR;
  return acedCommandS(RTSTR, ZT_T("_EXPLODE"), RTENAME, ins, RTNONE) == RTNORM ? RTNORM : RTERROR;
}

int pdl_trc_cone(const zt_char* line, const pdl_ctx* ctx, int16_t trace, const cmp_p* cmp) {
  int n[7];
  const zt_char* rest = line + 9;
  for (int k = 0; k < 4; k++)
    if (pdl_ref_s(rest, &n[k], &rest) != RTNORM) return RTERROR;
  if (pdl_ref_pt(rest, &n[4], &rest) != RTNORM || pdl_ref_an(rest, &n[5], &rest) != RTNORM ||
      pdl_ref_s(rest, &n[6], &rest) != RTNORM)
    return RTERROR;
  if (trace)
    acutPrintf(ZT_T("%s TRC_CONE S%d S%d S%d S%d PT%d AN%d S%d"), msg_text(400), n[0], n[1], n[2], n[3], n[4], n[5],
               n[6]);
  double d1 = ctx->s[n[0]], d2 = ctx->s[n[1]], h = ctx->s[n[2]], e = ctx->s[n[3]];
  zt_char name[64];
  zt_snprintf(name, 64, ZT_T("TRCN%.1f-%.1f-%.1f-%.1f"), d1, d2, h, e);
  name[29] = 0;  // block names of truncated cones keep 29 characters
  if (!pdl_block_exists(name) || trace) {
    if (seed_trcn(name, d1, d2, h, e, pdl_trunc(ctx->s[n[6]]), cmp ? cmp->diam[1] : ZT_T("")) != RTNORM) {
      acutPrintf(ZT_T("\n%s primitive seed: %s could not be created"), msg_text(445), name);
      return RTERROR;
    }
  }
  return insert_blk(name, ctx->pt[n[4]], 1, 1, 1, ctx->an[n[5]]);
}
