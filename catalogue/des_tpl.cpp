// The template evaluator look_f and the internal item code des_eval.
#include "catalogue/des_tpl.h"

#include <climits>
#include <cstring>

#include "base/str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// What every step of one evaluation shares.
struct des_ctx {
  const cmp_p* rec;
  const zt_char* name_text;
  int trim;
  int depth;  // nesting of the current step
};

// Each nested step reads at least one character more than its caller, so a
// working text of DES_WORK_LEN characters never nests deeper than this.
const int k_depth_max = DES_WORK_LEN + 8;

// The field names a template may use, tested in this order (a name that
// begins another comes after it).
enum fld_id { F_CODA_DES, F_CODA, F_MAT_DES, F_MAT, F_COD_DES, F_COD, F_E1, F_E2, F_D1, F_D2, F_DD1, F_DD2,
              F_RAT2, F_RAT, F_SCH2, F_SCH, F_PCLA, F_ICLA, F_STD, F_COUNT };
const zt_char* const k_fields[F_COUNT] = {
    ZT_T("CODA_DES"), ZT_T("CODA"), ZT_T("MAT_DES"), ZT_T("MAT"), ZT_T("COD_DES"), ZT_T("COD"), ZT_T("E1"),
    ZT_T("E2"),       ZT_T("D1"),   ZT_T("D2"),      ZT_T("DD1"), ZT_T("DD2"),     ZT_T("RAT2"), ZT_T("RAT"),
    ZT_T("SCH2"),     ZT_T("SCH"),  ZT_T("PCLA"),    ZT_T("ICLA"), ZT_T("STD")};

const zt_char* field_value(const cmp_p* r, int id) {
  switch (id) {
    case F_CODA_DES: return r->coda_des;
    case F_CODA: return r->coda;
    case F_MAT_DES: return r->mat_des;
    case F_MAT: return r->mat;
    case F_COD_DES: return r->des;
    case F_COD: return r->cod;
    case F_E1: return r->end[1];
    case F_E2: return r->end[2];
    case F_D1: return r->diam[1];
    case F_D2: return r->diam[2];
    case F_DD1: return r->dd[1];
    case F_DD2: return r->dd[2];
    case F_RAT2: return r->rat2;
    case F_RAT: return r->rat;
    case F_SCH2: return r->sch2;
    case F_SCH: return r->sch;
    case F_PCLA: return r->pcla;
    case F_ICLA: return r->icla;
    default: return r->std;
  }
}

bool begins(const zt_char* s, const zt_char* with) { return zt_strncmp(s, with, zt_strlen(with)) == 0; }

// Removes the first n characters of the input.
void eat(zt_char* in, size_t n) {
  size_t len = zt_strlen(in);
  if (n >= len) {
    in[0] = 0;
    return;
  }
  std::memmove(in, in + n, (len - n + 1) * sizeof(zt_char));
}

// Removes the input up to and including its first ")"; all of it when it
// has none.
void cut_after_paren(zt_char* in) {
  const zt_char* p = zt_strchr(in, ZT_T(')'));
  if (p)
    eat(in, (size_t)(p - in) + 1);
  else
    in[0] = 0;
}

int too_long(size_t cap) {
  acutPrintf(ZT_T("\n***ERROR: text longer than %d characters-"), (int)cap - 1);
  return RTERROR;
}

// The output replaced by a text; a text that does not fit is refused and
// the output keeps what it held.
int put(zt_char* out, size_t cap, const zt_char* text) {
  if (zt_strlen(text) >= cap) return too_long(cap);
  zt_strcpy_s(out, cap, text);
  return RTNORM;
}

int step(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind);

// A nested step whose result must be of the kind want, into its own text.
int operand(des_ctx* c, zt_char* in, zt_char* text, int* num, int want) {
  text[0] = 0;
  int k = DES_K_NONE;
  int n = 0;
  if (step(c, in, text, DES_TEXT_CAP, num ? num : &n, &k) != RTNORM) return RTERROR;
  return k == want ? RTNORM : RTERROR;
}

// "+": the rest evaluated into a text of its own and appended.
int step_plus(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind) {
  if (*kind != DES_K_TEXT) return RTERROR;
  eat(in, 1);
  zt_char tail[DES_TEXT_CAP] = {0};
  int rc = step(c, in, tail, DES_TEXT_CAP, num, kind);
  if (zt_strlen(out) + zt_strlen(tail) >= out_cap) return too_long(out_cap);
  zt_strcat_s(out, out_cap, tail);
  if (c->trim) rtrim(out);
  return rc;
}

