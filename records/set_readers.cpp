// The readers that turn groups of project-settings rows into structured
// settings: the line-number format, the tag attributes and the isometric
// annotation kinds.
#include <cstring>

#include "base/str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "records/set_row.h"

namespace {

// A single character read as an integer: a digit gives its value, anything
// else (a missing character too) 0.
int char_int(zt_char c) { return (c >= ZT_T('0') && c <= ZT_T('9')) ? (int)(c - ZT_T('0')) : 0; }

// The character at the 1-based position, 0 past the end.
zt_char char_at(const zt_char* s, size_t pos) {
  size_t n = zt_strlen(s);
  return pos >= 1 && pos <= n ? s[pos - 1] : 0;
}

int format_refused(const zt_char* file, const zt_char* format) {
  acutPrintf(ZT_T("\n%s %s : FORMAT=%s"), msg_text(219), file, format);
  return RTERROR;
}

int item_refused(const zt_char* file, const zt_char* item) {
  acutPrintf(ZT_T("\n%s %s %s"), msg_text(219), file, item);
  return RTERROR;
}

// The order gives each item's index in line_frm.item; ISO_NAME must stand at LFI_ISO_NAME, as
// line_frm_load treats that index specially.
const zt_char* const k_items[LINE_FRM_ITEMS] = {ZT_T("LINE_N"), ZT_T("FLUID"), ZT_T("DIAM"), ZT_T("PCLA"),
                                                ZT_T("ICLA"),   ZT_T("UNIT"),  ZT_T("AREA"), ZT_T("ISO_NAME")};

// The 1-based position of the first blank of s, 0 when it has none.
size_t first_blank(const zt_char* s) {
  const zt_char* b = zt_strchr(s, ZT_T(' '));
  return b ? (size_t)(b - s) + 1 : 0;
}

// Copies the first n characters of s into out (capacity cap).
void copy_n(zt_char* out, size_t cap, const zt_char* s, size_t n) {
  // Cuts to cap - 1 characters to leave room for the closing zero; s must hold at least n
  // characters.
  if (n + 1 > cap) n = cap - 1;
  std::memcpy(out, s, n * sizeof(zt_char));
  out[n] = 0;
}

// The text of s up to its first blank, or all of it.
void first_word(zt_char* out, size_t cap, const zt_char* s) {
  size_t b = first_blank(s);
  copy_n(out, cap, s, b ? b - 1 : zt_strlen(s));
}

}  // namespace

// FORMAT alternates part digits and separators: "1-2-3" has length 5 and gives three parts, two
// separators and n_sep 2. The item rows then name the parts they use, so FORMAT is read first to
// know how many exist.
int line_frm_load(dbft* t, const zt_char* file) {
  zt_char v[SET_VALUE_C_CAP];
  double r;
  int32_t n;
  if (!file) file = ZT_T("");
  if (set_code_get(t, ZT_T("FORMAT"), v, &r, &n, file) != RTNORM) return RTERROR;
  size_t len = zt_strlen(v);
  // A text ending in a part digit has odd length; an even one, the empty text included, is
  // refused.
  if (len % 2 == 0) return format_refused(file, v);
  int parts = 0;
  zt_char sep[LINE_FRM_MAX_PARTS] = {0};
  for (size_t j = 1; 2 * (j - 1) <= len; j++) {
    // Part digits must count up from 1 without a gap. A tenth part is refused too, because a
    // single character gives at most 9.
    if ((size_t)char_int(v[2 * j - 2]) != j) return format_refused(file, v);
    if (2 * j < len) sep[j - 1] = v[2 * j - 1];
    parts = (int)j;
  }
  // The work is done on a copy, so any failure below leaves line_frm as it was.
  line_frm_rec f = line_frm;
  f.n_sep = (short)(parts - 1);
  std::memcpy(f.sep, sep, sizeof sep);
  for (int i = 0; i < LINE_FRM_ITEMS; i++) {
    if (set_code_get(t, k_items[i], v, &r, &n, file) != RTNORM) return RTERROR;
    bool iso = i == LFI_ISO_NAME;
    for (size_t k = 0; v[k]; k++) {
      // In ISO_NAME, text between two "&" is literal and its digits are not part numbers: in
      // "1&-23&2" only 1 and 2 are checked. k moves to the closing "&" and the loop steps past it;
      // without a closing one the load fails.
      if (iso && v[k] == ZT_T('&')) {
        const zt_char* close = zt_strchr(v + k + 1, ZT_T('&'));
        if (!close) return RTERROR;
        k = (size_t)(close - v);
        continue;
      }
      int part = char_int(v[k]);
      // Zero covers letters, blanks and the digit 0, which name no part. With three parts in
      // FORMAT, a 4 is refused.
      if (part != 0 && part > parts) return item_refused(file, k_items[i]);
    }
    // A part list longer than its field is refused rather than cut.
    if (zt_strlen(v) + 1 > LINE_FRM_PARTS_CAP) return item_refused(file, k_items[i]);
    zt_strcpy_s(f.item[i].name, LINE_FRM_NAME_CAP, k_items[i]);
    zt_strcpy_s(f.item[i].parts, LINE_FRM_PARTS_CAP, v);
    if (iso) f.iso_name_n = n;
  }
  line_frm = f;
  return RTNORM;
}

