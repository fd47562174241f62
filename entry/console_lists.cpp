// The console's lists of set-up drawings: the drawing's lines and equipment
// items, the catalogue and pipe-class tables in the list viewer, and the
// line-name split.
#include <initializer_list>

#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/dxf_type.h"
#include "cadkit/dlg.h"
#include "cadkit/list_view.h"
#include "cadkit/msgbox.h"
#include "catalogue/catalogue.h"
#include "entry/console.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/line_ap.h"
#include "records/msg_table.h"

namespace {

const size_t k_row_cap = 400;
const size_t k_text_cap = 600;

// The text of a typed table's text field in the current row, or NULL (a
// cell may carry the group code it came from as its type).
const zt_char* text_field(dbf* t, const zt_char* name) {
  list_cell* c = dbf_field(name, t);
  return c && dxf_restype(c->restype) == RTSTR && c->resval.rstring ? c->resval.rstring : nullptr;
}

// Shows the rows (sorted) in the list dialog: "title", "list_t" and the
// list "list"; the dialog is only shown.
int show_rows(const zt_char* dlg_name, txt_node* rows, int title_msg, int label_msg) {
  txt_node* sorted = rows ? sort_t(ZT_T("S"), 0, rows) : nullptr;
  if (sorted) rows = sorted;
  dlg_def d = {};
  dlg_put(d.name, dlg_name);
  ads_hdlg h;
  if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
    txt_free(rows);
    return RTERROR;
  }
  dlg_set_tile(h, ZT_T("title"), msg_text(title_msg));
  dlg_set_tile(h, ZT_T("list_t"), msg_text(label_msg));
  ads_start_list(h, ZT_T("list"), LIST_NEW, 0);
  for (const txt_node* r = rows; r; r = r->next) ads_add_list(r->txt ? r->txt : ZT_T(""));
  ads_end_list();
  txt_free(rows);
  int status = 0;
  ads_start_dialog(h, &status);
  return RTNORM;
}

// One text per row of the typed table; a row without one of the columns
// ends the word (nothing is shown).
typedef bool (*row_text_fn)(dbf* t, zt_char* out, size_t cap);

int list_word(dbf* t, int empty_msg, row_text_fn text_of, const zt_char* dlg_name, int title_msg, int label_msg) {
  if (console_kind_ok() != RTNORM) return RTERROR;
  if (!t || !t->head) {
    ok_1(dcl_id, msg_text(448), msg_text(empty_msg));
    return RTNORM;
  }
  txt_node* rows = nullptr;
  list_cell* keep = t->curr;
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    zt_char text[k_row_cap];
    if (!text_of(t, text, k_row_cap)) {
      t->curr = keep;
      txt_free(rows);
      return RTNORM;
    }
    rows = txt_append(text, rows);
  }
  t->curr = keep;
  return show_rows(dlg_name, rows, title_msg, label_msg);
}

bool line_text(dbf* t, zt_char* out, size_t cap) {
  const zt_char* code = text_field(t, ZT_T("LCC_1000"));
  const zt_char* layer = text_field(t, ZT_T("8"));
  if (!code || !layer) return false;
  line_ap_rec l = {};
  lcc_line_unpack35(code, &l);
  zt_snprintf(out, cap, ZT_T("%s\t%s\t%s\t%s\t%6.2f\t%6.2f\t%s"), l.line, l.pcla, l.icla, l.d1, l.gas_fl, l.gap_bw,
              layer);
  return true;
}

bool equ_text(dbf* t, zt_char* out, size_t cap) {
  const zt_char* name = text_field(t, ZT_T("EQU_1000"));
  const zt_char* layer = text_field(t, ZT_T("8"));
  if (!name || !layer) return false;
  zt_snprintf(out, cap, ZT_T("%s\t%s"), name, layer);
  return true;
}

// A field list from names; a NULL name stands for the description column
// of the project language.
txt_node* fields_of(std::initializer_list<const zt_char*> names) {
  txt_node* l = nullptr;
  for (const zt_char* n : names) l = txt_append(n ? n : gen_def.des_col, l);
  return l;
}

}  // namespace

int cw_line_list(const zt_char*) {
  return list_word(ldwg_curr->l_lin, 427, line_text, ZT_T("line_list"), 429, 430);
}

int cw_equ_list(const zt_char*) {
  return list_word(ldwg_curr->l_equ, 255, equ_text, ZT_T("equ_list"), 789, 790);
}

