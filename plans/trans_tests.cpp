// The transform tests of the developer console: a point between two
// coordinate systems, a point out of an insert's object system, and the
// entity UCS of the symbolic engine.
#include "base/dump.h"
#include "cadkit/trans.h"
#include "host/input.h"
#include "plans/plans.h"
#include "plans/sym.h"
#include "records/msg_table.h"

int trans_pt_test() {
  ads_point p, out;
  int from = 0, to = 0;
  if (acedGetPoint(nullptr, ZT_T("\npt1: "), p) != RTNORM || acedGetInt(ZT_T("\nfrom : "), &from) != RTNORM ||
      acedGetInt(ZT_T("\nto : "), &to) != RTNORM)
    return RTERROR;
  if (trans_pt(p, from, to, out) != RTNORM) return RTERROR;
  pt_print(out, ZT_T("pt1 converted"));
  return RTNORM;
}

int trans_ucs_test() {
  ads_point p, n, org, out;
  int fl = 0;
  if (acedGetPoint(nullptr, ZT_T("\nBlock insert pt in UCS E: "), p) != RTNORM ||
      acedGetPoint(nullptr, ZT_T("\nBlock 210: "), n) != RTNORM ||
      acedGetPoint(nullptr, ZT_T("\nOrigin of Block UCS in W: "), org) != RTNORM ||
      acedGetInt(ZT_T("\nfl : "), &fl) != RTNORM)
    return RTERROR;
  arb_axis_pt(p, org, n, fl, out);
  pt_print(out, ZT_T("pt2"));
  return RTNORM;
}

int ucs_e_test() {
  ads_point p, n;
  int mirrored = 0;
  ads_real ang = 0;
  if (acedGetPoint(nullptr, msg_text(69), p) != RTNORM || acedGetPoint(nullptr, msg_text(69), n) != RTNORM ||
      acedGetInt(ZT_T("\nfl_xscale : "), &mirrored) != RTNORM || acedGetReal(ZT_T("\nang_deg : "), &ang) != RTNORM)
    return RTERROR;
  return ucs_entity(p, n, ang, mirrored == 1, 1);
}
