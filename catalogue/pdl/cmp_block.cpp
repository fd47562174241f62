// The block builder of a piping component: the remaining connection data,
// the script's head and parameters, the block name, the run of the 3D (or
// insulation) section into a new block when the drawing lacks it, the
// insert with its extended data and the tag of attributed blocks.
#include <cmath>

#include <cstring>
#include <utility>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "cadkit/choice.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/blk_check.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_head.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "catalogue/spec.h"
#include "catalogue/tag_edit.h"
#include "host/db.h"
#include "host/files.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define TEXT_CAP 800

bool cls_is(const cmp_p* c, const zt_char* cls) { return zt_strncmp(c->cls, cls, zt_strlen(cls)) == 0; }

// The host variables a build changes, saved at its start and put back on
// every way out of it.
struct build_vars {
  double thickness;
  int32_t surftab1, surftab2, delobj;
  bool ok;
};
void vars_save(build_vars* v) {
  v->ok = get_sysvar_real(ZT_T("THICKNESS"), &v->thickness) == RTNORM &&
          get_sysvar_int(ZT_T("SURFTAB1"), &v->surftab1) == RTNORM &&
          get_sysvar_int(ZT_T("SURFTAB2"), &v->surftab2) == RTNORM &&
          get_sysvar_int(ZT_T("DELOBJ"), &v->delobj) == RTNORM;
}
void vars_restore(const build_vars* v) {
  if (!v->ok) return;
  double r = 0;
  int32_t i = 0;
  set_sysvar_real(ZT_T("THICKNESS"), v->thickness, &r);
  set_sysvar_int(ZT_T("SURFTAB1"), v->surftab1, &i);
  set_sysvar_int(ZT_T("SURFTAB2"), v->surftab2, &i);
  set_sysvar_int(ZT_T("DELOBJ"), v->delobj, &i);
}

// Erases every main entity drawn after the marker (the whole drawing when
// it was empty before). The walk reads no entity's data, which a failed
// allocation may not allow: the live entities after the marker are named
// first, then erased (the host refuses to erase a vertex or an attribute
// on its own, which goes with its owner).
void erase_after(const ads_name marker, bool had) {
  std::vector<std::pair<intptr_t, intptr_t>> drawn;
  ads_name ent = {0, 0}, next = {0, 0};
  for (int rc = had ? acdbEntNext(marker, ent) : acdbEntNext(nullptr, ent); rc == RTNORM;
       rc = acdbEntNext(ent, next), ent[0] = next[0], ent[1] = next[1])
    drawn.emplace_back(ent[0], ent[1]);
  for (const auto& d : drawn) {
    const ads_name e = {d.first, d.second};
    acdbEntDel(e);
  }
}

// The data of connections 3 and above, asked in a dialog.
int conn_data(cmp_p* c) {
  if (c->dia_n == 1) zt_strcpy_s(c->diam[2], 20, c->diam[1]);
  if (c->ncp == 1) c->end[2][0] = 0;
  for (int i = 3; i <= c->ncp && i <= 9; i++) {
    if (c->mode == 0) zt_strcpy_s(c->diam[i], 20, c->diam[1]);
    if (c->regen == 0) zt_strcpy_s(c->end[i], 6, c->end[1]);
    if (!(cls_is(c, ZT_T("BRANCH")) && i == 3)) {
      zt_char title[TEXT_CAP], label[TEXT_CAP];
      zt_snprintf(title, TEXT_CAP, ZT_T("COD=%s - %s %d"), c->cod, msg_text(655), i);
      int rc = RTNORM;
      if (c->mode == 0) {
        zt_snprintf(label, TEXT_CAP, ZT_T("%s:"), msg_text(50));
        rc = popup_2h(title, label, msg_text(336), tdiam, tend, ZT_T("DIAM"), ZT_T("END"), c->diam[i], 20, c->end[i], 6,
                      ZT_T("diam_end34"));
      } else if (c->mode == 1 && c->ins != 1) {
        rc = popup_1h(title, msg_text(336), tend, ZT_T("END"), c->end[i], 6, ZT_T("end34"));
      }
      if (rc != RTNORM) return RTERROR;
    }
    rtrim(c->end[i]);
  }
  rtrim(c->end[1]);
  rtrim(c->end[2]);
  return RTNORM;
}

// The gasket thickness at flanged ends.
int gasket(cmp_p* c) {
  if (gen_def.gas_fl_n == 1) {
    bool any = false;
    for (int i = 1; i <= c->ncp && i <= 9; i++) {
      end_rec er{};
      if (end_rec_load(c->end[i], &er) != RTNORM) return RTERROR;
      any = any || er.imp_gas == 1;
    }
    if (any && !cls_is(c, ZT_T("NOZZLE")) && c->ins != 1) {
      double t = 0;
      if (spec_gas_thck(c->pcla, c->gas, c->diam[1], &t, 1, c->gas_fl) == RTNORM) c->gas_fl = t;
    }
  }
  if (zt_strcmp(c->imp, ZT_T("3")) == 0 || zt_strcmp(c->imp, ZT_T("4")) == 0 || zt_strcmp(c->imp, ZT_T("8")) == 0)
    c->gas_fl = 0;
  return RTNORM;
}

