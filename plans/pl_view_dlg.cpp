// "pl_view" and "pl_view_old": the switches, output layers and diameter
// limits of one view, written to the view insert when accepted.
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "plans/view.h"
#include "plans/view_dlg.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct tile_field {
  const zt_char* key;
  zt_char* field;
  size_t cap;
};

// The form field a tile edits (the switches and layers of both dialogs).
tile_field field_of(view_form* f, const zt_char* key) {
  const tile_field all[] = {
      {ZT_T("pip_tog"), f->pip_tog, VF_SW_CAP},      {ZT_T("pip_ly1"), f->layer_pip1, VIEW_TXT_CAP},
      {ZT_T("axis_tog"), f->axis_tog, VF_SW_CAP},    {ZT_T("pip_ly2"), f->layer_pip2, VIEW_TXT_CAP},
      {ZT_T("ly2_tog"), f->ly2_tog, VF_SW_CAP},      {ZT_T("diam2"), f->diam2, VIEW_H_CAP},
      {ZT_T("equ_tog"), f->equ_tog, VF_SW_CAP},      {ZT_T("equ_ly"), f->layer_equ, VIEW_TXT_CAP},
      {ZT_T("luv_tog"), f->luv_tog, VF_SW_CAP},      {ZT_T("luv_ly"), f->layer_luv, VIEW_TXT_CAP},
      {ZT_T("ext_tog"), f->ext_tog, VF_SW_CAP},      {ZT_T("ext_ly"), f->layer_ext, VIEW_TXT_CAP},
      {ZT_T("hid_tog"), f->hid_tog, VF_SW_CAP},      {ZT_T("log_tog"), f->log_tog, VF_SW_CAP},
      {ZT_T("op_row"), f->op_row, 21},               {ZT_T("diam1"), f->diam1, VIEW_H_CAP},
  };
  for (const tile_field& t : all)
    if (is(t.key, key)) return t;
  return {key, nullptr, 0};
}

void mode(ads_hdlg h, const zt_char* key, bool on) { ads_mode_tile(h, key, on ? MODE_ENABLE : MODE_DISABLE); }

// The enabling rules: the pipe tiles follow pip_tog, the second pipe layer
// and diam2 also ly2_tog, each layer its kind's switch.
void modes(ads_hdlg h, const view_form* f, int old) {
  bool pip = !is(f->pip_tog, ZT_T("0")), ly2 = is(f->ly2_tog, ZT_T("1"));
  for (const zt_char* k : {ZT_T("pip_ly1"), ZT_T("ly2_tog"), ZT_T("axis_tog")}) mode(h, k, pip);
  mode(h, ZT_T("pip_ly2"), pip && ly2);
  mode(h, ZT_T("diam2"), pip && ly2);
  if (old) {
    mode(h, ZT_T("op_row"), pip);
    mode(h, ZT_T("diam1"), pip);
  }
  mode(h, ZT_T("equ_ly"), !is(f->equ_tog, ZT_T("0")));
  mode(h, ZT_T("luv_ly"), !is(f->luv_tog, ZT_T("0")));
  if (!old) mode(h, ZT_T("ext_ly"), !is(f->ext_tog, ZT_T("0")));
}

