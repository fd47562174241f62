// The console's geometry tests in set-up drawings: block polylines, the
// viewports, profiles, extents, box trees, attributes, lineweights, solids,
// rotations, line points, the cross marker and the cylinder cut.
#include "base/dump.h"
#include "base/lbox.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/dbhelp.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "entry/console.h"
#include "exports/exports.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "plans/plans.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_name_cap = 300;
// Serves both as the base point of the new blocks and as the origin handed to the box drawing.
const ads_point k_origin = {0, 0, 0};

// A missing group or a null string counts as no match, so callers can test a list of any entity
// type. The cast only satisfies rb_find's signature; the list is read, not changed.
bool text_is(const struct resbuf* data, int code, const zt_char* text) {
  const struct resbuf* rb = rb_find(code, const_cast<struct resbuf*>(data));
  return rb && rb->resval.rstring && zt_strcmp(rb->resval.rstring, text) == 0;
}

// A copy of a definition's polyline in the drawing, turned into a block of
// its own named after the copy's handle.
int pline_to_block(struct resbuf* data) {
  // The copy gets a name, a handle and an owner of its own.
  for (int code : {-1, 5, 330, 360})
    while (rb_find(code, data)) data = rb_del(code, data);
  acutPrintf(ZT_T("\n-antes-ads_entmake"));
  int rc = acdbEntMake(data);
  acutPrintf(ZT_T("\n-despues-ads_entmake"));
  // The list is released here whether or not the entity was made, so this function owns data from
  // the call on and the caller must not touch it afterwards.
  rb_release(data);
  ads_name copy;
  zt_char handle[40], name[80];
  // The order matters: acdbEntLast names the copy only when acdbEntMake has just succeeded, and
  // the handle is read from that copy. With handle 2A3 the block becomes ISO-PLINE-2A3, and since
  // handles are unique in a drawing, so are these names.
  if (rc != RTNORM || acdbEntLast(copy) != RTNORM || ent_handle(copy, handle, 40) != RTNORM) return RTERROR;
  zt_snprintf(name, 80, ZT_T("ISO-PLINE-%s"), handle);
  // The empty string ends the object selection; without it the command would still be waiting for
  // objects.
  return acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RT3DPOINT, k_origin, RTENAME, copy, RTSTR, ZT_T(""),
                      RTNONE) == RTNORM
             ? RTNORM
             : RTERROR;
}

}  // namespace

// Picks an insert, looks up its block definition and walks the entities in it, printing each one.
// Every LWPOLYLINE found goes to pline_to_block; the definition itself is not changed.
int cw_pline(const zt_char*) {
  ads_name ins, rec, e;
  ads_point pick;
  zt_char block[k_name_cap];
  if (console_pick(msg_text(184), ins, pick) != RTNORM) return RTERROR;
  if (ins_blk_name(ins, block, k_name_cap) != RTNORM) return RTERROR;
  if (acdbTblObjName(ZT_T("BLOCK"), block, rec) != RTNORM) return RTERROR;
  if (acdbEntNext(rec, e) != RTNORM) return RTNORM;  // an empty definition
  for (;;) {
    struct resbuf* data = acdbEntGet(e);
    if (!data) return RTERROR;
    if (text_is(data, 0, ZT_T("ENDBLK"))) {
      rb_release(data);
      return RTNORM;
    }
    acutPrintf(ZT_T("\ne:"));
    rb_print(data);
    if (text_is(data, 0, ZT_T("LWPOLYLINE"))) {
      // Ownership of data passes to pline_to_block, which is why only the other branch releases
      // it.
      if (pline_to_block(data) != RTNORM) return RTERROR;
    } else {
      rb_release(data);
    }
    ads_name next;
    if (acdbEntNext(e, next) != RTNORM) return RTNORM;  // the end of the definition
    // ads_name is an array and cannot be assigned whole, so both halves are copied.
    e[0] = next[0];
    e[1] = next[1];
  }
}

int cw_vports(const zt_char*) {
  struct resbuf* list = nullptr;
  if (acedVports(&list) != RTNORM) return RTERROR;
  rb_print(list);
  rb_release(list);
  return RTNORM;
}

