// Weld-joint numbering (the "jnt_code" dialog: a line chosen from the
// drawing's line list or picked, and all its joints numbered at once).
#include "annotation/annotation.h"
#include "annotation/joint.h"
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/connect.h"
#include "catalogue/line.h"
#include "host/dcl.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

// Runs the dialog that numbers all weld joints of one line. The callback only stores the chosen
// row or ends the dialog with a status; joint_cmd then calls pick_line or gen_code while no dialog
// is open, and shows the dialog again until the user leaves it. One jnt_line carries the row index
// and layer names from one showing to the next. The drawing-wide connection tables are built by
// the first numbering and reused by later ones until the command ends.
void jnt_code_action(ads_callback_packet* cpkt);

namespace {

enum { JC_PICK = 5, JC_GEN = 7 };

// The chosen line: its index in the line list, route layer and the two
// component layers.
struct jnt_line {
  zt_char idx[DLG_IDX_CAP];
  zt_char lylr[33];
  zt_char c_ly[34];
  zt_char x_ly[34];
};

// A route layer "P100" with trailing blanks gives lylr "P100", c_ly "CP100" and x_ly "XP100". The
// two component names have one place more than lylr for the prefix letter.
void layers_of(jnt_line& l, const zt_char* lylr) {
  zt_strcpy_s(l.lylr, 33, lylr);
  rtrim(l.lylr);
  zt_snprintf(l.c_ly, 34, ZT_T("C%s"), l.lylr);
  zt_snprintf(l.x_ly, 34, ZT_T("X%s"), l.lylr);
}

// The current line of the anchor block's defaults, as the line shown first.
void current_line(dbf* l_lin, jnt_line& l) {
  // Row 0 and empty layer names are what remains when there is no line list or no current drawing
  // record.
  zt_strcpy_s(l.idx, DLG_IDX_CAP, ZT_T("0"));
  l.lylr[0] = l.c_ly[0] = l.x_ly[0] = 0;
  if (!l_lin || !ldwg_curr) return;
  zt_char name[40];
  zt_strcpy_s(name, 40, ldwg_curr->line_ap.line);
  rtrim(name);
  if (name[0]) popup_idx_dbf_n(l_lin, ZT_T("LCC_1000"), name, l.idx);
  zt_char ly[33];
  if (popup_val_dbf(l_lin, l.idx, ZT_T("8"), ly) == RTNORM) layers_of(l, ly);
}

void pick_line(dbf* l_lin, jnt_line& l) {
  zt_char lylr[33], lycm[33];
  if (pick_line_layers(lylr, 33, lycm, 33) != RTNORM) return;
  line_ap_rec rec{};
  if (line_def_get(lylr, 2, &rec) != RTNORM) return;
  layers_of(l, rec.lylr);
  // The component layer of the line's own record replaces the "C" name that layers_of has just
  // derived; x_ly keeps the derived name.
  zt_strcpy_s(l.c_ly, 34, rec.lycm);
  rtrim(l.c_ly);
  // gen_code reads the line again through this index, so it is the index that carries a pick over
  // to the numbering.
  if (l_lin) popup_idx_dbf(l_lin, ZT_T("8"), l.lylr, l.idx);
}

void report(const zt_char* line, int rc, const int32_t cnt[JNT_KINDS]) {
  if (rc == RTNORM) {
    acutPrintf(ZT_T("\n%s %s\n%s - %s"), msg_text(66), line, msg_text(544), msg_text(456));
    for (int k = 0; k < JNT_KINDS; k++) {
      if (cnt[k] <= 0) continue;
      zt_char nt[4];
      joint_number_text(cnt[k], nt);
      acutPrintf(ZT_T("\n%s%s"), joint_letter(k), nt);
    }
    ok_1(dcl_id, msg_text(448), msg_text(544));
  } else {
    acutPrintf(ZT_T("\n%s %s\n%s"), msg_text(66), line, msg_text(592));
    ok_1(dcl_id, msg_text(448), msg_text(592));
  }
}

// "gen_code": the chosen row's line numbered.
void gen_code(dbf* l_lin, jnt_line& l, dbf** tcnpt, dbf** tpipe) {
  zt_char ly[33], lcc[256];
  // The row must give both its route layer and its packed line record; otherwise nothing is
  // numbered.
  if (!l_lin || popup_val_dbf(l_lin, l.idx, ZT_T("8"), ly) != RTNORM ||
      popup_val_dbf(l_lin, l.idx, ZT_T("LCC_1000"), lcc) != RTNORM)
    return;
  layers_of(l, ly);
  line_ap_rec rec{};
  lcc_line_unpack35(lcc, &rec);
  // The tables cover the whole drawing, so one build serves each line numbered in this command. On
  // failure both are released together, because this test looks at tcnpt alone.
  if (!*tcnpt) {
    *tcnpt = dbf_new();
    *tpipe = dbf_new();
    if (!*tcnpt || !*tpipe || zt_cnpt_all(*tcnpt, *tpipe, 0, nullptr, nullptr) != RTNORM) {
      *tcnpt = dbf_free(*tcnpt);
      *tpipe = dbf_free(*tpipe);
      return;
    }
  }
  // The counters start from zero on each run, so numbering a line again begins at 1 for each kind.
  int32_t cnt[JNT_KINDS] = {0, 0, 0, 0, 0};
  zt_char name[40];
  zt_strcpy_s(name, 40, rec.line);
  rtrim(name);
  report(name, joint_number_line(l.c_ly, l.x_ly, rec.line, *tcnpt, *tpipe, cnt), cnt);
}

}  // namespace

