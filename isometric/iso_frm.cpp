// The frame settings of one sheet kind, "iso_frm" (which header, frame and
// north-arrow drawings of the sheet folder are inserted, the frame variant,
// the drawing window of the frame and the north-arrow position), and the
// chooser "iso_fr2" that opens them for isometric or spool sheets. Kept in
// iso_def and, when the project allows it and the user agrees, in the
// ISO_FRI_ or ISO_FRS_ rows of the project settings table.
#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "host/input.h"
#include "isometric/iso_set.h"
#include "isometric/isometric.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

enum { k_pick = 6, k_show = 7, k_pick_xy = 8 };
const size_t k_msg_cap = ZT_PATH_CAP + 200;

// One of the three drawings: its group record (s1 the toggle, idx the row
// of its table, s2 the frame variant's radio key), the table of the
// drawings found and what the kind names it with.
struct frm_part {
  dlg_def rec;
  dbft* t;
  zt_char pattern[ZT_PATH_CAP];
  const zt_char* err_key;
  int empty_msg;
};

struct frm_dlg {
  dlg_def d;
  frm_part part[3];  // header, frame, north arrow
  zt_char x1[ISO_NUM_CAP], y1[ISO_NUM_CAP], x2[ISO_NUM_CAP], y2[ISO_NUM_CAP], x[ISO_NUM_CAP], y[ISO_NUM_CAP];
};
frm_dlg fd;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool on(const dlg_def& r) { return !is(r.s1, ZT_T("0")); }

void free_tables() {
  for (frm_part& p : fd.part) p.t = dbft_free(p.t);
}

// The drawings of a part listed; the stored name selected, or the first
// drawing after a message when it is not among them. RTERROR when none
// matches (after its message box).
int list_part(frm_part& p, const zt_char* stored) {
  p.t = dbft_new();
  if (!p.t || dbft_define(p.t, ZT_T("NAME"), ZT_T("")) != RTNORM) return RTERROR;
  zt_char help[DLG_HELP_CAP], text[k_msg_cap];
  if (dir_to_table(p.pattern, p.t, 0) != RTNORM) {
    zt_char head[k_msg_cap];
    zt_snprintf(head, k_msg_cap, ZT_T("%s %s"), msg_text(445), msg_text(p.empty_msg));
    zt_snprintf(help, DLG_HELP_CAP, ZT_T("%s1"), p.err_key);
    ok_help_1(dcl_id, head, p.pattern, help);
    acutPrintf(ZT_T("\n%s %s"), head, p.pattern);
    return RTERROR;
  }
  zt_char name[ISO_NUM_CAP];
  zt_strcpy_s(name, ISO_NUM_CAP, stored);
  rtrim(name);
  if (popup_idx_trim(p.t, ZT_T("NAME"), name, p.rec.idx, DLG_IDX_CAP) != RTNORM) {
    zt_snprintf(text, k_msg_cap, ZT_T("%s %s"), msg_text(23), name);
    zt_snprintf(help, DLG_HELP_CAP, ZT_T("%s2"), p.err_key);
    ok_help_1(dcl_id, msg_text(446), text, help);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    zt_strcpy_s(p.rec.idx, DLG_IDX_CAP, ZT_T("0"));
  }
  return RTNORM;
}

void modes(ads_hdlg h) {
  const struct {
    int part;
    const zt_char* key;
  } deps[] = {{0, ZT_T("hea_name")},   {1, ZT_T("frm_name")}, {1, ZT_T("rb_block")}, {2, ZT_T("north_name")},
              {2, ZT_T("x")},          {2, ZT_T("y")},        {2, ZT_T("pick_xy")}};
  for (const auto& dp : deps) ads_mode_tile(h, dp.key, on(fd.part[dp.part].rec) ? MODE_ENABLE : MODE_DISABLE);
}

