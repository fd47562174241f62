// The dialog "mto_set": the table settings of the material list of one
// sheet kind (totals, typical assemblies, optional columns, tags and their
// offsets, the table position, the list file), kept in the settings record
// and, when the project allows it and the user agrees, in the project
// settings table.
#include "annotation/ann_setup.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "host/input.h"
#include "isomto/mto.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_buf = 41;

// The value texts of the tiles, each the client data of its tile.
struct set_bufs {
  zt_char ss[k_buf], tt[k_buf], wld[k_buf], wei[k_buf], tag_idx[k_buf], tria[k_buf], tag[k_buf], tag_ps[k_buf];
  zt_char tb[k_buf], lref[k_buf], ig[k_buf], cx[k_buf], cy[k_buf], imp[k_buf], ix[k_buf], iy[k_buf];
  zt_char x[k_buf], y[k_buf], file[k_buf];
};

struct set_dlg {
  dlg_def d;
  set_bufs b;
};
set_dlg sd;

struct tile_buf {
  const zt_char* key;
  zt_char* buf;
};

// Every value tile with its buffer.
template <typename Fn>
void each_tile(Fn fn) {
  set_bufs& b = sd.b;
  const tile_buf tiles[] = {
      {ZT_T("ss_row"), b.ss},       {ZT_T("tt_row"), b.tt},         {ZT_T("wld_tog"), b.wld},
      {ZT_T("wei_tog"), b.wei},     {ZT_T("tag_idx"), b.tag_idx},   {ZT_T("tria_idx"), b.tria},
      {ZT_T("tag_tog"), b.tag},     {ZT_T("tag_tog_ps"), b.tag_ps}, {ZT_T("tb_row"), b.tb},
      {ZT_T("lref_row"), b.lref},   {ZT_T("tag_tog_ig"), b.ig},     {ZT_T("cmp_tag_x"), b.cx},
      {ZT_T("cmp_tag_y"), b.cy},    {ZT_T("imp_tog"), b.imp},       {ZT_T("imp_tag_x"), b.ix},
      {ZT_T("imp_tag_y"), b.iy},    {ZT_T("x"), b.x},               {ZT_T("y"), b.y},
      {ZT_T("file_tog"), b.file}};
  for (const tile_buf& t : tiles) fn(t);
}

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void mode(ads_hdlg h, const zt_char* key, bool on) { ads_mode_tile(h, key, on ? MODE_ENABLE : MODE_DISABLE); }

// The tiles that follow the tag switch, the table position choice and the
// "imp" switch.
void tag_modes(ads_hdlg h, bool tag, bool tb3, bool imp) {
  for (const zt_char* k : {ZT_T("tag_tog_ps"), ZT_T("tb_row"), ZT_T("cmp_tag_t"), ZT_T("cmp_tag_x"),
                           ZT_T("cmp_tag_y"), ZT_T("imp_tog"), ZT_T("imp_tog_t")})
    mode(h, k, tag);
  mode(h, ZT_T("lref_row"), tag && tb3);
  for (const zt_char* k : {ZT_T("tag_tog_ig"), ZT_T("imp_tag_t"), ZT_T("imp_tag_x"), ZT_T("imp_tag_y")})
    mode(h, k, tag && imp);
}