struct pv_state {
  dlg_def* d;
  view_form* f;
  int old;
};

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (pv_state*)data;
  view_form* f = s->f;
  ads_set_tile(h, d->name, d->title);
  zt_char vn[2 * VIEW_TXT_CAP];
  zt_snprintf(vn, 2 * VIEW_TXT_CAP, ZT_T("%s %s"), msg_text(962), f->view);
  ads_set_tile(h, ZT_T("view_name"), vn);
  struct lab {
    const zt_char* tile;
    const zt_char* label;
    int msg;
  };
  static const lab both[] = {{ZT_T("pip_tog"), ZT_T("pip_t"), 954},  {ZT_T("pip_ly1"), ZT_T("pip_ly1_t"), 419},
                             {ZT_T("axis_tog"), ZT_T("axis_t"), 1022}, {ZT_T("pip_ly2"), ZT_T("pip_ly2_t"), 420},
                             {ZT_T("ly2_tog"), nullptr, 0},           {ZT_T("diam2"), ZT_T("diam2_t"), 423},
                             {ZT_T("equ_tog"), ZT_T("equ_t"), 955},   {ZT_T("equ_ly"), ZT_T("equ_ly_t"), 953},
                             {ZT_T("luv_tog"), ZT_T("luv_t"), 956},   {ZT_T("luv_ly"), ZT_T("luv_ly_t"), 953}};
  static const lab solid[] = {{ZT_T("ext_tog"), ZT_T("ext_t"), 1446},
                              {ZT_T("ext_ly"), ZT_T("ext_ly_t"), 953},
                              {ZT_T("hid_tog"), ZT_T("hid_t"), 1458},
                              {ZT_T("log_tog"), ZT_T("log_t"), 1328}};
  static const lab sym[] = {{ZT_T("op_row"), nullptr, 0}, {ZT_T("diam1"), ZT_T("diam1_t"), 323}};
  auto bind = [&](const lab* ls, size_t n) {
    for (size_t i = 0; i < n; i++) {
      tile_field t = field_of(f, ls[i].tile);
      if (t.field) ads_set_tile(h, ls[i].tile, t.field);
      if (ls[i].label) ads_set_tile(h, ls[i].label, msg_text(ls[i].msg));
      ads_action_tile(h, ls[i].tile, pl_view_action);
      ads_client_data_tile(h, ls[i].tile, s);
    }
  };
  bind(both, sizeof both / sizeof both[0]);
  if (s->old) {
    bind(sym, sizeof sym / sizeof sym[0]);
    ads_set_tile(h, ZT_T("sym_2l_t"), msg_text(274));
    ads_set_tile(h, ZT_T("sym_1l_t"), msg_text(275));
    // The radio buttons of the row are "rb_opa" and "rb_tra"; the row "op_row" holds the choice on every
    // platform, so no tile of its own is bound on ZWCAD (the tiles "op_opa" and "op_tra" do not exist).
  } else {
    bind(solid, sizeof solid / sizeof solid[0]);
  }
  ads_action_tile(h, ZT_T("help"), pl_view_action);
  ads_client_data_tile(h, ZT_T("help"), s);
  modes(h, f, s->old);
}

int run(view_form* f, int old) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, old ? ZT_T("pl_view_old") : ZT_T("pl_view"));
  dlg_put(d.title, msg_text(425));
  dlg_put(d.help_key, old ? ZT_T("pl_view_old") : ZT_T("pl_view"));
  pv_state s{&d, f, old};
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup, nullptr, &s, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  view_rec v{};
  view_form_get(f, &v);
  return view_write(&v, 0);
}

}  // namespace

void view_text_cut(zt_char* out, size_t cap, const zt_char* in) {
  if (!out || cap == 0) return;
  zt_strcpy_s(out, cap, in ? in : ZT_T(""));
}

int pl_view_dlg(view_form* f) { return run(f, 0); }

int pl_view_old_dlg(view_form* f) { return run(f, 1); }

void pl_view_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (pv_state*)cpkt->client_data;
  if (!s) return;
  ads_hdlg h = cpkt->dialog;
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("pl_view"), msg_text(425));
    return;
  }
  tile_field t = field_of(s->f, key);
  if (zt_strncmp(key, ZT_T("diam"), 4) == 0 && t.field) {
    zt_char v[VIEW_H_CAP];
    view_text_cut(v, VIEW_H_CAP, cpkt->value);
    ltrim(v);
    zt_char probe[VIEW_H_CAP];
    zt_strcpy_s(probe, VIEW_H_CAP, v);
    if (!str_is_real(probe)) {
      zt_char t3[3 * DLG_ROW_CAP];
      zt_snprintf(t3, 3 * DLG_ROW_CAP, ZT_T("%s %s %s"), msg_text(446), msg_text(is(key, ZT_T("diam1")) ? 323 : 423),
                  msg_text(424));
      ok_1(dcl_id, msg_text(448), t3);
      ads_mode_tile(h, key, MODE_SETFOCUS);
      ads_mode_tile(h, key, MODE_SETSEL);
    }
    zt_snprintf(t.field, t.cap, ZT_T("%.0f"), zt_strtod(v, nullptr));
    ads_set_tile(h, key, t.field);
  } else if (t.field) {
    view_text_cut(t.field, t.cap, cpkt->value);
  }
  const zt_char* val = t.field ? t.field : ZT_T("");
  if (is(key, ZT_T("pip_tog")) || is(key, ZT_T("ly2_tog"))) {
    modes(h, s->f, s->old);
  } else if (is(key, ZT_T("equ_tog"))) {
    mode(h, ZT_T("equ_ly"), !is(val, ZT_T("0")));
  } else if (is(key, ZT_T("luv_tog"))) {
    mode(h, ZT_T("luv_ly"), !is(val, ZT_T("0")));
  } else if (is(key, ZT_T("ext_tog"))) {
    mode(h, ZT_T("ext_ly"), !is(val, ZT_T("0")));
  }
}
