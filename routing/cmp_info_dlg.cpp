// The callback of the information dialogs, the dialog of an object of the
// LUV module and the list of a component's script parameters.
#include "base/str.h"
#include "base/txt_file.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "catalogue/pdl/pdl_head.h"
#include "host/files.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/cmp_info.h"
#include "routing/doc_link.h"

namespace {

const size_t k_text_cap = 512;

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The data is the pick record, whose const dlg_cmp_luv cast away to pass it; it is only read here.
void luv_setup(ads_hdlg h, dlg_def* d, void* data) {
  const auto* cp = (const cnpt_rec*)data;
  zt_char row[k_text_cap];
  dlg_set_tile(h, ZT_T("cmp_luv"), msg_text(52));
  // The type text picks the caption put before xr_s3. The match is exact, so a value with a
  // trailing blank, such as "S ", gets the Layer row.
  if (is(cp->xr_t1, ZT_T("S")))
    zt_snprintf(row, k_text_cap, ZT_T("%s %s"), msg_text(1205), cp->xr_s3);
  else if (is(cp->xr_t1, ZT_T("T")) || is(cp->xr_t1, ZT_T("H")))
    zt_snprintf(row, k_text_cap, ZT_T("%s %s"), msg_text(1206), cp->xr_s3);
  else
    zt_snprintf(row, k_text_cap, ZT_T("Layer: %s"), cp->xr_s3);
  dlg_set_tile(h, ZT_T("cn_1"), row);
  zt_snprintf(row, k_text_cap, ZT_T("%s %s"), msg_text(301), cp->xr_t5);
  dlg_set_tile(h, ZT_T("cn_2"), row);
  zt_snprintf(row, k_text_cap, ZT_T("%s %s"), msg_text(1208), cp->xr_s1);
  dlg_set_tile(h, ZT_T("cn_3"), row);
  zt_snprintf(row, k_text_cap, ZT_T("%s %s"), msg_text(516), cp->xr_t2);
  dlg_set_tile(h, ZT_T("cn_4"), row);
  zt_snprintf(row, k_text_cap, ZT_T("%s: %s"), msg_text(11), cp->xr_std1);
  dlg_set_tile(h, ZT_T("cn_5"), row);
  // cmp_name_action casts the data of this key to a descriptor. d is a local of dlg_cmp_luv, so
  // the pointer holds only during that call.
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), cmp_name_action);
}

// Lent by param_win to param_setup for one run; named is nonzero only when pdl_param_msgs got
// through the whole list.
struct param_state {
  cmp_p* rec;
  int named;
};

void param_setup(ads_hdlg h, dlg_def*, void* data) {
  auto* st = (param_state*)data;
  dlg_set_tile(h, ZT_T("param_win"), msg_text(1052));
  // Values and names count from 1, and row i goes to tile cn_i. The limit of 9 matches
  // pdl_param_msgs, which reads a single digit after P.
  for (int i = 1; i <= st->rec->npar && i <= 9; i++) {
    zt_char key[16], row[k_text_cap];
    zt_snprintf(key, 16, ZT_T("cn_%d"), i);
    if (st->named)
      zt_snprintf(row, k_text_cap, ZT_T("%s = %.2f"), st->rec->param_msg[i], st->rec->param[i]);
    else
      zt_snprintf(row, k_text_cap, ZT_T("%s %d = %.2f"), msg_text(1053), i, st->rec->param[i]);
    dlg_set_tile(h, key, row);
  }
}

}  // namespace

void cmp_name_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  // Tested before the null check because it needs no client data.
  if (is(key, ZT_T("tdata"))) {
    ads_done_dialog(cpkt->dialog, 5);
    return;
  }
  if (!cpkt->client_data) return;
  // The key decides the type behind client_data, so a setup must give each tile the matching
  // pointer.
  if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help(d->help_key, d->title);
  } else if (is(key, ZT_T("edata"))) {
    edata_open((dbft*)cpkt->client_data);
  } else if (is(key, ZT_T("pdata"))) {
    auto* r = (cmp_p*)cpkt->client_data;
    krm_data_win(zt_strncmp(r->cls, ZT_T("NOZZLE"), 6) == 0 ? r->line : r->tag, r->krm);
  } else if (is(key, ZT_T("param"))) {
    param_win((cmp_p*)cpkt->client_data);
  }
}

int dlg_cmp_luv(const cnpt_rec* cp) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("cmp_luv"));
  dlg_put(d.title, msg_text(52));
  dlg_put(d.help_key, ZT_T("cmp_luv"));
  int status = 0;
  return dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, luv_setup, nullptr, (void*)cp, &status);
}

int pdl_param_msgs(cmp_p* rec, FILE* fp) {
  // i moves on only at a P line with its number; blank lines, '*' lines and others use up no
  // parameter.
  for (int i = 1; i <= rec->npar && i <= 9;) {
    zt_char line[TXT_LINE_CAP];
    if (read_line(fp, line, TXT_LINE_CAP) != 0) return RTERROR;
    rtrim(line);
    ltrim(line);
    if (!line[0] || line[0] == ZT_T('*') || line[0] != ZT_T('P')) continue;
    if (line[1] < ZT_T('0') || line[1] > ZT_T('9')) continue;
    // With i at 2, a P3 line ends the read, since names and values would no longer line up.
    if (line[1] - ZT_T('0') != i) return RTERROR;
    const zt_char* m = zt_strstr(line, ZT_T("MSG="));
    if (m) {
      zt_char num[5];
      int n = 0;
      // Takes up to four characters after "MSG=", so "MSG=1053" gives "1053". A P line without
      // MSG= still counts but leaves param_msg[i] as it was.
      for (; n < 4 && m[4 + n]; n++) num[n] = m[4 + n];
      num[n] = 0;
      usr_msg_text(num, rec->param_msg[i], sizeof rec->param_msg[i] / sizeof(zt_char));
    }
    i++;
  }
  return RTNORM;
}

int param_win(cmp_p* rec) {
  if (!rec) return RTERROR;
  param_state st{rec, 0};
  zt_char pdl[16], path[2 * ZT_PATH_CAP];
  zt_strcpy_s(pdl, 16, rec->pdl);
  rtrim(pdl);
  zt_snprintf(path, 2 * ZT_PATH_CAP, ZT_T("%s\\%s.PDL"), path_pdl, pdl);
  if (FILE* fp = zt_fopen(path, ZT_T("r"))) {
    // A failure partway may already have filled some names; named is 0 then and every row is
    // numbered, as when the script cannot be opened.
    st.named = pdl_param_msgs(rec, fp) == RTNORM;
    fclose(fp);
  }
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("param_win"));
  int status = 0;
  return dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, param_setup, nullptr, &st, &status);
}
