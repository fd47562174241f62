// The bodies of a component along a polyline: the gaps and end sizes of its
// two connections, the flange and socket bodies at its ends and the solid
// swept along the polyline.
#include "base/str.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_internal.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/pdl/dim_table.h"
#include "host/db.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pline.h"

namespace {

// The UCS with its origin at connection i and its X axis into the pipe.
int end_ucs(const cmp_p* rec, int i) {
  // The connection and direction points are world coordinates, and ucs_3pt reads its points in the
  // current UCS.
  if (ucs_world() != RTNORM) return RTERROR;
  return ucs_3pt(rec->pt[i], rec->pt_face[i], nullptr);
}

int end_kind(const cmp_p* rec, int i) {
  zt_char e[8];
  // Trimmed in a copy, so the record keeps its padded end type.
  zt_strcpy_s(e, 8, rec->end[i]);
  rtrim(e);
  return end_flg(e);
}

}  // namespace

int pline_end_data(cmp_p* rec) {
  for (int i = 1; i <= rec->ncp && i <= 2; i++) {
    end_rec er{};
    if (end_rec_load(rec->end[i], &er) != RTNORM) return RTERROR;
    rec->gap[i] = 0;
    if (er.imp_gas == 1) {
      // Half the value belongs to this end, so 3 gives a gap of 1.5. The connection named by
      // gap_skip keeps 0.
      if (i != rec->gap_skip) rec->gap[i] = rec->gas_fl / 2;
    } else if (end_compatible(rec->end[i], gen_def.gap_bw) == RTNORM) {
      const bool blank = cat_blank(rec->end[i]);
      // A blank end type gets this gap only when the default type is blank too, even though
      // end_compatible accepted the pair.
      if (!blank || cat_blank(gen_def.gap_bw)) rec->gap[i] = rec->gap_bw / 2;
    }
    zt_char end[8];
    zt_strcpy_s(end, 8, rec->end[i]);
    rtrim(end);
    const int kind = end_flg(end);
    // Connection 1 uses PARAM 2 and 3, connection 2 uses 4 and 5. pline_end_seeds computes the
    // same slots, so the two must change together.
    const int p_size = i == 1 ? 2 : 4;
    if (kind == 1) {
      // Connection 2 prefers its own values and falls back to the common ones when they are blank.
      const zt_char* rat = (i == 2 && !cat_blank(rec->rat2)) ? rec->rat2 : rec->rat;
      const zt_char* sch = (i == 2 && !cat_blank(rec->sch2)) ? rec->sch2 : rec->sch;
      double d = 0, t = 0;
      if (dim_table_lookup(&dim_caches[DIM_FLGD], rec->diam[i], DIM_FLGD, rat, sch, end, rec->std, &d) != RTNORM)
        return RTERROR;
      if (dim_table_lookup(&dim_caches[DIM_FLGT], rec->diam[i], DIM_FLGT, rat, sch, end, rec->std, &t) != RTNORM)
        return RTERROR;
      // Stored as a radius: a flange diameter of 200 gives 100.
      rec->param[p_size] = d / 2;
      rec->param[p_size + 1] = t;
    } else if (kind == 3 || kind == 4) {
      double len = 0;
      if (dim_table_lookup(&dim_caches[DIM_END], rec->diam[i], DIM_END, rec->rat, rec->sch, end, rec->std, &len) !=
          RTNORM)
        return RTERROR;
      // The size is stored for kinds 3 and 4, but pline_end_seeds draws a body for kind 4 only.
      rec->param[p_size] = len;
    }
  }
  return RTNORM;
}

int pline_end_seeds(cmp_p* rec, ads_name ss) {
  const ads_point o = {0, 0, 0};
  // Flanges first, connection 2 before connection 1.
  for (int i : {2, 1}) {
    if (i > rec->ncp || end_kind(rec, i) != 1) continue;
    const int p = i == 1 ? 2 : 4;
    if (end_ucs(rec, i) != RTNORM) return RTERROR;
    // The thickness scales the body along X, the pipe's axis, and the radius scales it across: 100
    // becomes a factor of 0.1.
    if (insert_blk(ZT_T("FLG"), o, rec->param[p + 1], rec->param[p] / 1000, rec->param[p] / 1000, 0) != RTNORM)
      return RTERROR;
    if (ss_add_last(ss) != RTNORM) return RTERROR;
    // The connection lies outside the pipe end by its gap.
    const ads_point out = {-rec->gap[i], 0, 0};
    // X runs into the pipe, so a negative X lies outside it. The point is moved only after the
    // flange is in place, because end_ucs reads the same point as the pipe's end. The direction
    // point is not moved.
    if (trans_pt(out, 1, 0, rec->pt[i]) != RTNORM) return RTERROR;
  }
  for (int i : {2, 1}) {
    if (i > rec->ncp || end_kind(rec, i) != 4) continue;
    const int p = i == 1 ? 2 : 4;
    // The socket is 1.2 times as thick as the pipe: a radius of 50 gives 60, hence a factor of
    // 0.06.
    const double r = 1.2 * rec->rad[i] / 1000;
    if (end_ucs(rec, i) != RTNORM) return RTERROR;
    // The rotation of 180 degrees turns the body the opposite way along X from the flanges above.
    if (insert_blk(ZT_T("SOC"), o, rec->param[p], r, r, 180) != RTNORM) return RTERROR;
    if (ss_add_last(ss) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int pline_sweep(const ads_name pl, cmp_p* rec, ads_name solid) {
  const ads_point o = {0, 0, 0};
  // A circle is drawn in the XY plane. Turning the UCS by 90 degrees about Y brings Z onto the old
  // X axis, so the circle stands square to the pipe.
  if (ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  int rc = draw_circle(o, rec->rad[1]);
  ads_name circle = {0, 0};
  if (rc == RTNORM) rc = ent_last(circle);
  // Turned back even when the circle failed. On success the block and its insertion still need the
  // UCS that was current before.
  if (ucs_axis(ZT_T("_Y"), -90) != RTNORM) rc = RTERROR;
  if (rc == RTNORM) rc = extrude_path(circle, pl, solid);
  // The circle is only the profile and must not stay, whether or not the sweep worked. The name
  // starts as zeros, so there is nothing to erase when no circle was obtained.
  if (circle[0] || circle[1]) ent_del_live(circle);
  if (rc != RTNORM) {
    ok_help_1(dcl_id, msg_text(446), msg_text(20), ZT_T("cmp_pline4"));
    return RTERROR;
  }
  return RTNORM;
}
