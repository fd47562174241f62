// The small LISP functions: the handler steps plus one call each.
#include <cstring>

#include "annotation/annotation.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "catalogue/catalogue.h"
#include "entry/frame.h"
#include "entry/handlers.h"
#include "entry/startup.h"
#include "equipment/equipment.h"
#include "host/db.h"
#include "host/input.h"
#include "host/lisp.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// A code-field width, or the built-in width before the start-up set them.
int width(short w, int built_in) { return w > 0 ? w : built_in; }

}  // namespace

// zt_ap (keyword NEWLINE, MOD or SHO) in 3D model and TIP drawings.
short zt_ap_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  if (!hnd_kind_in(KINDS_3D_TIP)) {
    hnd_refuse(360);
    return RTNORM;
  }
  const zt_char* kw = hnd_text(args, 1);
  if (!kw) {
    hnd_alert(86);
    return RTNORM;
  }
  if (zt_strcmp(kw, ZT_T("NEWLINE")) == 0) {
    // A typical-arrangement drawing holds one line.
    if (ldwg_curr->kind == 4 && ldwg_curr->l_lin && ldwg_curr->l_lin->head)
      ok_help_1(dcl_id, msg_text(446), msg_text(294), ZT_T("tip_dwg"));
    else
      newline_cmd();
  } else if (zt_strcmp(kw, ZT_T("MOD")) == 0) {
    zt_ap_mod();
  } else if (zt_strcmp(kw, ZT_T("SHO")) == 0) {
    zt_ap_show();
  }
  acedRetVoid();
  return RTNORM;
}

// zt_ini (the host's installation folder): clears the developer switches and
// the traces, sets the application names and the banner, and starts up.
// LISP always receives no value, whatever the start-up answered.
short zt_ini_fn(struct resbuf* args) {
  test_mode = 0;
  time_debug = 0;
  trace_file_on = 0;
  zt_ini_names_set();
  zt_ini_core(MSG_COUNT, args);
  acedRetVoid();
  return RTNORM;
}

// zt_ch_pcla: the interactive check of the specification lookup in the
// drawing's loaded pipe class.
short zt_ch_pcla_fn(struct resbuf*) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  acutPrintf(ZT_T("\nINTERACTIVE PIPING SPECIFICATION CHECKING"));
  zt_char d1[133], d2[133], cod[133];
  // A cancelled answer ends the check without a lookup.
  if (acedGetString(1, ZT_T("\ndiameter 1: "), d1, 133) != RTNORM ||
      acedGetString(1, ZT_T("\ndiameter 2: "), d2, 133) != RTNORM ||
      acedGetString(1, ZT_T("\ncod: "), cod, 133) != RTNORM) {
    acedRetVoid();
    return RTNORM;
  }
  cmp_p rec{};
  cmp_init(&rec);
  hnd_cut(rec.pcla, sizeof rec.pcla / sizeof rec.pcla[0], ldwg_curr->pcla_load, width(gen_def.w.pcla, 9), 0);
  hnd_cut(rec.cod, sizeof rec.cod / sizeof rec.cod[0], cod, width(gen_def.w.cod, 6), 0);
  rec.pc = 1;  // the specification check on
  int rc = spec_lookup(&rec, d1, d2, 1);
  acutPrintf(ZT_T("\npiping specification=%s- ok=%d"), rec.pcla, rc);
  acutPrintf(ZT_T("\nrat=%s-sch=%s-e1=%s-e2=%s-mat=%s-coda=%s-"), rec.rat, rec.sch, rec.end[1], rec.end[2], rec.mat,
             rec.coda);
  acedRetVoid();
  return RTNORM;
}

// cmp (component code, integer): places components of the code.
short cmp_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (!hnd_kind_in(KINDS_3D_TIP)) {
    hnd_refuse(360);
    return RTNORM;
  }
  if (hnd_ready() != RTNORM) return RTNORM;
  const zt_char* text = hnd_text(args, 1);
  const struct resbuf* n = hnd_arg(args, 2);
  if (!text || !n || n->restype != RTSHORT) {
    hnd_alert(86);
    return RTNORM;
  }
  zt_char cod[8];
  hnd_cut(cod, 8, text, width(gen_def.w.cod, 6), 1);
  test_mode_ask();
  svar_save s{};
  save_sysvars(&s);
  save_ucs_vx();
  cmp_cmd(cod, n->resval.rint);
  rest_sysvars(&s);
  rest_ucs_vx();
  acedRetVoid();
  return RTNORM;
}

// c:cmp_name: shows the data of a picked piping object, in model space.
short c_cmp_name_fn(struct resbuf*) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  int32_t tilemode;
  if (mspace_enter(&tilemode) != RTNORM) return RTERROR;
  ads_name ent = {0, 0};
  cmp_name_cmd(ent, 1);
  // The object the command left highlighted, when it left one.
  if (ent[0] || ent[1]) acedRedraw(ent, 4);
  if (mspace_leave(tilemode) != RTNORM) return RTERROR;
  acedRetVoid();
  return RTNORM;
}

// c:eq_build: primitive equipment bodies, in 3D model drawings.
short c_eq_build_fn(struct resbuf*) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  if (!hnd_kind_in(KINDS_3D)) {
    hnd_refuse(360);
    return RTNORM;
  }
  svar_save s{};
  save_sysvars(&s);
  save_delobj(&s);
  save_ucs_vx();
  eq_build_cmd();
  rest_delobj(&s);
  rest_sysvars(&s);
  rest_ucs_vx();
  acedRetVoid();
  return RTNORM;
}

// c:zt_anno: the annotation placing loop with the shared parameter text.
short c_zt_anno_fn(struct resbuf*) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  svar_save s{};
  save_sysvars(&s);
  save_ucs_vx();
  ads_name ent = {0, 0};
  const ads_point origin = {0, 0, 0};
  anno_cmd(glo_par, 1, ent, origin, origin);
  rest_sysvars(&s);
  rest_ucs_vx();
  acedRetVoid();
  return RTNORM;
}
