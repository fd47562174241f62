// The nozzle dialog "nozzle": the nozzle's data and its position, given for
// its root or for its flange face.
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "equipment/nozzle.h"
#include "host/files.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/cnpt_rec.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

#define NOZ_NUM_CAP 41
// The dialog takes 16 characters of the name, though CODA itself has room for 20.
#define NOZ_NAME_W 16

// The driver's working values, lent to the callback.
struct noz_state {
  // Read for the starting values and written only after an accepted OK, so a cancel leaves the
  // caller's record as it was.
  cmp_p* rec;
  dlg_def* d;
  short mode;
  dbft* stds;  // the standards: the folders of STD (field NAME)
  zt_char diam[DLG_IDX_CAP], end[DLG_IDX_CAP], rat[DLG_IDX_CAP], sch[DLG_IDX_CAP], std[DLG_IDX_CAP];
  zt_char name[NOZ_NAME_W + 1];
  zt_char gas[NOZ_NUM_CAP], len[NOZ_NUM_CAP];
  zt_char xyz[3][NOZ_NUM_CAP];
  // "rb1" when xyz is the root, "rb2" when it is the flange face; looked at again after OK to
  // decide whether face_to_root runs.
  zt_char ori[DLG_KEY_CAP];
  // Not changed by picks: face_to_root takes it as the first point of the axis, and a change shows
  // it again when "rb1" is chosen.
  ads_point start;  // the starting position (UCS)
  ads_point cnpt1;  // connection point 1 (UCS)
  ads_point last;   // the base of the rubber band
};

// The standards: one row per folder of STD whose name has no extension,
// upper case, in the order the folder lists them.
void std_folders(dbft* t) {
  zt_char pattern[ZT_PATH_CAP];
  // The pattern "*." asks for names without an extension. If nothing matches, the table stays
  // empty.
  zt_snprintf(pattern, ZT_PATH_CAP, ZT_T("%s\\*."), path_std);
  zt_find_data fd;
  zt_find* f = zt_find_first(pattern, &fd);
  if (!f) return;
  do {
    // Files and dotted names, "." and ".." among them, are passed over; continue still goes
    // through the loop condition, so the search moves on.
    if (!fd.is_dir || fd.name[0] == ZT_T('.') || zt_strchr(fd.name, ZT_T('.'))) continue;
    zt_char name[sizeof fd.name / sizeof fd.name[0]];
    zt_strcpy_s(name, sizeof name / sizeof name[0], fd.name);
    zt_strupr(name);
    if (dbft_append_blank(t) != RTNORM || dbft_replace(ZT_T("NAME"), name, t) != RTNORM) break;
  } while (zt_find_next(f, &fd));
  zt_find_close(f);
}

// These texts, not the points, carry the position to OK, so a coordinate accepted unedited is
// rounded to 0.001: 12.34567 becomes "12.346".
void set_xyz(noz_state* st, const ads_point p) {
  for (int i = 0; i < 3; i++) zt_snprintf(st->xyz[i], NOZ_NUM_CAP, ZT_T("%.3f"), p[i]);
}

void show_xyz(ads_hdlg h, noz_state* st) {
  ads_set_tile(h, ZT_T("x"), st->xyz[0]);
  ads_set_tile(h, ZT_T("y"), st->xyz[1]);
  ads_set_tile(h, ZT_T("z"), st->xyz[2]);
}

