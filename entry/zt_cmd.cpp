// zt_cmd: the main command dispatcher. The keyword (the first argument cut
// to 50 characters) is compared with the table below in its order; the
// table is in three sections of decreasing drawing kinds, with a gate
// between them. The UCS is saved as "VX" once before the search.
#include "annotation/annotation.h"
#include "cadkit/ucs.h"
#include "checks/checks.h"
#include "entry/frame.h"
#include "entry/handlers.h"
#include "entry/prt_exec.h"
#include "entry/zt_cmd_kw.h"
#include "equipment/equipment.h"
#include "exports/exports.h"
#include "host/lisp.h"
#include "plans/plans.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "routing/routing.h"

namespace {

// Flags of a keyword's path.
enum : unsigned {
  KW_U = 1u << 0,          // the UCS "VX" is restored afterwards
  KW_D = 1u << 1,          // DELOBJ saved after the aids, restored before them
  KW_T = 1u << 2,          // the test-mode question before the aids
  KW_T_AFTER = 1u << 3,    // the test-mode question after the aids
  KW_PLE_ONLY = 1u << 4,   // PLE drawings only (else text 974, UCS kept)
  KW_ICON0 = 1u << 5,      // UCSICON 0 while it runs, after the aids
  KW_TEXT2_GO = 1u << 6,   // needs a text second argument, else the search goes on
  KW_TEXT2_END = 1u << 7,  // needs a text second argument, else it ends with no value
};

struct zt_kw {
  const zt_char* kw = nullptr;
  short aids = AIDS_NONE;                                         // aids_set
  unsigned flags = 0;
  int (*cmd0)() = nullptr;                                        // the command, without arguments
  int (*cmd)(const struct resbuf* args) = nullptr;                // or with the LISP arguments
  int (*custom)(const struct resbuf* args, short* rc) = nullptr;  // or the keyword's own path
  short fail_title = 0, fail_text = 0;                            // box when the command is not RTNORM
  short ok_title = 0, ok_text = 0;                                // box when it is RTNORM
  short gate = 0;                                                 // after this row: kind gate + 1 (0 none)
};

int kw_pl_ext_old(const struct resbuf*) {
  pl_ext_engine = 0;
  return pl_ext_cmd(test_mode);
}
int kw_pl_ext(const struct resbuf*) {
  pl_ext_engine = 1;
  return pl_ext_cmd(test_mode);
}
int kw_rota_axis(const struct resbuf*) {
  ads_name ent = {0, 0}, ss = {0, 0};
  return rota_cmp(ZT_T("AXIS"), ent, 1, 0, ss);
}
int kw_rota_plane(const struct resbuf*) {
  ads_name ent = {0, 0}, ss = {0, 0};
  return rota_cmp(ZT_T("PLANE"), ent, 1, 0, ss);
}
int kw_mdef(const struct resbuf*) { return mdef_cmd(test_mode); }
int kw_auto_pip(const struct resbuf* args) { return auto_pip_cmd(hnd_text(args, 2)); }
int kw_purge_apl(const struct resbuf* args) { return purge_apl(hnd_text(args, 2)); }
int kw_cod_change(const struct resbuf*) { return prt_exec(ZT_T("cod_change")); }
int kw_pcla_change(const struct resbuf*) { return prt_exec(ZT_T("pcla_change")); }
int kw_icla_change(const struct resbuf*) { return prt_exec(ZT_T("icla_change")); }
int kw_status_equ(const struct resbuf*) { return status_cmd(ZT_T("EQU")); }
int kw_status_lin(const struct resbuf*) { return status_cmd(ZT_T("LIN")); }
int kw_cmp_pline(const struct resbuf* args) {
  zt_char cod[8];
  hnd_cut(cod, 8, hnd_text(args, 2), 7, 0);
  return cmp_pline_cmd(cod);
}

const zt_kw k_keywords[] = {
    // Section 1: 3D model, PLE and TIP drawings.
    {.kw = ZT_T("ANN_A"), .aids = AIDS_A, .flags = KW_U, .cmd0 = ann_a_cmd},
    {.kw = ZT_T("TAG_SRCH"), .flags = KW_U, .cmd0 = tag_srch_cmd},
    {.kw = ZT_T("SNAP"), .custom = zt_kw_snap},
    {.kw = ZT_T("APPID_PUR"), .custom = zt_kw_appid_pur},
    {.kw = ZT_T("PL_EXT_OLD"), .aids = AIDS_AR, .flags = KW_T | KW_ICON0 | KW_U | KW_PLE_ONLY, .cmd = kw_pl_ext_old},
    {.kw = ZT_T("PL_EXT"), .aids = AIDS_AR, .flags = KW_T | KW_ICON0 | KW_D | KW_U | KW_PLE_ONLY, .cmd = kw_pl_ext},
    {.kw = ZT_T("DEL_VOID"), .flags = KW_PLE_ONLY, .cmd0 = del_void_cmd},
    {.kw = ZT_T("ANNO_UPDATE"), .aids = AIDS_AR, .flags = KW_U | KW_PLE_ONLY, .cmd0 = anno_update,
     .fail_title = 446, .fail_text = 1046},
    {.kw = ZT_T("CYL_CUT"), .aids = AIDS_AI, .flags = KW_U | KW_PLE_ONLY, .cmd0 = cyl_cut_cmd},
    {.kw = ZT_T("LINE_N"), .custom = zt_kw_line_n, .gate = DWG_KIND_PLE + 1},
    // Section 2: 3D model and TIP drawings.
    {.kw = ZT_T("LINE_R"), .aids = AIDS_AR, .flags = KW_U, .cmd0 = line_r_cmd},
    {.kw = ZT_T("LINE_CH"), .custom = zt_kw_line_ch},
    {.kw = ZT_T("LINE_CO"), .aids = AIDS_A, .cmd0 = line_co_cmd, .fail_title = 448, .fail_text = 245},
    {.kw = ZT_T("LINE_DEL"), .cmd0 = line_del_cmd, .fail_title = 448, .fail_text = 939},
    {.kw = ZT_T("ROTA_AXIS"), .aids = AIDS_A, .flags = KW_U, .cmd = kw_rota_axis},
    {.kw = ZT_T("ROTA_PLANE"), .aids = AIDS_A, .flags = KW_U, .cmd = kw_rota_plane},
    {.kw = ZT_T("CON_CHECK"), .aids = AIDS_A, .flags = KW_U, .cmd0 = zt_con_loop},
    {.kw = ZT_T("MOVE"), .aids = AIDS_A, .flags = KW_U, .cmd0 = move_cmd},
    {.kw = ZT_T("MDEF"), .aids = AIDS_A, .flags = KW_U, .cmd = kw_mdef, .fail_title = 448, .fail_text = 20},
    {.kw = ZT_T("INTER"), .custom = zt_kw_inter},
    {.kw = ZT_T("INT_SH"), .flags = KW_U, .cmd0 = int_sh_cmd},
    {.kw = ZT_T("PCLA_3D"), .aids = AIDS_A, .flags = KW_U, .cmd0 = pcla_3d_check},
    {.kw = ZT_T("IMPL_MOD"), .cmd0 = impl_mod_cmd},
    {.kw = ZT_T("ICLA_MOD"), .cmd0 = icla_mod_cmd},
    {.kw = ZT_T("EED_CHCK"), .cmd0 = eed_check, .fail_title = 446, .fail_text = 67},
    {.kw = ZT_T("EOF_CHCK"), .cmd0 = eof_check, .ok_title = 446, .ok_text = 1213},
    {.kw = ZT_T("SPOOL"), .cmd0 = spool_cmd},
    {.kw = ZT_T("PT_CON"), .aids = AIDS_A, .flags = KW_U, .cmd0 = pt_con_cmd},
    {.kw = ZT_T("JOINT"), .aids = AIDS_A, .flags = KW_U, .cmd0 = joint_cmd},
    {.kw = ZT_T("JOINT_M"), .flags = KW_U, .cmd0 = joint_mod_cmd},
    {.kw = ZT_T("TOL_PIP"), .flags = KW_U, .cmd0 = tol_pip_cmd},
    {.kw = ZT_T("DATE_SCH"), .flags = KW_U, .cmd0 = date_sch_cmd},
    {.kw = ZT_T("AUTO_PIP"), .aids = AIDS_A, .flags = KW_U | KW_TEXT2_GO, .cmd = kw_auto_pip},
    {.kw = ZT_T("AUTO_PLC"), .aids = AIDS_A, .flags = KW_U, .cmd0 = auto_plc_cmd},
    {.kw = ZT_T("3D_MERGE"), .custom = zt_kw_merge_3d},
    {.kw = ZT_T("CMP_MNU"), .aids = AIDS_A, .flags = KW_T_AFTER | KW_U, .cmd0 = cmp_mnu_cmd},
    {.kw = ZT_T("SOLID-SURF"), .aids = AIDS_AR, .flags = KW_U, .cmd0 = sol_surf_cmd},
    {.kw = ZT_T("3D-PIP-COL"), .aids = AIDS_O, .flags = KW_U, .cmd0 = pip_col_cmd, .gate = DWG_KIND_TIP + 1},
    // Section 3: 3D model drawings.
    {.kw = ZT_T("REPO"), .custom = zt_kw_repo},
    {.kw = ZT_T("NEW_OLD"), .cmd0 = new_old_cmd},
    {.kw = ZT_T("TIP"), .aids = AIDS_A, .flags = KW_U, .cmd0 = tip_cmd},
    {.kw = ZT_T("DEF_PURGE"), .cmd0 = def_purge_cmd},
    {.kw = ZT_T("PURGE_APL"), .flags = KW_TEXT2_END, .cmd = kw_purge_apl},
    {.kw = ZT_T("COD_CHANGE"), .cmd = kw_cod_change},
    {.kw = ZT_T("PCLA_CHANGE"), .cmd = kw_pcla_change},
    {.kw = ZT_T("ICLA_CHANGE"), .cmd = kw_icla_change},
    {.kw = ZT_T("STATUS_EQU"), .cmd = kw_status_equ},
    {.kw = ZT_T("STATUS_LIN"), .cmd = kw_status_lin},
    {.kw = ZT_T("NAV_EXPORT"), .custom = zt_kw_nav_export},
    {.kw = ZT_T("PDMS_EXPORT"), .custom = zt_kw_pdms_export},
    {.kw = ZT_T("CMP_PTREF"), .flags = KW_U, .cmd0 = cmp_ptref_cmd},
    {.kw = ZT_T("APPID_CLN"), .custom = zt_kw_appid_cln},
    {.kw = ZT_T("APPID_CLE"), .aids = AIDS_A, .cmd0 = appid_cle},
    {.kw = ZT_T("FIRST_CMP"), .cmd0 = first_cmp_cmd},
    {.kw = ZT_T("DEL_CMP_ND"), .cmd0 = del_cmp_nd_cmd},
    {.kw = ZT_T("PCF_EXPORT"), .custom = zt_kw_pcf_export},
    {.kw = ZT_T("LIN_EQU_RBL"), .custom = zt_kw_lin_equ_rbl},
    {.kw = ZT_T("SUPP_STRU"), .flags = KW_U, .cmd0 = supp_stru_cmd},
    {.kw = ZT_T("LIN_CMP_DEF"), .aids = AIDS_A, .flags = KW_U, .cmd0 = lin_cmp_def_cmd},
    {.kw = ZT_T("CMP_PLINE"), .aids = AIDS_AI, .flags = KW_D | KW_U | KW_TEXT2_END, .cmd = kw_cmp_pline},
    {.kw = ZT_T("SPIRAL_PLINE"), .aids = AIDS_AI, .flags = KW_D | KW_U, .cmd0 = spiral_pline_cmd},
    {.kw = ZT_T("ZT_SOLID"), .custom = zt_kw_zt_solid},
    {.kw = ZT_T("INSUL_3D"), .aids = AIDS_AI, .flags = KW_D | KW_U, .cmd0 = insul_3d_cmd},
    {.kw = ZT_T("SOLPROF"), .aids = AIDS_AI, .flags = KW_U, .cmd0 = solprof_cmd},
};

// A keyword whose path is a framed call, with the box its result asks for.
void run_framed(const zt_kw& k, const struct resbuf* args) {
  if (k.flags & KW_T) test_mode_ask();
  svar_save s{};
  int32_t icon = 0, old = 0;
  aids_save(&s, k.aids);
  if (k.flags & KW_ICON0) set_sysvar_int(ZT_T("UCSICON"), 0, &icon);
  if (k.flags & KW_D) save_delobj(&s);
  if (k.flags & KW_T_AFTER) test_mode_ask();
  int rc = k.cmd0 ? k.cmd0() : k.cmd(args);
  if (k.flags & KW_D) rest_delobj(&s);
  if (k.flags & KW_ICON0) set_sysvar_int(ZT_T("UCSICON"), icon, &old);
  aids_rest(&s, k.aids);
  if (k.flags & KW_U) rest_ucs_vx();
  if (k.fail_text && rc != RTNORM) hnd_box(k.fail_title, k.fail_text);
  if (k.ok_text && rc == RTNORM) hnd_box(k.ok_title, k.ok_text);
  acedRetVoid();
}

}  // namespace

