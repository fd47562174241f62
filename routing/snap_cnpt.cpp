// The connection-point snap: the designer picks a piping object and the
// caller gets its nearest connection point ("N"), the connection a new
// component is placed against with the new component's line data,
// diameters and specification row ("E"), or its insertion point ("C").
#include <cmath>

#include "base/pt.h"
#include "base/rb.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/choice.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/pick_fail.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/conn_check.h"
#include "catalogue/line.h"
#include "catalogue/spec.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/geom.h"
#include "host/input.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/cnpt_snap.h"
#include "routing/conn_class.h"
#include "routing/pick.h"
#include "routing/pick_internal.h"
#include "routing/routing.h"

namespace {

const double k_pi = 3.14159265358979323846;

#define CAP(f) (sizeof(f) / sizeof(zt_char))

int fail() {
  ucs_prev();
  return RTERROR;
}

void copy_pt(ads_real* to, const ads_real* from) {
  for (int k = 0; k < 3; k++) to[k] = from[k];
}

int is_nozzle(const cmp_p* r) { return zt_strcmp(r->cls, ZT_T("NOZZLE")) == 0; }

// The cross of the snap at a WCS point.
void mark(const ads_point wcs) {
  ads_point u;
  if (trans_pt(wcs, 0, 1, u) == RTNORM) grdraw_cross(u, 7, gen_def.snap_cross);
  ucsicon_refresh();
}

void split_dn(const zt_char* text, cnpt_rec* cp) {
  dn_unpack(cp->diam, CAP(cp->diam), cp->end, CAP(cp->end), cp->pcla, CAP(cp->pcla), cp->jnt_l, CAP(cp->jnt_l),
            cp->jnt_n, CAP(cp->jnt_n), &cp->num, text);
}

// The pick: the object into cp->ent, the picked point (WCS) into cp->pt.
int pick_object(const zt_char* prompt, int plain, cmp_p* picked, cnpt_rec* cp) {
  ads_point at;
  if (plain) {
    ads_name e;
    if (acedEntSel(prompt, e, at) != RTNORM) return RTERROR;
    int32_t kind = 0;
    if (ent_kind_by_layer(e, cp->layer, CAP(cp->layer), &kind) != RTNORM) {
      ok_1(dcl_id, msg_text(448), msg_text(303));
      return RTERROR;
    }
    if (trans_pt(at, 1, 0, cp->pt) != RTNORM) return RTERROR;
    cp->ent[0] = e[0];
    cp->ent[1] = e[1];
    cp->kind_n = kind;
    zt_char lcc[LCC_CMP_LEN + 81];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, CAP(lcc)) != RTNORM) {
      ok_1(dcl_id, msg_text(448), msg_text(55));
      return RTERROR;
    }
    lcc_unpack(lcc, picked);
    return RTNORM;
  }
  ads_name e;
  ads_matrix xf;
  struct resbuf* stack = nullptr;
  int rc = acedNEntSelP(prompt, e, at, 0, xf, &stack);
  if (rc != RTNORM) {
    acutRelRb(stack);
    if (rc == RTCAN) return RTERROR;
    pick_fail_report();
    return RTERROR;
  }
  cp->nested = 0;
  zt_char cmp_px[PICK_PREFIX_CAP], eq_px[PICK_PREFIX_CAP];
  int len = 3;
  rc = nested_pick_resolve(stack, e, picked, cp, cmp_px, eq_px, &len, 1);
  acutRelRb(stack);
  if (rc != RTNORM) return RTERROR;
  return trans_pt(at, 1, 0, cp->pt);
}

// The insertion point and, for objects of attached drawings, rotation and
// extrusion (steps of the object data).
int object_data(const struct resbuf* data, cnpt_rec* cp) {
  if (cp->nested == 1) {
    const struct resbuf* r50 = rb_find(50, (struct resbuf*)data);
    cp->rot = r50 ? r50->resval.rreal * 180.0 / k_pi : 0;
    const struct resbuf* r210 = rb_find(210, (struct resbuf*)data);
    const struct resbuf* r10 = rb_find(10, (struct resbuf*)data);
    if (!r210 || !r10) return RTERROR;
    copy_pt(cp->ext, r210->resval.rpoint);
    copy_pt(cp->pt_ins, r10->resval.rpoint);
    if (std::fabs(cp->ext[0]) > 1e-5 || std::fabs(cp->ext[1]) > 1e-5 || std::fabs(cp->ext[2] - 1) > 1e-5) {
      if (trans_za_wcs(cp->pt_ins, cp->ext, cp->pt_ins) != RTNORM) return RTERROR;
    }
  } else if (ent_pt_wcs(cp->ent, 10, cp->pt_ins) != RTNORM) {
    return RTERROR;
  }
  if (cp->kind_n == 5 && xdata_get_pt(cp->ent, app_zt, ZT_T("H3D"), 1010, cp->pt_ins) != RTNORM) return RTERROR;
  return RTNORM;
}