// The display texts of the diameters.
int display_texts(cmp_p* c) {
  c->dd[1][0] = c->dd[2][0] = 0;
  zt_char std[64], own[16];
  zt_strcpy_s(std, 64, c->std);
  rtrim(std);
  zt_strcpy_s(own, 16, gen_def.std);
  rtrim(own);
  for (int i = 1; i <= c->ncp && i <= 9; i++) {
    int rc = zt_strcmp(std, own) == 0 ? diam_dd(c->diam[i], c->dd[i], 5) : pip_dd_std(std, c->diam[i], c->dd[i], 5);
    if (rc != RTNORM) return RTERROR;
    ltrim(c->dd[i]);
  }
  return RTNORM;
}

// The parameters typed in by the designer, each asked with the text its
// parameter line names (MSG=), read by the parameter lines into the
// context.
int ask_params(cmp_p* c, pdl_ctx* ctx) {
  for (int j = 1; j <= c->npar && j <= 9; j++) {
    zt_char prompt[TEXT_CAP];
    const zt_char* text = ctx->vars[j].text;
    if (!text[0]) zt_snprintf(prompt, TEXT_CAP, ZT_T("%s %d: "), msg_text(165), j);
    else zt_snprintf(prompt, TEXT_CAP, ZT_T("%s %s: "), msg_text(633), text);
    acedInitGet(RSG_NONULL | RSG_NONEG | (c->param_zero[j] ? 0 : RSG_NOZERO), nullptr);
    double v = 0;
    if (acedGetReal(prompt, &v) != RTNORM) return RTERROR;
    ctx->vars[j].value = v;
  }
  return RTNORM;
}

// The run of the section into the block; the file is closed here.
int build(cmp_p* c, pdl_ctx* ctx, FILE* f, const zt_char* path, const zt_char* name, double th, int16_t test) {
  build_vars vars;
  vars_save(&vars);
  ads_name marker = {0, 0};
  bool had = pdl_last_main(marker);
  ads_name ss = {0, 0}, first = {0, 0};
  int32_t done = 0;
  // The end-type variables E<n> exist only in the 3D run: the mode comes
  // before the variables.
  ctx->run_mode = PDL_RUN_3D;
  int rc = pdl_load_vars(c, ctx, th, test);
  if (rc == RTNORM) {
    zt_char stop[PDL_KEY_CAP];
    zt_strcpy_s(stop, PDL_KEY_CAP, ZT_T("STOP_3D"));
    rc = pdl_run_section(c, ctx, ZT_T("START_3D"), stop, ss, first, f, path, test, &done);
  }
  std::fclose(f);
  if (rc != RTNORM || !done) {
    zt_char t[TEXT_CAP];
    zt_snprintf(t, TEXT_CAP, ZT_T("%s %s"), msg_text(94), path);
    ok_1(dcl_id, msg_text(446), t);
    rc = RTERROR;
  }
  if (rc == RTNORM && c->ins != 1) rc = conn_xdata_put(first, c, 1);
  const ads_point origin = {0, 0, 0};
  if (rc == RTNORM) rc = pdl_block_define(name, origin, RTPICKS, ss);
  if (ss[0] || ss[1]) acedSSFree(ss);
  if (rc == RTNORM && !pdl_block_exists(name)) rc = RTERROR;
  // A failed build leaves nothing of itself in the drawing.
  if (rc != RTNORM) erase_after(marker, had);
  vars_restore(&vars);
  return rc;
}

