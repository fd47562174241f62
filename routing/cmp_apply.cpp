// The second option of LINE_CH: the chosen line data applied to selected
// components of the line, each looked up again in the pipe class and
// rebuilt (its operator with it), or only given a new insulation class.
#include <vector>

#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/choice.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/rebuild.h"
#include "catalogue/spec.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/line_apply.h"
#include "routing/routing.h"

namespace {

#define CA_TEXT_CAP 256

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct ent_ref {
  intptr_t a, b;
};

// What the run has done so far.
struct apply_run {
  int count = 0;   // components rewritten or rebuilt, operators included
  int plines = 0;  // inserts along polylines passed over
};

// The selection filtered to the inserts of the line's component layer that
// carry a component code. RTERROR when an entity cannot be read.
int working_set(const ads_name sel, const zt_char* lycm, ads_name work, bool* have, apply_run* run) {
  int32_t n = 0;
  if (acedSSLength(sel, &n) != RTNORM) return RTERROR;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(sel, i, e) != RTNORM) return RTERROR;
    struct resbuf* d = acdbEntGet(e);
    if (!d) return RTERROR;
    const zt_char *type = nullptr, *layer = nullptr, *block = nullptr;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 0) type = r->resval.rstring;
      else if (r->restype == 8) layer = r->resval.rstring;
      else if (r->restype == 2) block = r->resval.rstring;
    }
    bool take = type && layer && is(type, ZT_T("INSERT")) && is(layer, lycm);
    zt_char blk[CA_TEXT_CAP];
    zt_strcpy_s(blk, CA_TEXT_CAP, take && block ? block : ZT_T(""));
    acutRelRb(d);
    if (!take) continue;
    zt_char part[16];
    strsub(part, 16, blk, 4, 7);
    if (is(part, ZT_T("-PLINE-"))) {
      run->plines++;
      continue;
    }
    zt_char lcc[LCC_CMP_LEN + 1];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) {
      zt_char t[CA_TEXT_CAP];
      zt_snprintf(t, CA_TEXT_CAP, ZT_T("%s %s"), msg_text(1237), blk);
      ok_help_1(dcl_id, msg_text(448), t, ZT_T("blck_nocmp"));
      continue;
    }
    if (ss_add_ent(e, work) != RTNORM) return RTERROR;
    *have = true;
  }
  return RTNORM;
}

// The operator of a rebuilt component, built again on it and turned by the
// user. The rebuilt insert is the drawing's last entity.
void operator_rebuild(const cmp_p* c, apply_run* run) {
  ads_name last;
  if (acdbEntLast(last) != RTNORM || ucs_object(last) != RTNORM) return;
  cmp_p o;
  cmp_init(&o);
  o.mode = 1;
  zt_strcpy_s(o.diam[1], 20, c->diam[1]);
  zt_strcpy_s(o.end[1], 6, c->end[1]);
  o.gap[1] = c->gap[1];
  zt_strcpy_s(o.line, 40, c->line);
  zt_strcpy_s(o.pcla, 12, c->pcla);
  zt_strcpy_s(o.icla, 8, c->icla);
  zt_strcpy_s(o.coda, 21, c->coda);
  zt_strcpy_s(o.rat, 7, c->rat);
  zt_strcpy_s(o.sch, 8, c->sch);
  zt_strcpy_s(o.mat, 8, c->mat);
  zt_strcpy_s(o.spool, 5, c->spool);
  zt_strcpy_s(o.rat2, 7, c->rat2);
  zt_strcpy_s(o.sch2, 8, c->sch2);
  zt_strcpy_s(o.std, 55, c->std);
  rtrim(o.std);
  zt_strcpy_s(o.lylr, 33, c->lylr);
  zt_strcpy_s(o.lycm, 33, c->lycm);
  zt_strcpy_s(o.gas, 11, c->gas);
  o.gas_fl = c->gas_fl;
  zt_strcpy_s(o.cod, 8, c->ope);
  rtrim(o.cod);
  zt_strcpy_s(o.pcla_n[1], 12, ZT_T("0"));
  if (cod_lookup(&o) != RTNORM || !is(o.ord, ZT_T("A"))) {
    zt_char title[CA_TEXT_CAP];
    zt_snprintf(title, CA_TEXT_CAP, ZT_T("%s %s %s"), msg_text(455), msg_text(301), o.cod);
    ok_help_1(dcl_id, title, msg_text(864), ZT_T("err_ope"));
    return;
  }
  short manual = yes_no_1(dcl_id, msg_text(448), msg_text(16), 1) == RTNORM ? 0 : 1;
  if (xdata_get_pt(last, app_zt, ZT_T("D1"), 1011, o.pt[1]) != RTNORM) return;
  zt_char date[CDATE_TEXT_CAP];
  cdate_text(date, CDATE_TEXT_CAP);
  if (cmp_block_3d(&o, test_mode, manual, ZT_T("C"), ZT_T("1"), date) != RTNORM) return;
  run->count++;
  ads_name op, none = {0, 0};
  if (acdbEntLast(op) == RTNORM) rota_cmp(ZT_T("AXIS"), op, 0, 0, none);
}