// The standard of the nozzle among the folders of STD; else the default
// standard, else the first, each miss with its box.
void std_index(noz_state* st) {
  zt_char std[64];
  if (st->mode == 1) zt_strcpy_s(std, 64, gen_def.std);
  else zt_strcpy_s(std, 64, st->rec->std);
  rtrim(std);
  if (popup_idx_trim(st->stds, ZT_T("NAME"), std, st->std, DLG_IDX_CAP) == RTNORM) return;
  zt_char text[DLG_S_CAP];
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(1176), std);
  ok_help_1(dcl_id, msg_text(448), text, ZT_T("noz_stdold"));
  zt_char def[64];
  zt_strcpy_s(def, 64, gen_def.std);
  rtrim(def);
  if (popup_idx_trim(st->stds, ZT_T("NAME"), def, st->std, DLG_IDX_CAP) == RTNORM) return;
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(1176), def);
  ok_help_1(dcl_id, msg_text(448), text, ZT_T("noz_stdol1"));
  zt_strcpy_s(st->std, DLG_IDX_CAP, ZT_T("0"));
}

// Runs at each opening, since a closed dialog loses its tiles and callbacks; what it shows of the
// nozzle comes from st, which is how entries survive a pick or a refused OK.
void setup(ads_hdlg h, noz_state* st) {
  zt_char t[DLG_ROW_CAP], line[40];
  zt_strcpy_s(line, 40, st->rec->line);
  rtrim(line);
  zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %s"), st->d->title, line);
  ads_set_tile(h, ZT_T("nozzle"), t);
  struct label {
    const zt_char* key;
    int msg;
  } const labels[] = {{ZT_T("noz_t"), 280}, {ZT_T("name_t"), 282}, {ZT_T("end_t"), 336}, {ZT_T("rat_t"), 283},
                      {ZT_T("sch_t"), 284}, {ZT_T("std_t"), 516},  {ZT_T("gas_t"), 328}, {ZT_T("len_t"), 153},
                      {ZT_T("pos_t"), 281}, {ZT_T("rb1_t"), 746},  {ZT_T("rb2_t"), 9}};
  for (const label& l : labels) ads_set_tile(h, l.key, msg_text(l.msg));
  zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s:"), msg_text(50));
  ads_set_tile(h, ZT_T("diam_t"), t);
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("diam"), st->diam, msg_text(390));
  def_popup(h, tend, ZT_T("END"), ZT_T("end"), st->end, msg_text(390));
  def_popup(h, trat, ZT_T("RAT"), ZT_T("rat"), st->rat, msg_text(390));
  def_popup(h, tsch, ZT_T("SCH"), ZT_T("sch"), st->sch, msg_text(390));
  def_popup(h, st->stds, ZT_T("NAME"), ZT_T("std"), st->std, msg_text(390));
  ads_set_tile(h, ZT_T("gas"), st->gas);
  ads_set_tile(h, ZT_T("len"), st->len);
  ads_set_tile(h, ZT_T("name"), st->name);
  show_xyz(h, st);
  ads_set_tile(h, ZT_T("rb_ori"), st->ori);
  ads_mode_tile(h, ZT_T("name"), MODE_SETFOCUS);
  for (const zt_char* k : {ZT_T("diam"), ZT_T("end"), ZT_T("rat"), ZT_T("sch"), ZT_T("std"), ZT_T("gas"), ZT_T("len"),
                           ZT_T("x"), ZT_T("y"), ZT_T("z"), ZT_T("name"), ZT_T("rb_ori"), ZT_T("help"),
                           ZT_T("pick_acad"), ZT_T("pick_conn")}) {
    // nozzle_action finds its state through this pointer and does nothing without it.
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, nozzle_action);
  }
#if ZT_HOST_PLATFORM == 2
  // Here the two radio buttons also get the callback themselves, so nozzle_action accepts either
  // the cluster's key with a value or a button's own key.
  for (const zt_char* k : {ZT_T("rb1"), ZT_T("rb2")}) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, nozzle_action);
  }
#endif
}

