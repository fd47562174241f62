// Line records read from the drawing's line list or from a line table, and
// the LINE definition insert of a new line.
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "records/code_str.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "catalogue/line.h"
#include "catalogue/registers.h"
#include "catalogue/line_list.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "host/db.h"

namespace {

// Fills line records from existing data and creates the definition of a new line in the drawing.
// The two readers differ in source: line_def_get unpacks a code from the line list of the current
// drawing, line_tab_read takes separate columns of a table. line_def_block writes the register row
// first and then calls make_definition, which makes the insert, attaches its data and ends with
// list_add. The line list thus receives what line_def_get later finds, and the defined flag
// decides whether a failure takes the register row back.
const int k_text_cap = 301;

// The route layer is trimmed before the component layer is derived from it, so "LR12 " gives
// "LR12" and "CLR12".
void layers_from(line_ap_rec* out, const zt_char* lylr) {
  zt_strcpy_s(out->lylr, sizeof out->lylr / sizeof(zt_char), lylr);
  rtrim(out->lylr);
  zt_snprintf(out->lycm, sizeof out->lycm / sizeof(zt_char), ZT_T("C%s"), out->lylr);
}

void not_found_box(short mode, const zt_char* key) {
  zt_char text[k_text_cap];
  if (mode == 1) {
    zt_snprintf(text, k_text_cap, ZT_T("%s %s %s"), msg_text(60), key, msg_text(61));
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("line_def1"));
  } else {
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(41), key);
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("line_def2"));
  }
}

}  // namespace

int line_def_get(const zt_char* key, short mode, line_ap_rec* out) {
  if (!key || !out || (mode != 1 && mode != 2)) return RTERROR;
  // A missing list fails silently; only a search without a result shows a box.
  if (!ldwg_curr || !ldwg_curr->l_lin || !ldwg_curr->l_lin->ok) return RTERROR;
  dbf* l = ldwg_curr->l_lin;
  list_cell* found = nullptr;
  for (list_cell* r = l->head; r && !found; r = r->cdr) {
    // dbf_field reads the current row, so the search moves it along. After a failed search the
    // list stands on its last row, not where it was before.
    l->curr = r;
    list_cell* v = dbf_field(mode == 1 ? ZT_T("LCC_1000") : ZT_T("8"), l);
    if (!v) return RTERROR;
    const zt_char* s = v->resval.rstring ? v->resval.rstring : ZT_T("");
    // Mode 1 compares only as many characters as the key has: "P-10" also accepts a row starting
    // "P-100" if that comes first, and an empty key accepts the first row. Mode 2 needs the whole
    // layer name.
    if (mode == 1 ? zt_strncmp(s, key, zt_strlen(key)) == 0 : zt_strcmp(s, key) == 0) found = r;
  }
  if (!found) {
    not_found_box(mode, key);
    return RTERROR;
  }
  l->curr = found;
  list_cell* lcc = dbf_field(ZT_T("LCC_1000"), l);
  list_cell* ly = dbf_field(ZT_T("8"), l);
  // Checked before anything is written, so the record is unchanged on every failure up to here.
  if (!lcc || !ly || !lcc->resval.rstring || !lcc->resval.rstring[0] || !ly->resval.rstring) return RTERROR;
  // The list keeps codes in the form lcc_line_pack35 writes, not the form stored on the insert, so
  // the matching unpack function is needed.
  lcc_line_unpack35(lcc->resval.rstring, out);
  layers_from(out, ly->resval.rstring);
  return RTNORM;
}

int line_tab_read(const zt_char* name, dbft* t, line_ap_rec* out) {
  if (!name || !t || !out || !t->head) return RTERROR;
  static const zt_char* const k_cols[] = {ZT_T("LINE"), ZT_T("DIAM"), ZT_T("PCLA"), ZT_T("ICLA"), ZT_T("GAS"),
                                          ZT_T("GAP")};
  // Testing the columns before the search keeps a table of the wrong layout from being reported as
  // a line not found.
  for (const zt_char* c : k_cols)
    if (!dbft_field_pos(t, c)) return RTERROR;
  if (dbf_locate(ZT_T("LINE"), name, t, nullptr) != RTNORM) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s %s %s"), msg_text(60), name, msg_text(61));
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  zt_char d1[k_text_cap], pcla[k_text_cap], icla[k_text_cap], gas[k_text_cap], gap[k_text_cap];
  // All five values are read before the record is touched, so a failed read leaves it as it was.
  if (dbft_field(ZT_T("DIAM"), t, d1, k_text_cap) != RTNORM || dbft_field(ZT_T("PCLA"), t, pcla, k_text_cap) != RTNORM ||
      dbft_field(ZT_T("ICLA"), t, icla, k_text_cap) != RTNORM || dbft_field(ZT_T("GAS"), t, gas, k_text_cap) != RTNORM ||
      dbft_field(ZT_T("GAP"), t, gap, k_text_cap) != RTNORM)
    return RTERROR;
  // The name asked for is stored, not the text of the row found, which may be longer.
  zt_strcpy_s(out->line, sizeof out->line / sizeof(zt_char), name);
  zt_strcpy_s(out->d1, sizeof out->d1 / sizeof(zt_char), d1);
  zt_strcpy_s(out->pcla, sizeof out->pcla / sizeof(zt_char), pcla);
  zt_strcpy_s(out->icla, sizeof out->icla / sizeof(zt_char), icla);
  // Text that does not begin with a number, an empty cell included, gives 0.
  out->gas_fl = zt_strtod(gas, nullptr);
  out->gap_bw = zt_strtod(gap, nullptr);
  return RTNORM;
}