// The line data of the current component from the pick or the anchor.
int line_data(cmp_p* cur, cmp_p* picked, const cnpt_rec* cp) {
  line_ap_rec* ap = &ldwg_curr->line_ap;
  if (zt_strcmp(ap->pa, ZT_T("L")) == 0) {
    if (is_nozzle(picked)) {
      for (;;) {
        line_ap_rec l{};
        int rc = dlg_line_sel(&l, ap->line, msg_text(62), ZT_T("line_sel"), 1, nullptr);
        if (rc == RTERROR) return RTERROR;
        if (rc != RTNORM) continue;
        text_cut(picked->lylr, CAP(picked->lylr), l.lylr);
        break;
      }
      return cmp_line_from_layer(picked->lylr, cur);
    }
    if (cp->nested == 1) {
      if (yes_no_2(dcl_id, msg_text(448), msg_text(511), msg_text(512), 1) != RTNORM) return RTERROR;
      return cmp_line_from_ap(cur);
    }
    return cmp_line_from_layer(picked->lylr, cur);
  }
  zt_char a[40], b[40];
  text_cut(a, 40, picked->lylr);
  text_cut(b, 40, ap->lylr);
  rtrim(a);
  rtrim(b);
  if (zt_strcmp(a, b) != 0 && cp->nested != 1 && !is_nozzle(picked)) {
    zt_char title[256];
    zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(447), msg_text(406));
    if (ok_can_hlp_1(dcl_id, title, msg_text(405), ZT_T("err_ap1"), 2) != RTNORM) return RTERROR;
  }
  return cmp_line_from_ap(cur);
}

// The specification step of an "E" snap on an ORD "3" component. *asked_off
// becomes 1 when the designer declines the question of step 17.
int spec_step(cmp_p* cur, const cmp_p* picked, cnpt_rec* cp, const struct resbuf* data, int* asked_off) {
  const zt_char* grp = picked->ncp == 1 ? ZT_T("D2") : ZT_T("D3");
  if (xdata_find_group((struct resbuf*)data, grp)) {
    zt_char title[256];
    zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(447), msg_text(picked->ncp == 1 ? 1412 : 1035));
    if (ok_can_hlp_1(dcl_id, title, msg_text(1036), ZT_T("flange_ncp"), 1) != RTNORM) {
      *asked_off = 1;
      return RTNORM;
    }
  }
  zt_char star[16] = ZT_T("*");
  str_pad(star, 16, 9);
  if (zt_strcmp(cur->pcla, star) == 0) return end_pop(cur);
  if (zt_strcmp(ldwg_curr->line_ap.pa, ZT_T("L")) == 0 && zt_strcmp(cur->diam[1], cp->diam) != 0 &&
      cmp_diam_same(cur, cp) != RTNORM)
    return RTERROR;
  zt_char second[20] = ZT_T("      ");
  if (cur->dia_n > 1) {
    if (cur->snap4 != 0) {
      if (dlg_pos_mode(cp->sub, CAP(cp->sub), 3) != RTNORM) return RTERROR;
    } else {
      zt_strcpy_s(cp->sub, CAP(cp->sub), ZT_T("1"));
    }
    cp->sub_set = 1;
    text_cut(cur->snap_kind, CAP(cur->snap_kind), cp->sub);
    text_cut(cur->diam[1], CAP(cur->diam[1]), cp->diam);
    text_cut(cur->diam[2], CAP(cur->diam[2]), cp->diam);
    if (red_diam_ask(cur) != RTNORM) return RTERROR;
    text_cut(second, 20, cur->diam[2]);
  }
  return spec_lookup(cur, cur->diam[1], second, 1);
}

struct chosen {
  int taken = 0;
  zt_char code[101] = {0};
};

