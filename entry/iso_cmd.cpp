// iso_cmd: the commands of isometric and spool sheets. The keyword is the
// first argument cut to 50 characters; the commands get the isometric
// settings set of the drawing's kind. The UCS "VX" is saved after the
// drawing aids and restored before them.
#include "annotation/annotation.h"
#include "cadkit/ucs.h"
#include "entry/frame.h"
#include "entry/handlers.h"
#include "host/lisp.h"
#include "isometric/isometric.h"
#include "isomto/isomto.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

const iso_set_rec* kind_set() { return ldwg_curr->kind == DWG_KIND_SPOOLS ? &iso_def.set[1] : &iso_def.set[0]; }

int kw_mto_tag() {
  ads_name ss = {0, 0};
  return mto_tag_cmd(0, ss, kind_set(), 0, nullptr);
}
int kw_move_tag() {
  ads_point target = {0, 0, 0};
  return iso_move_tag_cmd(0, target, kind_set());
}
int kw_rot_90() { return iso_rot_cmd(0); }
int kw_rot_a() { return iso_rot_cmd(1); }
int kw_align() { return iso_align_cmd(kind_set()); }

struct iso_kw {
  const zt_char* kw;
  short aids;  // AIDS_A or none
  short ucs;   // 1: the UCS saved and restored
  int (*cmd)();
};

// The first three work in any drawing; the others in sheets only.
const iso_kw k_any[] = {
    {ZT_T("ISO_MTO"), AIDS_A, 0, iso_mto_cmd},
    {ZT_T("MTO_TAG"), AIDS_A, 0, kw_mto_tag},
    {ZT_T("ISO_MOVE_TAG"), AIDS_A, 1, kw_move_tag},
};
const iso_kw k_sheets[] = {
    {ZT_T("DIM_A"), AIDS_A, 1, dim_a_cmd},
    {ZT_T("JOINT_AN"), AIDS_A, 0, joint_an_cmd},
    {ZT_T("ISO_ANN"), AIDS_A, 1, iso_ann_cmd},
    {ZT_T("ISO_REBUILD"), AIDS_A, 1, iso_rebuild_cmd},
    {ZT_T("ISO_ROT_90"), AIDS_A, 1, kw_rot_90},
    {ZT_T("ISO_ROT_A"), AIDS_A, 1, kw_rot_a},
    {ZT_T("ISO_MCLOSE"), AIDS_A, 1, iso_mclose_cmd},
    {ZT_T("ISO_ALIGN"), AIDS_A, 1, kw_align},
    {ZT_T("ISO_DEL_ANNO"), AIDS_NONE, 0, iso_del_anno_cmd},
};

short run(const iso_kw& k) {
  svar_save s{};
  aids_save(&s, k.aids);
  if (k.ucs) save_ucs_vx();
  k.cmd();
  if (k.ucs) rest_ucs_vx();
  aids_rest(&s, k.aids);
  acedRetVoid();
  return RTNORM;
}

// SNAP (mode "E", "C" or "X"): the picked sheet point and its model point
// as a list of two points, or nil.
short snap(const struct resbuf* args) {
  acedRetNil();
  if (!hnd_arg(args, 2)) {
    hnd_box(446, 86);
    return RTNORM;
  }
  const zt_char* mode = hnd_text(args, 2);
  if (!mode || (zt_strcmp(mode, ZT_T("E")) != 0 && zt_strcmp(mode, ZT_T("C")) != 0 &&
                zt_strcmp(mode, ZT_T("X")) != 0)) {
    acedAlert(msg_text(86));
    return RTNORM;
  }
  ads_point sheet_pt = {0, 0, 0}, model_pt = {0, 0, 0};
  ads_name ent = {0, 0};
  zt_char grp[5] = ZT_T(""), m[21], std[51] = ZT_T("");
  zt_strcpy_s(m, 21, mode);
  svar_save s{};
  save_sysvars(&s);
  int r = snap_pt(m, 21, sheet_pt, model_pt, ent, grp, 5, 1, 1, 1, 1, std, 51);
  rest_sysvars(&s);
  if (r != RTNORM) return RTNORM;
  struct resbuf* list = acutBuildList(RTLB, RTREAL, sheet_pt[0], RTREAL, sheet_pt[1], RTREAL, sheet_pt[2], RTLE, RTLB,
                                      RTREAL, model_pt[0], RTREAL, model_pt[1], RTREAL, model_pt[2], RTLE, 0);
  if (list) {
    acedRetList(list);
    acutRelRb(list);
  }
  return RTNORM;
}

}  // namespace

short iso_cmd_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  const zt_char* first = hnd_text(args, 1);
  if (!first) {
    hnd_refuse(86);
    return RTNORM;
  }
  zt_char kw[51];
  hnd_cut(kw, 51, first, 50, 0);
  for (const iso_kw& k : k_any)
    if (zt_strcmp(kw, k.kw) == 0) return run(k);
  if (!hnd_kind_in(KINDS_SHEETS)) {
    hnd_refuse(361);
    return RTNORM;
  }
  if (zt_strcmp(kw, ZT_T("SNAP")) == 0) return snap(args);
  for (const iso_kw& k : k_sheets)
    if (zt_strcmp(kw, k.kw) == 0) return run(k);
  hnd_refuse(86);
  return RTNORM;
}
