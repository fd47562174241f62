// TIP: a typical arrangement chosen from the TIP folder, inserted at a
// picked point and exploded; its route lines and components are put onto
// the picked line, its connection nearest to the attach point is checked
// against the picked connection, and the whole is moved onto that point.
#include "base/list.h"
#include "base/pt.h"
#include "base/rb.h"
#include "base/util.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/geom.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/move_join.h"
#include "routing/pick_internal.h"
#include "routing/place_cpt.h"
#include "routing/routing.h"
#include "routing/tip.h"

#define CAP(f) (sizeof(f) / sizeof(zt_char))

namespace {

const size_t k_text_cap = 512;

int is(const zt_char* a, const zt_char* b) { return a && zt_strcmp(a, b) == 0; }
int begins(const zt_char* s, const zt_char* head) { return s && zt_strncmp(s, head, zt_strlen(head)) == 0; }

// The arrangement's connection nearest to the attach point so far.
struct nearest_conn {
  int found = 0;
  double dist = 1e20;
  cmp_p rec{};          // its component: code key, ORD, CLS, IMP, FACE; later the target class
  cnpt_rec t{};         // the connection: group, code parts, points, gap, entity
  zt_char code[DN_LEN + 81] = {0};
};

// The walk of step 8 and what it finds.
struct tip_walk {
  const zt_char* line;      // the target line's name
  const zt_char* ly_cmp;    // the target component layer
  const zt_char* ly_route;  // the target route layer
  const ads_real* at;       // the attach point (WCS)
  ads_name ss;              // the selection of the inserted objects
  nearest_conn near;
};

// A box of the connection walk: title "%s %s" of the message and 91, text
// "%s %d" of message 159 and the connection's number.
int conn_box(int title_msg, int k, const zt_char* help_key) {
  zt_char title[k_text_cap], text[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(title_msg), msg_text(91));
  zt_snprintf(text, k_text_cap, ZT_T("%s %d"), msg_text(159), k);
  ok_help_1(dcl_id, title, text, help_key);
  return RTERROR;
}

// A component of the arrangement: its LCC gets the target line, it goes
// onto the target component layer, and its connections are measured
// against the attach point. *added 1 when it belongs to the selection.
int walk_component(const ads_name e, tip_walk* w, int* added) {
  *added = 0;
  zt_char lcc[LCC_CMP_LEN + 81];
  if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, CAP(lcc)) != RTNORM) {
    acutPrintf(ZT_T("%s"), msg_text(244));
    return ent_set_layer(e, ZT_T("0"));
  }
  cmp_p c;
  cmp_init(&c);
  lcc_unpack(lcc, &c);
  text_cut(c.line, CAP(c.line), w->line);
  if (lcc_pack(lcc, CAP(lcc), &c) != RTNORM || xdata_text_put(e, app_zt, ZT_T("LCC"), lcc, 0) != RTNORM ||
      ent_set_layer(e, w->ly_cmp) != RTNORM)
    return RTERROR;
  cod_lookup(&c);
  for (int k = 1;; k++) {
    zt_char grp[8], code[DN_LEN + 81];
    zt_snprintf(grp, 8, ZT_T("D%d"), k);
    if (xdata_get(e, app_zt, grp, 1000, code, CAP(code)) != RTNORM) break;
    ads_point pt;
    if (xdata_get_pt(e, app_zt, grp, 1011, pt) != RTNORM) return conn_box(445, k, ZT_T("err_pt_cn"));
    double d = acutDistance(pt, w->at);
    if (!(d < w->near.dist)) continue;
    nearest_conn& n = w->near;
    n.found = 1;
    n.dist = d;
    cmp_copy(&n.rec, &c);
    cnpt_init(&n.t);
    pt_copy(n.t.pt_cn, pt);
    text_cut(n.code, CAP(n.code), code);
    text_cut(n.t.grp, CAP(n.t.grp), grp);
    n.t.ent[0] = e[0];
    n.t.ent[1] = e[1];
    // The second point of a connection with a face; otherwise the gap
    // points towards the insertion point, as the connection snap has it.
    if (c.face == 1) {
      if (xdata_get_pt_n(e, app_zt, grp, 1011, n.t.pt_face, 2) != RTNORM) return conn_box(446, k, ZT_T("err_pt_op"));
    } else if (ent_pt_wcs(e, 10, n.t.pt_face) != RTNORM) {
      return RTERROR;
    }
    list_cell v{};
    n.t.gap = xdata_get_val(e, app_zt, grp, 1040, &v) == RTNORM && v.restype == 1040 ? v.resval.rreal : 0;
    if (acutDistance(n.t.pt_cn, n.t.pt_face) <= 0.001 ||
        pt_at_dist(n.t.pt_cn, n.t.pt_face, n.t.gap, n.t.pt_gap) != RTNORM)
      pt_copy(n.t.pt_gap, n.t.pt_cn);
  }
  *added = 1;
  return RTNORM;
}

