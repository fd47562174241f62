// The expression evaluator of the scripts and its three operand readers.
#include <cmath>

#include "base/str.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "records/msg_table.h"

namespace {

#define EXPR_BUF_CAP 256  // an argument or a number: more than one script line

bool is_digit(zt_char c) { return c >= ZT_T('0') && c <= ZT_T('9'); }
bool is_operator(zt_char c) { return c == ZT_T('*') || c == ZT_T('/') || c == ZT_T('+') || c == ZT_T('-'); }
// The characters that end a variable's token.
bool ends_token(zt_char c) { return c == 0 || zt_strchr(ZT_T(" ,()+-/*"), c) != nullptr; }

enum expr_fn { FN_NONE, FN_SIN, FN_COS, FN_TAN, FN_ASIN, FN_ACOS, FN_ATAN, FN_SQRT, FN_POW2, FN_FABS };

struct fn_opening {
  const zt_char* text;
  expr_fn fn;
};
const fn_opening openings[] = {
    {ZT_T("("), FN_NONE},      {ZT_T("SIN("), FN_SIN},   {ZT_T("COS("), FN_COS},   {ZT_T("TAN("), FN_TAN},
    {ZT_T("ASIN("), FN_ASIN},  {ZT_T("ACOS("), FN_ACOS}, {ZT_T("ATAN("), FN_ATAN}, {ZT_T("SQRT("), FN_SQRT},
    {ZT_T("POW2("), FN_POW2},  {ZT_T("FABS("), FN_FABS},
};

void bad_ref(const zt_char* text) { acutPrintf(ZT_T("%s %s"), msg_text(402), text); }

}  // namespace

int expr_function(const zt_char* text, const pdl_ctx* ctx, double* value, size_t* pos) {
  if (!text || !pos || *pos >= zt_strlen(text)) return 1;
  const zt_char* r = text + *pos;
  const fn_opening* op = nullptr;
  for (const fn_opening& o : openings) {
    if (zt_strncmp(r, o.text, zt_strlen(o.text)) == 0) {
      op = &o;
      break;
    }
  }
  if (!op) return 1;
  size_t open_len = zt_strlen(op->text);
  const zt_char* close = zt_strchr(r, ZT_T(')'));
  if (!close) {
    acutPrintf(ZT_T("%s"), msg_text(617));
    return 1;
  }
  size_t arg_len = (size_t)(close - r) - open_len;
  if (arg_len == 0) {
    acutPrintf(ZT_T("%s"), msg_text(618));
    return 1;
  }
  zt_char arg[EXPR_BUF_CAP];
  if (arg_len >= EXPR_BUF_CAP) {
    bad_ref(r);
    return 1;
  }
  for (size_t i = 0; i < arg_len; i++) arg[i] = r[open_len + i];
  arg[arg_len] = 0;
  double a = 0.0;
  if (expr_eval(arg, ctx, &a) != 0) return 1;
  double v = a;
  switch (op->fn) {
    case FN_NONE: break;
    case FN_SIN: v = std::sin(a); break;
    case FN_COS: v = std::cos(a); break;
    case FN_TAN: v = std::tan(a); break;
    case FN_ASIN:
    case FN_ACOS:
      if (a < -1.0 || a > 1.0) {
        acutPrintf(ZT_T("%s%f"), msg_text(619), a);
        return 1;
      }
      v = op->fn == FN_ASIN ? std::asin(a) : std::acos(a);
      break;
    case FN_ATAN: v = std::atan(a); break;
    case FN_SQRT:
      if (a < 0.0) {
        acutPrintf(ZT_T("%s%f"), msg_text(620), a);
        return 1;
      }
      v = std::sqrt(a);
      break;
    case FN_POW2: v = a * a; break;
    case FN_FABS: v = std::fabs(a); break;
  }
  if (value) *value = v;
  *pos += (size_t)(close - r);
  return 0;
}