int cw_viewer(const zt_char* word) {
  auto is = [word](const zt_char* w) { return zt_strcmp(word, w) == 0; };
  const zt_char* dlg = nullptr;
  dbft* t = nullptr;
  txt_node* fields = nullptr;
  zt_char title[k_text_cap], label[k_text_cap];
  int title_msg = 0, label_msg = 0;
  short sort = 1;
  if (is(ZT_T("COD_COD"))) {
    dlg = ZT_T("cod_list"), t = tcod, title_msg = 433, label_msg = 434;
    fields = fields_of({ZT_T("COD"), nullptr, ZT_T("ORD"), ZT_T("CLS"), ZT_T("PDL"), ZT_T("IMP")});
  } else if (is(ZT_T("COD_DES"))) {
    dlg = ZT_T("cod_des_list"), t = tcod, title_msg = 433, label_msg = 551;
    fields = fields_of({nullptr, ZT_T("COD"), ZT_T("ORD"), ZT_T("CLS"), ZT_T("PDL"), ZT_T("IMP")});
  } else if (is(ZT_T("MAT_MAT"))) {
    dlg = ZT_T("mat_list"), t = tmat, title_msg = 435, label_msg = 436;
    fields = fields_of({ZT_T("MAT"), nullptr});
  } else if (is(ZT_T("MAT_DES"))) {
    dlg = ZT_T("cod_des_list"), t = tmat, title_msg = 435, label_msg = 552;
    fields = fields_of({nullptr, ZT_T("MAT")});
  } else if (is(ZT_T("CODA"))) {
    // The code-description table is read by the first command that needs it.
    if (!tcoda && coda_load() != RTNORM) return RTERROR;
    dlg = ZT_T("coda_list"), t = tcoda, title_msg = 437, label_msg = 438;
    fields = fields_of({ZT_T("CODA"), nullptr});
  } else if (is(ZT_T("PCLA"))) {
    dlg = ZT_T("pcla_list"), t = ldwg_curr->tpcla;
    fields = fields_of({ZT_T("COD"), ZT_T("OPE"), ZT_T("D1A"), ZT_T("D1B"), ZT_T("D2A"), ZT_T("D2B"), ZT_T("RAT"),
                        ZT_T("SCH"), ZT_T("E1"), ZT_T("E2"), ZT_T("MAT"), ZT_T("CODA"), ZT_T("THCK")});
  } else if (is(ZT_T("ICLA"))) {
    dlg = ZT_T("icla_list"), t = ticla, title_msg = 439, label_msg = 440;
    fields = fields_of({ZT_T("ICLA"), ZT_T("DIAM"), ZT_T("I_TH"), ZT_T("MAT_INS"), ZT_T("CODA_INS"), ZT_T("LINING"),
                        ZT_T("MAT_LIN"), ZT_T("CODA_LIN")});
  } else {  // PIP: the diameters keep the table's order
    dlg = ZT_T("icla_list"), t = tpip, title_msg = 441, label_msg = 442, sort = 0;
    fields = fields_of({ZT_T("DIAM"), ZT_T("VAL"), ZT_T("DD")});
  }
  if (title_msg) {
    zt_strcpy_s(title, k_text_cap, msg_text(title_msg));
    zt_strcpy_s(label, k_text_cap, msg_text(label_msg));
  } else {
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(431), ldwg_curr->pcla_load);
    zt_snprintf(label, k_text_cap, ZT_T("%s%s"), msg_text(432), msg_text(1004));
  }
  int rc = dlg_list_table(dlg, t, fields, sort, title, label, nullptr, nullptr, nullptr);
  txt_free(fields);
  return rc;
}

int cw_iso_name(const zt_char*) {
  acutPrintf(ZT_T("%s"), msg_text(443));
  zt_char iso[k_text_cap] = {0}, fluid[k_text_cap] = {0};
  const zt_char* line = ldwg_curr->line_ap.line;
  if (line_iso_name(line, iso, k_text_cap, fluid, k_text_cap, 1, 0, nullptr) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s=%s iso_name=%s fluid_code=%s"), msg_text(444), line, iso, fluid);
  return RTNORM;
}

int cw_iso_name_ask(const zt_char*) {
  acutPrintf(ZT_T("%s"), msg_text(443));
  zt_char line[301];
  if (console_text(0, msg_text(82), line, 301) != RTNORM) return RTERROR;
  zt_char iso[k_text_cap] = {0}, fluid[k_text_cap] = {0};
  if (line_iso_name(line, iso, k_text_cap, fluid, k_text_cap, 1, 0, nullptr) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s%s iso_name=%s fluid_code=%s"), msg_text(66), line, iso, fluid);
  return RTNORM;
}