// The work outside the dialog: a picked point (6) or connection point (7).
void pick(int status, noz_state* st) {
  ads_point p;
  if (status == 6) {
    zt_char prompt[DLG_ROW_CAP];
    zt_snprintf(prompt, DLG_ROW_CAP, ZT_T("\n%s"), msg_text(152));
    // Enter alone is refused, for the next input call only, so this must stand directly before
    // acedGetPoint.
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(st->last, prompt, p) != RTNORM) return;
  } else if (status == 7) {
    cmp_p cur, picked;
    cmp_init(&cur);
    cmp_init(&picked);
    zt_strcpy_s(cur.cod, 8, ZT_T("PIP"));
    zt_strcpy_s(cur.ord, 3, ZT_T("1"));
    cnpt_rec cp;
    cnpt_init(&cp);
    if (snap_cnpt(ZT_T("N"), msg_text(224), &cur, &picked, &cp, 0) != RTNORM || trans_pt(cp.pt_cn, 0, 1, p) != RTNORM)
      return;
    // A picked connection point is taken as the place of the flange face, so the position is read
    // as the face from now on; a freely picked point leaves the choice as it was.
    zt_strcpy_s(st->ori, DLG_KEY_CAP, ZT_T("rb2"));
  } else {
    return;
  }
  set_xyz(st, p);
  for (int i = 0; i < 3; i++) st->last[i] = p[i];
}

// The checks of OK: the tile of the first that fails, or NULL.
const zt_char* refused(noz_state* st) {
  double len = zt_strtod(st->len, nullptr);
  if (len <= 0) {
    ok_1(dcl_id, msg_text(446), msg_text(25));
    return ZT_T("len");
  }
  double gas = zt_strtod(st->gas, nullptr);
  zt_char end[64], rat[64];
  popup_val_trim(tend, st->end, ZT_T("END"), end, 64);
  int flanged = end[0] && end_flg(end) == 1;
  // A gasket of 0.00 stops only a flanged end; the same value passes with any other.
  if (gas <= 0 && flanged) {
    zt_char t1[DLG_S_CAP], t2[DLG_S_CAP];
    zt_snprintf(t1, DLG_S_CAP, ZT_T("%s %.2f"), msg_text(340), gas);
    zt_snprintf(t2, DLG_S_CAP, ZT_T("%s %.2f"), msg_text(341), gen_def.to_dim);
    ok_2(dcl_id, msg_text(446), t1, t2);
    return ZT_T("gas");
  }
  popup_val_trim(trat, st->rat, ZT_T("RAT"), rat, 64);
  if (!rat[0] && flanged) {
    ok_1(dcl_id, msg_text(446), msg_text(506));
    return ZT_T("rat");
  }
  return nullptr;
}

// The flange face pt (current UCS) turned into the root, length + gasket
// / 2 back along the nozzle's axis.
int face_to_root(noz_state* st, ads_point pt, double back) {
  // A new nozzle's axis is the UCS X axis, so the step is a plain subtraction: with length 150 and
  // gasket 3, back is 151.5 and a face at x = 1000 gives a root at x = 848.5.
  if (st->mode == 1) {
    pt[0] -= back;
    return RTNORM;
  }
  ads_point w, u;
  // The face goes to WCS first, because ucs_3pt changes the UCS that pt is expressed in. The new X
  // axis runs from the nozzle's root to its connection point 1, so moving back is again a change
  // of x alone.
  if (trans_pt(pt, 1, 0, w) != RTNORM || ucs_3pt(st->start, st->cnpt1, nullptr) != RTNORM) return RTERROR;
  int rc = trans_pt(w, 0, 1, u);
  u[0] -= back;
  if (rc == RTNORM) rc = trans_pt(u, 1, 0, w);
  // Run even when a conversion failed, so that the caller's UCS returns; if this fails, the last
  // conversion would use the wrong UCS.
  if (ucs_prev() != RTNORM) rc = RTERROR;
  if (rc == RTNORM) rc = trans_pt(w, 0, 1, pt);
  return rc;
}

}  // namespace

