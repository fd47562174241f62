// The chooser "krm_copy_l" of the P&ID module's lines that are not defined
// yet; its sort order is remembered while the plug-in is loaded.
#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/line_dlg.h"

// The sort choice of the chooser: "rb1" LINE, "rb2" DOC1, "rb3" DOC2.
zt_char krm_copy_sort[DLG_KEY_CAP] = ZT_T("");

namespace {

// Shared by the dialog loop and its callback as client data: the callback sorts t and keeps the
// chosen row number in idx as text. The table itself belongs to dlg_krm_copy_l, which frees it.
struct krm_state {
  dbft* t;
  zt_char idx[DLG_IDX_CAP];
};

// Anything but "rb2" and "rb3", the initial empty choice included, sorts by LINE.
const zt_char* sort_field(const zt_char* key) {
  if (zt_strcmp(key, ZT_T("rb2")) == 0) return ZT_T("DOC1");
  if (zt_strcmp(key, ZT_T("rb3")) == 0) return ZT_T("DOC2");
  return ZT_T("LINE");
}

// The text padded to w (cut when longer).
void padded(zt_char* out, size_t cap, const zt_char* text, int w) {
  zt_strcpy_s(out, cap, text);
  str_pad(out, cap, w);
}

// True when the line (padded) is defined: in the register or the drawing.
bool defined(const zt_char* line, dbft* reg) {
  zt_char v[256], want[256];
  zt_strcpy_s(want, 256, line);
  rtrim(want);
  // With a register given, the drawing is not consulted. Both sides are compared without trailing
  // blanks, since the line comes in padded.
  if (reg) {
    for (txt_node* r = reg->head; r; r = r->next) {
      // dbft_field reads the current row, so curr has to follow the walk.
      reg->curr = r;
      if (dbft_field(ZT_T("LINE"), reg, v) != RTNORM) continue;
      rtrim(v);
      if (zt_strcmp(v, want) == 0) return true;
    }
    return false;
  }
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  // The padded length makes the prefix test exact: "L1" is compared together with its 33 blanks
  // and so does not match a code beginning with "L10".
  size_t n = zt_strlen(line);
  for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
    l->curr = r;
    list_cell* c = dbf_field(ZT_T("LCC_1000"), l);
    if (c && c->resval.rstring && zt_strncmp(c->resval.rstring, line, n) == 0) return true;
  }
  return false;
}

// The rows offered: LINE, PCLA, ICLA, DIAM of the undefined lines with
// DOC1 (UNIT and the padded line) and DOC2 (AREA and the padded line).
int offered(dbft* src, dbft* reg, dbft* out) {
  if (dbft_define(out, ZT_T("LINE"), ZT_T("PCLA"), ZT_T("ICLA"), ZT_T("DIAM"), ZT_T("DOC1"), ZT_T("DOC2"), ZT_T("")) !=
      RTNORM)
    return RTERROR;
  zt_char line[256], v[256], doc[512];
  for (txt_node* r = src->head; r; r = r->next) {
    src->curr = r;
    if (dbft_field(ZT_T("LINE"), src, v) != RTNORM) return RTERROR;
    padded(line, 256, v, 35);
    if (defined(line, reg)) continue;
    if (dbft_append_blank(out) != RTNORM || dbft_replace(ZT_T("LINE"), line, out) != RTNORM) return RTERROR;
    for (const zt_char* f : {ZT_T("PCLA"), ZT_T("ICLA"), ZT_T("DIAM")}) {
      if (dbft_field(f, src, v) != RTNORM || dbft_replace(f, v, out) != RTNORM) return RTERROR;
    }
    for (int k = 0; k < 2; k++) {
      if (dbft_field(k == 0 ? ZT_T("UNIT") : ZT_T("AREA"), src, v) != RTNORM) return RTERROR;
      // The line behind the unit or area orders the rows inside one unit or area: UNIT "A1" and
      // the line "P-7" give DOC1 "A1P-7" followed by the padding.
      zt_snprintf(doc, 512, ZT_T("%s%s"), v, line);
      if (dbft_replace(k == 0 ? ZT_T("DOC1") : ZT_T("DOC2"), doc, out) != RTNORM) return RTERROR;
    }
  }
  return RTNORM;
}

// The P&ID module's rows of lines whose FL1 begins with a blank.
int read_krm(dbft* t) {
  zt_char path[ZT_PATH_CAP];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\DBF_D\\%sLIN.DBF"), path_prj, prj_code);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != 0) {
    ok_3(dcl_id, msg_text(446), msg_text(23), path, msg_text(519));
    acutPrintf(ZT_T("\n%s %s %s %s"), msg_text(445), msg_text(23), path, msg_text(519));
    return RTERROR;
  }
  int rc = dbft_load_cond(&f, t, ZT_T("FL1"), ZT_T(" "), 0, nullptr, nullptr, nullptr);
  // Closed before the result is looked at, so no way out below leaves the file open.
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    return RTERROR;
  }
  if (!t->head) {
    ok_1(dcl_id, msg_text(446), msg_text(520));
    return RTERROR;
  }
  return RTNORM;
}

}  // namespace