// The connection choice over the groups D1, D2 ... of the object.
int choose_connection(int mode_e, int first_rule, int ord3_rule, const cmp_p* cur, const cmp_p* picked,
                      const struct resbuf* data, cnpt_rec* cp, chosen* ch) {
  ads_point pick_v;
  if (trans_pt(cp->pt, 0, 1, pick_v) != RTNORM) return RTERROR;
  pick_v[2] = 0;
  ads_point face0;
  copy_pt(face0, cp->pt_ins);
  if (cp->nested == 1)
    for (int k = 0; k < 3; k++) face0[k] += cp->xref_off[k];
  const int d1_flanged = ord3_rule ? end_flg(cur->end[1]) == 1 : 0;
  double best = 1e10;
  for (int n = 1; n <= 9; n++) {
    zt_char name[8];
    zt_snprintf(name, 8, ZT_T("D%d"), n);
    struct resbuf* it = xdata_find_group((struct resbuf*)data, name);
    if (!it) {
      if (n == 1) {
        ok_1(dcl_id, msg_text(446), msg_text(106));
        return RTERROR;
      }
      break;
    }
    zt_char code[101];
    text_cut(code, 101, it->restype == 1000 ? it->resval.rstring : nullptr);
    struct resbuf* p1 = rb_find_in_group(it, 1011);
    if (!p1) {
      ok_1(dcl_id, msg_text(446), msg_text(91));
      return RTERROR;
    }
    ads_point pt, second;
    copy_pt(pt, p1->resval.rpoint);
    struct resbuf* next = p1->rbnext;
    if (picked->face == 1) {
      if (!next || next->restype != 1011) {
        zt_char text[256];
        zt_snprintf(text, 256, ZT_T("%s: %s"), msg_text(621), msg_text(703));
        ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_pt_op0"));
        return RTERROR;
      }
      copy_pt(second, next->resval.rpoint);
      next = next->rbnext;
    } else {
      copy_pt(second, face0);
    }
    double gap = next && next->restype == 1040 ? next->resval.rreal : 0;
    if (cp->nested == 1) {
      for (int k = 0; k < 3; k++) pt[k] += cp->xref_off[k];
      if (picked->face == 1)
        for (int k = 0; k < 3; k++) second[k] += cp->xref_off[k];
    }
    ads_point v;
    if (trans_pt(pt, 0, 1, v) != RTNORM) return RTERROR;
    v[2] = 0;
    double dist = acutDistance(pick_v, v);
    bool take;
    if (first_rule) take = n == 1;
    else if (ord3_rule) take = (n == 1 && d1_flanged) || (n == 2 && !d1_flanged);
    else take = dist < best;
    (void)mode_e;
    if (take) {
      best = dist;
      ch->taken = 1;
      copy_pt(cp->pt_cn, pt);
      copy_pt(cp->pt_face, second);
      text_cut(cp->grp, CAP(cp->grp), name);
      cp->gap = gap;
      text_cut(ch->code, 101, code);
      // Coincident points give no direction: the gap point stays on the
      // connection (pt_at_dist would take them for a vertical pair).
      if (acutDistance(cp->pt_cn, cp->pt_face) <= 0.001 ||
          pt_at_dist(cp->pt_cn, cp->pt_face, gap, cp->pt_gap) != RTNORM)
        copy_pt(cp->pt_gap, cp->pt_cn);
      if (first_rule) break;
    }
  }
  if (!ch->taken) {
    ok_1(dcl_id, msg_text(446), msg_text(107));
    return RTERROR;
  }
  return RTNORM;
}

// The report of an "N" snap.
void report(const cmp_p* picked, const cnpt_rec* cp, const zt_char* code) {
  ads_point r;
  copy_pt(r, cp->pt_cn);
  pt_round(r);
  zt_char title[256], text[256];
  zt_snprintf(title, 256, ZT_T("%s: %s %s "), msg_text(579), cp->grp, code);
  zt_snprintf(text, 256, ZT_T("X:%.2f  Y:%.2f  Z:%.2f "), r[0], r[1], r[2]);
  if (cp->msg_mode == 1) {
    ok_1(dcl_id, title, text);
  } else if (cp->msg_mode == 2) {
    double od = 0;
    if (diam_val(cp->diam, &od) != RTNORM) od = 0;
    zt_char bt[256];
    zt_snprintf(bt, 256, ZT_T("Bop= %.2f - Top= %.2f"), r[2] - od / 2, r[2] + od / 2);
    ok_2(dcl_id, title, text, bt);
  }
  acutPrintf(ZT_T("\n%s = X:%.2f  Y:%.2f  Z:%.2f "), msg_text(873), r[0], r[1], r[2]);
  if (cp->gap > 0)
    acutPrintf(ZT_T("\n%s = X:%.2f  Y:%.2f  Z:%.2f "), msg_text(874), cp->pt_gap[0], cp->pt_gap[1], cp->pt_gap[2]);
  if (picked->face == 1)
    acutPrintf(ZT_T("\n%s = X:%.2f  Y:%.2f  Z:%.2f "), msg_text(875), cp->pt_face[0], cp->pt_face[1],
               cp->pt_face[2]);
}

}  // namespace

