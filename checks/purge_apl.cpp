// PURGE_APL: every entity that carries the data of one application is
// deleted, each printed with its data first.
#include "base/dump.h"
#include "checks/checks.h"
#include "host/db.h"
#include "host/ss.h"

// Walks the entities of the drawing, prints and deletes those with extended data of app, then
// prints how many went. A null app does nothing and returns RTNORM. An entity that cannot be read
// stops the run with RTERROR, and earlier deletions stay.
int purge_apl(const zt_char* app) {
  if (!app) return RTNORM;
  ads_name ss;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss) != RTNORM) return RTERROR;
  struct resbuf* apps = acutBuildList(RTSTR, app, 0);
  if (!apps) {
    acedSSFree(ss);
    return RTERROR;
  }
  int32_t n = 0;
  acedSSLength(ss, &n);
  int count = 0, rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name e;
    struct resbuf* data = acedSSName(ss, i, e) == RTNORM ? acdbEntGetX(e, apps) : nullptr;
    if (!data) {
      rc = RTERROR;
      break;
    }
    // acdbEntGetX returns an entity's ordinary data even without extended data of app, so the -3
    // group is the test.
    bool carries = false;
    for (const struct resbuf* p = data; p; p = p->rbnext)
      if (p->restype == -3) carries = true;
    if (carries) {
      acutPrintf(ZT_T("\n"));
      rb_print(data);
      if (acdbEntDel(e) == RTNORM) count++;
    }
    acutRelRb(data);
  }
  acutRelRb(apps);
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\nTotal Deleted with application %s: %d"), app, count);
  return RTNORM;
}