int expr_variable(const zt_char* text, const pdl_ctx* ctx, double* value, size_t* pos) {
  if (!text || !ctx || !pos || *pos >= zt_strlen(text)) return 1;
  const zt_char* r = text + *pos;
  if (zt_strlen(r) < 2) return 1;
  size_t len = 0;
  while (!ends_token(r[len])) len++;
  // An empty token (the text begins with a parenthesis or an operator) names
  // nothing: it must not match the first variable by prefix.
  if (len == 0) return 1;
  double v = 0.0;
  if (r[0] == ZT_T('S')) {
    // The reals: the digits after the "S" as an integer (none reads S0).
    long n = 0;
    for (size_t i = 1; i < len && is_digit(r[i]); i++) {
      n = n * 10 + (long)(r[i] - ZT_T('0'));
      if (n > PDL_S_MAX) return 1;
    }
    v = ctx->s[n];
  } else {
    int slot = pdl_var_find(ctx, r, len);
    if (slot == 0) return 1;
    v = ctx->vars[slot].value;
  }
  if (value) *value = v;
  *pos += len - 1;
  return 0;
}

int expr_number(const zt_char* text, double* value, size_t* pos) {
  if (!text || !pos || *pos >= zt_strlen(text)) return 1;
  const zt_char* r = text + *pos;
  size_t i = 0;
  while (r[i] == ZT_T(' ')) i++;
  size_t start = i;
  bool digits = false;
  while (is_digit(r[i]) || r[i] == ZT_T('.')) {
    if (r[i] != ZT_T('.')) digits = true;
    i++;
  }
  zt_char stop = r[i];
  if (!(stop == 0 || stop == ZT_T(' ') || stop == ZT_T(',') || is_operator(stop) || stop == ZT_T('(') ||
        stop == ZT_T(')')))
    return 1;
  size_t n = i - start;
  // A lone point has no digits and is no number.
  if (n == 0 || !digits || n >= EXPR_BUF_CAP) return 1;
  zt_char buf[EXPR_BUF_CAP];
  for (size_t k = 0; k < n; k++) buf[k] = r[start + k];
  buf[n] = 0;
  if (!str_is_real(buf)) return 1;
  if (value) *value = zt_strtod(buf, nullptr);
  *pos += i - 1;
  return 0;
}

int expr_eval(const zt_char* text, const pdl_ctx* ctx, double* value) {
  if (!text || !text[0] || zt_strchr(text, ZT_T(','))) return 1;
  double opd[EXPR_OPERANDS_MAX];
  zt_char opr[EXPR_OPERATORS_MAX];
  int nd = 0, nr = 0;
  size_t len = zt_strlen(text);
  for (size_t i = 0; i < len; i++) {
    zt_char c = text[i];
    if (c == ZT_T(' ')) continue;
    if (is_operator(c)) {
      // The working tables hold no more: such an expression is refused.
      if (nr == EXPR_OPERATORS_MAX) {
        bad_ref(text);
        return 1;
      }
      opr[nr++] = c;
      continue;
    }
    double v = 0.0;
    size_t p = i;
    if (expr_function(text, ctx, &v, &p) != 0 && expr_variable(text, ctx, &v, &p) != 0 &&
        expr_number(text, &v, &p) != 0) {
      bad_ref(text + i);
      return 1;
    }
    if (nd == EXPR_OPERANDS_MAX) {
      bad_ref(text);
      return 1;
    }
    opd[nd++] = v;
    i = p;
  }
  if (nd != nr + 1) {
    bad_ref(text);
    return 1;
  }
  // Two passes, each taking the leftmost operator of its level: first * and
  // /, then + and -.
  for (int pass = 0; pass < 2; pass++) {
    int k = 0;
    while (k < nr) {
      zt_char o = opr[k];
      bool take = pass == 0 ? (o == ZT_T('*') || o == ZT_T('/')) : (o == ZT_T('+') || o == ZT_T('-'));
      if (!take) {
        k++;
        continue;
      }
      double a = opd[k], b = opd[k + 1], r = 0.0;
      if (o == ZT_T('*')) r = a * b;
      else if (o == ZT_T('+')) r = a + b;
      else if (o == ZT_T('-')) r = a - b;
      else {
        if (b == 0.0) {
          acutPrintf(ZT_T("%s"), msg_text(302));
          return 1;
        }
        r = a / b;
      }
      opd[k] = r;
      for (int j = k + 1; j < nd - 1; j++) opd[j] = opd[j + 1];
      for (int j = k; j < nr - 1; j++) opr[j] = opr[j + 1];
      nd--;
      nr--;
    }
  }
  if (value) *value = opd[0];
  return 0;
}