struct num_tile {
  const zt_char* key;
  zt_char* buf;
  int label;
};
const num_tile* num_tiles(size_t* n) {
  static const num_tile tiles[] = {{ZT_T("x1"), fd.x1, 690}, {ZT_T("y1"), fd.y1, 690}, {ZT_T("x2"), fd.x2, 690},
                                   {ZT_T("y2"), fd.y2, 690}, {ZT_T("x"), fd.x, 1254},  {ZT_T("y"), fd.y, 1254}};
  *n = sizeof tiles / sizeof tiles[0];
  return tiles;
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("iso_frm"), d->title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("blck_t"), 713},     {ZT_T("hea_tog_t"), 712}, {ZT_T("frm_tog_t"), 685},
                {ZT_T("north_tg_t"), 1252}, {ZT_T("pos_t"), 1254},   {ZT_T("win_t"), 690}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  const zt_char* const togs[3] = {ZT_T("hea_tog"), ZT_T("frm_tog"), ZT_T("north_tg")};
  const zt_char* const names[3] = {ZT_T("hea_name"), ZT_T("frm_name"), ZT_T("north_name")};
  for (int i = 0; i < 3; i++) {
    frm_part& p = fd.part[i];
    dlg_set_tile(h, togs[i], p.rec.s1);
    def_popup(h, p.t, ZT_T("NAME"), names[i], p.rec.idx, msg_text(390));
    for (const zt_char* k : {togs[i], names[i]}) {
      ads_client_data_tile(h, k, &p.rec);
      ads_action_tile(h, k, iso_frm_action);
    }
  }
  dlg_set_tile(h, ZT_T("rb_block"), fd.part[1].rec.s2);
  ads_client_data_tile(h, ZT_T("rb_block"), &fd.part[1].rec);
  ads_action_tile(h, ZT_T("rb_block"), iso_frm_action);
  size_t n = 0;
  const num_tile* tiles = num_tiles(&n);
  for (size_t i = 0; i < n; i++) {
    dlg_set_tile(h, tiles[i].key, tiles[i].buf);
    ads_client_data_tile(h, tiles[i].key, tiles[i].buf);
    ads_action_tile(h, tiles[i].key, iso_frm_action);
  }
  for (const zt_char* k : {ZT_T("pick"), ZT_T("show"), ZT_T("pick_xy")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, iso_frm_action);
  }
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), iso_frm_action);
  modes(h);
}

void view_ucs() {
  ucs_world();
  ucs_view();
}

// Statuses 6 to 8: the window picked, shown, or the north-arrow position
// picked; the dialog then opens again.
int work(int status, dlg_def*, void*) {
  ads_point p1, p2;
  if (status == k_pick) {
    view_ucs();
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, msg_text(272), p1) != RTNORM) return RTNORM;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetCorner(p1, msg_text(273), p2) != RTNORM) return RTNORM;
    if (p1[0] >= p2[0] || p1[1] >= p2[1]) {
      ok_1(dcl_id, msg_text(448), msg_text(695));
      return RTNORM;
    }
    zt_snprintf(fd.x1, ISO_NUM_CAP, ZT_T("%10.0f"), p1[0]);
    zt_snprintf(fd.y1, ISO_NUM_CAP, ZT_T("%10.0f"), p1[1]);
    zt_snprintf(fd.x2, ISO_NUM_CAP, ZT_T("%10.0f"), p2[0]);
    zt_snprintf(fd.y2, ISO_NUM_CAP, ZT_T("%10.0f"), p2[1]);
  } else if (status == k_show) {
    view_ucs();
    double x1 = zt_strtod(fd.x1, nullptr), y1 = zt_strtod(fd.y1, nullptr);
    double x2 = zt_strtod(fd.x2, nullptr), y2 = zt_strtod(fd.y2, nullptr);
    const ads_point c = {(x1 + x2) / 2, (y1 + y2) / 2, 0};
    grdraw_rect(c, 7, x2 - x1, y2 - y1);
    ucsicon_refresh();
  } else if (status == k_pick_xy) {
    view_ucs();
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, msg_text(69), p1) != RTNORM) return RTNORM;
    zt_snprintf(fd.x, ISO_NUM_CAP, ZT_T("%10.0f"), p1[0]);
    zt_snprintf(fd.y, ISO_NUM_CAP, ZT_T("%10.0f"), p1[1]);
  }
  return RTNORM;
}

// The chosen drawing's name of a part into the record's field (capacity 31).
void name_of(frm_part& p, zt_char* out) {
  zt_char v[ISO_NUM_CAP];
  if (popup_val(p.t, p.rec.idx, ZT_T("NAME"), v) != RTNORM) return;
  rtrim(v);
  zt_strcpy_s(out, 31, v);
}

