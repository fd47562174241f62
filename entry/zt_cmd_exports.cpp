// The zt_cmd export keywords: NAV_EXPORT, PDMS_EXPORT, PCF_EXPORT and
// ZT_SOLID. The Navisworks export and the solid model quit the host program
// after a successful run.
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "entry/frame.h"
#include "entry/zt_cmd_kw.h"
#include "exports/exports.h"
#include "host/cmd.h"
#include "host/lisp.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The closing text of a successful export: the ZWCAD-like hosts quit in
// their own words.
int quit_msg() { return cad_def.platform == 2 ? 1409 : 1109; }

}  // namespace

// NAV_EXPORT (any second argument: not interactive, no boxes).
int zt_kw_nav_export(const struct resbuf* args, short* rc) {
  short interactive = hnd_arg(args, 2) ? 0 : 1;
  svar_save s{};
  save_sysvars(&s);
  int r = nav_export(interactive);
  rest_sysvars(&s);
  acedRetVoid();
  if (r == RTNORM) {
    if (interactive) ok_help_2(dcl_id, msg_text(448), msg_text(1104), msg_text(quit_msg()), ZT_T("nav_expor3"));
    acedCommandS(RTSTR, ZT_T("_QUIT"), RTNONE);
  } else if (r != -1 && interactive) {
    ok_help_2(dcl_id, msg_text(448), msg_text(1105), msg_text(1121), ZT_T("nav_expor2"));
  }
  *rc = RTNORM;
  return 1;
}

// PDMS_EXPORT (any second argument: no closing box).
int zt_kw_pdms_export(const struct resbuf* args, short* rc) {
  short interactive = hnd_arg(args, 2) ? 0 : 1;
  svar_save s{};
  save_sysvars_icon(&s);
  int r = pdms_export();
  if (interactive) hnd_box(448, r == RTNORM ? 1113 : 1114);
  rest_sysvars_icon(&s);
  rest_ucs_vx();
  acedRetVoid();
  *rc = RTNORM;
  return 1;
}

// PCF_EXPORT, when the project setting FL_ISOGEN is 1. The UCS is restored
// before the drawing aids.
int zt_kw_pcf_export(const struct resbuf*, short* rc) {
  *rc = RTNORM;
  if (gen_def.fl_isogen != 1) {
    ok_help_1(dcl_id, msg_text(1258), msg_text(1072), ZT_T("pcf_ext_00"));
    acedRetVoid();
    return 1;
  }
  svar_save s{};
  save_sysvars_icon(&s);
  pcf_export();
  rest_ucs_vx();
  rest_sysvars_icon(&s);
  acedRetVoid();
  return 1;
}

// ZT_SOLID: the model as plain solids in a drawing of its own.
int zt_kw_zt_solid(const struct resbuf*, short* rc) {
  svar_save s{};
  save_sysvars_icon(&s);
  int r = zt_solid_cmd();
  rest_sysvars_icon(&s);
  rest_ucs_vx();
  acedRetVoid();
  if (r == RTNORM) {
    ok_help_2(dcl_id, msg_text(448), msg_text(1104), msg_text(quit_msg()), ZT_T("exp_sol_4"));
    acedCommandS(RTSTR, ZT_T("_QUIT"), RTSTR, ZT_T("_Y"), RTNONE);
  } else if (r != -1) {
    ok_help_2(dcl_id, msg_text(448), msg_text(1105), msg_text(1121), ZT_T("exp_sol_3"));
  }
  *rc = RTNORM;
  return 1;
}