// Stores each entry in st. The two pick buttons end the dialog with a status that dlg_nozzle hands
// to pick, because a point cannot be picked in the drawing while the modal dialog is open.
void nozzle_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* st = (noz_state*)cpkt->client_data;
  if (!st) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  zt_char v[256];
  if (zt_strcmp(key, ZT_T("pick_acad")) == 0) {
    ads_done_dialog(h, 6);
  } else if (zt_strcmp(key, ZT_T("pick_conn")) == 0) {
    ads_done_dialog(h, 7);
  } else if (zt_strcmp(key, ZT_T("name")) == 0) {
    strsub(st->name, NOZ_NAME_W + 1, value, 1, NOZ_NAME_W);
    ads_set_tile(h, ZT_T("name"), st->name);
  } else if (zt_strcmp(key, ZT_T("diam")) == 0 || zt_strcmp(key, ZT_T("end")) == 0 ||
             zt_strcmp(key, ZT_T("rat")) == 0 || zt_strcmp(key, ZT_T("sch")) == 0 ||
             zt_strcmp(key, ZT_T("std")) == 0) {
    // "sch" and "std" share their first letter, so the second decides between them.
    zt_char* idx = key[0] == ZT_T('d')   ? st->diam
                   : key[0] == ZT_T('e') ? st->end
                   : key[0] == ZT_T('r') ? st->rat
                   : key[1] == ZT_T('c') ? st->sch
                                         : st->std;
    zt_strcpy_s(idx, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("len")) == 0 || zt_strcmp(key, ZT_T("gas")) == 0 || zt_strcmp(key, ZT_T("x")) == 0 ||
             zt_strcmp(key, ZT_T("y")) == 0 || zt_strcmp(key, ZT_T("z")) == 0) {
    zt_char* target = key[0] == ZT_T('l')   ? st->len
                      : key[0] == ZT_T('g') ? st->gas
                                            : st->xyz[key[0] - ZT_T('x')];
    zt_strcpy_s(v, 256, value);
    ltrim(v);
    if (v[0] && str_is_real(v)) {
      zt_snprintf(target, NOZ_NUM_CAP, ZT_T("%.2f"), zt_strtod(v, nullptr));
      ads_set_tile(h, key, target);
    } else {
      zt_char text[DLG_S_CAP];
      zt_snprintf(text, DLG_S_CAP, ZT_T("%s %s"), msg_text(328), msg_text(424));
      ok_1(dcl_id, msg_text(446), text);
      ads_mode_tile(h, key, MODE_SETFOCUS);
    }
  } else if (zt_strcmp(key, ZT_T("rb_ori")) == 0 || zt_strcmp(key, ZT_T("rb1")) == 0 ||
             zt_strcmp(key, ZT_T("rb2")) == 0) {
    zt_strcpy_s(st->ori, DLG_KEY_CAP, zt_strcmp(key, ZT_T("rb_ori")) == 0 ? value : key);
    // In a change both points are known, so the tiles switch to the chosen one, replacing what was
    // typed; for a new nozzle the numbers stay and only their meaning changes.
    if (st->mode != 1) {
      set_xyz(st, zt_strcmp(st->ori, ZT_T("rb2")) == 0 ? st->cnpt1 : st->start);
      show_xyz(h, st);
    }
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(ZT_T("nozzle"), st->d->title, st->d->tut_page, st->d->vid_page);
  }
}