short zt_cmd_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  const zt_char* first = hnd_text(args, 1);
  if (!first) {
    hnd_alert(86);
    return RTNORM;
  }
  zt_char kw[51];
  hnd_cut(kw, 51, first, 50, 0);
  if (!hnd_kind_in(KINDS_3D_PLE_TIP)) {
    hnd_refuse(360);
    return RTNORM;
  }
  save_ucs_vx();
  const short kind = ldwg_curr->kind;
  for (const zt_kw& k : k_keywords) {
    if (zt_strcmp(kw, k.kw) == 0) {
      bool go_on = false;
      if ((k.flags & KW_PLE_ONLY) && kind != DWG_KIND_PLE) {
        hnd_refuse(974);
        return RTNORM;
      }
      if (k.custom) {
        short rc = RTNORM;
        if (k.custom(args, &rc)) return rc;
        go_on = true;
      } else if ((k.flags & (KW_TEXT2_GO | KW_TEXT2_END)) && !hnd_text(args, 2)) {
        if (k.flags & KW_TEXT2_END) {
          acedRetVoid();
          return RTNORM;
        }
        go_on = true;
      }
      if (!go_on) {
        run_framed(k, args);
        return RTNORM;
      }
    }
    if (k.gate && kind == k.gate - 1) {
      hnd_refuse(360);
      rest_ucs_vx();
      return RTNORM;
    }
  }
  hnd_refuse(86);
  return RTNORM;
}