void fill(const mto_def* s) {
  set_bufs& b = sd.b;
  zt_snprintf(b.ss, k_buf, ZT_T("ss_%d"), (int)s->mto_ss);
  zt_snprintf(b.tt, k_buf, ZT_T("tt_%d"), (int)s->mto_tt);
  zt_snprintf(b.wld, k_buf, ZT_T("%d"), (int)s->mto_px_n);
  zt_snprintf(b.wei, k_buf, ZT_T("%d"), (int)s->mto_wt);
  zt_snprintf(b.tag_idx, k_buf, ZT_T("%d"), (int)s->mto_ta);
  zt_snprintf(b.tria, k_buf, ZT_T("%d"), (int)s->mto_tr);
  zt_snprintf(b.tag, k_buf, ZT_T("%d"), (int)s->mto_tg);
  zt_snprintf(b.tag_ps, k_buf, ZT_T("%d"), (int)s->mto_ps);
  zt_snprintf(b.tb, k_buf, ZT_T("tb_%d"), (int)s->mto_tb);
  zt_snprintf(b.lref, k_buf, ZT_T("lref_%d"), (int)s->mto_tl);
  zt_snprintf(b.ig, k_buf, ZT_T("%d"), (int)s->mto_ig);
  zt_snprintf(b.cx, k_buf, ZT_T("%5.2f"), s->mto_gx);
  zt_snprintf(b.cy, k_buf, ZT_T("%5.2f"), s->mto_gy);
  zt_snprintf(b.imp, k_buf, ZT_T("%d"), (int)s->mto_ax);
  zt_snprintf(b.ix, k_buf, ZT_T("%5.2f"), s->mto_ax_r);
  zt_snprintf(b.iy, k_buf, ZT_T("%5.2f"), s->mto_ay);
  zt_snprintf(b.x, k_buf, ZT_T("%10.1f"), s->mto_px);
  zt_snprintf(b.y, k_buf, ZT_T("%10.1f"), s->mto_py);
  zt_snprintf(b.file, k_buf, ZT_T("%d"), (int)s->mto_fi);
}

void setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("mto_set"), d->title);
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("total_t"), 470},   {ZT_T("tip_t"), 471},      {ZT_T("wld_t"), 765},
                {ZT_T("wei_t"), 1069},    {ZT_T("tag_idx_t"), 1251}, {ZT_T("tria_idx_t"), 1529},
                {ZT_T("tag_t"), 700},     {ZT_T("cmp_tag_t"), 766},  {ZT_T("imp_tog_t"), 768},
                {ZT_T("imp_tag_t"), 767}, {ZT_T("pos_t"), 699}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  zt_char file_t[DLG_NAME_CAP];
  zt_snprintf(file_t, DLG_NAME_CAP, ZT_T("%s %s.MTO"), msg_text(465), ldwg_curr ? ldwg_curr->name : ZT_T(""));
  dlg_set_tile(h, ZT_T("file_t"), file_t);
  each_tile([h](const tile_buf& t) {
    dlg_set_tile(h, t.key, t.buf);
    ads_client_data_tile(h, t.key, t.buf);
    ads_action_tile(h, t.key, mto_set_action);
  });
  tag_modes(h, !is(sd.b.tag, ZT_T("0")), is(sd.b.tb, ZT_T("tb_3")), !is(sd.b.imp, ZT_T("0")));
#if ZT_HOST_PLATFORM == 2
  const tile_buf buttons[] = {{ZT_T("ss_1"), sd.b.ss},     {ZT_T("ss_2"), sd.b.ss},    {ZT_T("tt_1"), sd.b.tt},
                              {ZT_T("tt_2"), sd.b.tt},     {ZT_T("tb_1"), sd.b.tb},    {ZT_T("tb_2"), sd.b.tb},
                              {ZT_T("tb_3"), sd.b.tb},     {ZT_T("lref_1"), sd.b.lref}, {ZT_T("lref_2"), sd.b.lref}};
  for (const tile_buf& t : buttons) {
    ads_client_data_tile(h, t.key, t.buf);
    ads_action_tile(h, t.key, mto_set_action);
  }
#endif
  ads_client_data_tile(h, ZT_T("pick_pos"), nullptr);
  ads_action_tile(h, ZT_T("pick_pos"), mto_set_action);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), mto_set_action);
}

// Status 5: the table position picked in the view's coordinates.
int pick_work(int status, dlg_def*, void*) {
  if (status != 5) return RTNORM;
  acedInitGet(RSG_NONULL, nullptr);
  ucs_view();
  ads_point p;
  if (acedGetPoint(nullptr, msg_text(160), p) == RTNORM) {
    zt_snprintf(sd.b.x, k_buf, ZT_T("%10.0f"), p[0]);
    zt_snprintf(sd.b.y, k_buf, ZT_T("%10.0f"), p[1]);
  }
  return RTNORM;
}

