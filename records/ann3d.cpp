// Filling the 3D-annotation code table from the project settings.
#include "records/ann3d.h"

#include "records/msg_table.h"
#include "records/set_row.h"

ann_kind ann3d_tab[ANN3D_KINDS + 1];
short ann3d_offered;
ann3d_set_rec ann3d_set;

namespace {

const size_t k_code_cap = 40;

// Label: one message, or two joined by " - " (second 0: the first alone).
struct kind_def {
  const zt_char* code;
  int label1;
  int label2;
};

const kind_def k_kinds[ANN3D_KINDS + 1] = {
    {ZT_T(""), 0, 0},
    {ZT_T("LIN"), 110, 0},  {ZT_T("NOZ"), 749, 0},   {ZT_T("EQU"), 750, 0},   {ZT_T("ECL"), 751, 0},
    {ZT_T("ETP"), 752, 0},  {ZT_T("EBP"), 753, 0},   {ZT_T("EFF"), 278, 0},   {ZT_T("EIN"), 279, 0},
    {ZT_T("EWP"), 988, 0},  {ZT_T("TAG"), 1019, 0},  {ZT_T("CMP"), 773, 0},   {ZT_T("PAR"), 1523, 0},
    {ZT_T("CUTV"), 771, 0}, {ZT_T("2INS"), 772, 0},  {ZT_T("CUTH"), 1524, 770}, {ZT_T("INSH"), 1524, 772},
    {ZT_T("DIA1"), 1524, 1015}, {ZT_T("INH1"), 1524, 1016}, {ZT_T("CO3"), 0, 0},
};

const short k_offered = 13;
const int k_xy_last = 12;    // kinds 1 to 12 have X and Y rows
const int k_text_last = 18;  // kinds 13 to 18 have one row
const int k_kind_tag = 10, k_kind_cmp = 11, k_kind_par = 12;

// A character of a settings text as a number: a digit gives its value,
// anything else (a blank, or the end of the text) 0.
short digit_at(const zt_char* s, size_t pos) {
  if (zt_strlen(s) <= pos) return 0;
  zt_char c = s[pos];
  return (c >= ZT_T('0') && c <= ZT_T('9')) ? (short)(c - ZT_T('0')) : 0;
}

void codes_set() {
  for (int i = 1; i <= ANN3D_KINDS; i++) {
    const kind_def& k = k_kinds[i];
    ann_kind& a = ann3d_tab[i];
    zt_strcpy_s(a.code, sizeof a.code / sizeof a.code[0], k.code);
    // A label longer than its field is cut: it is only shown.
    if (k.label1 == 0) zt_strcpy_s(a.label, sizeof a.label / sizeof a.label[0], ZT_T("coordinates"));
    else if (k.label2 == 0) zt_strcpy_s(a.label, sizeof a.label / sizeof a.label[0], msg_text(k.label1));
    else zt_snprintf(a.label, sizeof a.label / sizeof a.label[0], ZT_T("%s - %s"), msg_text(k.label1), msg_text(k.label2));
  }
}

}  // namespace

int ann3d_codes_load(dbft* t, const zt_char* prefix, const zt_char* file) {
  codes_set();
  zt_char code[k_code_cap], c[SET_VALUE_C_CAP];
  double r;
  int32_t n;
  for (int i = 1; i <= k_xy_last; i++) {
    ann_kind& a = ann3d_tab[i];
    zt_snprintf(code, k_code_cap, ZT_T("%s%sX"), prefix, a.code);
    if (set_code_get(t, code, c, &r, &n, file) != RTNORM) return RTERROR;
    zt_strcpy_s(a.text, sizeof a.text / sizeof a.text[0], c);
    a.dx = r;
    zt_snprintf(code, k_code_cap, ZT_T("%s%sY"), prefix, a.code);
    if (set_code_get(t, code, c, &r, &n, file) != RTNORM) return RTERROR;
    a.pos = digit_at(c, 0);
    a.leader = digit_at(c, 1);
    a.ucs = digit_at(c, 2);
    a.elev = digit_at(c, 3);
    a.dy = r;
    a.r3 = 0.0;
    a.num[0] = a.num[1] = a.num[2] = 0;
    a.form = 1;
    a.lock_pos2 = 0;
    a.lock_ucs = 1;
    a.lock_apos = 1;
    a.lock_off = 0;
    if (i == k_kind_cmp || i == k_kind_par) {
      a.form = 3;
      a.lock_pos2 = 1;
      a.lock_off = 1;
    } else if (i == k_kind_tag) {
      a.lock_off = 1;
    }
  }
  for (int i = k_xy_last + 1; i <= k_text_last; i++) {
    ann_kind& a = ann3d_tab[i];
    zt_snprintf(code, k_code_cap, ZT_T("%s%s"), prefix, a.code);
    if (set_code_get(t, code, c, &r, &n, file) != RTNORM) return RTERROR;
    zt_strcpy_s(a.text, sizeof a.text / sizeof a.text[0], c);
    a.pos = 2;
    a.form = 2;
  }
  ann3d_tab[ANN3D_KINDS].pos = 1;
  ann3d_offered = k_offered;
  if (set_code_get(t, ZT_T("3D_ANN_CR"), c, &r, &n, file) != RTNORM) return RTERROR;
  ann3d_tab[1].num[0] = digit_at(c, 0);
  return RTNORM;
}
