// zt_ap SHO: the drawing's current-line defaults shown in the dialog
// "zt_ap".
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// The item of the line-reference list (message 409) for the reference
// letter: "C" 0, "T" 1, "B" 2, "F" 3, "R" 4, anything else 0.
const zt_char* ref_index(const zt_char* ref) {
  // The two tables run in parallel and the loop bound is their length; a new letter needs an entry
  // in both and a higher bound. The index is text because list_str_val is given it in that form.
  static const zt_char* const k_refs[] = {ZT_T("C"), ZT_T("T"), ZT_T("B"), ZT_T("F"), ZT_T("R")};
  static const zt_char* const k_idx[] = {ZT_T("0"), ZT_T("1"), ZT_T("2"), ZT_T("3"), ZT_T("4")};
  for (int i = 0; i < 5; i++)
    if (zt_strcmp(ref, k_refs[i]) == 0) return k_idx[i];
  return k_idx[0];
}

}  // namespace

// Display only: the record is read and never written, and the result is RTNORM however the user
// closes the dialog.
int zt_ap_show() {
  ldwg_rec* r = ldwg_curr;
  // Without a current drawing record or valid line defaults there is nothing to show, so a box
  // replaces the dialog.
  if (!r || r->line_ok != 1) {
    ok_1(dcl_id, msg_text(448), msg_text(64));
    return RTERROR;
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("zt_ap"));
  ads_hdlg h = nullptr;
  if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
  const line_ap_rec& a = r->line_ap;
  zt_char d1_label[256], gas[32], gap[32], ref[256];
  zt_snprintf(d1_label, 256, ZT_T("%s:"), msg_text(50));
  // At least six characters with two decimals: 12.5 becomes " 12.50".
  zt_snprintf(gas, 32, ZT_T("%6.2f"), a.gas_fl);
  zt_snprintf(gap, 32, ZT_T("%6.2f"), a.gap_bw);
  // For "B" the index is "2", the third item of the list. A failed lookup shows an empty field.
  if (list_str_val(msg_text(409), ref_index(a.lr_ref), ref) != RTNORM) ref[0] = 0;
  // Pairs of tile key and text; the first is the tile named like the dialog.
  const zt_char* const tiles[][2] = {
      {ZT_T("zt_ap"), msg_text(117)},
      {ZT_T("ta_1"), msg_text(66)},    {ZT_T("tb_1"), a.line},
      {ZT_T("ta_2"), d1_label},        {ZT_T("tb_2"), a.d1},
      {ZT_T("ta_3"), msg_text(132)},   {ZT_T("tb_3"), a.pcla},
      {ZT_T("ta_4"), msg_text(175)},   {ZT_T("tb_4"), a.icla},
      {ZT_T("ta_5"), msg_text(328)},   {ZT_T("tb_5"), gas},
      {ZT_T("ta_6"), msg_text(388)},   {ZT_T("tb_6"), gap},
      {ZT_T("ta_7"), msg_text(265)},   {ZT_T("tb_7"), msg_text(zt_strcmp(a.pa, ZT_T("A")) == 0 ? 80 : 79)},
      {ZT_T("ta_8"), msg_text(264)},   {ZT_T("tb_8"), ref},
  };
  for (const auto& t : tiles) ads_set_tile(h, t[0], t[1]);
  int status = 0;
  ads_start_dialog(h, &status);
  return RTNORM;
}