void store(iso_frame_rec& fr) {
  fr.hn = (short)zt_strtol(fd.part[0].rec.s1, nullptr, 10);
  fr.fn = (short)zt_strtol(fd.part[1].rec.s1, nullptr, 10);
  fr.nt = (short)zt_strtol(fd.part[2].rec.s1, nullptr, 10);
  if (fr.hn == 1) name_of(fd.part[0], fr.hn_c);
  if (fr.fn == 1) name_of(fd.part[1], fr.fn_c);
  if (fr.nt == 1) name_of(fd.part[2], fr.nt_c);
  const zt_char* rb = fd.part[1].rec.s2;
  if (zt_strlen(rb) > 3) fr.fb = (short)(rb[3] - ZT_T('0'));
  fr.x1 = zt_strtod(fd.x1, nullptr);
  fr.y1 = zt_strtod(fd.y1, nullptr);
  fr.x2 = zt_strtod(fd.x2, nullptr);
  fr.y2 = zt_strtod(fd.y2, nullptr);
  if (fr.nt == 1) {
    fr.nt_r = zt_strtod(fd.x, nullptr);
    fr.ny = zt_strtod(fd.y, nullptr);
  }
}

int write_rows(const zt_char* prefix, const iso_frame_rec& fr) {
  const struct {
    const zt_char* suffix;
    const zt_char* c;
    short has_n;
    int32_t n;
    short has_r;
    double r;
  } parts[] = {{ZT_T("HN"), fr.hn == 1 ? fr.hn_c : nullptr, 1, fr.hn, 0, 0},
               {ZT_T("FN"), fr.fn == 1 ? fr.fn_c : nullptr, 1, fr.fn, 0, 0},
               {ZT_T("FB"), nullptr, 1, fr.fb, 0, 0},
               {ZT_T("X1"), nullptr, 0, 0, 1, fr.x1},
               {ZT_T("Y1"), nullptr, 0, 0, 1, fr.y1},
               {ZT_T("X2"), nullptr, 0, 0, 1, fr.x2},
               {ZT_T("Y2"), nullptr, 0, 0, 1, fr.y2},
               {ZT_T("NT"), fr.nt == 1 ? fr.nt_c : nullptr, 1, fr.nt, (short)(fr.nt == 1), fr.nt_r},
               {ZT_T("NY"), nullptr, 0, 0, 1, fr.ny}};
  // The NY row belongs to the north arrow: written only when it is on.
  const int n = fr.nt == 1 ? 9 : 8;
  zt_char codes[9][16];
  ann_set_row rows[9];
  for (int i = 0; i < n; i++) {
    zt_snprintf(codes[i], 16, ZT_T("%s%s"), prefix, parts[i].suffix);
    rows[i] = ann_set_row{codes[i], parts[i].c, parts[i].has_n, parts[i].n, parts[i].has_r, parts[i].r};
  }
  return ann_set_write(prefix, rows, n);
}

int run(short kind) {
  const bool iso = kind == 1;
  iso_frame_rec& fr = iso ? iso_def.fri : iso_def.frs;
  dlg_def* d = &fd.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("iso_frm"));
  dlg_put(d->title, msg_text(iso ? 831 : 477));
  dlg_put(d->help_key, iso ? ZT_T("iso_frm_i") : ZT_T("iso_frm_s"));
  dlg_put(d->tut_page, ZT_T("_c09"));
  dlg_put(d->vid_page, ZT_T("_09_03"));
  const zt_char* folder = iso ? path_isoe : path_spools;
  const zt_char* const files[2][3] = {{ZT_T("ISO_H"), ZT_T("ISO_F"), ZT_T("ISO_N")},
                                      {ZT_T("SPL_H"), ZT_T("SPL_F"), ZT_T("SPL_N")}};
  const zt_char* const keys[2][3] = {{ZT_T("iso_hea_e"), ZT_T("iso_frm_e"), ZT_T("iso_nor_e")},
                                     {ZT_T("spl_hea_e"), ZT_T("spl_frm_e"), ZT_T("spl_nor_e")}};
  const int empty[3] = {693, 694, 1253};
  const short togs[3] = {fr.hn, fr.fn, fr.nt};
  const zt_char* const stored[3] = {fr.hn_c, fr.fn_c, fr.nt_c};
  for (int i = 0; i < 3; i++) {
    frm_part& p = fd.part[i];
    dlg_rec_reset(&p.rec);
    zt_snprintf(p.pattern, ZT_PATH_CAP, ZT_T("%s\\%s*.DWG"), folder, files[iso ? 0 : 1][i]);
    p.err_key = keys[iso ? 0 : 1][i];
    p.empty_msg = empty[i];
    zt_snprintf(p.rec.s1, DLG_S_CAP, ZT_T("%d"), (int)togs[i]);
  }
  zt_snprintf(fd.part[1].rec.s2, DLG_S_CAP, ZT_T("rb_%d"), (int)fr.fb);
  const struct {
    zt_char* out;
    double v;
  } nums[] = {{fd.x1, fr.x1}, {fd.y1, fr.y1}, {fd.x2, fr.x2}, {fd.y2, fr.y2}, {fd.x, fr.nt_r}, {fd.y, fr.ny}};
  for (const auto& nm : nums) zt_snprintf(nm.out, ISO_NUM_CAP, ZT_T("%10.0f"), nm.v);
  for (int i = 0; i < 3; i++)
    if (list_part(fd.part[i], stored[i]) != RTNORM) return RTERROR;
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, work, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  store(fr);
  free_tables();
  return write_rows(iso ? ZT_T("ISO_FRI_") : ZT_T("ISO_FRS_"), fr);
}

