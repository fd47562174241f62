// PCLA_3D: the log row of a finding, its review and its repair, and the
// comparison of a component's parameters with its script.
#include <cmath>
#include <string>

#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "catalogue/pdl/pdl_head.h"
#include "catalogue/rebuild.h"
#include "checks/spec_check.h"
#include "host/db.h"
#include "host/files.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Handles one component at a time: compares its placed parameters with those its PDL script
// yields, then logs a finding, offers it for review and repairs it. pcla_param_check leaves the
// script's differing values in a cmp_p and a review_list; pcla_3d_report reads the same types from
// a pcla_finding, derives the repair kind from the fields that differ, and asks through
// review_finding when gra is set. The options reb, mod and del decide whether the repair is
// carried out. Parameters are counted from 1, and at most 9 are handled.
typedef std::basic_string<zt_char> zstring;

zstring trimmed(const zt_char* s) {
  zstring t = s ? s : ZT_T("");
  while (!t.empty() && t.back() == ZT_T(' ')) t.pop_back();
  return t;
}
// Trailing blanks do not count, so "150 " equals "150", and null equals the empty text. Leading
// blanks and case do count.
bool differ(const zt_char* a, const zt_char* b) { return trimmed(a) != trimmed(b); }

// The report row of the placed record at the insertion point.
void report_row(FILE* log, const ads_point pt, const cmp_p* p) {
  zt_fprintf(log, ZT_T("\n%14.f%14.f%14.f %-35s%-9s%-6s%-5s%-5s%-7s%-7s%-6s%-6s%-4s%-4s%-7s%-17s%-11s"), pt[0], pt[1],
             pt[2], p->line, p->pcla, p->cod, p->rat, p->rat2, p->sch, p->sch2, p->diam[1], p->diam[2], p->end[1],
             p->end[2], p->mat, p->coda, p->std);
  if (gen_def.fl_spool == 2) zt_fprintf(log, ZT_T("%-4s"), p->spool);
}

// Effects of a difference on the repair kind.
enum { EFF_MODIFY, EFF_REBUILD, EFF_SOFT };  // SOFT: modify unless a rebuild came first

// Writes the whole record back to the entity: lcc_pack turns c into one string, which goes under
// app_zt behind the tag LCC. If packing or building the list fails, nothing is written.
int rewrite_lcc(const ads_name ent, const cmp_p* c) {
  zt_char out[LCC_CMP_LEN + 1];
  if (lcc_pack(out, LCC_CMP_LEN + 1, c) != RTNORM) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, out, 0), spec);
  int rc = spec ? xdata_put(ent, spec) : RTERROR;
  list_free(spec);
  return rc;
}

}  // namespace

// Builds par from the placed record, runs the script on it, and puts the script's value into
// par->param[i] where the two are more than to_dim apart. diff is only ever set to 1, so the
// caller must clear it beforehand. A script that cannot be opened or evaluated gives RTERROR.
int pcla_param_check(const cmp_p* placed, cmp_p* par, int16_t* diff, review_list* rl) {
  zt_char path[ZT_PATH_CAP + 32];
  zt_snprintf(path, ZT_PATH_CAP + 32, ZT_T("%s\\%s.PDL"), path_pdl, placed->pdl);
  FILE* f = zt_fopen(path, ZT_T("r"));
  if (!f) {
    zt_char title[CHECK_TEXT_CAP];
    zt_snprintf(title, CHECK_TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, path);
    ok_help_1(dcl_id, title, path, ZT_T("3d_pdl_err"));
    return RTERROR;
  }
  cmp_init(par);
  zt_strcpy_s(par->cod_key, 5, placed->cod_key);
  zt_strcpy_s(par->pdl, 10, placed->pdl);
  zt_strcpy_s(par->cod, 8, placed->cod);
  zt_strcpy_s(par->ord, 3, placed->ord);
  par->npar = placed->npar;
  par->ncp = placed->ncp;
  par->thck = placed->thck;
  zt_strcpy_s(par->std, 55, placed->std);
  zt_strcpy_s(par->rat2, 7, placed->rat2);
  zt_strcpy_s(par->sch2, 8, placed->sch2);
  par->mode = 1;
  par->regen = 0;
  int16_t th = 0;
  if (pdl_th_flag(f, path, par, &th) != RTNORM) {
    fclose(f);
    return RTERROR;
  }
  pdl_ctx* ctx = new pdl_ctx();
  pdl_ctx_init(ctx);
  if (par->npar > 0) {
    for (int i = 1; i <= 9; i++) par->param[i] = placed->param[i];
    for (int k = 1; k <= par->ncp && k <= 9; k++) {
      zt_strcpy_s(par->diam[k], 20, placed->diam[k]);
      zt_strcpy_s(par->end[k], 6, placed->end[k]);
      rtrim(par->end[k]);
    }
    int16_t typed = 0;
    if (pdl_params(0, f, path, par, ctx, placed->rat, placed->sch, &typed) != RTNORM) {
      delete ctx;
      fclose(f);
      return RTERROR;
    }
  }
  fclose(f);
  rl->n_par = 0;
  for (int i = 1; i <= par->npar && i <= 9; i++) {
    double script = ctx->vars[i].value;
    // The limit itself still passes: with to_dim at 1, a placed 101 against a script value of 100
    // is accepted, and 102 is a difference.
    if (std::fabs(placed->param[i] - script) > gen_def.to_dim) {
      par->param[i] = script;
      // A full list loses only the text; par->param already has the script's value.
      if (rl->n_par >= REVIEW_PARAMS) continue;
      review_param* q = &rl->par[++rl->n_par];
      q->num = (int16_t)i;
      q->value = script;
      zt_snprintf(q->label, REVIEW_TEXT_CAP, ZT_T("P%d"), i);
      zt_snprintf(q->spec, REVIEW_TEXT_CAP, ZT_T("%-6.0f"), script);
      zt_snprintf(q->cmp, REVIEW_TEXT_CAP, ZT_T("%-6.0f"), placed->param[i]);
    }
  }
  delete ctx;
  if (rl->n_par > 0) *diff = 1;
  return RTNORM;
}