// One entity of the exploded arrangement. *del 1 when it is to be deleted.
int walk_one(const ads_name e, tip_walk* w, int* del) {
  *del = 0;
  struct resbuf* data = acdbEntGet(e);
  if (!data) return RTERROR;
  const struct resbuf* t0 = rb_find(0, data);
  const struct resbuf* t8 = rb_find(8, data);
  const struct resbuf* t2 = rb_find(2, data);
  const zt_char* type = t0 ? t0->resval.rstring : ZT_T("");
  const zt_char* layer = t8 ? t8->resval.rstring : ZT_T("");
  const zt_char* block = t2 ? t2->resval.rstring : ZT_T("");
  const int insert = is(type, ZT_T("INSERT"));
  int rc = RTNORM, add = 1;
  if (is(type, ZT_T("LINE")) && begins(layer, ZT_T("LR"))) {
    rc = ent_set_layer(e, w->ly_route);
  } else if (insert && (is(block, ZT_T("LINE")) || is(block, ZT_T("ZT_AP")))) {
    *del = 1;
    add = 0;
  } else if (insert && begins(layer, ZT_T("CLR"))) {
    rc = walk_component(e, w, &add);
  }
  acutRelRb(data);
  if (rc != RTNORM) return RTERROR;
  return add ? ss_add_ent(e, w->ss) : RTNORM;
}

// Step 8 from the entity after last (the first of the drawing when
// had_last is 0); an entity to delete goes once the next one is found.
int walk_inserted(const ads_name last, int had_last, tip_walk* w) {
  ads_name cur = {last[0], last[1]}, e, marked = {0, 0};
  int first = !had_last, pending = 0;
  for (;;) {
    if (first) {
      if (acdbEntNext(nullptr, e) != RTNORM) break;
      cur[0] = e[0], cur[1] = e[1];
      first = 0;
    } else if (ent_next_main(cur, e) != RTNORM) {
      break;
    }
    if (pending && acdbEntDel(marked) != RTNORM) return RTERROR;
    pending = 0;
    int del = 0;
    if (walk_one(e, w, &del) != RTNORM) return RTERROR;
    if (del) {
      marked[0] = e[0], marked[1] = e[1];
      pending = 1;
    }
  }
  if (pending && acdbEntDel(marked) != RTNORM) return RTERROR;
  return RTNORM;
}

// Steps 11 and 12: the checks of the nearest connection against the
// picked one. RTNORM when the arrangement is accepted.
int tip_checks(const zt_char* name, const cnpt_rec* t, int on_conn, const nearest_conn& n, const ads_real* at) {
  zt_char title[k_text_cap], text[k_text_cap], text2[k_text_cap];
  if (on_conn) {
    if (!is(t->diam, n.t.diam)) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(847));
      zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(846), t->diam);
      zt_snprintf(text2, k_text_cap, ZT_T("%s %s"), msg_text(845), n.t.diam);
      ok_help_2(dcl_id, title, text, text2, ZT_T("err_tip4"));
      return RTERROR;
    }
    if (end_compatible(t->end, n.t.end) != RTNORM) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(15));
      zt_snprintf(text, k_text_cap, ZT_T("%s %s %s %s"), msg_text(849), t->end, msg_text(848), n.t.end);
      if (ok_can_hlp_1(dcl_id, title, text, ZT_T("err_tip5"), 1) != RTNORM) return RTERROR;
    }
  }
  if (pt_differ(n.t.pt_cn, at, 0.01)) {
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(851), name);
    ok_help_1(dcl_id, msg_text(447), text, ZT_T("err_tip6"));
  }
  return RTNORM;
}

int move_ss(const ads_name ss, const ads_point from, const ads_point to) {
  return acedCommandS(RTSTR, ZT_T("_MOVE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTNONE) ==
                 RTNORM
             ? RTNORM
             : RTERROR;
}

// Steps 13 and 14 on the selection: erased when refused, else moved onto
// the attach point and, on a connection, the joint's data brought in line.
int tip_finish(tip_walk* w, int refused, int on_conn, cmp_p* p, cnpt_rec* t) {
  nearest_conn& n = w->near;
  if (refused) {
    if (acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, w->ly_cmp, RTSTR, ZT_T("_THAW"), RTSTR,
                     w->ly_route, RTSTR, ZT_T(""), RTNONE) != RTNORM ||
        acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, w->ss, RTSTR, ZT_T(""), RTNONE) != RTNORM)
      return RTERROR;
    return RTNORM;
  }
  if (pt_differ(n.t.pt_cn, w->at, 0.01)) {
    if (move_ss(w->ss, n.t.pt_cn, w->at) != RTNORM) return RTERROR;
    for (int k = 0; k < 3; k++) {
      double d = w->at[k] - n.t.pt_cn[k];
      n.t.pt_cn[k] += d;
      n.t.pt_face[k] += d;
      n.t.pt_gap[k] += d;
    }
  }
  if (!on_conn) return RTNORM;
  // The picked component is the target side of the joint: its record
  // carries the ORD, CLS, FACE and IMP the check reads.
  n.t.pcla_n = n.t.pcla[0] >= ZT_T('0') && n.t.pcla[0] <= ZT_T('9') ? n.t.pcla[0] - ZT_T('0') : 0;
  text_cut(n.rec.pcla, CAP(n.rec.pcla), p->pcla);
  return move_end_check(p, &n.rec, t, &n.t);
}

}  // namespace

