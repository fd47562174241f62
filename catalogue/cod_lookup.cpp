// A component record completed from the code table and the script table.
#include "base/str.h"
#include "cadkit/ent.h"
#include "catalogue/cat_internal.h"
#include "catalogue/cat_lookup.h"
#include "host/zt_char.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Completes a component record from its code: the code is turned into a key, the matching row of
// tcod supplies the descriptive fields, and the PDL value read there selects the row of tpdl that
// supplies the script numbers. The order is fixed, because field_of reads whichever row the
// preceding cat_find made current. The first missing field, unknown key or value that fails its
// check is printed and ends the work with RTERROR; fields written until then stay in the record.
// cod_des_cls is the short path for description and class alone.
template <size_t N>
void take(zt_char (&dst)[N], const zt_char* src, int n) {
  int i = 0;
  // Copying stops at n characters, at N - 1 or at the end of src, whichever comes first, so the
  // terminator below has its place in dst. With n = 1 the text "AB" becomes "A".
  for (; i < n && (size_t)i + 1 < N && src[i]; i++) dst[i] = src[i];
  dst[i] = 0;
}

// The integer value of the character at the 0-based position; a character
// that is no digit, or none, counts 0.
int digit_at(const zt_char* s, int at) {
  // Walking up to the position first keeps s[at] from being read behind the terminator: for "12"
  // and at = 3 the loop meets the end at index 2 and returns 0.
  for (int i = 0; i < at; i++)
    if (!s[i]) return 0;
  zt_char c = s[at];
  return (c >= ZT_T('0') && c <= ZT_T('9')) ? (int)(c - ZT_T('0')) : 0;
}

// cod_key of the record and the row of tcod that begins with it, reporting
// a code that is not there.
int find_code(cmp_p* rec) {
  zt_char key[16];
  cat_code(key, 16, rec->cod, cat_w_cod_key());
  // Stored before the search because the message below prints it, as do the later reports of
  // code_fields and script_fields.
  zt_strcpy_s(rec->cod_key, sizeof rec->cod_key / sizeof(zt_char), key);
  if (cat_find(tcod, ZT_T("COD"), key) != RTNORM) {
    acutPrintf(ZT_T("%s %s %s %s"), msg_text(22), rec->cod_key, msg_text(7), cat_file(tcod));
    return RTERROR;
  }
  return RTNORM;
}

// A field of the current row of t; a missing field is printed with the
// table's file.
int field_of(dbft* t, const zt_char* name, zt_char* out) {
  if (cat_field(t, name, out, CAT_VAL_CAP) == RTNORM) return RTNORM;
  acutPrintf(ZT_T("%s %s - file: %s"), msg_text(95), name, cat_file(t));
  return RTERROR;
}

// A column name set in gen_def takes precedence over DES_E.
const zt_char* des_col() { return gen_def.des_col[0] ? gen_def.des_col : ZT_T("DES_E"); }

// The test of c is needed because a search for the zero character finds the set's own terminator;
// without it an empty field would pass.
bool one_of(zt_char c, const zt_char* set) { return c && zt_strchr(set, c) != nullptr; }

