// The picks in the drawing that identify a line: by a component, by any
// object of the line, and a point on a route entity.
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "catalogue/line.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "host/db.h"
#include "host/input.h"

namespace {

int layer_of(const ads_name ent, zt_char* out, size_t cap) {
  if (ent_layer(ent, out, cap) != RTNORM) return RTERROR;
  rtrim(out);
  return RTNORM;
}

int type_of(const ads_name ent, zt_char* out, size_t cap) {
  struct resbuf* rb = acdbEntGet(ent);
  int rc = RTERROR;
  for (struct resbuf* r = rb; r; r = r->rbnext)
    if (r->restype == 0 && r->resval.rstring) {
      rc = text_copy_fit(out, cap, r->resval.rstring);
      break;
    }
  acutRelRb(rb);
  return rc;
}

int starts(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// One pick with the prompt of the message and the picked entity's layer:
// RTNORM, RTCAN when the user cancelled, else RTERROR.
int pick_layer(int prompt_msg, ads_name ent, zt_char* layer, size_t cap) {
  ads_point pt;
  int rc = acedEntSel(msg_text(prompt_msg), ent, pt);
  if (rc == RTCAN) return RTCAN;
  if (rc != RTNORM) return RTERROR;
  return layer_of(ent, layer, cap);
}

}  // namespace

int pick_cmp_layer(ads_name ent, zt_char* lylr, size_t lylr_cap, zt_char* lycm, size_t lycm_cap) {
  zt_char layer[256];
  int rc = pick_layer(53, ent, layer, 256);
  if (rc != RTNORM) return rc;
  if (!starts(layer, ZT_T("CLR"))) {
    ok_1(dcl_id, msg_text(448), msg_text(55));
    return RTERROR;
  }
  if (zt_strcpy_s(lycm, lycm_cap, layer) != 0 || zt_strcpy_s(lylr, lylr_cap, layer + 1) != 0) return RTERROR;
  return RTNORM;
}

int pick_line_layers(zt_char* lylr, size_t lylr_cap, zt_char* lycm, size_t lycm_cap) {
  ads_name ent;
  zt_char layer[256];
  int rc = pick_layer(172, ent, layer, 256);
  if (rc != RTNORM) return rc;
  if (starts(layer, ZT_T("CLR"))) {
    if (zt_strcpy_s(lylr, lylr_cap, layer + 1) != 0 || zt_strcpy_s(lycm, lycm_cap, layer) != 0) return RTERROR;
    return RTNORM;
  }
  if (starts(layer, ZT_T("LR"))) {
    if (zt_strcpy_s(lylr, lylr_cap, layer) != 0) return RTERROR;
    int n = zt_snprintf(lycm, lycm_cap, ZT_T("C%s"), layer);
    return n >= 0 && (size_t)n < lycm_cap ? RTNORM : RTERROR;
  }
  acutPrintf(ZT_T("\n%s"), msg_text(78));
  return RTERROR;
}

int pick_line_point(ads_name ent, ads_point pt, zt_char* layer, size_t layer_cap, zt_char* type, size_t type_cap,
                    const zt_char* suffix) {
  zt_char prompt[401];
  if (suffix) zt_snprintf(prompt, 401, ZT_T("%s %s"), msg_text(172), suffix);
  else zt_strcpy_s(prompt, 401, msg_text(172));
  ads_point picked;
  for (;;) {
    int rc = acedEntSel(prompt, ent, picked);
    if (rc == RTNORM) break;
    if (rc == RTCAN) return RTERROR;
  }
  if (layer_of(ent, layer, layer_cap) != RTNORM || type_of(ent, type, type_cap) != RTNORM) return RTERROR;
  ads_point near_pt;
  if (acedOsnap(picked, ZT_T("_NEAREST"), near_pt) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(26));
    return RTERROR;
  }
  if (!starts(layer, ZT_T("LR"))) {
    static const zt_char* const k_types[] = {ZT_T("LINE"), ZT_T("CIRCLE"), ZT_T("ARC"), ZT_T("LWPOLYLINE"),
                                             ZT_T("POLYLINE")};
    int ok = 0;
    for (const zt_char* t : k_types) ok = ok || zt_strcmp(type, t) == 0;
    if (!ok) {
      ok_1(dcl_id, msg_text(448), msg_text(26));
      return RTERROR;
    }
  }
  if (ldwg_curr && zt_strcmp(ldwg_curr->line_ap.pa, ZT_T("A")) == 0) {
    zt_char cur[33];
    zt_strcpy_s(cur, 33, ldwg_curr->line_ap.lylr);
    rtrim(cur);
    if (zt_strcmp(layer, cur) != 0) {
      zt_char title[201];
      zt_snprintf(title, 201, ZT_T("%s %s"), msg_text(447), msg_text(406));
      if (ok_can_hlp_1(dcl_id, title, msg_text(405), ZT_T("err_ap1"), 2) != RTNORM) return RTERROR;
    }
  }
  return trans_pt(near_pt, 1, 0, pt);
}