namespace {

int block_line_exists() {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), ZT_T("LINE"), 0);
  if (!rec) return 0;
  acutRelRb(rec);
  return 1;
}

// An empty block at the origin: the BLOCK entity opens the definition and ENDBLK completes it, so
// they must be made in this order.
int define_block_line() {
  const ads_point o = {0, 0, 0};
  struct resbuf* head = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 70, 0, 0);
  struct resbuf* end = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  int rc = head && end && acdbEntMake(head) == RTNORM && acdbEntMake(end) == RTNORM ? RTNORM : RTERROR;
  acutRelRb(head);
  acutRelRb(end);
  return rc;
}

// The insert's groups LCC and DAT.
int write_line_xdata(const ads_name ins, const zt_char* lcc, const zt_char* date) {
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("DAT"), 1000, date, 0), spec);
  // Three elements are the application name and the two groups. Any other length means a part
  // could not be built, and then nothing is written.
  int rc = list_len(spec) == 3 ? xdata_set(ins, spec) : RTERROR;
  list_free(spec);
  return rc;
}

// A row of the drawing's line list for the new insert; the list is sorted
// again. An empty list is rebuilt from the drawing instead.
int list_add(const ads_name ins, const zt_char* lylr, const zt_char* lcc35, const zt_char* date) {
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  // The rebuild finds the new line by its layer, block and groups, so the insert must have its
  // layer and data before this call.
  if (!l || !l->ok || !l->head) return line_list_refresh();
  if (dbf_append(l) != RTNORM) return RTERROR;
  list_cell* v = build_list(RTSTR, lylr, 0);
  // From here each step runs only if the one before succeeded, while v is freed in either case.
  int rc = v ? dbf_replace(ZT_T("8"), v, l) : RTERROR;
  list_free(v);
  v = build_list(RTSTR, lcc35, 0);
  if (rc == RTNORM) rc = v ? dbf_replace(ZT_T("LCC_1000"), v, l) : RTERROR;
  list_free(v);
  v = build_list(RTSTR, date, 0);
  if (rc == RTNORM) rc = v ? dbf_replace(ZT_T("DAT_1000"), v, l) : RTERROR;
  list_free(v);
  v = build_list(RTENAME, ins, 0);
  if (rc == RTNORM) rc = v ? dbf_replace(ZT_T("-1"), v, l) : RTERROR;
  list_free(v);
  // Restores the order by line code that line_list_refresh also gives the list.
  if (rc == RTNORM) rc = dbf_sort(ZT_T("LCC_1000"), l);
  return rc;
}

// *defined becomes 1 once the insert carries the line's data: from then on
// the line exists in the drawing, whatever fails after.
int make_definition(line_ap_rec* line, zt_char* lylr, size_t cap, int* defined) {
  if (new_layer_name(ZT_T("LR"), lylr, cap, nullptr) != RTNORM) return RTERROR;
  if (!block_line_exists() && define_block_line() != RTNORM) return RTERROR;
  const ads_point o = {0, 0, 0};
  ads_name before = {0, 0}, ins = {0, 0};
  // Remembered to detect an insert call that reports success but adds nothing. Otherwise the
  // entity that was last before would be moved to the new layer, and erased if a later step
  // failed.
  acdbEntLast(before);
  if (insert_blk(ZT_T("LINE"), o, 1.0, 1.0, 1.0, 0.0) != RTNORM) return RTERROR;
  if (acdbEntLast(ins) != RTNORM || (ins[0] == before[0] && ins[1] == before[1])) return RTERROR;
  if (ent_set_layer(ins, lylr) != RTNORM) {
    acdbEntDel(ins);
    return RTERROR;
  }
  zt_char lcc[LCC_LINE_LEN + 1], lcc35[LCC_LINE_LEN + 1], date[40];
  // The same line is packed twice: lcc goes on the insert, lcc35 into the line list. Until the
  // data is attached, each failure erases the insert.
  if (lcc_line_pack(lcc, LCC_LINE_LEN + 1, line) != RTNORM || lcc_line_pack35(lcc35, LCC_LINE_LEN + 1, line) != RTNORM) {
    acdbEntDel(ins);
    return RTERROR;
  }
  cdate_text(date, 40);
  if (write_line_xdata(ins, lcc, date) != RTNORM) {
    acdbEntDel(ins);
    return RTERROR;
  }
  *defined = 1;
  // The record gets its layers only once the definition stands; a failure before this leaves its
  // layer fields alone.
  layers_from(line, lylr);
  return list_add(ins, lylr, lcc35, date);
}

}  // namespace

int line_def_block(line_ap_rec* line, zt_char* lylr, size_t cap) {
  if (!line || !lylr || !cap) return RTERROR;
  // An empty layer name tells the caller that the register step failed before a layer was chosen.
  lylr[0] = 0;
  int registered = 0;
  if (gen_def.ext_lr_ee) {
    // Done first, so that a refused register row ends the call with the drawing unchanged.
    if (lin_dbf_update(line, 1) != RTNORM) return RTERROR;
    registered = 1;
  }
  int defined = 0;
  // RTERROR with defined set means that only the line list update failed: the insert stays in the
  // drawing and the register row with it.
  if (make_definition(line, lylr, cap, &defined) == RTNORM) return RTNORM;
  // A register row of a line that the drawing does not define would make
  // every later check of the register against this drawing fail: take it
  // back. (An insert left without the line's data is erased for the same
  // reason.)
  if (registered && !defined) lin_dbf_undo_append(line);
  return RTERROR;
}