int snap_cnpt(const zt_char* mode, const zt_char* prompt, cmp_p* cur, cmp_p* picked, cnpt_rec* cp, short line_flag) {
  if (!mode || !cur || !picked || !cp) return RTERROR;
  const zt_char c0 = mode[0];
  if (c0 != ZT_T('E') && c0 != ZT_T('N') && c0 != ZT_T('C')) return RTERROR;
  const size_t len = zt_strlen(mode);
  if (len == 2 && line_flag == 1 && (!ldwg_curr || ldwg_curr->line_ok != 1)) {
    ok_1(dcl_id, msg_text(448), msg_text(64));
    return RTERROR;
  }
  if (!ldwg_curr) return RTERROR;
  const int plain = len >= 2 && mode[1] == ZT_T('2');
  const int axis_offer = len >= 2 && mode[1] == ZT_T('3');
  struct resbuf zero;
  zero.restype = RTSHORT;
  zero.resval.rint = 0;
  zero.rbnext = nullptr;
  if (acedSetVar(ZT_T("ERRNO"), &zero) != RTNORM) return RTERROR;
  if (ucs_view() != RTNORM) return RTERROR;

  if (pick_object(prompt ? prompt : ZT_T(""), plain, picked, cp) != RTNORM) return fail();
  cp->axis = 0;
  if (axis_offer && zt_strcmp(picked->cls, ZT_T("PIPE  ")) == 0) {
    zt_char title[256];
    zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(447), msg_text(1023));
    rb_choice ch = {{1, 1, 1, 1}, 1};
    if (zt_strcmp(cp->tx5, ZT_T("CX")) == 0) ch.avail[2] = 0;
    else ch.avail[3] = 0;
    if (rb4_dlg(ZT_T("axis_mode"), title, msg_text(873), msg_text(1024), msg_text(1027), msg_text(1272),
                ZT_T("snap_axis-"), &ch) != RTNORM)
      return fail();
    cp->axis = (int16_t)(ch.choice - 1);
    if (cp->axis != 0) {
      cp->end[0] = 0;
      return RTNORM;
    }
  }

  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = acdbEntGetX(cp->ent, apps);
  acutRelRb(apps);
  if (!data || !rb_find(0, data)) {
    acutRelRb(data);
    return fail();
  }
  if (!rb_find(1001, data)) {
    acutRelRb(data);
    ok_1(dcl_id, msg_text(448), msg_text(55));
    return fail();
  }
  int rc = object_data(data, cp);
  if (rc == RTNORM && line_flag == 1) rc = line_data(cur, picked, cp);
  if (rc != RTNORM) {
    acutRelRb(data);
    return fail();
  }

  if (c0 == ZT_T('C')) {
    mark(cp->pt_ins);
    ads_point r;
    copy_pt(r, cp->pt_ins);
    pt_round(r);
    zt_char text[256];
    zt_snprintf(text, 256, ZT_T("X:%.2f Y:%.2f Z:%.2f "), r[0], r[1], r[2]);
    ok_1(dcl_id, msg_text(876), text);
    acutPrintf(ZT_T("\n%s = X:%.2f  Y:%.2f  Z:%.2f "), msg_text(876), r[0], r[1], r[2]);
    ucs_prev();
    struct resbuf* d1 = xdata_find_group(data, ZT_T("D1"));
    if (d1 && d1->restype == 1000 && d1->resval.rstring) split_dn(d1->resval.rstring, cp);
    acutRelRb(data);
    return RTNORM;
  }

  const int mode_e = c0 == ZT_T('E');
  int first_rule = 0, asked_off = 0;
  if (mode_e) {
    if (zt_strcmp(picked->ord, ZT_T("A")) == 0) {
      acutRelRb(data);
      ok_1(dcl_id, msg_text(448), msg_text(510));
      return fail();
    }
    if (zt_strcmp(cur->ord, ZT_T("A")) == 0) {
      if (zt_strcmp(picked->ord, ZT_T("4")) != 0) {
        acutRelRb(data);
        ok_1(dcl_id, msg_text(448), msg_text(508));
        return fail();
      }
      first_rule = 1;
    }
    if (zt_strcmp(picked->ord, ZT_T("3")) == 0 && cur->ord[0] &&
        spec_step(cur, picked, cp, data, &asked_off) != RTNORM) {
      acutRelRb(data);
      return fail();
    }
  }
  const int ord3_rule = !first_rule && mode_e && zt_strcmp(picked->ord, ZT_T("3")) == 0 && !is_nozzle(picked) &&
                        !asked_off;
  chosen ch;
  rc = choose_connection(mode_e, first_rule, ord3_rule, cur, picked, data, cp, &ch);
  acutRelRb(data);
  if (rc != RTNORM) return fail();
  split_dn(ch.code, cp);
  cp->pcla_n = cp->pcla[0] >= ZT_T('0') && cp->pcla[0] <= ZT_T('9') ? cp->pcla[0] - ZT_T('0') : 0;
  mark(cp->pt_cn);
  if (c0 == ZT_T('N')) report(picked, cp, ch.code);
  ucs_prev();
  return RTNORM;
}
