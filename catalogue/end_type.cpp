// End types: flags, compatibility, implied items and isometric symbols,
// from the end table tend.
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/cat_internal.h"
#include "catalogue/cat_lookup.h"
#include "host/zt_char.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 800;
const zt_char* const k_comp[4] = {ZT_T("COMP_1"), ZT_T("COMP_2"), ZT_T("COMP_3"), ZT_T("COMP_4")};

// The end code cut and padded to the end width (an empty code: blanks).
void end_code(zt_char* out, size_t cap, const zt_char* end) {
  // Null takes the same path as an empty text, so callers pass their end code on unchecked and
  // both come out as blanks that cat_blank recognises.
  cat_code(out, cap, (end && *end) ? end : ZT_T(" "), cat_w_end());
}

// Reads FLG_END from the row tend->curr points at, so a cat_find has to come first. No table, no
// row, no such column and an unreadable value all give 0, which callers cannot tell from a stored
// 0.
int flg_of_current() {
  zt_char v[CAT_VAL_CAP];
  if (!tend || !tend->curr) return 0;
  if (dbft_field_pos(tend, ZT_T("FLG_END")) == 0) return 0;
  if (cat_field(tend, ZT_T("FLG_END"), v, CAT_VAL_CAP) != RTNORM) return 0;
  return (int)cat_int(v);
}

// Prints (and with a help key shows) that the end is not in tend.
void report_missing(const zt_char* code, const zt_char* help_key) {
  acutPrintf(ZT_T("\n%s %s %s %s %s"), msg_text(445), msg_text(56), code, msg_text(94), cat_file(tend));
  if (!help_key) return;
  zt_char title[k_text_cap], text[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s %s"), msg_text(445), msg_text(56), code);
  zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(94), cat_file(tend));
  ok_help_1(dcl_id, title, text, help_key);
}

void report_no_comp() {
  acutPrintf(ZT_T("%s %s %s %s"), msg_text(445), msg_text(94), cat_file(tend), msg_text(95));
}

// A field of the end's row printed "<445> <94> <file> <suffix>" when
// missing; fmt is the whole format of that line.
int end_field(const zt_char* name, const zt_char* fmt, zt_char* v) {
  if (cat_field(tend, name, v, CAT_VAL_CAP) == RTNORM) return RTNORM;
  // The three arguments are fixed, so each fmt needs exactly three %s; the field name is written
  // out in fmt itself.
  acutPrintf(fmt, msg_text(445), msg_text(94), cat_file(tend));
  return RTERROR;
}

// The COMP value k of the current row cut to the end width; RTERROR when
// the field is missing (reported).
int comp_of_current(int k, zt_char* out, size_t cap) {
  zt_char v[CAT_VAL_CAP];
  if (cat_field(tend, k_comp[k], v, CAT_VAL_CAP) != RTNORM) {
    report_no_comp();
    return RTERROR;
  }
  // Cutting and padding the value like any other end code lets comp_lists compare it with a plain
  // zt_strcmp and pass it to cat_blank.
  end_code(out, cap, v[0] ? v : ZT_T(" "));
  return RTNORM;
}

// Step of end_compatible: the COMP list of one end's row compared with the
// other end. RTNORM when listed; k_blank when a blank COMP ends the list;
// k_none after COMP_4; RTERROR for a missing field.
const int k_blank = 1;
const int k_none = 2;
int comp_lists(const zt_char* other) {
  // The first blank entry closes the list: with COMP_1 "A", COMP_2 blank and COMP_3 "B", the "B"
  // is never compared.
  for (int k = 0; k < 4; k++) {
    zt_char c[16];
    if (comp_of_current(k, c, 16) != RTNORM) return RTERROR;
    if (cat_blank(c)) return k_blank;
    if (zt_strcmp(c, other) == 0) return RTNORM;
  }
  return k_none;
}

}  // namespace

// Besides returning the flag, the lookup moves the current row of tend; a caller that still needs
// its own row must save tend->curr beforehand. An unknown end gives 0.
int end_flg(const zt_char* end) {
  zt_char code[16];
  end_code(code, 16, end);
  if (cat_find(tend, ZT_T("END"), code) != RTNORM) return 0;
  return flg_of_current();
}

// An end whose own flag is below 1 borrows the first positive flag among its COMP ends. With own
// flag 0, COMP_1 flag 0 and COMP_2 flag 2 the result is 2; without a positive one it is the flag
// read last.
int end_flg_comp(const zt_char* end) {
  zt_char code[16];
  end_code(code, 16, end);
  if (cat_find(tend, ZT_T("END"), code) != RTNORM) return 0;
  int flg = flg_of_current();
  if (flg >= 1) return flg;
  txt_node* own = tend->curr;
  for (int k = 0; k < 4; k++) {
    // The cat_find of the previous pass moved the current row to a COMP end, so without this reset
    // COMP_2 would be read from that end's row.
    tend->curr = own;
    zt_char v[CAT_VAL_CAP], c[16];
    if (dbft_field_pos(tend, k_comp[k]) == 0 || cat_field(tend, k_comp[k], v, CAT_VAL_CAP) != RTNORM) break;
    end_code(c, 16, v[0] ? v : ZT_T(" "));
    if (cat_find(tend, ZT_T("END"), c) != RTNORM) break;
    flg = flg_of_current();
    if (flg > 0) break;
  }
  return flg;
}

