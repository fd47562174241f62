// The component-data keys of an equipment script and the references to the
// nozzle table of the equipment that their values may be.
#include <cstring>

#include "base/str.h"
#include "catalogue/cat_lookup.h"
#include "equipment/edl.h"
#include "records/msg_table.h"

namespace {

// The match is case-sensitive; edl_run upper-cases a to z in each line before it gets here.
bool begins(const zt_char* line, const zt_char* key) { return zt_strncmp(line, key, zt_strlen(key)) == 0; }

// The first n characters of src into dst (capacity cap); never past cap.
void cut(zt_char* dst, size_t cap, const zt_char* src, size_t n) {
  // The terminator is written in every case, so cap must be at least 1; i + 1 < cap keeps its
  // place free.
  size_t i = 0;
  for (; src[i] && i < n && i + 1 < cap; i++) dst[i] = src[i];
  dst[i] = 0;
}

// Where a key's value goes.
enum key_kind { K_TEXT, K_STD, K_COD, K_GAP, K_LEN, K_POS };

struct key_row {
  const zt_char* key;
  key_kind kind;
  bool ref;     // a reference may stand for the value
  // A referenced text is not held to this width, only to the capacity of its field. The 0 of LEN=
  // is never used as a width.
  size_t width; // a literal is cut to this width
};

// The keys in the order in which they are compared.
const key_row keys[] = {
    {ZT_T("STD="), K_STD, false, 10},   {ZT_T("PCLA="), K_TEXT, true, 9},   {ZT_T("ICLA="), K_TEXT, true, 6},
    {ZT_T("D1="), K_TEXT, true, 6},     {ZT_T("D2="), K_TEXT, true, 6},     {ZT_T("D3="), K_TEXT, true, 6},
    {ZT_T("D4="), K_TEXT, true, 6},     {ZT_T("E1="), K_TEXT, true, 4},     {ZT_T("E2="), K_TEXT, true, 4},
    {ZT_T("E3="), K_TEXT, true, 4},     {ZT_T("E4="), K_TEXT, true, 4},     {ZT_T("RAT="), K_TEXT, true, 5},
    {ZT_T("RAT2="), K_TEXT, true, 5},   {ZT_T("SCH="), K_TEXT, true, 6},    {ZT_T("SCH2="), K_TEXT, true, 6},
    {ZT_T("MAT="), K_TEXT, true, 6},    {ZT_T("CODA="), K_TEXT, true, 16},  {ZT_T("COD="), K_COD, true, 6},
    {ZT_T("GAP1="), K_GAP, true, 6},    {ZT_T("GAP2="), K_GAP, true, 6},    {ZT_T("GAP3="), K_GAP, true, 6},
    {ZT_T("GAP4="), K_GAP, true, 6},    {ZT_T("LEN="), K_LEN, true, 0},     {ZT_T("POS_MODE="), K_POS, false, 1},
};

// The text field of the record that a text key fills, with its capacity.
zt_char* text_field(cmp_p* cmp, int row, size_t* cap) {
  // The cases are row numbers of keys, counted from 0, so inserting or moving a row there means
  // renumbering here and in the gap index of edl_key_line.
  switch (row) {
    case 1: *cap = sizeof cmp->pcla / sizeof(zt_char); return cmp->pcla;
    case 2: *cap = sizeof cmp->icla / sizeof(zt_char); return cmp->icla;
    // D1= is row 3 and fills diam[1], D4= is row 6 and fills diam[4]; E1= to E4= reach end[1] to
    // end[4] the same way.
    case 3: case 4: case 5: case 6: *cap = sizeof cmp->diam[0] / sizeof(zt_char); return cmp->diam[row - 2];
    case 7: case 8: case 9: case 10: *cap = sizeof cmp->end[0] / sizeof(zt_char); return cmp->end[row - 6];
    case 11: *cap = sizeof cmp->rat / sizeof(zt_char); return cmp->rat;
    case 12: *cap = sizeof cmp->rat2 / sizeof(zt_char); return cmp->rat2;
    case 13: *cap = sizeof cmp->sch / sizeof(zt_char); return cmp->sch;
    case 14: *cap = sizeof cmp->sch2 / sizeof(zt_char); return cmp->sch2;
    case 15: *cap = sizeof cmp->mat / sizeof(zt_char); return cmp->mat;
    case 16: *cap = sizeof cmp->coda / sizeof(zt_char); return cmp->coda;
    case 17: *cap = sizeof cmp->cod / sizeof(zt_char); return cmp->cod;
    default: *cap = 0; return nullptr;
  }
}

}  // namespace