// Fills a copy of tag_att_set and stores it only after all five rows are read, so a failure keeps
// the former settings.
int tag_att_load(dbft* t, const zt_char* file) {
  zt_char v[SET_VALUE_C_CAP];
  double r;
  int32_t n;
  if (!file) file = ZT_T("");
  tag_att_rec a = tag_att_set;
  if (set_code_get(t, ZT_T("TAG_ATT_1"), v, &r, &n, file) != RTNORM) return RTERROR;
  zt_strcpy_s(a.one, TAG_ATT_NAME_CAP, v);

  if (set_code_get(t, ZT_T("TAG_ATT_2"), v, &r, &n, file) != RTNORM) return RTERROR;
  size_t b1 = first_blank(v);
  // The blank is required, and at position 31 at the latest, which limits the first name to 30
  // characters.
  if (b1 == 0 || b1 > 31) {
    acutPrintf(ZT_T("\nTAG_ATT_2"));
    return RTERROR;
  }
  copy_n(a.two[0], TAG_ATT_NAME_CAP, v, b1 - 1);
  // b1 counts from 1, so v + b1 is the character just after the blank; whatever follows a second
  // blank is ignored.
  first_word(a.two[1], TAG_ATT_NAME_CAP, v + b1);

  if (set_code_get(t, ZT_T("TAG_ATT_3"), v, &r, &n, file) != RTNORM) return RTERROR;
  b1 = first_blank(v);
  // b2 counts from the start of the second name, not of v. For "A BC D", b1 is 2 and b2 is 3, so
  // the third name starts at v + 5.
  size_t b2 = b1 ? first_blank(v + b1) : 0;
  if (b1 == 0 || b1 > 31 || b2 == 0 || b2 > 31) {
    acutPrintf(ZT_T("\nTAG_ATT_3"));
    return RTERROR;
  }
  copy_n(a.three[0], TAG_ATT_NAME_CAP, v, b1 - 1);
  copy_n(a.three[1], TAG_ATT_NAME_CAP, v + b1, b2 - 1);
  first_word(a.three[2], TAG_ATT_NAME_CAP, v + b1 + b2);

  if (set_code_get(t, ZT_T("TAG_ATT_S"), v, &r, &n, file) != RTNORM) return RTERROR;
  a.sep = v[0];
  if (set_code_get(t, ZT_T("TAG_KRM_M"), v, &r, &n, file) != RTNORM) return RTERROR;
  // Any number other than 0 or 1 is taken as 0, not refused.
  a.krm_mode = (n == 0 || n == 1) ? (short)n : 0;
  tag_att_set = a;
  return RTNORM;
}

namespace {

struct iso_kind_def {
  const zt_char* code;
  int label;  // message number
};
// Entry k - 1 describes iso_ann_tab[k], which is used from index 1.
const iso_kind_def k_iso_kinds[ISO_ANN_KINDS] = {
    {ZT_T("LIN"), 747}, {ZT_T("LIC"), 748}, {ZT_T("NLC"), 1193}, {ZT_T("NOZ"), 749},  {ZT_T("EQU"), 750},
    {ZT_T("ECL"), 751}, {ZT_T("ETP"), 752}, {ZT_T("EBP"), 753},  {ZT_T("EFF"), 278},  {ZT_T("EWP"), 988},
    {ZT_T("ELB"), 1194}, {ZT_T("SPL"), 754}, {ZT_T("JNT"), 755}, {ZT_T("COI"), 756},  {ZT_T("TAG"), 1019},
    {ZT_T("CMP"), 773}, {ZT_T("PAR"), 1523}, {ZT_T("INS"), 774}};

// These are 1-based positions in k_iso_kinds and must change with its order. K_INS must stay last,
// because the row loop in iso_ann_set_load stops before it.
enum { K_LIN = 1, K_LIC = 2, K_NLC = 3, K_NOZ = 4, K_EQU = 5, K_SPL = 12, K_JNT = 13, K_TAG = 15, K_CMP = 16,
       K_PAR = 17, K_INS = 18 };

// The row name prefix + code + letter (letter may be empty) into out.
int row_name(zt_char* out, size_t cap, const zt_char* prefix, const zt_char* code, const zt_char* letter) {
  int n = zt_snprintf(out, cap, ZT_T("%s%s%s"), prefix, code, letter);
  // A length of cap or more means the name was cut; failing here avoids looking up a wrong row.
  return n >= 0 && (size_t)n < cap ? RTNORM : RTERROR;
}

}  // namespace

