// CMP_PLINE: a pipe code along a picked polyline, built into one block
// insert of class "PLINE " that carries the ordinary component data. The
// picked polyline stays as it was; when the command fails, the bodies it
// drew (end bodies, swept solid, the polyline's copy) are erased again.
#include "base/str.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_internal.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/line.h"
#include "catalogue/pdl/pdl_seed.h"
#include "catalogue/spec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/pline.h"
#include "routing/routing.h"

namespace {

// Seven characters and the terminator fill the 8 places of rec.cod that cmp_pline_cmd copies into.
#define PLINE_COD_W 7

int block_exists(const zt_char* name) {
  // The search returns a result buffer that the caller owns. Only its presence matters here, so it
  // is released at once.
  struct resbuf* r = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!r) return 0;
  acutRelRb(r);
  return 1;
}

// What the command has drawn so far, erased again when it fails.
struct pline_made {
  // A name is valid only while its flag is 1. The record starts zeroed, so fail can be called at
  // any stage after the set exists.
  ads_name ss;
  int has_ss;
  ads_name solid, copy;
  int has_solid, has_copy;
};

int fail(pline_made* m) {
  if (m->has_ss) {
    int32_t n = 0;
    acedSSLength(m->ss, &n);
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      if (acedSSName(m->ss, i, e) == RTNORM) ent_del_live(e);
    }
    acedSSFree(m->ss);
    m->has_ss = 0;
  }
  // The solid and the copy are erased by name as well, because a step may fail before they have
  // joined the set. One that has joined reaches ent_del_live twice, which matters since a plain
  // acdbEntDel restores an entity that is already erased.
  if (m->has_solid) ent_del_live(m->solid);
  if (m->has_copy) ent_del_live(m->copy);
  return RTERROR;
}

// Connection marks, diameter texts and pipe radii of the connections.
int conn_sizes(cmp_p* rec) {
  // Both ends are reset even when the record has a single connection, so no old diameter text is
  // left in them.
  for (int i = 1; i <= 2; i++) {
    zt_strcpy_s(rec->pcla_n[i], 12, rec->imp);
    rec->dd[i][0] = 0;
  }
  zt_char std[55];
  zt_strcpy_s(std, 55, rec->std);
  rtrim(std);
  zt_char def_std[11];
  zt_strcpy_s(def_std, 11, gen_def.std);
  rtrim(def_std);
  for (int i = 1; i <= rec->ncp && i <= 9; i++) {
    zt_char dd[20];
    // A missing diameter text is tolerated and leaves dd as it was, whereas a missing outside
    // diameter below stops the command.
    if (diam_dd(rec->diam[i], dd, 20) == RTNORM) {
      ltrim(dd);
      zt_strcpy_s(rec->dd[i], 5, dd);
    }
    double od = 0;
    // The default standard is served by diam_val; another one needs the lookup by standard. Both
    // names were trimmed above so that padding cannot choose the wrong branch.
    int rc = zt_strcmp(std, def_std) == 0 ? diam_val(rec->diam[i], &od) : pip_val_std(std, rec->diam[i], &od);
    if (rc != RTNORM) return RTERROR;
    // The end sockets, the interference box and the swept circle all use this radius: an outside
    // diameter of 114.3 gives 57.15.
    rec->rad[i] = od / 2;
  }
  return RTNORM;
}

// The seed blocks that the end bodies use.
int seeds() {
  for (const zt_char* s : {ZT_T("CYL"), ZT_T("FLG"), ZT_T("SOC")}) {
    // A seed already in the drawing is kept, so repeated commands reuse it.
    if (block_exists(s)) continue;
    if (seed_cyl(s) != RTNORM) {
      acutPrintf(ZT_T("\n%s primitive seed: %s could not be created"), msg_text(445), s);
      return RTERROR;
    }
  }
  return RTNORM;
}

}  // namespace

