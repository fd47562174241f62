// SOLID-SURF: the primitive bodies of the drawing as solids or as surfaces.
// The user picks the representation in "sol_surf"; while MESH_SOLID holds
// it the seed blocks and the ELBOW component blocks are defined again,
// with every layer off, and MESH_SOLID gets its former value back.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "catalogue/pdl/pdl_seed.h"
#include "checks/checks.h"
#include "checks/sol_surf.h"
#include "host/db.h"
#include "records/globals.h"
#include "records/msg_table.h"

void sol_surf_action(ads_callback_packet* cpkt);

namespace {

#define SS_TEXT_CAP 401

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The blocks that are never redefined: the system's own empty blocks, the
// temporary and anonymous blocks and those of attached drawings.
bool passed_over(const zt_char* name) {
  for (const zt_char* own : {ZT_T("LINE"), ZT_T("EQUIP"), ZT_T("ZT_AP"), ZT_T("VOID_3D")})
    if (is(name, own)) return true;
  // The void block is named by the setting VOID_3D.
  if (gen_def.void_3d[0] && is(name, gen_def.void_3d)) return true;
  return begins(name, ZT_T("W~TEMP")) || begins(name, ZT_T("*U")) || zt_strchr(name, ZT_T('|')) != nullptr;
}

// The representation of the choice text "rb<n>".
short choice_value(const zt_char* choice) {
  return zt_strlen(choice) > 2 && choice[2] == ZT_T('1') && choice[3] == 0 ? 1 : 2;
}

}  // namespace

void sol_surf_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (begins(key, ZT_T("rb"))) {
    auto* choice = (zt_char*)cpkt->client_data;
    if (!choice) return;
    // The cluster gives the chosen button's key; a single button (ZWCAD)
    // gives "1" when it is the one chosen.
    if (is(key, ZT_T("rb_sel"))) dlg_put(choice, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
    else if (cpkt->value && is(cpkt->value, ZT_T("1"))) dlg_put(choice, DLG_S_CAP, key);
    return;
  }
  if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int sol_surf_blocks() {
  struct resbuf* rec = acdbTblNext(ZT_T("BLOCK"), 1);
  while (rec) {
    const zt_char* name = nullptr;
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == 2 && r->resval.rstring) name = r->resval.rstring;
    if (!name) {
      acutRelRb(rec);
      return RTERROR;
    }
    zt_char blk[SS_TEXT_CAP];
    zt_strcpy_s(blk, SS_TEXT_CAP, name);
    acutRelRb(rec);
    if (!passed_over(blk)) {
      short other = 0;
      prim_blk_rebuild(blk, &other);
#if ZT_HOST_PLATFORM == 2
      // The host's walk does not survive a redefinition: it starts again
      // after the block just handled.
      struct resbuf* again = acdbTblSearch(ZT_T("BLOCK"), blk, 1);
      if (again) acutRelRb(again);
#endif
    }
    rec = acdbTblNext(ZT_T("BLOCK"), 0);
  }
  return RTNORM;
}

int prim_blk_rebuild(const zt_char* name, short* other) {
  if (other) *other = 0;
  if (is(name, ZT_T("BOX"))) return seed_box();
  if (is(name, ZT_T("CYL")) || is(name, ZT_T("FLG")) || is(name, ZT_T("SOC"))) return seed_cyl(name);
  if (begins(name, ZT_T("CONE"))) return seed_rulesurf(name);
  if (begins(name, ZT_T("HESPH"))) return seed_hesph(name);
  if (begins(name, ZT_T("TRCN"))) return prim_blk_from_name(name);
  if (other) *other = 1;
  return elbow_blk_rebuild(name);
}

int sol_surf_cmd() {
  const short r = gen_def.mesh_solid;
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("sol_surf"));
  dlg_put(d.title, msg_text(946));
  dlg_put(d.help_key, ZT_T("sol_surf_1"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_18"));
  zt_char status[SS_TEXT_CAP];
  zt_snprintf(status, SS_TEXT_CAP, ZT_T("%s %s"), msg_text(947), msg_text(r == 1 ? 949 : 948));
  // A value other than 1 counts as the surface form, as the mode text says.
  zt_snprintf(d.s1, DLG_S_CAP, ZT_T("rb%d"), r == 1 ? 1 : 2);
  short n = r;
  int st = 4;
  while (st >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("sol_surf"), d.title);
    dlg_set_tile(h, ZT_T("status_t"), status);
    dlg_set_tile(h, ZT_T("sel_t"), msg_text(1179));
    dlg_set_tile(h, ZT_T("rb1_t"), msg_text(949));
    dlg_set_tile(h, ZT_T("rb2_t"), msg_text(948));
    dlg_set_tile(h, ZT_T("rb_sel"), d.s1);
    ads_client_data_tile(h, ZT_T("rb_sel"), d.s1);
    ads_action_tile(h, ZT_T("rb_sel"), sol_surf_action);
#if ZT_HOST_PLATFORM == 2
    for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2")}) {
      ads_client_data_tile(h, k, d.s1);
      ads_action_tile(h, k, sol_surf_action);
    }
#endif
    ads_client_data_tile(h, ZT_T("help"), &d);
    ads_action_tile(h, ZT_T("help"), sol_surf_action);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == DLGOK) {
      n = choice_value(d.s1);
      if (ok_can_hlp_2(dcl_id, msg_text(448), msg_text(950), msg_text(n == 1 ? 949 : 948), ZT_T("sol_surf_1"), 2) !=
          RTNORM)
        st = 4;
    }
  }
  if (st != DLGOK) return RTERROR;
  if (n != r) gen_def.mesh_solid = n;
  ok_help_1(dcl_id, msg_text(448), msg_text(1426), ZT_T("sol_surf_2"));
  layers_off_all();
  acutPrintf(ZT_T("\n%s\n"), msg_text(297));
  sol_surf_blocks();
  if (n != r) gen_def.mesh_solid = r;
  zt_char title[SS_TEXT_CAP];
  zt_snprintf(title, SS_TEXT_CAP, ZT_T("%s %s: %s"), msg_text(447), msg_text(1427), msg_text(n == 1 ? 949 : 948));
  ok_1(dcl_id, title, msg_text(1428));
  layers_on_all();
  return RTNORM;
}