int tip_insert(const zt_char* name) {
  if (!name || !name[0]) return RTERROR;
  // 1-2: the attach point, picked as a component with one connection.
  cmp_p r{}, p{};
  cnpt_rec t{};
  cmp_init(&r);
  cmp_init(&p);
  cnpt_init(&t);
  r.ncp = 1;
  if (place_ucs_at_cpt(&r, &p, &t) != RTNORM) return RTERROR;
  const int on_conn = is(t.kind, ZT_T("C"));
  zt_char ly_cmp[CAP(t.layer)];
  if (on_conn) {
    text_cut(ly_cmp, CAP(ly_cmp), t.layer);
  } else {
    text_cut(ly_cmp, CAP(ly_cmp), r.lycm);
    text_cut(p.line, CAP(p.line), r.line);
    text_cut(p.pcla, CAP(p.pcla), r.pcla);
  }
  // 3: not inside an attached drawing, not on a nozzle.
  if (t.nested != 0) {
    ok_help_1(dcl_id, msg_text(446), msg_text(843), ZT_T("err_tip1"));
    return RTERROR;
  }
  if (t.xr_flag2 == 2) {
    ok_help_1(dcl_id, msg_text(446), msg_text(844), ZT_T("err_tip2"));
    return RTERROR;
  }
  // 4: the route layer is the component layer without its first letter.
  const zt_char* ly_route = ly_cmp[0] ? ly_cmp + 1 : ly_cmp;
  // 5: the drawing's last entity, and the arrangement's drawing.
  ads_name last = {0, 0};
  const int had_last = ent_last(last) == RTNORM;
  zt_char path[ZT_PATH_CAP + DLG_S_CAP + 8], found[ZT_PATH_CAP + DLG_S_CAP + 8];
  zt_snprintf(path, CAP(path), ZT_T("%s\\%s.DWG"), path_tip, name);
  if (acedFindFile(path, found, CAP(found)) != RTNORM) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_tip3"));
    return RTERROR;
  }
  // 6: the attach point; on a pipe position the placement UCS's origin.
  ads_point at;
  pt_copy(at, t.pt_cn);
  if (is(t.kind, ZT_T("CD"))) {
    const ads_point o = {0, 0, 0};
    if (trans_pt(o, 1, 0, at) != RTNORM) return RTERROR;
  }
  if (ucs_world() != RTNORM) return RTERROR;
  // 7: inserted and exploded.
  ads_name ins;
  if (insert_blk(path, at, 1, 1, 1, 0) != RTNORM || acdbEntLast(ins) != RTNORM ||
      acedCommandS(RTSTR, ZT_T("_EXPLODE"), RTENAME, ins, RTNONE) != RTNORM)
    return RTERROR;
  tip_walk w{};
  w.line = p.line;
  w.ly_cmp = ly_cmp;
  w.ly_route = ly_route;
  w.at = at;
  if (acedSSAdd(nullptr, nullptr, w.ss) != RTNORM) return RTERROR;
  // 8-9: the walk over what the explode made.
  int rc = walk_inserted(last, had_last, &w);
  if (rc == RTNORM && !w.near.found) {
    // 10: nothing to attach by; the arrangement stays where it is.
    zt_char title[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(343), name);
    ok_help_1(dcl_id, title, msg_text(344), ZT_T("err_tip7"));
  } else if (rc == RTNORM) {
    // 11-14.
    dn_unpack(w.near.t.diam, CAP(w.near.t.diam), w.near.t.end, CAP(w.near.t.end), w.near.t.pcla, CAP(w.near.t.pcla),
              w.near.t.jnt_l, CAP(w.near.t.jnt_l), w.near.t.jnt_n, CAP(w.near.t.jnt_n), &w.near.t.num, w.near.code);
    const int refused = tip_checks(name, &t, on_conn, w.near, at) != RTNORM;
    rc = tip_finish(&w, refused, on_conn, &p, &t);
  }
  acedSSFree(w.ss);
  return rc;
}

int tip_cmd() {
  zt_char name[DLG_S_CAP];
  // Nothing chosen: nothing inserted and nothing to purge (an empty name
  // would purge every unused block of the drawing).
  if (dlg_tip_sel(name, CAP(name)) != RTNORM) return RTERROR;
  int rc = tip_insert(name);
  if (rc != RTNORM) ok_1(dcl_id, msg_text(446), msg_text(455));
  // The command-line form: the plain command would open its dialog.
  acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_B"), RTSTR, name, RTSTR, ZT_T("_N"), RTNONE);
  return rc;
}