// The system variables are restored whatever solprof_cmd did, and its outcome is not passed on.
int cw_solprof(const zt_char*) {
  svar_save s;
  save_sysvars_icon(&s);
  solprof_cmd();
  rest_sysvars_icon(&s);
  return RTNORM;
}

// The word chooses the source of the corners: get_bbox_3ds takes them from solid_massprop and only
// prints them, while the other words use ent_extents and also draw the box.
int cw_bbox(const zt_char* word) {
  ads_name ent;
  ads_point pick, lo, hi;
  if (console_pick(msg_text(184), ent, pick) != RTNORM) return RTERROR;
  if (zt_strcmp(word, ZT_T("get_bbox_3ds")) == 0) {
    if (solid_massprop(ent, lo, hi) != RTNORM) return RTERROR;
    pt_print(lo, ZT_T("pt_min"));
    pt_print(hi, ZT_T("pt_max"));
    return RTNORM;
  }
  if (ent_extents(ent, lo, hi) != RTNORM) return RTERROR;
  // Only get_bbox_ucs reaches the conversions, which overwrite the corners in place, from world
  // (0) to user coordinates (1).
  if (zt_strcmp(word, ZT_T("get_bbox_ucs")) == 0 &&
      (trans_pt(lo, 0, 1, lo) != RTNORM || trans_pt(hi, 0, 1, hi) != RTNORM))
    return RTERROR;
  pt_print(lo, ZT_T("pt_min"));
  pt_print(hi, ZT_T("pt_max"));
  grdraw_box3d(k_origin, 7, lo[0], hi[0], lo[1], hi[1], hi[2], lo[2]);
  return RTNORM;
}

