// The definitions of a section: points, scale factors, angles, reals,
// connection and face points, and the interference values.
#include "base/str.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "records/msg_table.h"

namespace {

bool is_digit(zt_char c) { return c >= ZT_T('0') && c <= ZT_T('9'); }

// Copies the characters [from, to) of a text into out (capacity cap);
// false when they do not fit.
bool copy_part(const zt_char* from, const zt_char* to, zt_char* out, size_t cap) {
  size_t n = (size_t)(to - from);
  if (n >= cap) return false;
  for (size_t i = 0; i < n; i++) out[i] = from[i];
  out[n] = 0;
  return true;
}

// Evaluates the part [from, to) of a text.
bool eval_part(const zt_char* from, const zt_char* to, const pdl_ctx* ctx, double* v) {
  zt_char buf[TXT_LINE_CAP];
  if (!copy_part(from, to, buf, TXT_LINE_CAP)) return false;
  return expr_eval(buf, ctx, v) == 0;
}

// The one or two digits of an index that begins at line[at] and is closed
// by "="; *expr gets the text after the "=".
bool index_eq(const zt_char* line, size_t at, int* n, const zt_char** expr) {
  size_t len = zt_strlen(line);
  if (len > at + 1 && line[at + 1] == ZT_T('=') && is_digit(line[at])) {
    *n = line[at] - ZT_T('0');
    *expr = line + at + 2;
    return true;
  }
  if (len > at + 2 && line[at + 2] == ZT_T('=') && is_digit(line[at]) && is_digit(line[at + 1])) {
    *n = (line[at] - ZT_T('0')) * 10 + (line[at + 1] - ZT_T('0'));
    *expr = line + at + 3;
    return true;
  }
  return false;
}

int def_point(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run, bool face) {
  int n = 0;
  ads_point p;
  if (pdl_coord(line, ctx, &n, p) != RTNORM) return RTERROR;
  const zt_char* kw = face ? ZT_T("OP") : ZT_T("CP");
  if (run && run->trace) acutPrintf(ZT_T("%s %s%d=%f,%f,%f"), msg_text(399), kw, n, p[0], p[1], p[2]);
  if (n > PDL_CP_MAX) {
    acutPrintf(ZT_T("\n%s %si i > 9"), msg_text(445), kw);
    return RTERROR;
  }
  if (!cmp) return RTERROR;
  double* dst = face ? cmp->pt_face[n] : cmp->pt[n];
  for (int k = 0; k < 3; k++) dst[k] = p[k];
  if (run) {
    int16_t& count = face ? run->op_count : run->cp_count;
    if (n > count) count = (int16_t)n;
  }
  return RTNORM;
}

// A reference token: its letters, then one digit (max_digits 1) or one or
// two digits, then a blank or the end; the number within 1 .. max.
int ref_token(const zt_char* text, const zt_char* letters, int max_digits, int max, const zt_char* range_fmt,
              int* n, const zt_char** rest) {
  if (!text) return RTERROR;
  size_t nl = zt_strlen(letters);
  if (zt_strncmp(text, letters, nl) != 0) {
    acutPrintf(ZT_T("%s %s"), msg_text(402), text);
    return RTERROR;
  }
  const zt_char* d = text + nl;
  int digits = 0, v = 0;
  while (digits < max_digits && is_digit(d[digits])) v = v * 10 + (d[digits++] - ZT_T('0'));
  zt_char after = d[digits];
  if (digits == 0 || !(after == 0 || after == ZT_T(' '))) {
    acutPrintf(ZT_T("%s %s"), msg_text(402), text);
    return RTERROR;
  }
  if (v < 1 || v > max) {
    acutPrintf(range_fmt, msg_text(445));
    return RTERROR;
  }
  if (n) *n = v;
  if (rest) *rest = after ? d + digits + 1 : d + digits;
  return RTNORM;
}

}  // namespace

void pdl_run_init(pdl_run* run, int16_t run_mode, int16_t trace) {
  if (!run) return;
  zt_strcpy_s(run->layer, TXT_LINE_CAP, ZT_T("0"));
  zt_strcpy_s(run->ltype, TXT_LINE_CAP, ZT_T("CONTINUOS"));
  run->color = 0;
  run->thickness = 0.0;
  run->interf_req = run_mode == PDL_RUN_3D ? 1 : 0;
  run->cp_count = 0;
  run->op_count = 0;
  run->trace = trace;
}

int pdl_coord(const zt_char* line, const pdl_ctx* ctx, int* n, ads_point p) {
  if (!line || zt_strlen(line) < 2) return RTERROR;
  int idx = 0;
  const zt_char* e = nullptr;
  if (!index_eq(line, 2, &idx, &e)) return RTERROR;
  const zt_char* c1 = zt_strchr(e, ZT_T(','));
  if (!c1) return RTERROR;
  const zt_char* c2 = zt_strchr(c1 + 1, ZT_T(','));
  if (!c2) return RTERROR;
  double v[3];
  if (!eval_part(e, c1, ctx, &v[0]) || !eval_part(c1 + 1, c2, ctx, &v[1]) ||
      !eval_part(c2 + 1, c2 + 1 + zt_strlen(c2 + 1), ctx, &v[2]))
    return RTERROR;
  if (n) *n = idx;
  for (int k = 0; k < 3; k++) p[k] = v[k];
  return RTNORM;
}

