// ISO_MTO: the material list of the current drawing made by hand, from its
// menu.
#include "cadkit/ucs.h"
#include "isomto/isomto.h"
#include "isomto/mto.h"
#include "records/ldwg.h"

int iso_mto_cmd() {
  if (!ldwg_curr) return RTERROR;
  ucs_world();
  int32_t choice = 2;
  if (dlg_iso_mto1(&choice) != RTNORM) return RTERROR;
  short kind = ldwg_curr->kind, form_kind = 0, spool = 0;
  if (kind == DWG_KIND_ISOE || kind == DWG_KIND_3D || kind == DWG_KIND_TIP) form_kind = 1;
  if (kind == DWG_KIND_SPOOLS) form_kind = 2, spool = 1;
  if (!form_kind) return RTERROR;
  mto_form form{};
  if (mto_form_load(&form, form_kind) != RTNORM) return RTERROR;
  ads_name ss = {0, 0};
  return mto_collect((short)choice, &form, 0, ss, 1, nullptr, spool, 0, nullptr);
}
