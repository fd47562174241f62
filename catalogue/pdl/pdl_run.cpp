// The section interpreter: reads the lines of one section of a script and
// carries out each as a condition, a statement or definition, a transform
// or a primitive, collecting the entities drawn into the section's set.
#include <cmath>

#include "base/str.h"
#include "base/txt_file.h"
#include "cadkit/ent.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_draw_internal.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/db.h"
#include "records/msg_table.h"

int pdl_pending_apply(pdl_run* r, const ads_name ent) {
  if (zt_strcmp(r->layer, ZT_T("0")) != 0) {
    if (ent_set_layer(ent, r->layer) != RTNORM) return RTERROR;
    zt_strcpy_s(r->layer, TXT_LINE_CAP, ZT_T("0"));
  }
  if (zt_strcmp(r->ltype, ZT_T("CONTINUOS")) != 0) {
    if (ent_set_ltype(ent, r->ltype, 0, nullptr) != RTNORM) return RTERROR;
    zt_strcpy_s(r->ltype, TXT_LINE_CAP, ZT_T("CONTINUOS"));
  }
  if (r->color != 0) {
    if (ent_set_color(ent, r->color) != RTNORM) return RTERROR;
    r->color = 0;
  }
  return RTNORM;
}

namespace {

bool begins(const zt_char* line, const zt_char* key) { return zt_strncmp(line, key, zt_strlen(key)) == 0; }

// The next line, upper-cased and without trailing blanks; false at the end.
bool next_line(FILE* file, zt_char* line) {
  if (read_line_up(file, line, TXT_LINE_CAP) != 0) return false;
  rtrim(line);
  return true;
}

// What the run keeps besides the statements' state.
struct run_state {
  pdl_run run;
  int16_t end_checks;    // 1 while the connection-point checks apply
  int16_t ent_exists;    // 1 once an entity was taken
  int16_t first_pending; // 1 until the first entity is recorded
  ads_name last;         // the entity taken last
};

// Takes one entity drawn by a primitive: into the set, recorded, and given
// the pending layer, linetype and colour.
int take(const ads_name ent, run_state* st, ads_name ss, ads_name first) {
  if (ss_add_ent(ent, ss) != RTNORM) return RTERROR;
  st->ent_exists = 1;
  st->last[0] = ent[0], st->last[1] = ent[1];
  if (st->first_pending) {
    first[0] = ent[0], first[1] = ent[1];
    st->first_pending = 0;
  }
  return pdl_pending_apply(&st->run, ent);
}

// Reads the line after a false condition without carrying it out.
int skip_next(FILE* file, const zt_char* stop_key, int16_t trace) {
  zt_char skipped[TXT_LINE_CAP];
  if (!next_line(file, skipped)) {
    acutPrintf(ZT_T("%s %s"), msg_text(393), stop_key);
    return RTERROR;
  }
  if (trace) acutPrintf(ZT_T("%s %s"), msg_text(398), skipped);
  return RTNORM;
}

int bad_line(const zt_char* fmt, const zt_char* line) {
  acutPrintf(fmt, msg_text(395), line);
  return RTERROR;
}

// The primitive of the line and the entities it made.
int run_primitive(const zt_char* line, cmp_p* cmp, pdl_ctx* ctx, run_state* st, ads_name ss, ads_name first,
                  int16_t trace, int32_t* done) {
  ads_name before = {0, 0}, marker = {0, 0};
  bool had = pdl_last_main(before);
  pdl_sink sink = {ss, first, &st->first_pending};
  int made = PDL_MADE_NONE;
  int rc = pdl_primitive(line, ctx, &sink, done, &made, st->last, st->ent_exists, trace, cmp, marker);
  if (rc == RTERROR) return bad_line(ZT_T("%s %s"), line);
  if (rc == 1) return RTNORM;
  if (made == PDL_MADE_NONE) return bad_line(ZT_T("%s %s"), line);
  if (made == PDL_MADE_ONE) {
    ads_name ent;
    if (!pdl_last_main(ent) || (had && ent[0] == before[0] && ent[1] == before[1])) return RTERROR;
    return take(ent, st, ss, first);
  }
  // Several entities: every main entity after the marker, in drawing order.
  ads_name at = {marker[0], marker[1]}, ent;
  int taken = 0;
  if (!at[0] && !at[1]) {
    if (acdbEntNext(nullptr, ent) != RTNORM) return RTERROR;
    if (take(ent, st, ss, first) != RTNORM) return RTERROR;
    taken++;
    at[0] = ent[0], at[1] = ent[1];
  }
  while (ent_next_main(at, ent) == RTNORM) {
    if (take(ent, st, ss, first) != RTNORM) return RTERROR;
    taken++;
  }
  return taken ? RTNORM : RTERROR;
}

// The checks at the stop key.
int end_checks(const cmp_p* cmp, const pdl_ctx* ctx, const run_state* st, const zt_char* path) {
  if (ctx->run_mode == PDL_RUN_3D && st->run.interf_req) {
    acutPrintf(ZT_T("%s %s %s INTERF="), msg_text(393), msg_text(94), path);
    return RTERROR;
  }
  bool accessory = cmp->ord[0] == ZT_T('A');
  if (!accessory && st->end_checks && cmp->ncp > st->run.cp_count) {
    acutPrintf(ZT_T("%s %d"), msg_text(397), (int)(cmp->ncp - st->run.cp_count));
    return RTERROR;
  }
  if (accessory && st->run.cp_count > 0) {
    acutPrintf(ZT_T("%s"), msg_text(645));
    return RTERROR;
  }
  if (cmp->face == 1 && st->end_checks) {
    if (cmp->ncp > st->run.op_count) {
      acutPrintf(ZT_T("%s %d %s %s"), msg_text(211), (int)(cmp->ncp - st->run.op_count), msg_text(94), path);
      return RTERROR;
    }
    for (int m = 1; m <= cmp->ncp && m <= 9; m++) {
      bool apart = false;
      for (int k = 0; k < 3; k++) apart = apart || std::fabs(cmp->pt[m][k] - cmp->pt_face[m][k]) > 0.01;
      if (!apart) {
        acutPrintf(ZT_T("\n%s %s %d"), msg_text(445), msg_text(634), m);
        return RTERROR;
      }
    }
  }
  return RTNORM;
}

}  // namespace

