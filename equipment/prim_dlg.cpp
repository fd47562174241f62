// c:eq_build: the dialog "equ_prim" that places a new primitive or changes
// the dimensions of a picked one.
#include "base/dbf_file.h"
#include "base/str.h"
#include "cadkit/axis_rot.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "equipment/equ_data.h"
#include "equipment/equipment.h"
#include "equipment/prim.h"
#include "equipment/pt_dlg.h"
#include "host/cmd.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

enum { ST_TYPE = 5, ST_PICK = 6, ST_POINT = 7, ST_UCS_OBJ = 8, ST_UCS_ROT = 9 };

zt_char* p_text(dlg_def* d, int i) { return i == 0 ? d->s1 : i == 1 ? d->s2 : i == 2 ? d->s3 : d->s4; }
void show_p(dlg_def* d, int i) { zt_snprintf(p_text(d, i), DLG_S_CAP, ZT_T("%8.1f"), d->num_r[i]); }

struct prim_state {
  dbft* types;
  prim_lbl lbl;  // the labels of the type shown last
  short n;       // its dimension count
};

// The CODE of the row at the list index (the row becomes current).
void code_at(dbft* t, dlg_def* d) {
  zt_char v[DLG_S_CAP];
  if (popup_val(t, d->idx, ZT_T("CODE"), v) == RTNORM) zt_strcpy_s(d->val, DLG_S_CAP, v);
}

// The description of the current type; message 77 when it has none.
void type_des(dbft* t, dlg_def* d, zt_char* out, size_t cap) {
  zt_char v[DLG_S_CAP] = ZT_T("");
  if (popup_val(t, d->idx, gen_def.des_col, v) == RTNORM) rtrim(v);
  zt_strcpy_s(out, cap, v[0] ? v : msg_text(77));
}

void prim_setup(ads_hdlg h, dlg_def* d, prim_state* st) {
  ads_set_tile(h, ZT_T("equ_prim"), msg_text(77));
  ads_set_tile(h, ZT_T("rb1_t"), msg_text(83));
  ads_set_tile(h, ZT_T("rb2_t"), msg_text(87));
  ads_set_tile(h, ZT_T("rb_ori"), d->sv1);
  ads_mode_tile(h, ZT_T("rb_ori"), d->num_s[PRIM_PICKED] ? MODE_ENABLE : MODE_DISABLE);
  def_popup(h, st->types, gen_def.des_col, ZT_T("type"), d->idx, msg_text(494));
  code_at(st->types, d);
  tile_slide(h, ZT_T("equ_prim"), ZT_T("slide"), path_edl, ZT_T("EQU_DES"), d->val, msg_text(663), msg_text(664), 0,
             1, 1, 0, 0);
  if (prim_labels(d->val, &st->lbl) != RTNORM) st->n = prim_count(d->val);
  else st->n = st->lbl.n;
  for (int i = 0; i < 4; i++) show_p(d, i);
  ads_set_tile(h, ZT_T("p1_t"), st->lbl.label[0]);
  ads_set_tile(h, ZT_T("p1"), d->s1);
  const zt_char* keys[4] = {ZT_T("p1"), ZT_T("p2"), ZT_T("p3"), ZT_T("p4")};
  const zt_char* labels[4] = {ZT_T("p1_t"), ZT_T("p2_t"), ZT_T("p3_t"), ZT_T("p4_t")};
  for (int i = 1; i < 4; i++) {
    bool on = st->n >= i + 1;
    ads_mode_tile(h, keys[i], on ? MODE_ENABLE : MODE_DISABLE);
    ads_mode_tile(h, labels[i], on ? MODE_ENABLE : MODE_DISABLE);
    ads_set_tile(h, labels[i], on ? st->lbl.label[i] : ZT_T(""));
    if (on) ads_set_tile(h, keys[i], p_text(d, i));
  }
  for (const zt_char* k : {ZT_T("type"), ZT_T("p1"), ZT_T("p2"), ZT_T("p3"), ZT_T("p4"), ZT_T("rb_ori"),
                           ZT_T("help")})
    ads_client_data_tile(h, k, d);
#if HCMD_ZWCAD
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, equ_prim_action);
  }
#endif
  for (const zt_char* k : {ZT_T("p1"), ZT_T("p2"), ZT_T("p3"), ZT_T("p4"), ZT_T("type"), ZT_T("sel"), ZT_T("pos"),
                           ZT_T("ucs_copy"), ZT_T("ucs_rot"), ZT_T("rb_ori"), ZT_T("help")})
    ads_action_tile(h, k, equ_prim_action);
}

// The checks of OK: the first dimension and those the type uses but the
// fourth must not be 0. RTERROR after the box of the first that fails.
int prim_checks(const dlg_def* d, const prim_state* st) {
  for (int i = 0; i < 3; i++) {
    if (i > 0 && st->n < i + 1) break;
    if (d->num_r[i] != 0.0) continue;
    zt_char text[400];
    zt_snprintf(text, 400, ZT_T("%s   %s"), msg_text(495), st->lbl.label[i] ? st->lbl.label[i] : ZT_T(""));
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  return RTNORM;
}

// Keeps the point's place in the world while the UCS changes.
void keep_point_world(ads_point pt, void (*change)(const ads_point)) {
  ads_point w;
  if (trans_pt(pt, 1, 0, w) != RTNORM) {
    change(pt);
    return;
  }
  change(pt);
  trans_pt(w, 0, 1, pt);
}

}  // namespace