short digit_at(const zt_char* s, size_t i) {
  return zt_strlen(s) > i ? (short)(s[i] - ZT_T('0')) : 0;
}
short num_of(const zt_char* s) { return (short)zt_strtol(s, nullptr, 10); }
double real_of(const zt_char* s) { return zt_strtod(s, nullptr); }

void store(mto_def* s) {
  const set_bufs& b = sd.b;
  s->mto_ss = digit_at(b.ss, 3);
  s->mto_tt = digit_at(b.tt, 3);
  s->mto_tb = digit_at(b.tb, 3);
  s->mto_tl = digit_at(b.lref, 5);
  s->mto_px_n = num_of(b.wld);
  s->mto_wt = num_of(b.wei);
  s->mto_ta = num_of(b.tag_idx);
  s->mto_tr = num_of(b.tria);
  s->mto_tg = num_of(b.tag);
  s->mto_ps = num_of(b.tag_ps);
  s->mto_ig = num_of(b.ig);
  s->mto_ax = num_of(b.imp);
  s->mto_fi = num_of(b.file);
  s->mto_gx = real_of(b.cx);
  s->mto_gy = real_of(b.cy);
  s->mto_ax_r = real_of(b.ix);
  s->mto_ay = real_of(b.iy);
  s->mto_px = real_of(b.x);
  s->mto_py = real_of(b.y);
  if (s->mto_ax == 0) s->mto_ig = 0;
}

int write_rows(const zt_char* prefix, const mto_def* s) {
  zt_char codes[17][16];
  const struct {
    const zt_char* suffix;
    short has_n;
    int32_t n;
    short has_r;
    double r;
  } parts[] = {{ZT_T("MTO_SS"), 1, s->mto_ss, 0, 0},       {ZT_T("MTO_TT"), 1, s->mto_tt, 0, 0},
               {ZT_T("MTO_PX"), 1, s->mto_px_n, 1, s->mto_px}, {ZT_T("MTO_PY"), 0, 0, 1, s->mto_py},
               {ZT_T("MTO_TG"), 1, s->mto_tg, 0, 0},       {ZT_T("MTO_TB"), 1, s->mto_tb, 0, 0},
               {ZT_T("MTO_GX"), 0, 0, 1, s->mto_gx},       {ZT_T("MTO_GY"), 0, 0, 1, s->mto_gy},
               {ZT_T("MTO_AX"), 1, s->mto_ax, 1, s->mto_ax_r}, {ZT_T("MTO_AY"), 0, 0, 1, s->mto_ay},
               {ZT_T("MTO_FI"), 1, s->mto_fi, 0, 0},       {ZT_T("MTO_WT"), 1, s->mto_wt, 0, 0},
               {ZT_T("MTO_PS"), 1, s->mto_ps, 0, 0},       {ZT_T("MTO_TA"), 1, s->mto_ta, 0, 0},
               {ZT_T("MTO_TL"), 1, s->mto_tl, 0, 0},       {ZT_T("MTO_IG"), 1, s->mto_ig, 0, 0},
               {ZT_T("MTO_TR"), 1, s->mto_tr, 0, 0}};
  ann_set_row rows[17];
  for (int i = 0; i < 17; i++) {
    zt_snprintf(codes[i], 16, ZT_T("%s%s"), prefix, parts[i].suffix);
    rows[i] = ann_set_row{codes[i], nullptr, parts[i].has_n, parts[i].n, parts[i].has_r, parts[i].r};
  }
  zt_char rows_prefix[16];
  zt_snprintf(rows_prefix, 16, ZT_T("%sMTO_"), prefix);
  return ann_set_write(rows_prefix, rows, 17);
}