// Takes one finding from its log row to its repair. RTERROR covers a cancelled review and a failed
// modify or delete; RTNORM also covers a finding that was skipped or whose repair the options do
// not allow. reported is raised on entry, the other counters only after their repair has
// succeeded.
int pcla_3d_report(FILE* log, pcla_opts* o, pcla_finding* f, dlg_def* d, check_counts* n) {
  cmp_p* p = &f->placed;
  cmp_p* s = &f->spec;
  review_list* rl = &f->rl;
  n->reported++;
  ads_point pt;
  if (ent_pt_wcs(f->ent, 10, pt) != RTNORM) return RTERROR;
  report_row(log, pt, p);
  if (f->par_diff) {
    for (int i = 1; i <= p->npar && i <= 9; i++) zt_fprintf(log, ZT_T(" P%d=%8.2f"), i, p->param[i]);
  }
  int16_t kind = REPAIR_DELETE;
  zt_char t[CHECK_TEXT_CAP], u[CHECK_TEXT_CAP];
  rl->n = 0;
  if (f->kind == PCLA_F_DIFF) {
    zt_snprintf(t, CHECK_TEXT_CAP, ZT_T("%s%s"), msg_text(377), p->pcla);
    zt_snprintf(u, CHECK_TEXT_CAP, ZT_T("%s%s"), msg_text(378), p->cod);
    review_add(rl, ZT_T(""), t, u);
    zt_fprintf(log, ZT_T("\n%s%s - "), msg_text(374), p->pcla);
    const bool spool = gen_def.fl_spool == 2;
    struct test {
      const zt_char* name;
      const zt_char* log_fmt;
      const zt_char* row_fmt;
      int effect;
      const zt_char* want;
      const zt_char* have;
      bool on;
    };
    // With std_m set, a difference in STD alone asks for a modify instead of a rebuild.
    const int std_eff = o->std_m ? EFF_SOFT : EFF_REBUILD;
    // Row order matters, because a SOFT row looks only at the rebuilds found above it. If RAT and
    // SCH differ, RAT sets rebuild, SCH then leaves modify false, and the result is a rebuild.
    // With SCH above RAT the same pair would give a modify. The row without a name stands for the
    // parameters and counts as a rebuild.
    const test tests[] = {
        {ZT_T("COD"), ZT_T("COD=%-6s"), ZT_T("%-6s"), EFF_MODIFY, s->cod, p->cod, true},
        {ZT_T("RAT"), ZT_T(" RAT=%-5s"), ZT_T("%-5s"), EFF_REBUILD, s->rat, p->rat, true},
        {ZT_T("RAT2"), ZT_T(" RAT2=%-5s"), ZT_T("%-5s"), EFF_REBUILD, s->rat2, p->rat2, true},
        {ZT_T("STD"), ZT_T(" STD=%-10s"), ZT_T("%-10s"), std_eff, s->std, p->std, o->std != 0},
        {ZT_T("E1"), ZT_T(" E1=%-4s"), ZT_T("%-4s"), EFF_REBUILD, s->end[1], p->end[1], true},
        {ZT_T("E2"), ZT_T(" E2=%-4s"), ZT_T("%-4s"), EFF_REBUILD, s->end[2], p->end[2], true},
        {nullptr, nullptr, nullptr, EFF_REBUILD, nullptr, nullptr, f->par_diff != 0},
        {ZT_T("SCH"), ZT_T(" SCH=%-6s"), ZT_T("%-6s"), EFF_SOFT, s->sch, p->sch, true},
        {ZT_T("SCH2"), ZT_T(" SCH2=%-6s"), ZT_T("%-6s"), EFF_SOFT, s->sch2, p->sch2, true},
        {ZT_T("MAT"), ZT_T(" MAT=%-6s"), ZT_T("%-6s"), EFF_SOFT, s->mat, p->mat, true},
        {ZT_T("CODA"), ZT_T(" CODA=%-16s"), ZT_T("%-16s"), EFF_SOFT, s->coda, p->coda, true},
        {ZT_T("SPL"), ZT_T(" SPL=%-3s"), ZT_T("%-3s"), EFF_SOFT, s->spool, p->spool, spool},
    };
    bool modify = false, rebuild = false;
    for (const test& x : tests) {
      if (!x.on) continue;
      if (x.name && !differ(x.want, x.have)) continue;
      if (x.effect == EFF_MODIFY || (x.effect == EFF_SOFT && !rebuild)) modify = true;
      if (x.effect == EFF_REBUILD) rebuild = true;
      if (!x.name) continue;  // the parameters: their texts follow below
      zt_fprintf(log, x.log_fmt, x.want);
      if (o->gra) {
        zt_snprintf(t, CHECK_TEXT_CAP, x.row_fmt, x.want);
        zt_snprintf(u, CHECK_TEXT_CAP, x.row_fmt, x.have);
        review_add(rl, x.name, t, u);
      }
    }
    if (f->par_diff) {
      for (int i = 1; i <= rl->n_par; i++) {
        const review_param* q = &rl->par[i];
        zt_fprintf(log, ZT_T(" P%d=%8.2f"), q->num, q->value);
        if (o->gra) review_add(rl, q->label, q->spec, q->cmp);
      }
    }
    kind = modify ? REPAIR_MODIFY : REPAIR_REBUILD;
  } else {
    // These findings keep REPAIR_DELETE. t goes to the log and u to the review's spec column, so
    // the two can be worded differently, as in the connection cases.
    switch (f->kind) {
      case PCLA_F_CLASS:
        zt_snprintf(t, CHECK_TEXT_CAP, ZT_T("%s"), msg_text(220));
        zt_snprintf(u, CHECK_TEXT_CAP, ZT_T("%s"), msg_text(220));
        break;
      case PCLA_F_CONN:
      case PCLA_F_CONN2: {
        const zt_char* g = f->kind == PCLA_F_CONN ? ZT_T("D1") : ZT_T("D2");
        zt_snprintf(t, CHECK_TEXT_CAP, ZT_T("%s %s"), msg_text(373), g);
        zt_snprintf(u, CHECK_TEXT_CAP, ZT_T("%s %s"), msg_text(375), g);
        break;
      }
      default:
        zt_snprintf(t, CHECK_TEXT_CAP, ZT_T("%s %s %s"), msg_text(3), p->cod, msg_text(5));
        zt_snprintf(u, CHECK_TEXT_CAP, ZT_T("%s"), t);
        break;
    }
    review_add(rl, ZT_T(""), u, ZT_T(""));
    zt_fprintf(log, ZT_T("%s"), t);
  }
  // Without gra nothing is asked and the options alone decide about the repair. With gra, S leaves
  // the component as it is.
  zt_char answer[2] = ZT_T("S");
  if (o->gra) {
    zt_snprintf(d->title, DLG_NAME_CAP, ZT_T("%s %s"), msg_text(374), p->pcla);
    if (review_finding(f->ent, pt, &o->win, kind, rl, o->mod, o->reb, o->del, d, answer) != RTNORM) return RTERROR;
    if (zt_strcmp(answer, ZT_T("S")) == 0) return RTNORM;
  }
  if (kind == REPAIR_REBUILD && o->reb) {
    // rebuild_cmp takes its parameters from s, so the values in par, with the script's
    // corrections, have to be copied there first.
    for (int i = 1; i <= p->npar && i <= 9; i++) s->param[i] = f->par.param[i];
    if (rebuild_cmp(s, f->ent, 1) == RTNORM) {
      zt_fprintf(log, ZT_T("%s"), msg_text(411));
      n->rebuilt++;
    }
  } else if (kind == REPAIR_MODIFY && o->mod) {
    // The new values are copied onto the placed record instead of packing s, so that fields not
    // listed here, such as the parameters, keep their placed values when rewrite_lcc writes the
    // whole record.
    zt_strcpy_s(p->cod, 8, s->cod);
    zt_strcpy_s(p->coda, 21, s->coda);
    zt_strcpy_s(p->sch, 8, s->sch);
    zt_strcpy_s(p->mat, 8, s->mat);
    zt_strcpy_s(p->sch2, 8, s->sch2);
    zt_strcpy_s(p->std, 55, s->std);
    if (gen_def.fl_spool == 2) zt_strcpy_s(p->spool, 5, s->spool);
    if (rewrite_lcc(f->ent, p) != RTNORM) return RTERROR;
    zt_fprintf(log, ZT_T("  %s"), msg_text(380));
    n->modified++;
  } else if (kind == REPAIR_DELETE && o->del) {
    if (acdbEntDel(f->ent) != RTNORM) return RTERROR;
    zt_fprintf(log, ZT_T("  %s"), msg_text(379));
    n->deleted++;
  }
  return RTNORM;
}
