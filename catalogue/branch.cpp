// Setting up the insertion of a branch component on a picked connection.
#include <cmath>

#include "base/util.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/conn_check.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 400;

int refuse(int text_msg, const zt_char* help_key) {
  ok_help_1(dcl_id, msg_text(446), msg_text(text_msg), help_key);
  return RTERROR;
}

// The end code of the point cut or blank-padded to the end-code width.
void end4(const zt_char* end, zt_char* out, size_t cap) {
  zt_strcpy_s(out, cap, end);
  size_t n = zt_strlen(out);
  for (; n < 4 && n + 1 < cap; n++) out[n] = ZT_T(' ');
  out[n < 4 ? n : 4] = 0;
}

}  // namespace

int branch_on_pipe(cmp_p* r, const cmp_p*, cnpt_rec* t) {
  if (!r || !t) return RTERROR;
  if (zt_strcmp(r->ord, ZT_T("A")) == 0) return ucs_object(t->ent) == RTNORM ? RTNORM : RTERROR;
  if (!pt_differ(t->pt_cn, t->pt_face, 0.001)) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(634), t->grp);
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_pt_op1"));
    return RTERROR;
  }
  // The connection's points are world points; the UCS command takes points
  // of the current UCS.
  ads_point cn, face;
  if (trans_pt(t->pt_cn, 0, 1, cn) != RTNORM || trans_pt(t->pt_face, 0, 1, face) != RTNORM) return RTERROR;
  if (ucs_3pt(cn, face, nullptr) != RTNORM) return RTERROR;
  if (ucs_axis(ZT_T("_Z"), 180) != RTNORM) return RTERROR;

  size_t mode_cap = sizeof t->sub / sizeof t->sub[0];
  if (t->sub_set == 0) {
    if (t->w1 == 0) {
      if (zt_strcmp(r->ord, ZT_T("3")) == 0) {
        zt_char e[8];
        end4(t->end, e, 8);
        zt_strcpy_s(t->sub, mode_cap, end_flg(e) == 1 ? ZT_T("1") : ZT_T("2"));
      } else if (r->ncp > 1 && r->snap4 != 0) {
        if (zt_strcmp(t->sub, ZT_T("C")) == 0) zt_strcpy_s(t->sub, mode_cap, ZT_T("1"));
        if (dlg_pos_mode(t->sub, mode_cap, 3) != RTNORM) return RTERROR;
      }
    } else if (r->ncp > 1) {
      if (dlg_pos_mode(t->sub, mode_cap, zt_strcmp(r->ord, ZT_T("3")) == 0 ? 3 : 1) != RTNORM) return RTERROR;
    }
  }

  if (t->w1 == 1 || t->w1 == 2) {
    ads_point v = {0, 0, t->r2};
    if (t->w1 == 2) {
      v[0] = t->r1 - t->gap;
    } else {
      ads_point ins;
      if (trans_pt(t->pt_ins, 0, 1, ins) != RTNORM) return RTERROR;
      v[0] = ins[0] + t->r1;
      if (!(v[0] > 0)) return refuse(871, ZT_T("err_dis_1"));
    }
    if (ucs_origin(v) != RTNORM) return RTERROR;
  }

  if (zt_strcmp(r->cls, ZT_T("OLET  ")) == 0) {
    double od = 0;
    if (diam_val(t->diam, &od) != RTNORM) return RTERROR;
    r->length = od / 2;
  } else if (zt_strcmp(r->cls, ZT_T("EOLET ")) == 0) {
    double dx = t->pt_cn[0] - t->pt_ins[0], dy = t->pt_cn[1] - t->pt_ins[1], dz = t->pt_cn[2] - t->pt_ins[2];
    r->length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r->length > 0)) return refuse(632, ZT_T("err_cp_pin"));
  }
  if (zt_strcmp(t->diam, r->diam[1]) != 0 && r->diam_done == 0 && cmp_diam_same(r, t) != RTNORM) return RTERROR;
  zt_strcpy_s(r->snap_kind, sizeof r->snap_kind / sizeof r->snap_kind[0], t->sub);
  return RTNORM;
}
