// eq_cmd PARAM: a parametric equipment item drawn by the EDL script of its
// type around the chosen point.
#include <cstdio>

#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/line.h"
#include "catalogue/line_list.h"
#include "catalogue/pdl/pdl_seed.h"
#include "catalogue/registers.h"
#include "equipment/equ_data.h"
#include "equipment/equipment.h"
#include "equipment/param.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool has_block(const zt_char* name) {
  struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!b) return false;
  acutRelRb(b);
  return true;
}

// The empty block "EQUIP" (base point 0, 0, 0 on layer "0").
int define_equip_block() {
  const ads_point o = {0, 0, 0};
  struct resbuf* head = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("EQUIP"), 8, ZT_T("0"), 10, o, 70, 0, 0);
  struct resbuf* end = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  int rc = head && end && acdbEntMake(head) == RTNORM && acdbEntMake(end) == RTNORM ? RTNORM : RTERROR;
  acutRelRb(head);
  acutRelRb(end);
  return rc;
}

// What the command made before its script ran, taken back when nothing
// comes of it: no insert, register row, layer or index entry is left to
// name an item that does not exist.
struct made_item {
  ads_name ins;
  int has_ins;
  int reg_row;
  zt_char layer[64];
};

void take_back(made_item* m, const zt_char* name) {
  if (m->has_ins) ent_del_live(m->ins);
  if (m->reg_row) equ_dbf_update(name, ZT_T(""), 3);
  if (m->layer[0])
    acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LA"), RTSTR, m->layer, RTSTR, ZT_T("_N"), RTNONE);
  equ_index_build();
}

// The script context: P1 .. P9 the parameters, R1 .. Rn half the outside
// diameters of the nozzles. RTERROR when a nozzle's diameter is unknown.
int prepare_context(const equ_par* par, pdl_ctx* ctx) {
  pdl_ctx_init(ctx);
  ctx->mesh_solid = gen_def.mesh_solid;
  for (int i = 1; i <= EQU_PAR_MAX; i++) {
    ctx->vars[i].value = par->par[i];
    if (test_mode && i <= par->n_par) acutPrintf(ZT_T("%s %s=%f"), msg_text(668), ctx->vars[i].name, par->par[i]);
  }
  for (int n = 1; n <= par->n_noz; n++) {
    double od = 0;
    if (diam_val(par->dia[n], &od) != RTNORM) return RTERROR;
    pdl_var* v = &ctx->vars[EQU_PAR_MAX + n];
    zt_snprintf(v->name, PDL_VAR_NAME_CAP, ZT_T("R%d"), n);
    v->value = od / 2.0;
    v->text[0] = 0;
    if (test_mode) acutPrintf(ZT_T("%s %s=%f"), msg_text(668), v->name, v->value);
  }
  ctx->var_count = (int16_t)(EQU_PAR_MAX + par->n_noz);
  return RTNORM;
}

}  // namespace

int equ_param_cmd(const zt_char* cls) {
  equ_par par{};
  zt_char c[256];
  zt_strcpy_s(c, 256, cls ? cls : ZT_T(""));
  c[25] = 0;
  zt_strcpy_s(par.cls, 26, c);
  if (dlg_equ_sel_p1(&par) != RTNORM || dlg_equ_sel_p2(&par) != RTNORM) return RTERROR;
  zt_char name[51];
  zt_strcpy_s(name, 51, par.name);
  rtrim(name);

  layer_set_cur(ZT_T("0"));
  acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE);
  if (!has_block(ZT_T("CYL"))) seed_cyl(ZT_T("CYL"));
  if (!has_block(ZT_T("BOX"))) seed_box();

  made_item m{};
  const bool registers = gen_def.ext_lr_ee != 0;
  if (registers && equ_dbf_update(name, ZT_T(""), 1) == RTNORM) m.reg_row = 1;
  const ads_point origin = {0, 0, 0};
  int rc = has_block(ZT_T("EQUIP")) ? RTNORM : define_equip_block();
  if (rc == RTNORM) rc = insert_blk(ZT_T("EQUIP"), origin, 1, 1, 1, 0);
  if (rc == RTNORM && acdbEntLast(m.ins) == RTNORM) m.has_ins = 1;
  else rc = RTERROR;
  if (rc == RTNORM) rc = equ_xdata_put(m.ins, name);
  int highest = 0;
  if (rc == RTNORM) rc = new_layer_name(ZT_T("EE"), m.layer, 64, &highest);
  if (rc == RTNORM) rc = ent_set_layer(m.ins, m.layer);
  if (rc != RTNORM) {
    take_back(&m, name);
    return RTERROR;
  }
  equ_index_build();

  ucs_origin(par.pos);
  if (par.ang != 0.0) ucs_axis(ZT_T("_Z"), par.ang);

  zt_char code[21], path[ZT_PATH_CAP];
  zt_strcpy_s(code, 21, par.code);
  rtrim(code);
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\%s.EDL"), path_edl, code);
  FILE* f = zt_fopen(path, ZT_T("rb"));
  if (!f) {
    zt_char text[ZT_PATH_CAP + 200];
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_1(dcl_id, msg_text(446), text);
    take_back(&m, name);
    return RTERROR;
  }
  pdl_ctx ctx{};
  if (prepare_context(&par, &ctx) != RTNORM) {
    std::fclose(f);
    take_back(&m, name);
    return RTERROR;
  }
  ads_name ss = {0, 0};
  int32_t drawn = 0;
  edl_run(&par, &ctx, f, path, test_mode, &drawn, 1, m.layer, ss);
  if (!drawn) {
    ok_1(dcl_id, msg_text(448), msg_text(665));
    std::fclose(f);
    if (ss[0] || ss[1]) acedSSFree(ss);
    take_back(&m, name);
    return RTERROR;
  }
  // A script error is on the command line; what the script drew and
  // generated up to it stays as the equipment.
  edl_run(&par, &ctx, f, path, test_mode, &drawn, 2, m.layer, ss);
  std::fclose(f);
  ucs_prev();
  if (par.ang != 0.0) ucs_prev();
  if (ss[0] || ss[1]) {
    ss_set_layer(ss, m.layer);
    acedSSFree(ss);
  }
  int old = 0;
  layer_color(m.layer, &old, gen_def.ee_co);
  if (registers) check_dir_n();
  return RTNORM;
}
