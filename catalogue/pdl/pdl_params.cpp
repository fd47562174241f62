// The parameter lines of a script's head: where each parameter P1 to Pn of
// the component takes its value from.
#include <cmath>

#include "base/str.h"
#include "base/txt_file.h"
#include "cadkit/msgbox.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_head.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define KEY_CAP 64

bool begins(const zt_char* s, const zt_char* key) { return zt_strncmp(s, key, zt_strlen(key)) == 0; }

bool is_set(const zt_char* s) {
  for (; s && *s; s++)
    if (*s != ZT_T(' ')) return true;
  return false;
}

// The designer types the value of parameter n: no empty answer, no negative
// value, and no zero unless allowed.
int ask_value(int n, const zt_char* text, bool zero_ok, double* v) {
  zt_char prompt[TXT_LINE_CAP + 64];
  if (!text || !text[0]) zt_snprintf(prompt, TXT_LINE_CAP + 64, ZT_T("%s %d: "), msg_text(165), n);
  else zt_snprintf(prompt, TXT_LINE_CAP + 64, ZT_T("%s %s: "), msg_text(633), text);
  acedInitGet(RSG_NONULL | RSG_NONEG | (zero_ok ? 0 : RSG_NOZERO), nullptr);
  double got = 0.0;
  if (acedGetReal(prompt, &got) != RTNORM) return RTERROR;
  *v = got;
  return RTNORM;
}

void man_refused() { ok_help_1(dcl_id, msg_text(448), msg_text(1191), ZT_T("dimcmp_man")); }

// A key "D1=d" of the line: *slot := d. Absent: true, *slot unchanged. The
// character after "=" must be a connection's digit (1 to 9): a 0 would name
// the unused slot, whose empty key fits the first row of any table.
bool slot_key(const zt_char* line, const zt_char* key, int* slot) {
  int at = str_pos(line, key);
  if (at == 0) return true;
  zt_char c = line[at - 1 + zt_strlen(key)];
  if (c < ZT_T('1') || c > ZT_T('9')) return false;
  *slot = c - ZT_T('0');
  return true;
}

// One parameter line: the value of parameter n.
int param_value(const zt_char* line, int n, cmp_p* cmp, pdl_ctx* ctx, const zt_char* rat, const zt_char* sch,
                int16_t* typed, double* value) {
  const zt_char* rest = line + 2;
  const zt_char* text = ctx->vars[n].text;
  if (begins(rest, ZT_T(" MAN"))) {
    if (gen_def.fl_cmp_man == 0) {
      man_refused();
      return RTERROR;
    }
    if (cmp->mode != 0) *value = cmp->param[n];
    else if (ask_value(n, text, cmp->param_zero[n] != 0, value) != RTNORM) return RTERROR;
    return RTNORM;
  }
  if (begins(rest, ZT_T(" PCL"))) {
    if (cmp->thck <= 0.01 && cmp->mode == 0) {
      ok_help_1(dcl_id, msg_text(446), msg_text(998), ZT_T("pcla_thck1"));
      return ask_value(n, text, false, value);
    }
    *value = cmp->thck;
    return RTNORM;
  }
  if (begins(rest, ZT_T(" INTERNAL="))) {
    // The word after "=", up to its first blank.
    zt_char word[TXT_LINE_CAP];
    zt_strcpy_s(word, TXT_LINE_CAP, rest + 10);
    str_first_word(word);
    if (zt_strcmp(word, ZT_T("LEN")) == 0) *value = cmp->mode != 0 ? cmp->param[n] : cmp->length;
    else if (zt_strcmp(word, ZT_T("RAD")) == 0) *value = cmp->mode != 0 ? cmp->param[n] : cmp->radius;
    return RTNORM;
  }
  // A parameter table. Its keys default to the record's first and second
  // diameter and end type.
  int16_t noend = begins(rest, ZT_T(" NOEND")) ? 1 : 0;
  int d1 = 1, d2 = 2, e1 = 1, e2 = 2;
  if (!slot_key(line, ZT_T("D1="), &d1)) return RTERROR;
  if (!noend && (!slot_key(line, ZT_T("E1="), &e1) || !slot_key(line, ZT_T("E2="), &e2))) return RTERROR;
  if (!slot_key(line, ZT_T("D2="), &d2)) return RTERROR;
  if (str_pos(line, ZT_T("RAT=2")) && is_set(cmp->rat2)) rat = cmp->rat2;
  if (str_pos(line, ZT_T("SCH=2")) && is_set(cmp->sch2)) sch = cmp->sch2;
  zt_char code[KEY_CAP], name[KEY_CAP];
  zt_strcpy_s(code, KEY_CAP, cmp->ord[0] == ZT_T('A') ? cmp->cod : cmp->cod_key);
  rtrim(code);
  zt_snprintf(name, KEY_CAP, ZT_T("%s%d"), code, n);
  double v = 0.0;
  if (dim_table_lookup2(name, n, cmp->diam[d1], cmp->diam[d2], cmp->end[e1], cmp->end[e2], noend, rat, sch,
                        cmp->std, &v, cmp->param_zero[n]) == RTNORM) {
    *value = v;
    return RTNORM;
  }
  if (yes_no_1(dcl_id, msg_text(446), msg_text(17), 1) != RTNORM) return RTERROR;
  if (gen_def.fl_cmp_man == 0) {
    man_refused();
    return RTERROR;
  }
  if (ask_value(n, text, false, value) != RTNORM) return RTERROR;
  if (typed) *typed = 1;
  return RTNORM;
}

}  // namespace

