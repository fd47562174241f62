// Inserting a drawing file of the SUPP folder.
#include "cadkit/hcmd_dialect.h"
#include "equipment/supp.h"
#include "host/cmd.h"
#include "cadkit/hcmd.h"
#include "host/db.h"

int supp_insert_file(const zt_char* path, const zt_char* blk, const ads_point pt, double rot_deg) {
  struct resbuf* r = acdbTblSearch(ZT_T("BLOCK"), blk, 0);
  if (!r) return insert_blk(path, pt, 1.0, 1.0, 1.0, rot_deg);
  acutRelRb(r);
#if HCMD_ZWCAD_2020
  const zt_char* scales = ZT_T("_X");
#else
  const zt_char* scales = ZT_T("_XYZ");
#endif
  int rc = acedCommandS(RTSTR, ZT_T("_-INSERT"), RTSTR, path, RTSTR, ZT_T("_Y"), RT3DPOINT, pt, RTSTR, scales, RTREAL,
                        1.0, RTREAL, 1.0, RTREAL, 1.0, RTANG, rot_deg, RTNONE);
  return rc == RTNORM ? RTNORM : RTERROR;
}
