// The position fields of a PDMS record.
#include "base/dbfe.h"
#include "exports/pdms.h"
#include "host/files.h"

namespace {

int put_num(dbfe* t, const zt_char* field, const zt_char* fmt, double v) {
  zt_char text[64];
  zt_snprintf(text, 64, fmt, v);
  return dbfe_replace(field, text, t);
}

}  // namespace

int pdms_pos_rec(dbfe* t, const ads_point pt, const ads_point dir, double angle) {
  const zt_char* pos[] = {ZT_T("X"), ZT_T("Y"), ZT_T("Z")};
  const zt_char* ext[] = {ZT_T("X_210"), ZT_T("Y_210"), ZT_T("Z_210")};
  for (int i = 0; i < 3; i++)
    if (put_num(t, pos[i], ZT_T("%19.2f"), pt[i]) != RTNORM || put_num(t, ext[i], ZT_T("%9.7f"), dir[i]) != RTNORM)
      return RTERROR;
  return put_num(t, ZT_T("AZ"), ZT_T("%11.7f"), angle);
}

void pdms_report(FILE* err, const zt_char* text) {
  acutPrintf(ZT_T("%s"), text);
  if (err) zt_fprintf(err, ZT_T("%s"), text);
}
