// The kind of a plainly picked entity by its layer, and the owner of an
// auxiliary entity named by its H item.
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pick.h"
#include "routing/pick_internal.h"

namespace {

// The owner named by the entity's H item into owner; RTERROR when the item
// is missing (*had_h 0) or the handle does not resolve (*had_h 1).
int owner_of(const ads_name ent, ads_name owner, int* had_h) {
  zt_char h[64];
  *had_h = 0;
  if (xdata_get(ent, app_zt, ZT_T("H"), 1005, h, 64) != RTNORM) return RTERROR;
  *had_h = 1;
  return acdbHandEnt(h, owner) == RTNORM ? RTNORM : RTERROR;
}

int has_text(const ads_name ent, const zt_char* app, const zt_char* group) {
  zt_char t[256];
  return xdata_get(ent, app, group, 1000, t, 256) == RTNORM;
}

}  // namespace

int ent_kind_by_layer(ads_name ent, zt_char* layer, size_t layer_cap, int32_t* kind) {
  *kind = 0;
  struct resbuf* rb = acdbEntGet(ent);
  if (!rb) return RTERROR;
  zt_char ly[256];
  const zt_char* l8 = rb_text(rb, 8);
  int have = l8 != nullptr;
  text_cut(ly, 256, l8);
  acutRelRb(rb);
  if (!have) return RTERROR;

  if (pick_starts(ly, ZT_T("CLR")) || pick_starts(ly, ZT_T("XLR"))) *kind = 1;
  else if (pick_starts(ly, ZT_T("EE")) || pick_starts(ly, ZT_T("XE"))) *kind = 2;
  else if (pick_starts(ly, ZT_T("ISO"))) *kind = 3;
  else if (zt_strcmp(ly, iso_def.mto_no) == 0 || zt_strcmp(ly, iso_def.mtonoe) == 0) *kind = 4;
  else {
    ads_name owner;
    int had_h = 0;
    if (owner_of(ent, owner, &had_h) != RTNORM) {
      if (had_h) ok_1(dcl_id, msg_text(446), msg_text(304));
      return RTERROR;
    }
    ent[0] = owner[0];
    ent[1] = owner[1];
    if (has_text(ent, app_zt, ZT_T("LCC"))) *kind = 5;
    else if (has_text(ent, app_zt, ZT_T("NAME"))) *kind = 6;
    else if (has_text(ent, app_luv, ZT_T("CMP"))) *kind = 7;
    else return RTERROR;
  }
  text_cut(layer, layer_cap, ly);
  return RTNORM;
}

int pick_owner_data(ads_name ent, cnpt_rec* cp) {
  ads_name owner;
  int had_h = 0;
  if (owner_of(ent, owner, &had_h) != RTNORM) return RTERROR;
  if (has_text(owner, app_zt, ZT_T("LCC"))) {
    cp->xr_n = 1;
    ent[0] = owner[0];
    ent[1] = owner[1];
    return RTNORM;
  }
  int rc = luv_texts(owner, cp, 0);
  if (rc == 1) return RTERROR;
  if (rc == 2) {
    box_no_cmp();
    return RTERROR;
  }
  cp->xr_n = 2;
  ent[0] = owner[0];
  ent[1] = owner[1];
  return RTNORM;
}