// Keeps the entries in st while the dialog closes and opens around picks, and turns the texts back
// into rec and pos only after an OK that refused lets through.
int dlg_nozzle(cmp_p* rec, ads_point pos, short mode) {
  if (!rec || !pos) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("nozzle"));
  dlg_put(d.help_key, ZT_T("nozzle"));
  dlg_put(d.tut_page, ZT_T("_c04"));
  dlg_put(d.vid_page, ZT_T("_04_06"));
  dlg_put(d.title, msg_text(mode == 1 ? 285 : 177));
  d.num_s[0] = mode;
  noz_state st = {};
  st.rec = rec;
  st.d = &d;
  st.mode = mode;
  // 2: the starting values.
  strsub(st.name, NOZ_NAME_W + 1, rec->coda, 1, NOZ_NAME_W);
  rtrim(st.name);
  st.stds = dbft_new();
  if (!st.stds || dbft_define(st.stds, ZT_T("NAME"), ZT_T("")) != RTNORM) {
    dbft_free(st.stds);
    return RTERROR;
  }
  std_folders(st.stds);
  popup_idx_trim(tdiam, ZT_T("DIAM"), rec->diam[1], st.diam, DLG_IDX_CAP);
  popup_idx_trim(tend, ZT_T("END"), rec->end[1], st.end, DLG_IDX_CAP);
  popup_idx_trim(trat, ZT_T("RAT"), rec->rat, st.rat, DLG_IDX_CAP);
  popup_idx_trim(tsch, ZT_T("SCH"), rec->sch, st.sch, DLG_IDX_CAP);
  std_index(&st);
  // 3: texts and points.
  zt_snprintf(st.gas, NOZ_NUM_CAP, ZT_T("%.2f"), rec->gas_fl);
  zt_snprintf(st.len, NOZ_NUM_CAP, ZT_T("%.2f"), rec->param[1]);
  set_xyz(&st, pos);
  zt_strcpy_s(st.ori, DLG_KEY_CAP, ZT_T("rb1"));
  for (int i = 0; i < 3; i++) st.start[i] = st.last[i] = pos[i];
  // rec->pt[1] is in WCS, while the tiles and ucs_3pt need the current UCS. If the conversion
  // fails, its coordinates are taken as they are.
  if (trans_pt(rec->pt[1], 0, 1, st.cnpt1) != RTNORM) {
    for (int i = 0; i < 3; i++) st.cnpt1[i] = rec->pt[1][i];
  }
  // 4-7: the loop.
  int status = 4;
  // Statuses above 1 keep the loop going: 4 opens the dialog again, 6 and 7 first go through pick.
  while (status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      status = DLGCANCEL;
      break;
    }
    setup(h, &st);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == DLGOK) {
      if (refused(&st)) status = 4;
    } else if (status > 1) {
      pick(status, &st);
      status = 4;
    }
  }
  // 8-9: the result.
  int rc = RTERROR;
  if (status == DLGOK) {
    zt_char v[64];
    zt_strcpy_s(rec->coda, 21, st.name);
    popup_val_trim(tdiam, st.diam, ZT_T("DIAM"), v, 64);
    // The cuts to 6, 4, 5, 6 and 10 characters here and below are the widths to which nozzle_place
    // pads the same fields.
    strsub(rec->diam[1], 20, v, 1, 6);
    popup_val_trim(tend, st.end, ZT_T("END"), v, 64);
    strsub(rec->end[1], 6, v, 1, 4);
    popup_val_trim(trat, st.rat, ZT_T("RAT"), v, 64);
    strsub(rec->rat, 7, v, 1, 5);
    popup_val_trim(tsch, st.sch, ZT_T("SCH"), v, 64);
    strsub(rec->sch, 8, v, 1, 6);
    popup_val_trim(st.stds, st.std, ZT_T("NAME"), v, 64);
    strsub(rec->std, 55, v, 1, 10);
    rec->gas_fl = zt_strtod(st.gas, nullptr);
    rec->param[1] = zt_strtod(st.len, nullptr);
    ads_point pt;
    for (int i = 0; i < 3; i++) pt[i] = zt_strtod(st.xyz[i], nullptr);
    rc = RTNORM;
    // The length and gasket were just taken from the tiles, so the step uses the new values: in a
    // change that keeps the face and raises the length from 100 to 150, the root moves back by 50.
    if (zt_strcmp(st.ori, ZT_T("rb2")) == 0) rc = face_to_root(&st, pt, rec->param[1] + rec->gas_fl / 2);
    if (rc == RTNORM)
      for (int i = 0; i < 3; i++) pos[i] = pt[i];
  }
  dbft_free(st.stds);
  return rc;
}
