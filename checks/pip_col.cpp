// 3D-PIP-COL: every line's component layer ("C" + its route layer) gets a
// colour, by the line's fluid from the project's fluid table when CMP_CO is
// not 0, else the fixed component colour CLR_CO. The dialog "pip_col" shows
// which of the two applies; OK asks once more before the layers change.
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "catalogue/line.h"
#include "checks/checks.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

void pip_col_action(ads_callback_packet* cpkt);
int pip_col_apply();

namespace {

#define PC_TEXT_CAP 401

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The text of a text column of the current row, or NULL when the row lacks
// it.
const zt_char* row_text(dbf* t, const zt_char* col) {
  list_cell* v = dbf_field(col, t);
  return v && v->resval.rstring ? v->resval.rstring : nullptr;
}

// The colour of a line by its code string: its fluid's COLOR, CLR_CO when
// the code string is empty or the fluid has no colour; a fluid the table
// lacks is asked about (OK: CLR_CO, Cancel: RTERROR).
int fluid_colour(const zt_char* code, int* colour) {
  *colour = gen_def.clr_co;
  zt_char probe[LCC_LINE_LEN + 1];
  zt_strcpy_s(probe, LCC_LINE_LEN + 1, code);
  rtrim(probe);
  if (!probe[0]) return RTNORM;
  line_ap_rec l = {};
  lcc_line_unpack(code, &l);
  zt_char iso[2], fluid[PC_TEXT_CAP];
  line_iso_name(l.line, iso, 2, fluid, PC_TEXT_CAP, 0, 0, nullptr);
  if (tflu && dbf_locate_e(ZT_T("FLU"), fluid, tflu, nullptr) == RTNORM) {
    zt_char col[PC_TEXT_CAP];
    if (dbft_field(ZT_T("COLOR"), tflu, col, PC_TEXT_CAP) == RTNORM) {
      ltrim(col);
      rtrim(col);
      if (col[0] && str_is_int(col)) *colour = (int)zt_strtol(col, nullptr, 10);
    }
    return RTNORM;
  }
  zt_char title[PC_TEXT_CAP], t1[PC_TEXT_CAP];
  zt_snprintf(title, PC_TEXT_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(56), fluid);
  zt_snprintf(t1, PC_TEXT_CAP, ZT_T("%s %s\\%sFLU.DBF"), msg_text(94), path_dbf, prj_code);
  return ok_can_hlp_2(dcl_id, title, t1, msg_text(992), ZT_T("prjflu_err"), 1) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

void pip_col_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("help"))) win_help(ZT_T("pip_col_3d"), msg_text(993));
}

int pip_col_apply() {
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  if (!l || !l->ok || !l->head) {
    ok_1(dcl_id, msg_text(448), msg_text(427));
    return RTERROR;
  }
  for (list_cell* r = l->head; r; r = r->cdr) {
    l->curr = r;
    const zt_char* layer = row_text(l, ZT_T("8"));
    if (!layer) return RTERROR;
    zt_char cmp_layer[PC_TEXT_CAP];
    zt_snprintf(cmp_layer, PC_TEXT_CAP, ZT_T("C%s"), layer);
    int colour = gen_def.clr_co;
    if (gen_def.cmp_co != 0) {
      const zt_char* code = row_text(l, ZT_T("LCC_1000"));
      if (!code) return RTERROR;
      if (fluid_colour(code, &colour) != RTNORM) return RTERROR;
    }
    int old = 0;
    if (layer_color(cmp_layer, &old, colour) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int pip_col_cmd() {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pip_col"));
  const bool by_fluid = gen_def.cmp_co != 0;
  const zt_char* mode = msg_text(by_fluid ? 995 : 994);
  const zt_char* help = by_fluid ? ZT_T("pip_col_fl") : ZT_T("pip_col_fx");
  dlg_put(d.help_key, help);
  zt_char status[PC_TEXT_CAP];
  zt_snprintf(status, PC_TEXT_CAP, ZT_T("%s %s"), msg_text(947), mode);
  int st = 4;
  while (st >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("pip_col"), msg_text(993));
    dlg_set_tile(h, ZT_T("status_t"), status);
    ads_action_tile(h, ZT_T("help"), pip_col_action);
    ads_client_data_tile(h, ZT_T("help"), &d);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == DLGOK && ok_can_hlp_2(dcl_id, msg_text(448), msg_text(996), mode, help, 2) != RTNORM) st = 4;
  }
  if (st != DLGOK) return RTERROR;
  return pip_col_apply();
}
