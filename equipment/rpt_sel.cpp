// The reference-point chooser "win_sel_1": the named points of the project
// table <prj>RPT.DBF (DES, X, Y, Z, ANG), read only.
#include "base/dbf_file.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "equipment/pt_dlg.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

struct rpt_state {
  dbft* t;
};

void rpt_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (rpt_state*)data;
  dlg_set_tile(h, ZT_T("win_sel_1"), msg_text(893));
  dlg_set_tile(h, ZT_T("win_t"), msg_text(892));
  def_popup(h, st->t, ZT_T("DES"), ZT_T("win_l"), d->idx, msg_text(494));
  ads_mode_tile(h, ZT_T("win_l"), MODE_SETFOCUS);
  for (const zt_char* k : {ZT_T("win_l"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, win_sel_1_action);
  }
}

// A field of the current row read as a real, when the table has it.
void field_real(dbft* t, const zt_char* name, double* out) {
  zt_char v[256];
  if (dbft_field_pos(t, name) > 0 && dbft_field(name, t, v, 256) == RTNORM) *out = zt_strtod(v, nullptr);
}

}  // namespace

void win_sel_1_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("list_pt"), msg_text(893));
    return;
  }
  auto* d = (dlg_def*)cpkt->client_data;
  if (d && zt_strcmp(key, ZT_T("win_l")) == 0) zt_strcpy_s(d->idx, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
}

int dlg_win_sel_1(ads_point pt, double* ang) {
  if (!pt || !ang) return RTERROR;
  zt_char path[ZT_PATH_CAP];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\%sRPT.DBF"), path_dbf, prj_code);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != 0) {
    zt_char text[400];
    zt_snprintf(text, 400, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), text, path);
    ok_1(dcl_id, text, path);
    return RTERROR;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  dbft* t = dbft_new();
  int rc = t ? dbft_load(&f, t) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    dbft_free(t);
    return RTERROR;
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("win_sel_1"));
  dlg_put(d.idx, ZT_T("0"));
  rpt_state st = {t};
  int status = DLGCANCEL;
  rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, rpt_setup, nullptr, &st, &status);
  if (rc == RTNORM && status == DLGOK && dbft_goto(t, zt_strtol(d.idx, nullptr, 10) + 1) == RTNORM) {
    field_real(t, ZT_T("X"), &pt[0]);
    field_real(t, ZT_T("Y"), &pt[1]);
    field_real(t, ZT_T("Z"), &pt[2]);
    field_real(t, ZT_T("ANG"), ang);
  } else {
    rc = RTERROR;
  }
  dbft_free(t);
  return rc;
}