// Writes straight into iso_ann_tab, so a failure keeps the kinds already read. The labels are
// copied from msg_text, so the message table must be loaded beforehand or they stay empty.
int iso_ann_set_load(dbft* t, const zt_char* prefix, const zt_char* file) {
  if (!prefix) return RTERROR;
  if (!file) file = ZT_T("");
  iso_ann_n = ISO_ANN_KINDS;
  for (int k = 1; k <= ISO_ANN_KINDS; k++) {
    ann_kind& a = iso_ann_tab[k];
    zt_strcpy_s(a.code, sizeof a.code / sizeof a.code[0], k_iso_kinds[k - 1].code);
    zt_strcpy_s(a.label, sizeof a.label / sizeof a.label[0], msg_text(k_iso_kinds[k - 1].label));
  }
  zt_char name[80];
  zt_char v[SET_VALUE_C_CAP];
  double r;
  int32_t n;
  for (int k = 1; k < K_INS; k++) {
    ann_kind& a = iso_ann_tab[k];
    // Each kind before INS has two rows: with prefix "P", LIN reads "PLINX" for its text and dx,
    // then "PLINY" for its digits and dy.
    if (row_name(name, 80, prefix, a.code, ZT_T("X")) != RTNORM) return RTERROR;
    if (set_code_get(t, name, v, &r, &n, file) != RTNORM) return RTERROR;
    zt_strcpy_s(a.text, sizeof a.text / sizeof a.text[0], v);
    a.dx = r;
    if (row_name(name, 80, prefix, a.code, ZT_T("Y")) != RTNORM) return RTERROR;
    if (set_code_get(t, name, v, &r, &n, file) != RTNORM) return RTERROR;
    // Each character is one setting: "21010" gives pos 2, leader 1, ucs 0, elev 1 and apos 0.
    // Characters missing from a short text count as 0.
    a.pos = (short)char_int(char_at(v, 1));
    a.leader = (short)char_int(char_at(v, 2));
    a.ucs = (short)char_int(char_at(v, 3));
    a.elev = (short)char_int(char_at(v, 4));
    a.apos = (short)char_int(char_at(v, 5));
    a.dy = r;
    a.r3 = 0.0;
    // Cleared here and partly filled from ISO_ANN_CR below, so that row must be read after this
    // loop.
    a.num[0] = a.num[1] = a.num[2] = 0;
    a.form = 1;
    a.lock_pos1 = a.lock_pos2 = a.lock_ucs = a.lock_apos = a.lock_off = 0;
    if (k == K_CMP || k == K_PAR) {
      a.form = 3;
      a.lock_pos2 = 1;
      a.lock_apos = 1;
      a.lock_off = 1;
    } else if (k == K_TAG) {
      a.lock_apos = 1;
      a.lock_off = 1;
    }
  }
  // INS has a single row, named without a letter. Only its text is taken from it; fields not
  // assigned here, such as dx and dy, keep what they held.
  ann_kind& ins = iso_ann_tab[K_INS];
  if (row_name(name, 80, prefix, ins.code, ZT_T("")) != RTNORM) return RTERROR;
  if (set_code_get(t, name, v, &r, &n, file) != RTNORM) return RTERROR;
  zt_strcpy_s(ins.text, sizeof ins.text / sizeof ins.text[0], v);
  ins.pos = 2;
  ins.form = 2;
  ins.lock_pos1 = 0;
  ins.lock_pos2 = 0;
  ins.lock_apos = 1;
  ins.lock_off = 1;

  // This row's name takes no prefix, so each prefix reads the same one. Its 13 characters are
  // digits by position.
  if (set_code_get(t, ZT_T("ISO_ANN_CR"), v, &r, &n, file) != RTNORM) return RTERROR;
  const int id_kinds[7] = {K_LIN, K_LIC, K_NLC, K_NOZ, K_EQU, K_SPL, K_JNT};
  // Characters 1 to 7 go to num[0] in the order of id_kinds; the sixth, for example, belongs to
  // SPL.
  for (int i = 0; i < 7; i++) iso_ann_tab[id_kinds[i]].num[0] = (short)char_int(char_at(v, (size_t)i + 1));
  iso_def.ann_coord_row = (short)char_int(char_at(v, 8));
  iso_ann_tab[K_LIC].num[1] = (short)char_int(char_at(v, 9));
  iso_ann_tab[K_NOZ].num[1] = (short)char_int(char_at(v, 10));
  iso_ann_tab[K_LIC].num[2] = (short)char_int(char_at(v, 11));
  iso_ann_tab[K_NLC].num[2] = (short)char_int(char_at(v, 12));
  iso_ann_tab[K_NOZ].num[2] = (short)char_int(char_at(v, 13));
  return RTNORM;
}
