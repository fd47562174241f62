// The placement and change of nozzles: a new nozzle on a picked equipment
// item, or a picked nozzle changed; a change of its sizes, gasket or length
// builds a new insert, of its position only moves it, of its name or
// schedule only rewrites its LCC.
#include <cmath>

#include "base/list.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/pdl/pdl_build.h"
#include "equipment/equ_data.h"
#include "equipment/equ_dlg.h"
#include "equipment/equipment.h"
#include "equipment/nozzle.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

template <size_t N>
void padded(zt_char (&field)[N], int w) {
  str_pad(field, N, w);
}

bool is_nozzle(const cmp_p* r) { return zt_strncmp(r->cls, ZT_T("NOZZLE"), 6) == 0; }

// The picked nozzle read into the record: its code completed from the
// catalogue, its position (current UCS), connection point 1, gasket and
// length, and the diameter and end of its connection. RTERROR after the
// box of a refusal.
int read_nozzle(const ads_name ent, cmp_p* rec, ads_point pos) {
  zt_char lcc[LCC_CMP_LEN + 20], d1[64];
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 20) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(55));
    return RTERROR;
  }
  lcc_unpack(lcc, rec);
  zt_strcpy_s(rec->pcla, 12, ZT_T("*"));
  padded(rec->pcla, 9);
  if (cod_lookup(rec) != RTNORM) return RTERROR;
  if (!is_nozzle(rec)) {
    ok_1(dcl_id, msg_text(448), msg_text(174));
    return RTERROR;
  }
  ads_point w;
  if (ent_pt_wcs(ent, 10, w) != RTNORM || trans_pt(w, 0, 1, pos) != RTNORM) return RTERROR;
  if (xdata_get_pt(ent, app_zt, ZT_T("D1"), 1011, rec->pt[1]) != RTNORM) return RTERROR;
  list_cell* v = list_new();
  rec->gas_fl = 0;
  if (v && xdata_get_val(ent, app_zt, ZT_T("D1"), 1040, v) == RTNORM) rec->gas_fl = 2 * v->resval.rreal;
  if (v && xdata_get_val(ent, app_zt, ZT_T("PARAM"), 1040, v) == RTNORM) {
    rec->param[1] = v->resval.rreal;
  } else {
    double dx = rec->pt[1][0] - w[0], dy = rec->pt[1][1] - w[1], dz = rec->pt[1][2] - w[2];
    rec->param[1] = std::sqrt(dx * dx + dy * dy + dz * dz) - rec->gas_fl / 2;
  }
  list_free(v);
  if (xdata_get(ent, app_zt, ZT_T("D1"), 1000, d1, 64) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(55));
    return RTERROR;
  }
  zt_char pcla[21], jl[5], jn[11];
  double num = 0;
  if (dn_unpack(rec->diam[1], 20, rec->end[1], 6, pcla, 21, jl, 5, jn, 11, &num, d1) != RTNORM) return RTERROR;
  return RTNORM;
}

// A new insert from the record at the UCS origin; the old one (when given)
// is deleted once the new one exists.
int rebuild(cmp_p* rec, const zt_char* layer, const ads_name old) {
  zt_strcpy_s(rec->pcla_n[1], 12, ZT_T("0"));
  rec->lylr[0] = 0;
  zt_strcpy_s(rec->lycm, 33, layer);
  rec->color = gen_def.ee_co;
  rec->ang = 0;
  // Every connection takes the first connection's diameter and end.
  rec->mode = 0;
  rec->regen = 0;
  rec->diam_done = 0;
  // The script's length; the builder gives a flanged connection half the
  // gasket as its gap.
  rec->length = rec->param[1];
  zt_char date[CDATE_TEXT_CAP];
  cdate_text(date, CDATE_TEXT_CAP);
  if (cmp_block_3d(rec, test_mode, 0, rec->snap_w1, rec->snap_w2, date) != RTNORM) return RTERROR;
  if (old) ent_del_live(old);
  return RTNORM;
}

// The LCC item rewritten from the record.
int lcc_rewrite(const ads_name ent, const cmp_p* rec) {
  zt_char lcc[LCC_CMP_LEN + 1];
  if (lcc_pack(lcc, LCC_CMP_LEN + 1, rec) != RTNORM) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  if (spec) spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc, 0), spec);
  int rc = spec ? xdata_put(ent, spec) : RTERROR;
  list_free(spec);
  return rc;
}

}  // namespace

int nozzle_place(cmp_p* rec, short mode) {
  if (!rec) return RTERROR;
  zt_char layer[EQU_LAYER_CAP];
  ads_name ent = {0, 0}, ss = {0, 0};
  ads_point pick = {0, 0, 0}, pos = {0, 0, 0};
  if (equ_pick_layer(layer, EQU_LAYER_CAP, ent, pick, ss, msg_text(141), 0) != RTNORM) return RTERROR;
  noz_kept kept{};
  bool build = true;
  if (mode == 1) {
    zt_char name[EQU_NAME_CAP];
    ads_name anchor;
    if (equ_find_by_layer(layer, name, EQU_NAME_CAP, anchor, 1) != RTNORM) return RTERROR;
    for (int i = 0; i < 3; i++) rec->pt[1][i] = 0;
    equ_name_pad(rec->line, 40, name);
    zt_strcpy_s(rec->pcla, 12, ZT_T("*"));
    padded(rec->pcla, 9);
    padded(rec->diam[1], 6);
    padded(rec->end[1], 4);
    padded(rec->rat, 5);
    padded(rec->sch, 6);
    padded(rec->std, 10);
  } else {
    if (read_nozzle(ent, rec, pos) != RTNORM) return RTERROR;
    noz_keep(rec, &kept);
    build = false;
    acedRedraw(ent, 3);
    ucsicon_refresh();
  }
  zt_strcpy_s(rec->pcla_n[1], 12, ZT_T("0"));
  if (dlg_nozzle(rec, pos, mode) != RTNORM) {
    if (mode != 1) {
      acedRedraw(ent, 4);
      ucsicon_refresh();
    }
    return RTERROR;
  }
  ads_point pos_w = {pos[0], pos[1], pos[2]};
  if (mode != 1) {
    acedRedraw(ent, 4);
    ucsicon_refresh();
    if (trans_pt(pos, 1, 0, pos_w) != RTNORM || ucs_object(ent) != RTNORM || trans_pt(pos_w, 0, 1, pos) != RTNORM)
      return RTERROR;
    build = noz_rebuild_needed(&kept, rec, gen_def.to_dim) != 0;
  }
  if (ucs_origin(pos) != RTNORM) return RTERROR;
  if (build) return rebuild(rec, layer, mode == 1 ? nullptr : ent);
  // Moved only when the position changed; the LCC rewritten only when the
  // name or the schedule changed.
  ads_point old_w, old_u, new_u;
  if (ent_pt_wcs(ent, 10, old_w) != RTNORM || trans_pt(old_w, 0, 1, old_u) != RTNORM ||
      trans_pt(pos_w, 0, 1, new_u) != RTNORM)
    return RTERROR;
  if (pt_differ(old_u, new_u, 0.01) &&
      acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, ent, RTSTR, ZT_T(""), RT3DPOINT, old_u, RT3DPOINT, new_u, RTNONE) !=
          RTNORM)
    return RTERROR;
  if (!noz_lcc_changed(&kept, rec)) return RTNORM;
  return lcc_rewrite(ent, rec);
}

int nozzle_ch_cmd() {
  cmp_p rec{};
  cmp_init(&rec);
  return nozzle_place(&rec, 0);
}