int pdl_def_cp(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run) {
  return def_point(line, ctx, cmp, run, false);
}

int pdl_def_op(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run) {
  return def_point(line, ctx, cmp, run, true);
}

int pdl_def_pt(const zt_char* line, pdl_ctx* ctx, int16_t trace) {
  int n = 0;
  ads_point p;
  if (!ctx || pdl_coord(line, ctx, &n, p) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s PT%d=%f,%f,%f"), msg_text(399), n, p[0], p[1], p[2]);
  if (n > PDL_PT_MAX) {
    acutPrintf(ZT_T("\n%s PTi i > 40"), msg_text(445));
    return RTERROR;
  }
  for (int k = 0; k < 3; k++) ctx->pt[n][k] = p[k];
  return RTNORM;
}

int pdl_def_sc(const zt_char* line, pdl_ctx* ctx, int16_t trace) {
  int n = 0;
  ads_point p;
  if (!ctx || pdl_coord(line, ctx, &n, p) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s SC%d=%f,%f,%f"), msg_text(399), n, p[0], p[1], p[2]);
  // The table holds SC1 to SC9 only.
  if (n < 1 || n > PDL_SC_MAX) {
    acutPrintf(ZT_T("\n%s SCi i > 9"), msg_text(445));
    return RTERROR;
  }
  if (p[0] <= 0.0 || p[1] <= 0.0 || p[2] <= 0.0) {
    acutPrintf(ZT_T("%s"), msg_text(401));
    return RTERROR;
  }
  for (int k = 0; k < 3; k++) ctx->sc[n][k] = p[k];
  return RTNORM;
}

int pdl_def_an(const zt_char* line, pdl_ctx* ctx, int16_t trace) {
  if (!line || !ctx || zt_strncmp(line, ZT_T("AN"), 2) != 0 || !is_digit(line[2])) return RTERROR;
  int n = line[2] - ZT_T('0');
  // The expression begins after the "=" of a one-digit index: AN12=30 reads
  // "=30", which is no expression.
  if (zt_strlen(line) < 4) return RTERROR;
  double v = 0.0;
  if (expr_eval(line + 4, ctx, &v) != 0) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s AN%d=%f"), msg_text(399), n, v);
  ctx->an[n] = v;
  return RTNORM;
}

int pdl_def_s(const zt_char* line, pdl_ctx* ctx, int16_t trace) {
  if (!line || !ctx || line[0] != ZT_T('S')) return RTERROR;
  int n = 0;
  const zt_char* e = nullptr;
  if (!index_eq(line, 1, &n, &e) || n <= 0) return RTERROR;
  if (n > PDL_S_MAX) {
    acutPrintf(ZT_T("\n%s Si i > 20"), msg_text(445));
    return RTERROR;
  }
  double v = 0.0;
  if (expr_eval(e, ctx, &v) != 0) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s S%d=%f"), msg_text(399), n, v);
  ctx->s[n] = v;
  return RTNORM;
}

int pdl_interf(const zt_char* line, const pdl_ctx* ctx, cmp_p* cmp, pdl_run* run) {
  if (!line || !cmp || zt_strlen(line) < 7) return RTERROR;
  const zt_char* at = line + 7;
  double v[6];
  for (int i = 0; i < 5; i++) {
    const zt_char* comma = zt_strchr(at, ZT_T(','));
    if (!comma || !comma[1]) return RTERROR;
    if (!eval_part(at, comma, ctx, &v[i])) return RTERROR;
    at = comma + 1;
  }
  if (!eval_part(at, at + zt_strlen(at), ctx, &v[5])) return RTERROR;
  for (int i = 0; i < 6; i++) cmp->int_v[i + 1] = v[i];
  if (run) {
    run->interf_req = 0;
    if (run->trace)
      acutPrintf(ZT_T("%s INTERF=%f,%f,%f,%f,%f,%f"), msg_text(399), v[0], v[1], v[2], v[3], v[4], v[5]);
  }
  return RTNORM;
}

int pdl_ref_pt(const zt_char* text, int* n, const zt_char** rest) {
  return ref_token(text, ZT_T("PT"), 2, PDL_PT_MAX, ZT_T("\n%s PTi i > 40"), n, rest);
}
int pdl_ref_an(const zt_char* text, int* n, const zt_char** rest) {
  return ref_token(text, ZT_T("AN"), 1, PDL_AN_MAX, ZT_T("%s ANi i > 9"), n, rest);
}
int pdl_ref_s(const zt_char* text, int* n, const zt_char** rest) {
  return ref_token(text, ZT_T("S"), 2, PDL_S_MAX, ZT_T("%s Si i > 20"), n, rest);
}
int pdl_ref_sc(const zt_char* text, int* n, const zt_char** rest) {
  return ref_token(text, ZT_T("SC"), 1, PDL_SC_MAX, ZT_T("%s SCi i > 9"), n, rest);
}