// ---- The chooser ---------------------------------------------------------------

void fr2_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("iso_fr2"), d->title);
  const short kind = ldwg_curr ? ldwg_curr->kind : 0;
  if (gen_def.fl_spool != 1 || kind == DWG_KIND_ISOE) ads_mode_tile(h, ZT_T("iso_spool"), MODE_DISABLE);
  if (kind == DWG_KIND_SPOOLS) ads_mode_tile(h, ZT_T("iso_all"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("iso_all"), ZT_T("iso_spool")}) {
    ads_client_data_tile(h, k, nullptr);
    ads_action_tile(h, k, iso_fr2_action);
  }
  ads_client_data_tile(h, ZT_T("help"), d->name);
  ads_action_tile(h, ZT_T("help"), iso_fr2_action);
}

int fr2_work(int status, dlg_def*, void*) {
  if (status == 5) iso_frm(1);
  if (status == 6) iso_frm(2);
  return status == 5 || status == 6 || status == 2 ? RTNORM : RTERROR;
}

dlg_def fr2;

}  // namespace

int iso_frm(short kind) {
  for (frm_part& p : fd.part) p.t = nullptr;
  int rc = run(kind);
  free_tables();
  return rc;
}

void iso_frm_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || !cpkt->client_data || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("pick"))) {
    ads_done_dialog(h, k_pick);
  } else if (is(key, ZT_T("show"))) {
    ads_done_dialog(h, k_show);
  } else if (is(key, ZT_T("pick_xy"))) {
    ads_done_dialog(h, k_pick_xy);
  } else if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
  } else if (is(key, ZT_T("hea_tog")) || is(key, ZT_T("frm_tog")) || is(key, ZT_T("north_tg"))) {
    zt_strcpy_s(((dlg_def*)cpkt->client_data)->s1, DLG_S_CAP, v);
    modes(h);
  } else if (is(key, ZT_T("hea_name")) || is(key, ZT_T("frm_name")) || is(key, ZT_T("north_name"))) {
    zt_strcpy_s(((dlg_def*)cpkt->client_data)->idx, DLG_IDX_CAP, v);
    modes(h);
  } else if (is(key, ZT_T("rb_block"))) {
    zt_strcpy_s(((dlg_def*)cpkt->client_data)->s2, DLG_S_CAP, v);
    modes(h);
  } else {
    size_t n = 0;
    const num_tile* tiles = num_tiles(&n);
    for (size_t i = 0; i < n; i++)
      if (is(key, tiles[i].key)) iso_number_tile(cpkt, key, tiles[i].label, ZT_T("%10.0f"), (zt_char*)cpkt->client_data);
  }
}

void dlg_iso_fr2() {
  dlg_rec_reset(&fr2);
  dlg_put(fr2.name, ZT_T("iso_fr2"));
  dlg_put(fr2.title, msg_text(684));
  int status = DLGCANCEL;
  dlg_run(dcl_id, &fr2, nullptr, DLG_MISSING_MSG, fr2_setup, fr2_work, nullptr, &status);
}

void iso_fr2_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("iso_all")))
    ads_done_dialog(cpkt->dialog, 5);
  else if (is(key, ZT_T("iso_spool")))
    ads_done_dialog(cpkt->dialog, 6);
  else if (is(key, ZT_T("help")))
    win_help(ZT_T("iso_fr2"), msg_text(684));
}