void equ_prim_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  struct ending {
    const zt_char* key;
    int status;
  };
  static const ending endings[] = {{ZT_T("sel"), ST_PICK},
                                   {ZT_T("pos"), ST_POINT},
                                   {ZT_T("ucs_copy"), ST_UCS_OBJ},
                                   {ZT_T("ucs_rot"), ST_UCS_ROT}};
  for (const ending& e : endings)
    if (zt_strcmp(key, e.key) == 0) {
      ads_done_dialog(cpkt->dialog, e.status);
      return;
    }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  } else if (zt_strcmp(key, ZT_T("rb_ori")) == 0) {
    zt_strcpy_s(d->sv1, DLG_SV_CAP, value);
  } else if (zt_strcmp(key, ZT_T("rb1")) == 0 || zt_strcmp(key, ZT_T("rb2")) == 0) {
    zt_strcpy_s(d->sv1, DLG_SV_CAP, key);
  } else if (zt_strcmp(key, ZT_T("type")) == 0) {
    zt_strcpy_s(d->idx, DLG_IDX_CAP, value);
    zt_strcpy_s(d->sv1, DLG_SV_CAP, ZT_T("rb1"));
    d->num_s[PRIM_PICKED] = 0;
    ads_mode_tile(cpkt->dialog, ZT_T("rb_ori"), MODE_DISABLE);
    ads_done_dialog(cpkt->dialog, ST_TYPE);
  } else if (key[0] == ZT_T('p') && key[1] >= ZT_T('1') && key[1] <= ZT_T('4') && key[2] == 0) {
    int i = key[1] - ZT_T('1');
    zt_char v[DLG_S_CAP];
    zt_strcpy_s(v, DLG_S_CAP, value);
    ltrim(v);
    rtrim(v);
    if (!tile_number_ok(v, 1)) {
      ok_1(dcl_id, msg_text(446), msg_text(424));
      ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
      return;
    }
    d->num_r[i] = zt_strtod(v, nullptr);
    show_p(d, i);
    ads_set_tile(cpkt->dialog, key, p_text(d, i));
  }
}

int dlg_equ_prim(dbft* types, ads_point pt, ads_name ent, dlg_def* d, short* change) {
  if (!types || !pt || !ent || !d || !change) return RTERROR;
  dlg_put(d->title, msg_text(77));
  dlg_put(d->help_key, ZT_T("equ_prim"));
  dlg_put(d->tut_page, ZT_T("_c04"));
  dlg_put(d->vid_page, ZT_T("_04_03"));
  zt_strcpy_s(d->sv1, DLG_SV_CAP, ZT_T("rb1"));
  d->num_s[PRIM_PICKED] = 0;
  prim_state st{types, {0, {ZT_T(""), ZT_T(""), ZT_T(""), ZT_T("")}}, 0};
  int status = 4;
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    prim_setup(h, d, &st);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == ST_PICK) {
      zt_char code[PRIM_CODE_CAP];
      ads_name e;
      if (prim_pick(code, PRIM_CODE_CAP, e, d) == RTNORM) {
        popup_idx(types, ZT_T("CODE"), code, d->idx, DLG_IDX_CAP);
        zt_strcpy_s(d->val, DLG_S_CAP, code);
        d->num_s[PRIM_PICKED] = 1;
        ent[0] = e[0], ent[1] = e[1];
      }
    } else if (status == ST_POINT) {
      zt_char title[DLG_NAME_CAP];
      type_des(types, d, title, DLG_NAME_CAP);
      if (dlg_pt_only(msg_text(746), title, pt) != RTNORM) return RTERROR;
    } else if (status == ST_UCS_OBJ) {
      keep_point_world(pt, [](const ads_point) { pick_ucs_object(); });
    } else if (status == ST_UCS_ROT) {
      keep_point_world(pt, [](const ads_point p) { axis_rot(p, msg_text(157)); });
    } else if (status == DLGOK && prim_checks(d, &st) != RTNORM) {
      status = 4;
    }
  }
  if (status != DLGOK) return RTERROR;
  *change = zt_strcmp(d->sv1, ZT_T("rb2")) == 0 ? 1 : 0;
  return RTNORM;
}

int eq_build_cmd() {
  zt_char path[ZT_PATH_CAP];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\EQU_DES.DBF"), path_edl);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != 0) {
    zt_char text[ZT_PATH_CAP + 200];
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  dbft* types = dbft_new();
  int rc = types ? dbft_load_cond(&f, types, ZT_T("CLASS"), ZT_T("prim"), 0, nullptr, nullptr, nullptr) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    acutPrintf(ZT_T("\n%s CLASS= %s\n%s: %s"), msg_text(56), ZT_T("prim"), msg_text(94), path);
    dbft_free(types);
    return RTERROR;
  }
  if (!types->head) {
    zt_char text[ZT_PATH_CAP + 200];
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s %s"), msg_text(494), ZT_T("prim"), path);
    ok_1(dcl_id, msg_text(446), text);
    dbft_free(types);
    return RTERROR;
  }
  zt_char v[DLG_S_CAP];
  for (txt_node* r = types->head; r; r = r->next) {
    types->curr = r;
    if (dbft_field(ZT_T("CODE"), types, v, DLG_S_CAP) != RTNORM) continue;
    rtrim(v);
    dbft_replace(ZT_T("CODE"), v, types);
  }
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("equ_prim"));
  for (double& p : d.num_r) p = 0.0;
  d.num_s[PRIM_PICKED] = 0;
  dlg_put(d.idx, ZT_T("0"));
  ads_point pt = {0, 0, 0};
  ads_name ent = {0, 0};
  short change = 0;
  rc = dlg_equ_prim(types, pt, ent, &d, &change);
  if (rc == RTNORM) {
    acedCommandS(RTSTR, ZT_T("_COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE);
    if (change) prim_modify(ent, &d);
    else prim_insert(pt, &d);
  }
  dbft_free(types);
  return rc == RTNORM ? RTNORM : RTERROR;
}
