// Polyline components on the sheet.
#include "host/files.h"
#include "isometric/iso_sheet.h"

// The polyline of a polyline component is not drawn on sheets in this
// build: the component's sheet fails with a line that says so.
int pline_iso(const ads_name, list_cell*, list_cell*, iso_cmp_rec*, const zt_char*, const zt_char*, short, short log_flag,
              FILE* log, double) {
  const zt_char* t = ZT_T("\n**ERROR: polyline components are not drawn on sheets in this build");
  acutPrintf(ZT_T("%s"), t);
  if (log_flag && log) zt_fprintf(log, ZT_T("%s"), t);
  return RTERROR;
}

int pline_iso_ends(iso_cmp_rec*, ads_name, const zt_char*, const zt_char*, short, short, FILE*) { return RTERROR; }
