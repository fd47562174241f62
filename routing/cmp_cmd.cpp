// The placement command: components of one code placed one after the
// other, the go-on dialog with its rotation, and the alternative-code
// suffix.
#include "base/str.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "cadkit/undo_mark.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "equipment/nozzle.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/place_cmp.h"
#include "routing/routing.h"

namespace {

// The go-on dialog's remembered position (the component command's slot).
const int k_pos_slot = 2;

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
int nozzle(const cmp_p* r) { return is(r->cls, ZT_T("NOZZLE")); }

// What the go-on dialog's callbacks reach: its descriptor, first.
struct yes_no_ctx {
  dlg_def* d;
};

void box_448(int text) { ok_1(dcl_id, msg_text(448), msg_text(text)); }

void free_set(cmp_p* r, ads_name ss) {
  if (r->ss_new == 1 && (ss[0] || ss[1])) {
    acedSSFree(ss);
    ss[0] = ss[1] = 0;
  }
}

}  // namespace

void cmp_yes_no_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (is(key, ZT_T("accept"))) dlg_pos_done(cpkt->dialog, d, 1);
  else if (is(key, ZT_T("cancel"))) dlg_pos_done(cpkt->dialog, d, 0);
  else if (is(key, ZT_T("rota"))) dlg_pos_done(cpkt->dialog, d, 5);
  else if (is(key, ZT_T("help"))) win_help(d->help_key, d->s2);
}

int dlg_cmp_yes_no(cmp_p* r, dlg_def* d, int placed, ads_name ss) {
  int status = 4;
  while (status >= 2) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    zt_char title[DLG_NAME_CAP];
    zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s"), msg_text(678), r->cod);
    dlg_put(d->s2, title);
    ads_set_tile(h, d->name, title);
    ads_set_tile(h, ZT_T("t1"), r->des);
    if (placed != 1) ads_mode_tile(h, ZT_T("rota"), MODE_DISABLE);
    for (const zt_char* k : {ZT_T("accept"), ZT_T("cancel"), ZT_T("rota"), ZT_T("help")}) {
      ads_client_data_tile(h, k, d);
      ads_action_tile(h, k, cmp_yes_no_action);
    }
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == 5) {
      ads_name last;
      if (acdbEntLast(last) != RTNORM) {
        status = 0;
      } else {
        if (nozzle(r)) rota_noz_cmd(last, 0, 1, r->ss_new, ss);
        else rota_cmp(ZT_T("AXIS"), last, 0, r->ss_new, ss);
        status = 4;
      }
    }
  }
  return status == 0 ? RTERROR : RTNORM;
}

void edit_alt_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (is(key, ZT_T("cmp_alt"))) {
    zt_char v[4] = {0};
    for (int i = 0; i < 3 && cpkt->value && cpkt->value[i]; i++) v[i] = cpkt->value[i];
    dlg_put(d->s2, v);
    zt_char t[DLG_S_CAP * 2];
    zt_snprintf(t, DLG_S_CAP * 2, ZT_T("%s %s%s"), msg_text(301), d->s1, d->s2);
    ads_set_tile(cpkt->dialog, ZT_T("cmp_code"), t);
  } else if (is(key, ZT_T("help"))) {
    win_help(ZT_T("edit_alt"), d->title);
  }
}

int dlg_edit_alt(const zt_char* title, zt_char* cod, size_t cap) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("edit_alt"));
  dlg_put(d.title, title);
  dlg_put(d.help_key, ZT_T("edit_alt"));
  dlg_put(d.s1, cod);
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    zt_char t[DLG_S_CAP * 2];
    zt_snprintf(t, DLG_S_CAP * 2, ZT_T("%s %s"), msg_text(301), d.s1);
    ads_set_tile(h, d.name, d.title);
    ads_set_tile(h, ZT_T("cmp_code"), t);
    ads_set_tile(h, ZT_T("cmp_alt_t"), msg_text(1154));
    ads_set_tile(h, ZT_T("cmp_alt"), d.s2);
    for (const zt_char* k : {ZT_T("cmp_alt"), ZT_T("help")}) {
      ads_client_data_tile(h, k, &d);
      ads_action_tile(h, k, edit_alt_action);
    }
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
  }
  if (status == DLGCANCEL) return RTERROR;
  zt_char suffix[DLG_S_CAP];
  zt_strcpy_s(suffix, DLG_S_CAP, d.s2);
  ltrim(suffix);
  if (zt_strlen(suffix) > 3) suffix[3] = 0;
  rtrim(suffix);
  if (!suffix[0]) return RTERROR;
  // The code field holds 7 characters: a longer code is refused and the
  // code stays as it was.
  if (zt_strlen(cod) + zt_strlen(suffix) >= cap) {
    acutPrintf(ZT_T("\n%s %s%s - %s"), msg_text(301), cod, suffix, msg_text(445));
    return RTERROR;
  }
  zt_strcat_s(cod, cap, suffix);
  return RTNORM;
}