int pdl_params(int16_t manual, FILE* file, const zt_char* path, cmp_p* cmp, pdl_ctx* ctx, const zt_char* rat,
               const zt_char* sch, int16_t* typed) {
  if (!file || !cmp || !ctx) return RTERROR;
  if (!path) path = ZT_T("");
  if (!rat) rat = ZT_T("");
  if (!sch) sch = ZT_T("");
  int npar = cmp->npar > 9 ? 9 : cmp->npar;
  zt_char line[TXT_LINE_CAP];
  for (int n = 1; n <= npar; n++) {
    for (;;) {
      if (read_line(file, line, TXT_LINE_CAP) != 0) {
        acutPrintf(ZT_T("%s P%d %s %s"), msg_text(394), n, msg_text(94), path);
        return RTERROR;
      }
      rtrim(line);
      if (line[0] && line[0] != ZT_T('*')) break;
    }
    if (line[0] != ZT_T('P')) {
      acutPrintf(ZT_T("%s P%d %s %s"), msg_text(394), n, msg_text(94), path);
      acutPrintf(ZT_T("%s %s %s %s"), msg_text(395), line, msg_text(94), path);
      return RTERROR;
    }
    if (line[1] != (zt_char)(ZT_T('0') + n)) {
      acutPrintf(ZT_T("%s %s %s %s"), msg_text(395), line, msg_text(94), path);
      return RTERROR;
    }
    pdl_var& var = ctx->vars[n];
    int at = str_pos(line, ZT_T("MSG="));
    if (at) {
      zt_char number[8];
      strsub(number, 8, line, at + 4, 4);
      if (usr_msg_text(number, var.text, PDL_VAR_TEXT_CAP) != RTNORM) var.text[0] = 0;
    }
    if (cmp->regen == 1) {
      // A component read from an insert keeps its stored values.
      if (std::fabs(cmp->param[n]) <= 0.0001) {
        acutPrintf(ZT_T("\n%s %s = %s - P%d=0"), msg_text(447), msg_text(945), cmp->cod, n);
        return RTERROR;
      }
      var.value = cmp->param[n];
      continue;
    }
    if (str_pos(line, ZT_T("PAR=0"))) cmp->param_zero[n] = 1;
    if (manual == 1) continue;
    double v = var.value;
    if (param_value(line, n, cmp, ctx, rat, sch, typed, &v) != RTNORM) return RTERROR;
    var.value = v;
  }
  return RTNORM;
}