int pdl_run_section(cmp_p* cmp, pdl_ctx* ctx, const zt_char* start_key, zt_char* stop_key, ads_name ss,
                    ads_name first_ent, FILE* file, const zt_char* path, int16_t trace, int32_t* done) {
  if (!cmp || !ctx || !start_key || !stop_key || !file || !done) return RTERROR;
  *done = 0;
  run_state st{};
  pdl_run_init(&st.run, ctx->run_mode, trace);
  st.end_checks = 1;
  st.first_pending = 1;
  zt_char line[TXT_LINE_CAP];
  // The section: the first line that begins with its start key (or, for an
  // insulation body, with START_INS).
  for (;;) {
    if (!next_line(file, line)) {
      if (ctx->run_mode == PDL_RUN_3D || ctx->run_mode == PDL_RUN_ISO)
        acutPrintf(ZT_T("\n%s %s"), msg_text(393), start_key);
      return RTERROR;
    }
    if (cmp->ins == 1 && begins(line, ZT_T("START_INS"))) {
      zt_strcpy_s(stop_key, PDL_KEY_CAP, ZT_T("STOP_INS"));
      st.end_checks = 0;
      st.run.interf_req = 0;
      break;
    }
    if (begins(line, start_key)) break;
  }
  for (;;) {
    if (!next_line(file, line)) {
      acutPrintf(ZT_T("%s %s"), msg_text(393), stop_key);
      return RTERROR;
    }
    if (begins(line, stop_key)) break;
    if (!line[0] || line[0] == ZT_T('*')) continue;
    if (begins(line, ZT_T("IF="))) {
      double v = 0;
      if (expr_eval(line + 3, ctx, &v) != 0) return bad_line(ZT_T("%s: %s"), line);
      if (trace) acutPrintf(ZT_T("%s IF=%f"), msg_text(400), v);
      if (v <= 0 && skip_next(file, stop_key, trace) != RTNORM) return RTERROR;
      continue;
    }
    if ((ctx->run_mode == PDL_RUN_3D || ctx->run_mode == PDL_RUN_ISO) && begins(line, ZT_T("IFE "))) {
      zt_char name[3] = {0, 0, 0}, text[PDL_VAR_TEXT_CAP];
      if (zt_strlen(line) >= 6) name[0] = line[4], name[1] = line[5];
      if (!name[0] || pdl_var_text(name, ctx, text, PDL_VAR_TEXT_CAP) != 0) return bad_line(ZT_T("%s: %s"), line);
      const zt_char* want = zt_strlen(line) > 7 ? line + 7 : ZT_T("");
      if (trace) acutPrintf(ZT_T("%s IFE %s=%s"), msg_text(400), text, want);
      if (zt_strcmp(text, want) != 0 && skip_next(file, stop_key, trace) != RTNORM) return RTERROR;
      continue;
    }
    int rc = pdl_statement(line, &st.run, ctx, cmp);
    if (rc == RTERROR) return bad_line(ZT_T("%s %s"), line);
    if (rc == RTNORM) continue;
    rc = pdl_transform(line, ctx, st.last, st.ent_exists, trace);
    if (rc == RTERROR) return bad_line(ZT_T("%s %s"), line);
    if (rc == RTNORM) continue;
    if (run_primitive(line, cmp, ctx, &st, ss, first_ent, trace, done) != RTNORM) return RTERROR;
  }
  if (trace) acutPrintf(ZT_T("%s %s"), msg_text(400), stop_key);
  if (ctx->run_mode == PDL_RUN_2D || ctx->run_mode == PDL_RUN_SUPP_2D) return RTNORM;
  return end_checks(cmp, ctx, &st, path);
}