// The insert of the block and what follows it.
int place(cmp_p* c, const zt_char* name, const zt_char* kind, const zt_char* sub, const zt_char* xd) {
  ads_point base = {0, 0, 0};
  double ang = 0, elev_ang = 0;
  int align = 1, elev = 0;
  if (c->ins != 1) {
    struct resbuf* blk = acdbTblSearch(ZT_T("BLOCK"), name, 0);
    int rc = blk ? cmp_block_check(blk, c, name, base, &ang, kind, sub, &align, &elev, &elev_ang) : RTERROR;
    if (blk) acutRelRb(blk);
    if (rc != RTNORM) {
      acutPrintf(ZT_T("\n%s%s"), msg_text(226), name);
      acutPrintf(ZT_T("%s"), msg_text(643));
      return RTERROR;
    }
  }
  double xs = 1.0;
  if (cls_is(c, ZT_T("PIPE  "))) {
    xs = c->length;
    c->param[1] = c->length;
    if (c->ins == 1) base[0] = c->length / 2;
  }
  if (c->regen == 1) return RTNORM;
  // The insert is the drawing's new last entity; an unchanged last entity
  // means that no insert was made (and none of the drawing's is touched).
  ads_name prev = {0, 0};
  if (acdbEntLast(prev) != RTNORM) prev[0] = prev[1] = 0;
  if (insert_blk(name, base, xs, 1.0, c->mode == 2 ? 1.0 : 1.0000001, ang) != RTNORM) return RTERROR;
  if (c->mode == 2) return RTNORM;
  ads_name ins;
  if (acdbEntLast(ins) != RTNORM || (ins[0] == prev[0] && ins[1] == prev[1])) return RTERROR;
  // An insert without its data, or not where it belongs, is no component:
  // it goes again, and its line keeps the date it had.
  struct resbuf* line_was = nullptr;
  if (c->ins != 1) {
    if (cmp_line_data_keep(c, &line_was) == RTERROR || cmp_xdata_build(ins, c, xd) != RTNORM) {
      acdbEntDel(ins);
      cmp_line_data_restore(line_was);
      return RTERROR;
    }
  }
  int rc = RTNORM;
  if (elev) {
    const ads_point o = {0, 0, 0};
    ads_point w, p;
    if (trans_pt(o, 1, 0, w) != RTNORM || ucs_axis(ZT_T("_X"), 90) != RTNORM || trans_pt(w, 0, 1, p) != RTNORM ||
        rotate_ent(ins, p, elev_ang * 180.0 / M_PI, 1) != RTNORM)
      rc = RTERROR;
  }
  if (rc == RTNORM && kind && zt_strcmp(kind, ZT_T("CD")) == 0 && cmp_offset_move(c, sub, align) != RTNORM)
    rc = RTERROR;
  if (rc == RTNORM && c->ins != 1) {
    struct resbuf* d = acdbEntGet(ins);
    bool atts = false;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 66 && r->resval.rint == 1) atts = true;
    if (!d || (atts && load_tag(ins, c, 0) != RTNORM)) rc = RTERROR;
    acutRelRb(d);
  }
  if (rc != RTNORM) {
    acdbEntDel(ins);
    cmp_line_data_restore(line_was);
  } else if (line_was) {
    acutRelRb(line_was);
  }
  return rc;
}

}  // namespace

int cmp_block_3d(cmp_p* cmp, int16_t test, int16_t manual, const zt_char* kind, const zt_char* sub,
                 const zt_char* xd) {
  if (!cmp) return RTERROR;
  if (manual == 1 && gen_def.fl_cmp_man == 0) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1191), ZT_T("dimcmp_man"));
    return RTERROR;
  }
  // The drawing aids stay off for the caller, who restores its own.
  svar_save aids;
  save_sysvars(&aids);
  if (conn_data(cmp) != RTNORM || gasket(cmp) != RTNORM || display_texts(cmp) != RTNORM) return RTERROR;
  zt_char pdl[16], path[TEXT_CAP];
  zt_strcpy_s(pdl, 16, cmp->pdl);
  rtrim(pdl);
  zt_snprintf(path, TEXT_CAP, ZT_T("%s\\%s.PDL"), path_pdl, pdl);
  FILE* f = zt_fopen(path, ZT_T("r"));
  if (!f) {
    zt_char t[TEXT_CAP];
    zt_snprintf(t, TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), t, path);
    ok_help_1(dcl_id, t, path, ZT_T("3d_pdl_err"));
    return RTERROR;
  }
  // The context is large; it lives on the host's heap for the build.
  pdl_ctx* ctx = (pdl_ctx*)mem_rec_alloc(sizeof(pdl_ctx));
  if (!ctx) {
    std::fclose(f);
    return RTERROR;
  }
  std::memset(ctx, 0, sizeof(pdl_ctx));
  pdl_ctx_init(ctx);
  ctx->mesh_solid = gen_def.mesh_solid;
  int16_t th = 0, typed = 0;
  int rc = pdl_th_flag(f, path, cmp, &th);
  if (rc == RTNORM && cmp->npar > 0) rc = pdl_params(manual, f, path, cmp, ctx, cmp->rat, cmp->sch, &typed);
  if (rc == RTNORM && manual == 1) rc = ask_params(cmp, ctx);
  if (rc == RTNORM) {
    for (int j = 1; j <= cmp->npar && j <= 9; j++) cmp->param[j] = ctx->vars[j].value;
    ctx->var_count = (int16_t)cmp->npar;
  }
  double thk = 0;
  if (rc == RTNORM && th)
    rc = dim_table_lookup(&dim_caches[DIM_PIPT], cmp->diam[1], DIM_PIPT, cmp->rat, cmp->sch, ZT_T(""), cmp->std, &thk);
  zt_char name[CMP_BLOCK_NAME_CAP];
  if (rc == RTNORM) rc = cmp_block_name(cmp, th, (int16_t)(typed || manual == 1), name, CMP_BLOCK_NAME_CAP);
  if (rc != RTNORM) {
    std::fclose(f);
    mem_free(ctx);
    return RTERROR;
  }
  if (pdl_block_exists(name) && test == 0 && cmp->regen == 0) {
    std::fclose(f);
  } else if (build(cmp, ctx, f, path, name, thk, test) != RTNORM) {
    mem_free(ctx);
    return RTERROR;
  }
  mem_free(ctx);
  return place(cmp, name, kind, sub, xd);
}