void krm_copy_l_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* st = (krm_state*)cpkt->client_data;
  if (zt_strcmp(key, ZT_T("list")) == 0) {
    if (st) zt_strcpy_s(st->idx, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strncmp(key, ZT_T("rb"), 2) == 0) {
    // The rows already stand in this order, so a click on the active button changes nothing and
    // keeps the dialog open.
    if (!st || zt_strcmp(key, krm_copy_sort) == 0) return;
    dbft_sort(sort_field(key), st->t);
    zt_strcpy_s(krm_copy_sort, DLG_KEY_CAP, key);
    // Status 6 is above 1 and so makes the loop in dlg_krm_copy_l open the dialog again, which
    // refills the list from the sorted table.
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("krm_copy_l"), msg_text(517));
  }
}

// Changes rec only when the dialog ends with OK and the chosen line can be read. A null reg is
// allowed: the lines of the current drawing then decide what counts as defined.
int dlg_krm_copy_l(line_ap_rec* rec, dbft* reg) {
  if (!rec) return RTERROR;
  dbft* src = dbft_new();
  dbft* t = dbft_new();
  int rc = src && t ? read_krm(src) : RTERROR;
  if (rc == RTNORM) {
    rc = offered(src, reg, t);
    if (rc == RTNORM && !t->head) {
      ok_1(dcl_id, msg_text(448), msg_text(1079));
      rc = RTERROR;
    }
  }
  dbft_free(src);
  if (rc != RTNORM) {
    dbft_free(t);
    return RTERROR;
  }
  const zt_char* field = sort_field(krm_copy_sort);
  // An unset choice becomes "rb1", so that the radio group shows the order the rows really have.
  if (zt_strcmp(krm_copy_sort, ZT_T("rb2")) != 0 && zt_strcmp(krm_copy_sort, ZT_T("rb3")) != 0)
    zt_strcpy_s(krm_copy_sort, DLG_KEY_CAP, ZT_T("rb1"));
  dbft_sort(field, t);
  krm_state st = {t, ZT_T("0")};
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("krm_copy_l"));
  // Any value above 1 lets the loop start the first time.
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      dbft_free(t);
      return RTERROR;
    }
    ads_set_tile(h, ZT_T("krm_copy_l"), msg_text(517));
    ads_set_tile(h, ZT_T("list_t"), msg_text(518));
    def_popup(h, t, ZT_T("LINE"), ZT_T("list"), st.idx, msg_text(520));
    ads_set_tile(h, ZT_T("rb_sel_t"), msg_text(1081));
    ads_set_tile(h, ZT_T("rb1_t"), msg_text(1082));
    ads_set_tile(h, ZT_T("rb2_t"), msg_text(1083));
    ads_set_tile(h, ZT_T("rb3_t"), msg_text(1084));
    ads_set_tile(h, ZT_T("rb_sel"), krm_copy_sort);
    for (const zt_char* k : {ZT_T("list"), ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("help")}) {
      ads_client_data_tile(h, k, &st);
      ads_action_tile(h, k, krm_copy_l_action);
    }
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
  }
  rc = RTERROR;
  zt_char v[256];
  if (status == DLGOK && popup_val(t, st.idx, ZT_T("LINE"), v) == RTNORM) {
    // Filled in a copy, so rec changes in one step; a field that cannot be read keeps the caller's
    // value. dbft_field reads the current row of t, so the calls below rely on popup_val having
    // left it on the chosen row.
    line_ap_rec out = *rec;
    padded(out.line, 40, v, 35);
    if (dbft_field(ZT_T("PCLA"), t, v) == RTNORM) padded(out.pcla, 12, v, 9);
    // Six characters and the terminator fill the seven places of icla, and of d1 below.
    if (dbft_field(ZT_T("ICLA"), t, v) == RTNORM) zt_strcpy_s(out.icla, 7, strsub(v, 256, v, 1, 6) ? v : ZT_T(""));
    if (dbft_field(ZT_T("DIAM"), t, v) == RTNORM) zt_strcpy_s(out.d1, 7, strsub(v, 256, v, 1, 6) ? v : ZT_T(""));
    out.gas_fl = gen_def.gas_fl;
    // With gap_bw_n at 0 the caller's gap_bw stays as it was.
    if (gen_def.gap_bw_n != 0) out.gap_bw = gen_def.gap_bw_r;
    *rec = out;
    rc = RTNORM;
  }
  dbft_free(t);
  return rc;
}