// The code table's fields, checked in their order.
int code_fields(cmp_p* rec) {
  zt_char v[CAT_VAL_CAP];
  const zt_char* f_cod = cat_file(tcod);
  if (field_of(tcod, des_col(), v) != RTNORM) return RTERROR;
  take(rec->des, v, 30);

  if (field_of(tcod, ZT_T("ORD"), v) != RTNORM) return RTERROR;
  take(rec->ord, v, 1);
  // The text cut to one character is what must exist in tord, while the message shows the uncut
  // value.
  if (cat_find(tord, ZT_T("ORD"), rec->ord) != RTNORM) {
    acutPrintf(ZT_T("\n%s COD=%s ORD=%s %s - file: %s"), msg_text(445), rec->cod_key, v, msg_text(7),
               cat_file(tord));
    return RTERROR;
  }

  if (field_of(tcod, ZT_T("CLS"), v) != RTNORM) return RTERROR;
  take(rec->cls, v, 6);
  // This checks the class as the code table gives it; cod_lookup may still replace it for a
  // polyline insert.
  if (cat_find(tcls, ZT_T("CLS"), rec->cls) != RTNORM) {
    acutPrintf(ZT_T("\n%s COD=%s CLS=%s %s - file: %s"), msg_text(445), rec->cod_key, v, msg_text(7),
               cat_file(tcls));
    return RTERROR;
  }

  if (field_of(tcod, ZT_T("KRM"), v) != RTNORM) return RTERROR;
  take(rec->krm, v, 3);

  if (field_of(tcod, ZT_T("PIC"), v) != RTNORM) return RTERROR;
  take(rec->pic, v, 1);
  if (!one_of(rec->pic[0], ZT_T("0123P"))) {
    acutPrintf(ZT_T("\n%s COD=%s %s PIC %s=%s - file: %s"), msg_text(445), rec->cod_key, msg_text(72),
               msg_text(1226), v, f_cod);
    return RTERROR;
  }

  // SNAP packs four one-character values: "1203" gives snap "1", snap2 2, snap3 "0" and snap4 3.
  // Positions missing from a shorter text become 0 or empty.
  if (field_of(tcod, ZT_T("SNAP"), v) != RTNORM) return RTERROR;
  take(rec->snap, v, 1);
  zt_strcpy_s(rec->snap_c, sizeof rec->snap_c / sizeof(zt_char), rec->snap);
  rec->snap2 = digit_at(v, 1);
  rec->snap3[0] = 0;
  // v + 2 lies within the text only when the first two characters exist; for "12" it is the
  // terminator and snap3 stays empty.
  if (v[0] && v[1]) take(rec->snap3, v + 2, 1);
  rec->snap4 = digit_at(v, 3);

  if (field_of(tcod, ZT_T("SUP"), v) != RTNORM) return RTERROR;
  rec->sup = cat_real(v);
  if (field_of(tcod, ZT_T("INSUL"), v) != RTNORM) return RTERROR;
  rec->insul = cat_real(v);
  if (field_of(tcod, ZT_T("DIA_N"), v) != RTNORM) return RTERROR;
  rec->dia_n = (int32_t)cat_int(v);
  if (field_of(tcod, ZT_T("DIA_1"), v) != RTNORM) return RTERROR;
  rec->dia_1 = (int32_t)cat_int(v);

  if (field_of(tcod, ZT_T("IMP"), v) != RTNORM) return RTERROR;
  take(rec->imp, v, 1);
  // An empty IMP is refused too, since one_of rejects the zero character.
  if (!one_of(rec->imp[0], ZT_T("012345678"))) {
    acutPrintf(ZT_T("\n%s COD=%s %s IMP %s=%s - file: %s"), msg_text(445), rec->cod_key, msg_text(72),
               msg_text(1226), v, f_cod);
    return RTERROR;
  }

  if (field_of(tcod, ZT_T("ANG"), v) != RTNORM) return RTERROR;
  rec->ang = cat_real(v);

  if (field_of(tcod, ZT_T("PC"), v) != RTNORM) return RTERROR;
  rec->pc = (int32_t)cat_int(v);
  if (rec->pc < 0 || rec->pc > 3) {
    acutPrintf(ZT_T("\n%s COD=%s %s PC %s=%d - file: %s"), msg_text(445), rec->cod_key, msg_text(72),
               msg_text(1226), (int)rec->pc, f_cod);
    return RTERROR;
  }

  if (field_of(tcod, ZT_T("PDL"), v) != RTNORM) return RTERROR;
  take(rec->pdl, v, 3);
  return RTNORM;
}

// A number of the script table that must lie in lo..hi. The line of a
// value out of range is printed by the caller's format.
int script_number(const zt_char* name, int32_t* out) {
  zt_char v[CAT_VAL_CAP];
  if (field_of(tpdl, name, v) != RTNORM) return RTERROR;
  *out = (int32_t)cat_int(v);
  return RTNORM;
}