int cmp_cmd(const zt_char* cod, short manual) {
  cmp_p* r = (cmp_p*)acad_malloc(sizeof(cmp_p));
  if (!r) return RTERROR;
  // 1: the record from the catalogue.
  cmp_init(r);
  zt_strcpy_s(r->cod, sizeof r->cod / sizeof(zt_char), cod ? cod : ZT_T(""));
  if (cod_lookup(r) != RTNORM) {
    acad_free(r);
    return RTERROR;
  }
  // 2: the catalogue's insertion mode.
  zt_strcpy_s(r->snap_w1, 4, r->snap);
  zt_strcpy_s(r->snap_kind, 3, r->snap3);
  const int ord1 = is(r->ord, ZT_T("1"));
  if (ord1) zt_strcpy_s(r->snap_w2, 4, r->snap_c);
  // 3: an alternative-code suffix.
  if (is(r->ord, ZT_T("A"))) {
    zt_char ext[8];
    zt_strcpy_s(ext, 8, r->cod);
    if (dlg_edit_alt(msg_text(1153), ext, 8) == RTNORM) zt_strcpy_s(r->cod, 8, ext);
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("cmp_yes_no"));
  dlg_pos_load(&d, &dlg_pos[k_pos_slot]);
  ads_name ss = {0, 0};
  int first = 1;
  int rc = RTNORM;
  // An allocation that fails ends the run and takes back what it placed:
  // the drawing stays as it was before the command.
  undo_mark undo;
  if (undo_mark_set(&undo) != RTNORM) {
    acad_free(r);
    return RTERROR;
  }
  // 4: one component per pass.
  for (;;) {
    zt_char xd[32];
    if (cdate_text(xd, 32) != RTNORM) xd[0] = 0;
    int placed = 0;
    if (!nozzle(r)) {
      dlg_put(d.help_key, ZT_T("cmp_yes_no"));
      if (!ldwg_curr || ldwg_curr->line_ok != 1) {
        box_448(427);
        undo_mark_end(&undo);
        acad_free(r);
        return RTERROR;
      }
      placed = place_cmp(r, manual, xd, ss) == RTNORM;
    } else {
      dlg_put(d.help_key, ZT_T("noz_yes_no"));
      if (first) {
        if (!ldwg_curr || !ldwg_curr->l_equ || !ldwg_curr->l_equ->head) {
          box_448(412);
          undo_mark_end(&undo);
          acad_free(r);
          return RTERROR;
        }
        r->coda[0] = 0;
        zt_strcpy_s(r->diam[1], sizeof r->diam[1] / sizeof(zt_char), ldwg_curr->line_ap.d1);
        r->length = 0;
        r->gas_fl = gen_def.gas_fl;
      }
      placed = nozzle_place(r, 1) == RTNORM;
    }
    if (undo_mark_failed(&undo)) break;
    if (!placed) box_448(20);
    first = 0;
    rest_ucs_vx();
#if ZT_HOST_PLATFORM == 2
    if (placed) {
      ads_name last;
      if (acdbEntLast(last) != RTNORM) {
        rc = RTERROR;
        break;
      }
      acedRedraw(last, 1);
    }
#endif
    if (dlg_cmp_yes_no(r, &d, placed, ss) != RTNORM) break;
    free_set(r, ss);
    // The mode used goes on to the next component.
    zt_strcpy_s(r->snap, 4, r->snap_w1);
    zt_strcpy_s(r->snap3, 3, r->snap_kind);
    if (ord1) zt_strcpy_s(r->snap_c, 4, r->snap_w2);
    cmp_reset_place(r);
  }
  // 5: the end of the run.
  if (undo_mark_end(&undo) != RTNORM) rc = RTERROR;
  free_set(r, ss);
  dlg_pos_store(&d, &dlg_pos[k_pos_slot]);
  acad_free(r);
  return rc;
}
