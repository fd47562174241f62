// The drawing helpers shared by the seeds, primitives, transforms and the
// block builder.
#include "cadkit/layer.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/globals.h"

bool pdl_last_main(ads_name out) { return acdbEntLast(out) == RTNORM; }

int pdl_made_after(int rc, const ads_name before, bool had, ads_name made) {
  if (rc != RTNORM) return RTERROR;
  ads_name after;
  if (!pdl_last_main(after)) return RTERROR;
  if (had && before[0] == after[0] && before[1] == after[1]) return RTERROR;
  if (made) made[0] = after[0], made[1] = after[1];
  return RTNORM;
}

int pdl_block_exists(const zt_char* name) {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!rec) return 0;
  acutRelRb(rec);
  return 1;
}

int pdl_block_define(const zt_char* name, const ads_point base, int type, const intptr_t* what) {
  int rc;
  if (pdl_block_exists(name))
    rc = acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RTSTR, ZT_T("_Y"), RT3DPOINT, base, type, what, RTSTR,
                      ZT_T(""), RTNONE);
  else
    rc = acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RT3DPOINT, base, type, what, RTSTR, ZT_T(""), RTNONE);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int pdl_seed_layer0() {
  if (layer_set_cur(ZT_T("0")) != RTNORM) return RTERROR;
  return acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) == RTNORM ? RTNORM : RTERROR;
}

int32_t pdl_trunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483647.0) return -2147483647;
  return (int32_t)v;
}

int16_t pdl_mesh_solid() { return gen_def.mesh_solid; }
