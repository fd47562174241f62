// TOL_PIP: the tolerance stored at one connection point of a pipe (the
// number field, columns 25-29, of its connection code), shown in the dialog
// "tolpip" and written typed or from the project default.
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "checks/checks.h"
#include "host/dcl.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

void tolpip_action(ads_callback_packet* cpkt);

namespace {

enum { TP_PICK = 5, TP_LOAD = 6, TP_TOG = 7 };

#define TP_TEXT_CAP 400

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The descriptor's first value text holds the tolerance, its third the
// toggle.
void tol_text(dlg_def* d, double v) { zt_snprintf(d->s1, DLG_S_CAP, ZT_T("%5.f"), v); }

// The picked connection's code with the new number, written as the code
// item of its group.
int write_tol(const cnpt_rec* cp, double v) {
  zt_char code[64];
  if (dn_pack(cp->diam, cp->end, cp->pcla, cp->jnt_l, cp->jnt_n, v, code, 64) != RTNORM) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, cp->grp, 1000, code, 0), spec);
  int rc = spec ? xdata_put(cp->ent, spec) : RTERROR;
  list_free(spec);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

void tolpip_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("tolpip"), msg_text(593));
    return;
  }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (is(key, ZT_T("val"))) {
    zt_char t[DLG_S_CAP];
    zt_strcpy_s(t, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
    if (zt_strlen(t) > 5) t[5] = 0;
    double v = 0;
    if (tile_real(dcl_id, cpkt->dialog, ZT_T("val"), t, &v, msg_text(448), msg_text(424)) == RTNORM) {
      tol_text(d, v);
      ads_set_tile(cpkt->dialog, ZT_T("val"), d->s1);
    }
  } else if (is(key, ZT_T("snap"))) {
    dlg_pos_done(cpkt->dialog, d, TP_PICK);
  } else if (is(key, ZT_T("defa"))) {
    tol_text(d, gen_def.tol_pipe);
    ads_set_tile(cpkt->dialog, ZT_T("val"), d->s1);
  } else if (is(key, ZT_T("tog"))) {
    dlg_put(d->s3, cpkt->value ? cpkt->value : ZT_T(""));
    dlg_pos_done(cpkt->dialog, d, TP_TOG);
  } else if (is(key, ZT_T("load_val"))) {
    dlg_pos_done(cpkt->dialog, d, TP_LOAD);
  }
}

int tol_pip_cmd() {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("tolpip"));
  d.pos_first = 1;
  cmp_p pre, picked;
  cmp_init(&pre);
  cmp_init(&picked);
  cnpt_rec cp;
  cnpt_init(&cp);
  dlg_put(d.s3, ZT_T("1"));
  zt_char line[40];
  zt_snprintf(line, 40, ZT_T("%-35s"), ZT_T(""));
  int loaded = 0;
  int st = 4;
  while (st >= DLGSTATUS) {
    if (d.pos_x < 0) d.pos_x = 0;
    if (d.pos_y < 0) d.pos_y = 0;
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("tolpip"), msg_text(593));
    dlg_set_tile(h, ZT_T("line_t1"), msg_text(49));
    dlg_set_tile(h, ZT_T("line_t2"), line);
    dlg_set_tile(h, ZT_T("val_t"), msg_text(594));
    dlg_set_tile(h, ZT_T("tog_t"), msg_text(541));
    dlg_set_tile(h, ZT_T("tog"), d.s3);
    if (loaded) dlg_set_tile(h, ZT_T("val"), d.s1);
    const bool on = !is(d.s3, ZT_T("1")) && loaded;
    for (const zt_char* k : {ZT_T("val"), ZT_T("defa"), ZT_T("load_val")})
      ads_mode_tile(h, k, on ? MODE_ENABLE : MODE_DISABLE);
    for (const zt_char* k :
         {ZT_T("snap"), ZT_T("val"), ZT_T("defa"), ZT_T("tog"), ZT_T("load_val"), ZT_T("help")}) {
      ads_action_tile(h, k, tolpip_action);
      ads_client_data_tile(h, k, &d);
    }
    ads_action_tile(h, ZT_T("accept"), dlg_pos_done_action);
    ads_client_data_tile(h, ZT_T("accept"), &d);
    ads_action_tile(h, ZT_T("cancel"), dlg_pos_done_action);
    ads_client_data_tile(h, ZT_T("cancel"), &d);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == TP_PICK) {
      zt_snprintf(line, 40, ZT_T("%-35s"), ZT_T(""));
      cmp_init(&pre);
      cmp_init(&picked);
      cnpt_init(&cp);
      zt_strcpy_s(pre.cod, 8, ZT_T("PIP"));
      zt_strcpy_s(pre.ord, 3, ZT_T("1"));
      if (snap_cnpt(ZT_T("N"), msg_text(224), &pre, &picked, &cp, 0) != RTNORM) {
        loaded = 0;
      } else {
        zt_char ord[3];
        zt_strcpy_s(ord, 3, picked.ord);
        rtrim(ord);
        if (!is(ord, ZT_T("1"))) {
          // Not a pipe: nothing may be written to it.
          ok_help_1(dcl_id, msg_text(446), msg_text(596), ZT_T("err_tolpip"));
          loaded = 0;
        } else {
          tol_text(&d, cp.num);
          zt_snprintf(line, 40, ZT_T("%-35s"), picked.line);
          loaded = 1;
        }
      }
    } else if (st == TP_LOAD && loaded) {
      const double v = zt_strtod(d.s1, nullptr);
      if (write_tol(&cp, v) != RTNORM) {
        ok_1(dcl_id, msg_text(446), msg_text(91));
      } else {
        cp.num = v;
        zt_char t[TP_TEXT_CAP];
        zt_snprintf(t, TP_TEXT_CAP, ZT_T("%s%5.f"), msg_text(595), v);
        ok_1(dcl_id, msg_text(448), t);
      }
    }
    if (st > DLGSTATUS) st = 4;
  }
  return RTNORM;
}