// Reads the tpdl row that cod_lookup made current. The counts NCP and NPAR must lie in 0..9, the
// flags FACE, NX and ISO_PDL must be 0 or 1. Each number is stored before it is tested, so a
// refused one remains in the record.
int script_fields(cmp_p* rec) {
  const zt_char* f = cat_file(tpdl);
  const zt_char* key = rec->cod_key;
  if (script_number(ZT_T("NCP"), &rec->ncp) != RTNORM) return RTERROR;
  if (rec->ncp < 0 || rec->ncp > 9) {
    acutPrintf(ZT_T("\n%s COD=%s PDL=%s %s 9 < NCP < 0 - %s:%s"), msg_text(445), key, rec->pdl, msg_text(72),
               msg_text(94), f);
    return RTERROR;
  }
  if (script_number(ZT_T("FACE"), &rec->face) != RTNORM) return RTERROR;
  if (rec->face != 0 && rec->face != 1) {
    acutPrintf(ZT_T("\n%s COD=%s PDL=%s %s FACE %s=%d - file: %s"), msg_text(445), key, rec->pdl, msg_text(72),
               msg_text(1226), (int)rec->face, f);
    return RTERROR;
  }
  if (script_number(ZT_T("NPAR"), &rec->npar) != RTNORM) return RTERROR;
  if (rec->npar < 0 || rec->npar > 9) {
    acutPrintf(ZT_T("\n%s COD=%s PDL=%s %s 9 < N_PAR < 0 - %s:%s"), msg_text(445), key, rec->pdl, msg_text(72),
               msg_text(94), f);
    return RTERROR;
  }
  if (script_number(ZT_T("NX"), &rec->nx) != RTNORM) return RTERROR;
  if (rec->nx != 0 && rec->nx != 1) {
    acutPrintf(ZT_T("\n%s COD=%s PDL=%s %s NX %s=%d - file: %s"), msg_text(445), key, rec->pdl, msg_text(72),
               msg_text(1226), (int)rec->nx, f);
    return RTERROR;
  }
  if (script_number(ZT_T("ISO_PDL"), &rec->iso_pdl) != RTNORM) return RTERROR;
  if (rec->iso_pdl != 0 && rec->iso_pdl != 1) {
    acutPrintf(ZT_T("\n%s COD=%s PDL=%s %s ISO_PDL %s=%d - file: %s"), msg_text(445), key, rec->pdl,
               msg_text(72), msg_text(1226), (int)rec->iso_pdl, f);
    return RTERROR;
  }
  return RTNORM;
}

// A polyline component: its insert's block name holds "PLINE" from the
// fifth character.
bool pline_insert(const cmp_p* rec) {
  // src_ent is used only when src_ok is 1. A block name that cannot be read counts as "no
  // polyline", not as an error of the lookup.
  if (rec->src_ok != 1) return false;
  zt_char name[256];
  if (ins_blk_name_clr(rec->src_ent, name, 256) != RTNORM) return false;
  // Four leading characters and the five of "PLINE" make 9, so the length test keeps name + 4
  // inside the text: "ABCDPLINE" matches, "PLINE" alone does not.
  return zt_strlen(name) >= 9 && zt_strncmp(name + 4, ZT_T("PLINE"), 5) == 0;
}

}  // namespace

int cod_lookup(cmp_p* rec) {
  if (!rec) return RTERROR;
  if (find_code(rec) != RTNORM) return RTERROR;
  if (code_fields(rec) != RTNORM) return RTERROR;
  zt_char pdl[16];
  // The key comes from the PDL that code_fields has just stored; an empty one is searched for as a
  // blank.
  cat_code(pdl, 16, rec->pdl[0] ? rec->pdl : ZT_T(" "), 3);
  if (cat_find(tpdl, ZT_T("PDL"), pdl) != RTNORM) {
    acutPrintf(ZT_T("\n%s PDL=%s %s %s\nCOD=%s"), msg_text(56), rec->pdl, msg_text(94), cat_file(tpdl),
               rec->cod_key);
    return RTERROR;
  }
  if (script_fields(rec) != RTNORM) return RTERROR;
  // This comes last because it overrides the class from tcod and the FACE from tpdl; done earlier,
  // both would be overwritten again. The blank in "PLINE " fills the six characters with which cls
  // is taken.
  if (pline_insert(rec)) {
    zt_strcpy_s(rec->cls, sizeof rec->cls / sizeof(zt_char), ZT_T("PLINE "));
    rec->face = 1;
  }
  return RTNORM;
}

// Writes cod_key, des and cls and leaves the other fields alone. Unlike code_fields it does not
// look the class up in tcls, so a class unknown there is accepted.
int cod_des_cls(cmp_p* rec) {
  if (!rec) return RTERROR;
  if (find_code(rec) != RTNORM) return RTERROR;
  zt_char v[CAT_VAL_CAP];
  if (field_of(tcod, des_col(), v) != RTNORM) return RTERROR;
  take(rec->des, v, 30);
  if (field_of(tcod, ZT_T("CLS"), v) != RTNORM) return RTERROR;
  take(rec->cls, v, 6);
  return RTNORM;
}