// A listing in one direction is enough: either a's row names b or b's row names a. RTERROR stands
// both for ends that do not match and for a missing row or field; only the latter print a line.
int end_compatible(const zt_char* a, const zt_char* b) {
  zt_char ea[16], eb[16];
  end_code(ea, 16, a);
  end_code(eb, 16, b);
  // A blank end fits every end whose flag is not 1. Since end_flg gives 0 for an unknown code, a
  // blank end also fits a code that tend does not hold, without a report.
  if (cat_blank(ea) && end_flg(eb) != 1) return RTNORM;
  if (cat_blank(eb) && end_flg(ea) != 1) return RTNORM;

  if (cat_find(tend, ZT_T("END"), ea) != RTNORM) {
    report_missing(ea, nullptr);
    return RTERROR;
  }
  int rc = comp_lists(eb);
  // Only k_blank and k_none go on to the other end's row; a missing COMP field stops the
  // comparison here.
  if (rc == RTNORM || rc == RTERROR) return rc;

  if (cat_find(tend, ZT_T("END"), eb) != RTNORM) {
    report_missing(eb, nullptr);
    return RTERROR;
  }
  rc = comp_lists(ea);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// The flags come from the end's own row when its IMP is not 0, otherwise from the first COMP end
// with a nonzero IMP, and from the own row again if there is none. A failure can leave rec partly
// filled.
int end_rec_load(const zt_char* end, end_rec* rec) {
  zt_char code[16];
  const size_t end_cap = sizeof rec->end / sizeof(zt_char);
  zt_strcpy_s(rec->end, end_cap, ZT_T(""));
  if (end) {
    // The caller's code is stored first, so rec->end names the requested end if the lookup fails;
    // on success the END of the chosen row replaces it.
    int i = 0;
    for (; i < cat_w_end() && (size_t)i + 1 < end_cap && end[i]; i++) rec->end[i] = end[i];
    rec->end[i] = 0;
  }
  end_code(code, 16, end);
  if (cat_find(tend, ZT_T("END"), code) != RTNORM) {
    report_missing(code, ZT_T("err_end_1"));
    return RTERROR;
  }
  txt_node* own = tend->curr;
  zt_char v[CAT_VAL_CAP];
  if (end_field(ZT_T("IMP"), ZT_T("\n%s %s %s IMP"), v) != RTNORM) return RTERROR;

  txt_node* use = own;
  if (cat_int(v) == 0) {
    for (int k = 0; k < 4; k++) {
      // Each COMP value belongs to the own row, which the cat_find of the pass before has left.
      tend->curr = own;
      zt_char c[16];
      if (comp_of_current(k, c, 16) != RTNORM) return RTERROR;
      if (cat_blank(c)) break;
      if (cat_find(tend, ZT_T("END"), c) != RTNORM) {
        report_missing(c, ZT_T("err_end_2"));
        return RTERROR;
      }
      if (end_field(ZT_T("IMP"), ZT_T("\n%s %s %s IMP"), v) != RTNORM) return RTERROR;
      if (cat_int(v) != 0) {
        use = tend->curr;
        break;
      }
    }
  }
  // The search may have ended on a COMP row that was not chosen, so the chosen row is made current
  // before its fields are read.
  tend->curr = use;
  if (end_field(ZT_T("END"), ZT_T("%s %s %s END"), v) != RTNORM) return RTERROR;
  {
    int i = 0;
    for (; i < cat_w_end() && (size_t)i + 1 < end_cap && v[i]; i++) rec->end[i] = v[i];
    rec->end[i] = 0;
  }
  struct {
    const zt_char* name;
    const zt_char* fmt;
    int32_t* out;
  } flags[] = {{ZT_T("FLG_END"), ZT_T("%s %s %s FLG_END"), &rec->flg_end},
               {ZT_T("IMP_GAS"), ZT_T("%s %s %s IMP_GAS"), &rec->imp_gas},
               {ZT_T("IMP_STU"), ZT_T("%s %s %s IMP_STU"), &rec->imp_stu},
               {ZT_T("IMP_WEL"), ZT_T("%s %s %s IMP_WEL"), &rec->imp_wel},
               {ZT_T("IMP_CLU"), ZT_T("%s %s %s IMP_CLU"), &rec->imp_clu}};
  // Fields are stored as they are read: if IMP_STU is missing, flg_end and imp_gas are already set
  // and the later ones keep their old values.
  for (auto& f : flags) {
    if (end_field(f.name, f.fmt, v) != RTNORM) return RTERROR;
    *f.out = (int32_t)cat_int(v);
  }
  return RTNORM;
}

// A blank end is no error: it gives an empty symbol and RTNORM. An end missing from tend is
// printed and shown with help.
int end_iso_sym(const zt_char* end, zt_char* out, size_t cap) {
  if (cap) out[0] = 0;
  zt_char code[16];
  end_code(code, 16, end);
  if (cat_blank(code)) return RTNORM;
  if (cat_find(tend, ZT_T("END"), code) != RTNORM) {
    report_missing(code, ZT_T("err_end_1"));
    return RTERROR;
  }
  zt_char v[CAT_VAL_CAP];
  if (end_field(ZT_T("ISO_SYM"), ZT_T("%s %s %s ISO_SYM"), v) != RTNORM) return RTERROR;
  zt_char sym[8];
  int i = 0;
  // At most four characters are taken, which leaves room in sym for the terminator.
  for (; i < 4 && v[i]; i++) sym[i] = v[i];
  sym[i] = 0;
  rtrim(sym);
  return zt_strcpy_s(out, cap, sym) == 0 ? RTNORM : RTERROR;
}