int edl_ref_index(const zt_char* line, size_t pos) {
  // Four prefix characters and a digit must follow pos, which makes v[4] below readable.
  if (!line || zt_strlen(line) < pos + 5) return -1;
  const zt_char* v = line + pos;
  static const zt_char* const prefixes[] = {ZT_T("DIA_"), ZT_T("END_"), ZT_T("RAT_"),
                                            ZT_T("SCH_"), ZT_T("LEN_"), ZT_T("GAP_")};
  bool known = false;
  for (const zt_char* p : prefixes) known = known || begins(v, p);
  // Only one digit is looked at and the rest of the value is ignored: "DIA_12" gives 1.
  if (!known || v[4] < ZT_T('0') || v[4] > ZT_T('9')) return -1;
  return (int)(v[4] - ZT_T('0'));
}

int edl_ref(const zt_char* line, size_t pos, const equ_par* par, zt_char* out) {
  if (!out) return RTERROR;
  out[0] = 0;
  int n = edl_ref_index(line, pos);
  // The index is checked before any array is read, as edl_ref_index can return -1 or up to 9.
  if (!par || n < 0 || n > EQU_NOZ_MAX) return RTERROR;
  const zt_char* v = line + pos;
  int rc = 0;
  if (begins(v, ZT_T("DIA_"))) rc = zt_strcpy_s(out, EDL_REF_CAP, par->dia[n]);
  else if (begins(v, ZT_T("END_"))) rc = zt_strcpy_s(out, EDL_REF_CAP, par->end[n]);
  else if (begins(v, ZT_T("RAT_"))) rc = zt_strcpy_s(out, EDL_REF_CAP, par->rat[n]);
  else if (begins(v, ZT_T("SCH_"))) rc = zt_strcpy_s(out, EDL_REF_CAP, par->sch[n]);
  else {
    // Only LEN_ and GAP_ are left here, because edl_ref_index accepted one of the six prefixes.
    double x = begins(v, ZT_T("LEN_")) ? par->len[n] : par->gap[n];
    // The number travels as text with six decimals, 12.5 as "12.500000", and edl_key_line turns it
    // back into a double.
    int len = zt_snprintf(out, EDL_REF_CAP, ZT_T("%f"), x);
    rc = (len < 0 || len >= EDL_REF_CAP) ? -1 : 0;
  }
  if (rc != 0) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int edl_key_line(const zt_char* line, pdl_ctx* ctx, cmp_p* cmp, const equ_par* par, int16_t trace) {
  if (!line || !ctx || !cmp || !par) return RTERROR;
  int row = -1;
  // The first match wins, yet the order hides no key: each ends in "=", so "RAT=" cannot match a
  // "RAT2=" line.
  for (int i = 0; i < (int)(sizeof keys / sizeof keys[0]); i++)
    if (begins(line, keys[i].key)) {
      row = i;
      break;
    }
  // The 1 tells edl_run to try the line as a statement, a transform and then a drawing line.
  if (row < 0) return 1;
  const key_row& k = keys[row];
  size_t pos = zt_strlen(k.key);
  const zt_char* value = line + pos;
  // The value: the referenced text, or the literal cut to the key's width.
  zt_char text[EDL_REF_CAP];
  bool is_ref = false;
  if (k.ref) {
    int n = edl_ref_index(line, pos);
    if (n > EQU_NOZ_MAX) return RTERROR;  // the nozzle table ends at 5
    if (n >= 0) {
      if (edl_ref(line, pos, par, text) != RTNORM) return RTERROR;
      is_ref = true;
    }
  }
  if (!is_ref) cut(text, EDL_REF_CAP, value, k.kind == K_LEN ? EDL_REF_CAP : k.width);
  (void)trace;  // the keys print nothing of their own in test mode
  size_t cap = 0;
  switch (k.kind) {
    case K_STD:
      cut(cmp->std, sizeof cmp->std / sizeof(zt_char), text, 10);
      rtrim(cmp->std);
      return RTNORM;
    case K_TEXT:
    case K_COD: {
      zt_char* f = text_field(cmp, row, &cap);
      if (!f) return RTERROR;
      cut(f, cap, text, cap);
      // The code has to be in the record first, since the lookup is handed nothing but the record.
      if (k.kind == K_COD && cod_lookup(cmp) != RTNORM) return RTERROR;
      return RTNORM;
    }
    case K_GAP:
      // GAP1= is row 18 and fills gap[1], GAP4= is row 21 and fills gap[4].
      cmp->gap[row - 17] = zt_strtod(text, nullptr);
      return RTNORM;
    case K_LEN: {
      double v = 0;
      size_t at = 0;
      if (is_ref) v = zt_strtod(text, nullptr);
      else if (expr_variable(value, ctx, &v, &at) != 0 && expr_number(value, &v, &at) != 0) {
        acutPrintf(ZT_T("%s %s"), msg_text(402), value);
        return RTERROR;
      }
      cmp->length = v;
      return RTNORM;
    }
    // The key is accepted without storing anything; RTNORM keeps edl_run from trying the line as
    // something else.
    case K_POS:
      return RTNORM;
  }
  return RTERROR;
}