int cmp_pline_cmd(const zt_char* cod) {
  if (!cod) return RTERROR;
  if (zt_strlen(cod) > PLINE_COD_W) {
    zt_char t[256];
    zt_snprintf(t, 256, ZT_T("%s %s"), msg_text(3), cod);
    ok_1(dcl_id, msg_text(446), t);
    return RTERROR;
  }
  cmp_p rec{};
  cmp_init(&rec);
  zt_strcpy_s(rec.cod, 8, cod);
  if (cod_lookup(&rec) != RTNORM) return RTERROR;
  if (zt_strcmp(rec.cls, ZT_T("PIPE  ")) != 0) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1374), ZT_T("cmp_pline1"));
    return RTERROR;
  }
  rec.face = 1;
  // Changed only after the test above, which needs the class from the catalogue. From here on the
  // record goes through the later steps, and into the extended data, as a polyline component.
  zt_strcpy_s(rec.cls, 8, ZT_T("PLINE "));

  // Entities drawn on layer 0 with colour BYLAYER take the layer and colour of the insert once
  // they are inside a block.
  layer_set_cur(ZT_T("0"));
  acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE);
  zt_char date[64] = {0};
  cdate_text(date, 64);

  ads_name pl;
  ads_point pick;
  zt_char layer[256], type[64];
  if (pick_line_point(pl, pick, layer, 256, type, 64, msg_text(1375)) != RTNORM) return RTERROR;
  int lw = zt_strcmp(type, ZT_T("LWPOLYLINE")) == 0;
  if (!lw && zt_strcmp(type, ZT_T("POLYLINE")) != 0) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1376), ZT_T("cmp_pline2"));
    return RTERROR;
  }

  const ldwg_rec* dw = ldwg_curr;
  // With "A" the line data do not depend on the polyline. Otherwise, and also without a current
  // line record, they come from the layer it was picked on.
  if (dw && zt_strcmp(dw->line_ap.pa, ZT_T("A")) == 0) {
    if (cmp_line_from_ap(&rec) != RTNORM) return RTERROR;
  } else {
    zt_strcpy_s(rec.lylr, 33, layer);
    if (cmp_line_from_layer(layer, &rec) != RTNORM) return RTERROR;
  }
  if (spec_lookup(&rec, rec.diam[1], ZT_T("      "), SPEC_MODE_CHOOSE) != RTNORM) return RTERROR;
  if (conn_sizes(&rec) != RTNORM) return RTERROR;

  double b1 = 0, b2 = 0;
  ucs_world();
  // Pass 1 delivers world points, which the next call needs under the world UCS set just before.
  // For a POLYLINE b1 and b2 stay 0, and the arc handling is skipped.
  if ((lw ? lwpline_scan(pl, &rec, 1, &b1, &b2) : polyline_scan(pl, &rec, 1)) != RTNORM) return RTERROR;
  if (ucs_3pt(rec.pt[1], rec.pt_face[1], nullptr) != RTNORM) return RTERROR;
  if (lw) {
    // Needs the UCS just set, whose X axis is the chord of the first segment.
    if (lwpline_bulge_dirs(&rec, b1, b2) != RTNORM) return RTERROR;
    if (b1 != 0) {
      // The insert's X axis follows the start tangent.
      ucs_world();
      if (ucs_3pt(rec.pt[1], rec.pt_face[1], nullptr) != RTNORM) return RTERROR;
    }
  }
  if (pline_end_data(&rec) != RTNORM) return RTERROR;

  // Nothing has been drawn up to here, so the refusals above simply return. Until the block is
  // made, failures must go through fail.
  pline_made m{};
  if (acedSSAdd(nullptr, nullptr, m.ss) != RTNORM) return RTERROR;
  m.has_ss = 1;
  if (seeds() != RTNORM) return fail(&m);
  // This call settles the UCS for the rest of the command: that of the last end that got a body,
  // or of connection 1 when none did. The box, the circle, the block's base point and the
  // insertion all rely on it, so the UCS must not change in between.
  if (pline_end_seeds(&rec, m.ss) != RTNORM) return fail(&m);

  if ((lw ? lwpline_scan(pl, &rec, 2, nullptr, nullptr) : polyline_scan(pl, &rec, 2)) != RTNORM) return fail(&m);
  if (pline_sweep(pl, &rec, m.solid) != RTNORM) return fail(&m);
  m.has_solid = 1;
  if (ss_add_ent(m.solid, m.ss) != RTNORM) return fail(&m);

  const ads_point o = {0, 0, 0};
  // The block command removes the objects it takes from the drawing, so a copy in the same place
  // goes into the block and the picked polyline remains.
  if (copy_ent(pl, o, o, m.copy) != RTNORM) return fail(&m);
  m.has_copy = 1;
  layer_make_off(ZT_T("VX_PLINE"));
  layer_off(ZT_T("VX_PLINE"));
  if (ent_set_layer(m.copy, ZT_T("VX_PLINE")) != RTNORM) return fail(&m);
  if (ss_add_ent(m.copy, m.ss) != RTNORM) return fail(&m);

  zt_char handle[101], name[256];
  if (ent_handle(m.solid, handle, 101) != RTNORM) return fail(&m);
  // The solid's handle is unique in the drawing and keeps two components of the same code apart.
  // Key "AB", handle "2F1" and diameter text "04" give "AB-PLINE-2F104".
  zt_snprintf(name, 256, ZT_T("%s-PLINE-%s%s"), rec.cod_key, handle, rec.dd[1]);
  // For an existing name the command first asks whether to redefine it. The extra "_Y" answers
  // that; without it the base point would meet the wrong prompt.
  int rc = block_exists(name)
               ? acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RTSTR, ZT_T("_Y"), RT3DPOINT, o, RTPICKS, m.ss,
                              RTSTR, ZT_T(""), RTNONE)
               : acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RT3DPOINT, o, RTPICKS, m.ss, RTSTR, ZT_T(""),
                              RTNONE);
  if (rc != RTNORM) return fail(&m);
  acedSSFree(m.ss);
  // The bodies now belong to the block definition, so the steps below return without fail.
  m.has_ss = m.has_solid = m.has_copy = 0;

  if (insert_blk(name, o, 1, 1, 1.0000001, 0) != RTNORM) return RTERROR;
  ads_name ins;
  // The insert is found as the last entity, so nothing may be drawn between the insertion and this
  // call.
  if (ent_last(ins) != RTNORM) return RTERROR;
  if (cmp_xdata_build(ins, &rec, date) != RTNORM) return RTERROR;
  return RTNORM;
}