void jnt_code_action(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("line")) == 0) {
    // What client_data points to depends on the key: here the index buffer of DLG_IDX_CAP
    // characters, for "help" the dialog descriptor.
    if (cpkt->client_data && cpkt->value) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("pick")) == 0) {
    ads_done_dialog(cpkt->dialog, JC_PICK);
  } else if (zt_strcmp(key, ZT_T("gen_code")) == 0) {
    ads_done_dialog(cpkt->dialog, JC_GEN);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    const dlg_def* d = (const dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  }
}

int joint_cmd() {
  if (gen_def.fl_joint != 1) {
    ok_help_1(dcl_id, msg_text(448), msg_text(581), ZT_T("err_joint"));
    return RTERROR;
  }
  dbf* tcnpt = nullptr;
  dbf* tpipe = nullptr;
  dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  jnt_line l;
  current_line(l_lin, l);
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("jnt_code"));
  dlg_put(d.title, msg_text(533));
  dlg_put(d.help_key, ZT_T("jnt_code"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_17"));
  int st = 4, rc = RTNORM;
  while (st >= DLGSTATUS) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      break;
    }
    dlg_set_tile(h, ZT_T("jnt_code"), msg_text(533));
    dlg_set_tile(h, ZT_T("line_t"), msg_text(49));
    if (l_lin)
      def_popup_dbf(h, l_lin, ZT_T("LCC_1000"), 1, gen_def.w.line, ZT_T("line"), l.idx, msg_text(498));
    else
      acutPrintf(ZT_T("\n%s"), msg_text(498));
    ads_client_data_tile(h, ZT_T("line"), l.idx);
    for (const zt_char* k : {ZT_T("line"), ZT_T("pick"), ZT_T("gen_code"), ZT_T("help")})
      ads_action_tile(h, k, jnt_code_action);
    ads_client_data_tile(h, ZT_T("help"), &d);
    // The preset makes a dialog that ends without a status count as cancelled, which ends the
    // loop.
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == JC_PICK) pick_line(l_lin, l);
    if (st == JC_GEN) gen_code(l_lin, l, &tcnpt, &tpipe);
    if (st >= DLGSTATUS) st = 4;
  }
  dbf_free(tcnpt);
  dbf_free(tpipe);
  return rc;
}