// One component of the working set. RTCAN ends the whole run (a connection
// diameter was not given); anything else goes on with the next one.
int apply_one(const ads_name ins, const line_ap_rec* rec, const line_tog* tog, apply_run* run) {
  cmp_p r;
  cmp_init(&r);
  r.mode = 1;
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(ins, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) return RTERROR;
  lcc_unpack(lcc, &r);
  if (cod_lookup(&r) != RTNORM || cmp_from_insert(ins, &r) != RTNORM) return RTERROR;
  r.loaded = 1;
  if (is(r.ord, ZT_T("A"))) {
    // An operator selected by itself is offered for deletion.
    if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(1241), ZT_T("cmp_mod_04"), 1) == RTNORM) acdbEntDel(ins);
    return RTNORM;
  }
  bool rebuild = false;
  if (tog->diam[0] == ZT_T('1') && zt_strcmp(r.diam[1], rec->d1) != 0) {
    zt_char old1[20], old2[20];
    zt_strcpy_s(old1, 20, r.diam[1]);
    zt_strcpy_s(old2, 20, r.diam[2]);
    zt_strcpy_s(r.diam[1], 20, rec->d1);
    zt_strcpy_s(r.diam[2], 20, rec->d1);
    if (r.dia_n > 1 && r.ncp >= 2) {
      zt_char d2[20];
      zt_strcpy_s(d2, 20, old2);
      if (dlg_diam_chg(ins, &r, old1, d2, 20) != RTNORM) return RTERROR;
      zt_strcpy_s(r.diam[2], 20, d2);
    }
    for (int k = 3; k <= r.ncp && k <= 9; k++) {
      if (zt_strncmp(r.cls, ZT_T("BRANCH"), 6) == 0) {
        zt_strcpy_s(r.diam[k], 20, r.diam[k == 3 ? 1 : 2]);
        continue;
      }
      zt_char title[CA_TEXT_CAP], v[20];
      zt_snprintf(title, CA_TEXT_CAP, ZT_T("%s %d"), msg_text(655), k);
      zt_strcpy_s(v, 20, r.diam[k]);
      if (popup_1h(title, msg_text(128), tdiam, ZT_T("DIAM"), v, 20, ZT_T("diam34")) != RTNORM) return RTCAN;
      str_pad(v, 20, 6);
      zt_strcpy_s(r.diam[k], 20, v);
    }
  }
  if (tog->pcla[0] == ZT_T('1')) zt_strcpy_s(r.pcla, 12, rec->pcla);
  if (tog->gas[0] == ZT_T('1')) {
    r.gas_fl = rec->gas_fl;
    rebuild = true;
  }
  if (tog->gap[0] == ZT_T('1')) {
    r.gap_bw = rec->gap_bw;
    rebuild = true;
  }
  if (tog->diam[0] == ZT_T('1') || tog->pcla[0] == ZT_T('1') || rebuild) {
    zt_strcpy_s(r.cod, 8, r.cod_key);
    zt_char d2[20];
    if (r.dia_n == 1) str_blanks(d2, 20, 6);
    else zt_strcpy_s(d2, 20, r.diam[2]);
    if (spec_lookup(&r, r.diam[1], d2, 1) != RTNORM) return RTERROR;
    rebuild = true;
  }
  if (tog->icla[0] == ZT_T('1')) {
    zt_strcpy_s(r.icla, 8, rec->icla);
    if (!rebuild) {
      zt_char out[LCC_CMP_LEN + 1];
      if (lcc_pack(out, LCC_CMP_LEN + 1, &r) != RTNORM) return RTERROR;
      list_cell* spec = build_list(1001, app_zt, 0);
      spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, out, 0), spec);
      int rc = spec ? xdata_put(ins, spec) : RTERROR;
      list_free(spec);
      if (rc == RTNORM) run->count++;
      return rc;
    }
  }
  if (!rebuild) return RTNORM;
  if (rebuild_cmp(&r, ins, 1) != RTNORM) return RTERROR;
  run->count++;
  if (is(r.ord, ZT_T("4")) && r.ope[0] && r.ope[0] != ZT_T(' ')) operator_rebuild(&r, run);
  return RTNORM;
}

}  // namespace

int cmp_line_apply(line_ap_rec* rec) {
  line_tog tog;
  if (dlg_cmp_mod(rec, &tog) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s"), msg_text(354));
  ads_name sel;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, sel) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(372));
    return RTERROR;
  }
  ss_redraw(sel, 4);
  apply_run run;
  ads_name work = {0, 0};
  bool have = false;
  int rc = working_set(sel, rec->lycm, work, &have, &run);
  acedSSFree(sel);
  if (rc != RTNORM) {
    if (have) acedSSFree(work);
    return RTERROR;
  }
  if (!have) {
    ok_help_1(dcl_id, msg_text(448), msg_text(372), ZT_T("cmp_mod_01"));
    return RTERROR;
  }
  // The names first: a rebuild erases the old insert.
  int32_t n = 0;
  acedSSLength(work, &n);
  std::vector<ent_ref> ents;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(work, i, e) == RTNORM) ents.push_back({e[0], e[1]});
  }
  acedSSFree(work);
  for (const ent_ref& r : ents) {
    ads_name e = {r.a, r.b};
    if (apply_one(e, rec, &tog, &run) == RTCAN) return RTERROR;
  }
  zt_char t[CA_TEXT_CAP];
  if (run.plines > 0) {
    zt_snprintf(t, CA_TEXT_CAP, ZT_T("%s %s = %d"), msg_text(447), msg_text(1396), run.plines);
    ok_help_1(dcl_id, t, msg_text(1397), ZT_T("cmp_mod_07"));
  }
  zt_snprintf(t, CA_TEXT_CAP, ZT_T("%s %d"), msg_text(414), run.count);
  acutPrintf(ZT_T("\n%s"), t);
  ok_1(dcl_id, msg_text(448), t);
  return RTNORM;
}