// A quoted text replaces the output; the evaluation goes on behind it.
int step_quote(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind) {
  const zt_char* end = zt_strchr(in + 1, in[0]);
  if (!end) {
    acutPrintf(ZT_T("\n***ERROR: missing closing '-"));
    return RTERROR;
  }
  size_t n = (size_t)(end - in) - 1;
  if (n == 0) {
    acutPrintf(ZT_T("\n***ERROR: null text not allowed ''-"));
    return RTERROR;
  }
  if (n >= out_cap) return too_long(out_cap);
  std::memcpy(out, in + 1, n * sizeof(zt_char));
  out[n] = 0;
  eat(in, n + 2);
  *kind = DES_K_TEXT;
  return step(c, in, out, out_cap, num, kind);
}

// AT(text, search): the position of the search text; the rest is cut after
// its first ")".
int step_at(des_ctx* c, zt_char* in, int* num, int* kind) {
  eat(in, 3);
  zt_char t1[DES_TEXT_CAP], t2[DES_TEXT_CAP];
  if (operand(c, in, t1, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (operand(c, in, t2, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  cut_after_paren(in);
  *num = str_pos(t1, t2);
  *kind = DES_K_NUM;
  return RTNORM;
}

// SUBSTR(text, start, length).
int step_substr(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind) {
  eat(in, 7);
  zt_char t1[DES_TEXT_CAP], scratch[DES_TEXT_CAP];
  int s = 0, l = 0;
  if (operand(c, in, t1, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (operand(c, in, scratch, &s, DES_K_NUM) != RTNORM) return RTERROR;
  if (operand(c, in, scratch, &l, DES_K_NUM) != RTNORM) return RTERROR;
  cut_after_paren(in);
  int len = (int)zt_strlen(t1);
  if (s < 0 || s > len) {
    out[0] = 0;
  } else if (s > 0) {
    int n = (l <= 0 || l > len - s + 1) ? len - s + 1 : l;
    if ((size_t)n >= out_cap) return too_long(out_cap);
    std::memcpy(out, t1 + s - 1, (size_t)n * sizeof(zt_char));
    out[n] = 0;
  }
  *kind = DES_K_TEXT;
  if (in[0]) return step(c, in, out, out_cap, num, kind);
  return RTNORM;
}

// IIF(left op right, if true, if false).
int step_iif(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind) {
  eat(in, 4);
  zt_char t1[DES_TEXT_CAP] = {0}, t2[DES_TEXT_CAP] = {0};
  int n1 = 0, k1 = DES_K_NONE, n2 = 0, k2 = DES_K_NONE;
  if (step(c, in, t1, DES_TEXT_CAP, &n1, &k1) != RTNORM) return RTERROR;
  if (step(c, in, t2, DES_TEXT_CAP, &n2, &k2) != RTNORM) return RTERROR;
  if (k1 < DES_K_EQ || k1 > DES_K_NE) {
    acutPrintf(ZT_T("\n***ERROR: missing logical condition in IIF()-fl_cond=%d-"), k1);
    return RTERROR;
  }
  if (!t1[0]) zt_strcpy_s(t1, DES_TEXT_CAP, ZT_T(" "));
  if (!t2[0]) zt_strcpy_s(t2, DES_TEXT_CAP, ZT_T(" "));
  bool holds;
  if (k2 == DES_K_TEXT && k1 == DES_K_EQ)
    holds = zt_strcmp(t1, t2) == 0;
  else if (k2 == DES_K_TEXT && k1 == DES_K_NE)
    holds = zt_strcmp(t1, t2) != 0;
  else if (k2 == DES_K_NUM)
    holds = k1 == DES_K_EQ ? n1 == n2 : k1 == DES_K_LE ? n1 <= n2 : k1 == DES_K_GE ? n1 >= n2 : n1 != n2;
  else
    return RTERROR;
  if (operand(c, in, t1, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (operand(c, in, t2, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (put(out, out_cap, holds ? t1 : t2) != RTNORM) return RTERROR;
  if (c->trim) rtrim(out);
  *kind = DES_K_TEXT;
  if (in[0]) return step(c, in, out, out_cap, num, kind);
  return RTNORM;
}

// STRTRAN(text, search, replacement); only a "+" written directly after it
// is read on.
int step_strtran(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind) {
  eat(in, 8);
  zt_char t1[DES_TEXT_CAP], t2[DES_TEXT_CAP], t3[DES_TEXT_CAP];
  if (operand(c, in, t1, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (operand(c, in, t2, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (operand(c, in, t3, nullptr, DES_K_TEXT) != RTNORM) return RTERROR;
  if (str_replace(t1, DES_TEXT_CAP, t2, t3) == RTERROR) return too_long(DES_TEXT_CAP);
  if (put(out, out_cap, t1) != RTNORM) return RTERROR;
  *kind = DES_K_TEXT;
  if (in[0] == ZT_T('+') && step(c, in, out, out_cap, num, kind) != RTNORM) return RTERROR;
  if (c->trim) rtrim(out);
  return RTNORM;
}

// A number: its digits, and with a blank behind them the whole rest.
int step_number(zt_char* in, int* num, int* kind) {
  size_t j = 0;
  long long v = 0;
  for (; in[j] >= ZT_T('0') && in[j] <= ZT_T('9'); j++)
    if (v < INT_MAX) v = v * 10 + (in[j] - ZT_T('0'));
  *num = v > INT_MAX ? INT_MAX : (int)v;
  *kind = DES_K_NUM;
  if (in[j] == ZT_T(' '))
    in[0] = 0;
  else
    eat(in, j);
  return RTNORM;
}

int step_field(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* kind) {
  for (int id = 0; id < F_COUNT; id++) {
    if (!begins(in, k_fields[id])) continue;
    zt_char v[DES_TEXT_CAP];
    if (put(v, DES_TEXT_CAP, field_value(c->rec, id)) != RTNORM) return RTERROR;
    if (c->trim) rtrim(v);
    if (put(out, out_cap, v) != RTNORM) return RTERROR;
    eat(in, zt_strlen(k_fields[id]));
    *kind = DES_K_TEXT;
    int own = 0;
    return step(c, in, out, out_cap, &own, kind);
  }
  acutPrintf(ZT_T("%s"), c->name_text ? c->name_text : ZT_T(""));
  return RTERROR;
}

int step(des_ctx* c, zt_char* in, zt_char* out, size_t out_cap, int* num, int* kind) {
  if (++c->depth > k_depth_max) {
    acutPrintf(ZT_T("\n***ERROR: template nested too deeply-"));
    c->depth--;
    return RTERROR;
  }
  struct leave {
    des_ctx* c;
    ~leave() { c->depth--; }
  } guard{c};

  ltrim(in);
  if (zt_strlen(in) > DES_WORK_LEN) {
    acutPrintf(ZT_T("\n***ERROR: template longer than %d characters-"), DES_WORK_LEN);
    return RTERROR;
  }
  zt_char ch = in[0];
  if (!ch) {
    *kind = DES_K_TEXT;
    return RTNORM;
  }
  if (ch == ZT_T(')')) {
    eat(in, 1);
    return RTNORM;
  }
  if (ch == ZT_T(',')) {
    eat(in, 1);
    if (*kind != DES_K_NONE) return RTNORM;
    return step(c, in, out, out_cap, num, kind);
  }
  if (ch == ZT_T('+')) return step_plus(c, in, out, out_cap, num, kind);
  if (ch == ZT_T('-')) return RTERROR;
  if (begins(in, ZT_T("=="))) {
    *kind = DES_K_EQ;
    eat(in, 2);
    return RTNORM;
  }
  if (ch == ZT_T('=')) {
    *kind = DES_K_EQ;
    eat(in, 1);
    return RTNORM;
  }
  if (begins(in, ZT_T("<=")) || begins(in, ZT_T(">=")) || begins(in, ZT_T("!="))) {
    *kind = ch == ZT_T('<') ? DES_K_LE : ch == ZT_T('>') ? DES_K_GE : DES_K_NE;
    eat(in, 2);
    return RTNORM;
  }
  if (ch == ZT_T('"') || ch == ZT_T('\'')) return step_quote(c, in, out, out_cap, num, kind);
  if (begins(in, ZT_T("AT("))) return step_at(c, in, num, kind);
  if (begins(in, ZT_T("SUBSTR("))) return step_substr(c, in, out, out_cap, num, kind);
  if (begins(in, ZT_T("IIF("))) return step_iif(c, in, out, out_cap, num, kind);
  if (begins(in, ZT_T("STRTRAN("))) return step_strtran(c, in, out, out_cap, num, kind);
  if (ch >= ZT_T('0') && ch <= ZT_T('9')) return step_number(in, num, kind);
  if (!c->rec) return RTNORM;
  return step_field(c, in, out, out_cap, kind);
}

}  // namespace

int look_f(zt_char* in, size_t in_cap, zt_char* out, size_t out_cap, int* number, int* kind, const cmp_p* rec,
           const zt_char* name_text, int trim) {
  if (!in || !out || !number || !kind || in_cap == 0 || out_cap == 0) return RTERROR;
  // An input without its terminator inside its buffer is not read at all.
  size_t n = 0;
  while (n < in_cap && in[n]) n++;
  if (n == in_cap) return RTERROR;
  des_ctx c = {rec, name_text, trim, 0};
  return step(&c, in, out, out_cap, number, kind);
}

int des_eval(cmp_p* rec) {
  if (!rec) return RTNORM;
  zt_char tpl[sizeof gen_def.int_code_c / sizeof gen_def.int_code_c[0]];
  zt_strcpy_s(tpl, sizeof tpl / sizeof tpl[0], gen_def.int_code_c);
  rec->int_code[0] = 0;
  int number = 0, kind = DES_K_NONE;
  look_f(tpl, sizeof tpl / sizeof tpl[0], rec->int_code, sizeof rec->int_code / sizeof rec->int_code[0], &number,
         &kind, rec, msg_text(1161), 0);
  return RTNORM;
}