int cw_create_lbox(const zt_char*) {
  const ads_point lo = {100, 100, 100}, hi = {1000, 1000, 1000};
  const struct {
    int depth;
    const zt_char* file;
  } trees[] = {{2, ZT_T("lbox_2.txt")}, {3, ZT_T("lbox_3.txt")}};
  for (const auto& tr : trees) {
    lbox* t = lbox_new();
    if (!t) return RTERROR;
    zt_strcpy_s(t->handle, LBOX_HANDLE_CAP, ZT_T("X"));
    int rc = lbox_init(t, lo, hi, tr.depth);
    if (rc == RTNORM) print_lbox_cdr_f(t, tr.file, ZT_T("w"), 0, 0);
    // The tree is freed before rc is tested, so a failed lbox_init does not leak it. A failure at
    // depth 2 also means that the depth 3 tree is not built.
    lbox_free(t);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

// Remembers the insertion point of attribute TAG, sets its value to 11, then walks the insert's
// attributes and writes the remembered point back. The point must be read before att_set.
int cw_attr_test(const zt_char*) {
  ads_name ins;
  ads_point pick;
  if (console_pick(msg_text(184), ins, pick) != RTNORM) return RTERROR;
  struct resbuf pos = {};
  if (att_get_grp(ins, ZT_T("TAG"), 10, &pos) != RTNORM) return RTERROR;
  pt_print(pos.resval.rpoint, ZT_T("TAG 10"));
  if (att_set(ins, ZT_T("TAG"), ZT_T("11"), 1) != RTNORM) return RTERROR;
  // The attribute TAG is put back at the place read before.
  ads_name e = {ins[0], ins[1]}, sub;
  while (acdbEntNext(e, sub) == RTNORM) {
    struct resbuf* data = acdbEntGet(sub);
    if (!data) return RTERROR;
    // Kept in a flag because data is released before the loop decides whether to stop.
    bool end = text_is(data, 0, ZT_T("SEQEND"));
    int rc = RTNORM;
    if (!end && text_is(data, 0, ZT_T("ATTRIB")) && text_is(data, 2, ZT_T("TAG"))) {
      struct resbuf* p = rb_find(10, data);
      if (p) {
        rb_set_pt(p, pos.resval.rpoint);
        p->restype = 10;
      }
      // A TAG attribute without group 10 counts as a failure. For entities that are not TAG, rc
      // stays RTNORM and the walk goes on.
      rc = p && acdbEntMod(data) == RTNORM ? acdbEntUpd(sub) : RTERROR;
    }
    rb_release(data);
    if (end) break;
    if (rc != RTNORM) return RTERROR;
    e[0] = sub[0];
    e[1] = sub[1];
  }
  return RTNORM;
}

// One layer's failure does not stop the others; it only turns the final result into RTERROR.
int cw_lw(const zt_char*) {
  const struct {
    const zt_char* layer;
    double lw;
  } layers[] = {{ZT_T("LY_TW0"), 0}, {ZT_T("LY_TW1"), 1}, {ZT_T("LY_TW2"), 2}, {ZT_T("LY_TWdef"), LAYER_LW_DEFAULT}};
  int rc = RTNORM;
  for (const auto& l : layers)
    if (layer_lweight(l.layer, l.lw) != RTNORM) rc = RTERROR;
  return rc;
}

int cw_subtr(const zt_char*) {
  ads_name a, b;
  ads_point pick;
  if (console_pick(ZT_T("\nSelect element"), a, pick) != RTNORM) return RTERROR;
  if (console_pick(ZT_T("\nSelect cut element"), b, pick) != RTNORM) return RTERROR;
  int status = subtract_ent(a, b);
  acutPrintf(ZT_T("\n-status=%d-"), status);
  acutPrintf(status == RTNORM ? ZT_T("\n-status == RTNORM") : ZT_T("\n-status == RTERROR"));
  // The subtraction's status is only printed. The word itself succeeds, so the console does not
  // add message 86.
  return RTNORM;
}

// The picked point is also the centre of the rotation. Words other than ROTA_X and ROTA_Y fall
// through to rotate_ent.
int cw_rota(const zt_char* word) {
  ads_name ent;
  ads_point pick;
  if (console_pick(ZT_T("\nSelect element"), ent, pick) != RTNORM) return RTERROR;
  if (zt_strcmp(word, ZT_T("ROTA_X")) == 0) return rotate3d_ent(ent, ZT_T("_X"), pick, 45, 1);
  if (zt_strcmp(word, ZT_T("ROTA_Y")) == 0) return rotate3d_ent(ent, ZT_T("_Y"), pick, 45, 1);
  return rotate_ent(ent, pick, 45, 1);
}

int cw_expl(const zt_char*) {
  ads_name ent;
  ads_point pick;
  if (console_pick(ZT_T("\nSelect element to explode"), ent, pick) != RTNORM) return RTERROR;
  return arx_stub(ent);
}

int prt_line_pts() {
  ads_name ent;
  ads_point pick;
  if (console_pick(ZT_T("Select a Line Element"), ent, pick) != RTNORM) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  rb_print_prec(data);
  int rc = RTNORM;
  const struct {
    int code;
    const zt_char* wcs;
    const zt_char* ucs;
  } ends[] = {{10, ZT_T("pt_10_wcs"), ZT_T("pt_10_ucs")}, {11, ZT_T("pt_11_wcs"), ZT_T("pt_11_ucs")}};
  for (const auto& e : ends) {
    ads_point w, u;
    if (rb_get_pt(w, rb_find(e.code, data)) != RTNORM || trans_pt(w, 0, 1, u) != RTNORM) {
      rc = RTERROR;
      // Leaves the loop instead of returning, so that data is still released below. The start
      // point may already be printed when the end point fails.
      break;
    }
    pt_print(w, e.wcs);
    pt_print(u, e.ucs);
  }
  rb_release(data);
  return rc;
}

int cw_line_up(const zt_char*) { return prt_line_pts(); }

int cw_cross(const zt_char*) {
  ads_point pt;
  if (acedGetPoint(nullptr, ZT_T("\nSelect point"), pt) != RTNORM) return RTERROR;
  grdraw_cross(pt, 7, gen_def.snap_cross);
  // The second cross lies 200 units along x from the first: a pick at 50,20 gives one at 250,20
  // with the same z.
  ads_point far_pt = {pt[0] + 200, pt[1], pt[2]};
  grdraw_cross(far_pt, 7, gen_def.snap_cross);
  return RTNORM;
}

// There must be no return between the saves and the restores, or the drawing would keep the
// settings of cyl_cut_cmd.
int cw_cyl_cut(const zt_char*) {
  svar_save s;
  save_sysvars(&s);
  save_ucs_vx();
  cyl_cut_cmd();
  rest_sysvars(&s);
  rest_ucs_vx();
  return RTNORM;
}
