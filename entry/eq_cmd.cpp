// eq_cmd: the equipment and nozzle commands in 3D model and PLE drawings.
// The keyword is the whole first argument.
#include "cadkit/ucs.h"
#include "entry/frame.h"
#include "entry/handlers.h"
#include "equipment/equipment.h"
#include "host/lisp.h"
#include "records/ldwg.h"
#include "routing/routing.h"

namespace {

// NAME, in PLE drawings too: REGENMODE off and model space while it runs.
// A refused switch ends at once with RTERROR: nothing is restored and no
// result is set.
short eq_name() {
  int32_t regen = 0, old = 0;
  if (get_sysvar_int(ZT_T("REGENMODE"), &regen) == RTNORM && regen != 0) set_sysvar_int(ZT_T("REGENMODE"), 0, &old);
  int32_t tilemode;
  if (mspace_enter(&tilemode) != RTNORM) return RTERROR;
  zt_char name[256];
  name[0] = 0;
  equ_name_cmd(name, 256);
  if (mspace_leave(tilemode) != RTNORM) return RTERROR;
  if (regen != 0) set_sysvar_int(ZT_T("REGENMODE"), regen, &old);
  rest_ucs_vx();
  acedRetVoid();
  return RTNORM;
}

int kw_c() { return equ_cmr_cmd(ZT_T("C")); }
int kw_m() { return equ_cmr_cmd(ZT_T("M")); }
int kw_r() { return equ_cmr_cmd(ZT_T("R")); }

// The keywords that run inside the drawing aids, the UCS restored before
// the aids.
struct eq_kw {
  const zt_char* kw;
  int (*cmd)();
};
const eq_kw k_framed[] = {
    {ZT_T("C"), kw_c},          {ZT_T("M"), kw_m},         {ZT_T("R"), kw_r},
    {ZT_T("NEW"), equ_new_cmd}, {ZT_T("APP"), equ_app_cmd}, {ZT_T("NOZZLE_CH"), nozzle_ch_cmd},
};

}  // namespace

short eq_cmd_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  const zt_char* kw = hnd_text(args, 1);
  if (!kw) {
    hnd_refuse(86);
    return RTERROR;
  }
  save_ucs_vx();
  if (!hnd_kind_in(KINDS_3D_PLE)) {
    hnd_refuse(951);
    return RTNORM;
  }
  if (zt_strcmp(kw, ZT_T("NAME")) == 0) return eq_name();
  if (ldwg_curr->kind == DWG_KIND_PLE) {
    hnd_refuse(360);
    return RTNORM;
  }
  // MOD and DEL run without the drawing aids.
  if (zt_strcmp(kw, ZT_T("MOD")) == 0 || zt_strcmp(kw, ZT_T("DEL")) == 0) {
    if (kw[0] == ZT_T('M')) equ_mod_cmd();
    else equ_del_cmd();
    rest_ucs_vx();
    acedRetVoid();
    return RTNORM;
  }
  svar_save s{};
  save_sysvars(&s);
  for (const eq_kw& k : k_framed) {
    if (zt_strcmp(kw, k.kw) != 0) continue;
    k.cmd();
    rest_ucs_vx();
    rest_sysvars(&s);
    acedRetVoid();
    return RTNORM;
  }
  if (zt_strcmp(kw, ZT_T("PARAM")) == 0) {
    const zt_char* script = hnd_text(args, 2);
    if (!script) {
      hnd_box(446, 86);
      rest_ucs_vx();
      rest_sysvars(&s);
      acedRetVoid();
      return RTNORM;
    }
    equ_param_cmd(script);
    rest_ucs_vx();
    rest_sysvars(&s);
    acedRetVoid();
    return RTNORM;
  }
  if (zt_strcmp(kw, ZT_T("EQUIP_UPD_50")) == 0) {
    equip_upd_50_cmd();
    rest_sysvars(&s);
    acedRetVoid();
    return RTNORM;
  }
  if (zt_strcmp(kw, ZT_T("ROTA_NOZ")) == 0) {
    ads_name ent = {0, 0}, ss = {0, 0};
    rota_noz_cmd(ent, 1, 2, 0, ss);
    rest_sysvars(&s);
    rest_ucs_vx();
    acedRetVoid();
    return RTNORM;
  }
  rest_ucs_vx();
  hnd_box(446, 86);
  rest_sysvars(&s);
  acedRetVoid();
  return RTNORM;
}