// A number box: the typed number, or 0 after the report, in the box's
// format.
void number_typed(ads_callback_packet* cpkt, const zt_char* key, zt_char* buf) {
  bool pos = is(key, ZT_T("x")) || is(key, ZT_T("y"));
  zt_char v[k_buf], test[k_buf];
  zt_strcpy_s(v, k_buf, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(v);
  zt_strcpy_s(test, k_buf, v);
  if (!str_is_real(test)) {
    int label = pos ? 699 : (key[0] == ZT_T('c') ? 766 : 767);
    zt_char text[300];
    zt_snprintf(text, 300, ZT_T("%s %s %s"), msg_text(446), msg_text(label), msg_text(424));
    ok_1(dcl_id, msg_text(448), text);
    ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
    ads_mode_tile(cpkt->dialog, key, MODE_SETSEL);
  }
  zt_snprintf(buf, k_buf, pos ? ZT_T("%10.1f") : ZT_T("%5.2f"), zt_strtod(v, nullptr));
  ads_set_tile(cpkt->dialog, key, buf);
}

// A radio button's own callback (ZWCAD hosts): its key is the choice.
bool radio_button_key(const zt_char* key) {
  for (const zt_char* k : {ZT_T("ss_1"), ZT_T("ss_2"), ZT_T("tt_1"), ZT_T("tt_2"), ZT_T("tb_1"), ZT_T("tb_2"),
                           ZT_T("tb_3"), ZT_T("lref_1"), ZT_T("lref_2")})
    if (is(key, k)) return true;
  return false;
}

}  // namespace

int dlg_mto_set(short kind_code, mto_def* set) {
  if ((kind_code != 1 && kind_code != 2) || !set) return RTERROR;
  dlg_def* d = &sd.d;
  dlg_rec_reset(d);
  zt_char title[DLG_NAME_CAP];
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s: %s"), msg_text(698), msg_text(kind_code == 1 ? 1017 : 1018));
  dlg_put(d->name, ZT_T("mto_set"));
  dlg_put(d->title, title);
  dlg_put(d->help_key, kind_code == 1 ? ZT_T("mto_setiso") : ZT_T("mto_setspl"));
  dlg_put(d->tut_page, ZT_T("_c09"));
  dlg_put(d->vid_page, ZT_T("_09_05"));
  fill(set);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, setup, pick_work, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  store(set);
  return write_rows(kind_code == 1 ? ZT_T("ISO_") : ZT_T("SPL_"), set);
}

void mto_set_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("pick_pos"))) {
    ads_done_dialog(h, 5);
    return;
  }
  if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
    return;
  }
  auto* buf = (zt_char*)cpkt->client_data;
  if (!buf) return;
  if (radio_button_key(key)) {
    if (!is(v, ZT_T("1"))) return;
    zt_strcpy_s(buf, k_buf, key);
    if (key[0] == ZT_T('t') && key[1] == ZT_T('b')) mode(h, ZT_T("lref_row"), is(key, ZT_T("tb_3")));
    return;
  }
  if (is(key, ZT_T("x")) || is(key, ZT_T("y")) || is(key, ZT_T("cmp_tag_x")) || is(key, ZT_T("cmp_tag_y")) ||
      is(key, ZT_T("imp_tag_x")) || is(key, ZT_T("imp_tag_y"))) {
    number_typed(cpkt, key, buf);
    return;
  }
  zt_strcpy_s(buf, k_buf, v);
  if (is(key, ZT_T("tag_tog"))) {
    zt_char tb[k_buf] = ZT_T(""), imp[k_buf] = ZT_T("");
    ads_get_tile(h, ZT_T("tb_row"), tb, (int)k_buf);
    ads_get_tile(h, ZT_T("imp_tog"), imp, (int)k_buf);
    tag_modes(h, !is(v, ZT_T("0")), is(tb, ZT_T("tb_3")), !is(imp, ZT_T("0")));
  } else if (is(key, ZT_T("tb_row"))) {
    mode(h, ZT_T("lref_row"), is(v, ZT_T("tb_3")));
  } else if (is(key, ZT_T("imp_tog"))) {
    bool on = !is(v, ZT_T("0"));
    for (const zt_char* k : {ZT_T("imp_tag_t"), ZT_T("imp_tag_x"), ZT_T("imp_tag_y"), ZT_T("tag_tog_ig")})
      mode(h, k, on);
    if (!on) {
      // The "ig" switch goes off with the tile, so that the value kept is
      // the one shown.
      ads_set_tile(h, ZT_T("tag_tog_ig"), ZT_T("0"));
      zt_strcpy_s(sd.b.ig, k_buf, ZT_T("0"));
    }
  }
}
