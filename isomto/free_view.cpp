// The sheet shown for the free-place search of tags and annotations: a
// crossing window selects only what is shown, so the sheet's layers are
// switched on and the view is centred on the sheet while free spots are
// looked for; in a model drawing, whose sheet layers stay off, they go off
// again afterwards.
#include "cadkit/trans.h"
#include "host/cmd.h"
#include "isomto/mto.h"
#include "records/globals.h"
#include "records/ldwg.h"

namespace {

void layers_on(const mto_def* s, bool on) {
  const zt_char* what = on ? ZT_T("_ON") : ZT_T("_OFF");
  const zt_char* names[] = {ZT_T("ISO*"), iso_def.mto_no, s->mto_ly, iso_def.dim_ly, iso_def.ann_ly, iso_def.ann_ll};
  for (const zt_char* n : names)
    if (n && n[0]) acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, what, RTSTR, n, RTSTR, ZT_T(""), RTNONE);
}

}  // namespace

void free_view_begin(const mto_def* s) {
  layers_on(s, true);
  ads_point c = {100, 150, 0}, u;
  if (trans_pt(c, 0, 1, u) != RTNORM) u[0] = c[0], u[1] = c[1], u[2] = c[2];
  acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_C"), RT3DPOINT, u, RTREAL, 500.0, RTNONE);
}

void free_view_end(const mto_def* s) {
  acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_P"), RTNONE);
  if (ldwg_curr && ldwg_curr->kind == DWG_KIND_3D) layers_on(s, false);
}
