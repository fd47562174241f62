// "pl_filter": which objects of the model a view takes (new, old, diameter
// range, layers that are on), written to the view insert when accepted.
#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "plans/view.h"
#include "plans/view_dlg.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct pf_state {
  dlg_def* d;
  view_form* f;
  zt_char i_min[12], i_max[12];
};

struct tile_field {
  zt_char* field;
  size_t cap;
};

tile_field field_of(pf_state* s, const zt_char* key) {
  view_form* f = s->f;
  if (is(key, ZT_T("new_tog"))) return {f->new_tog, VF_SW_CAP};
  if (is(key, ZT_T("old_tog"))) return {f->old_tog, VF_SW_CAP};
  if (is(key, ZT_T("d_min_tog"))) return {f->d_min_tog, VF_SW_CAP};
  if (is(key, ZT_T("d_max_tog"))) return {f->d_max_tog, VF_SW_CAP};
  if (is(key, ZT_T("ly_tog"))) return {f->ly_tog, VF_SW_CAP};
  if (is(key, ZT_T("d_min"))) return {s->i_min, 12};
  if (is(key, ZT_T("d_max"))) return {s->i_max, 12};
  return {nullptr, 0};
}

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (pf_state*)data;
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
  static const lab labs[] = {{ZT_T("new_tog"), ZT_T("new_tog_t"), 1006},
                             {ZT_T("old_tog"), ZT_T("old_tog_t"), 1007},
                             {ZT_T("d_min_tog"), ZT_T("d_min_tog_t"), 1008},
                             {ZT_T("d_max_tog"), ZT_T("d_max_tog_t"), 1009},
                             {ZT_T("ly_tog"), ZT_T("ly_tog_t"), 1245}};
  for (const lab& l : labs) {
    ads_set_tile(h, l.tile, field_of(s, l.tile).field);
    ads_set_tile(h, l.label, msg_text(l.msg));
  }
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("d_min"), s->i_min, msg_text(390));
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("d_max"), s->i_max, msg_text(390));
  ads_mode_tile(h, ZT_T("d_min"), is(f->d_min_tog, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  ads_mode_tile(h, ZT_T("d_max"), is(f->d_max_tog, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  for (const zt_char* k : {ZT_T("new_tog"), ZT_T("old_tog"), ZT_T("d_min_tog"), ZT_T("d_max_tog"), ZT_T("ly_tog"),
                           ZT_T("d_min"), ZT_T("d_max"), ZT_T("help")}) {
    ads_action_tile(h, k, pl_filter_action);
    ads_client_data_tile(h, k, s);
  }
}

// The code of the popup row, cut to the code width.
void code_at(const zt_char* idx, zt_char* out) {
  zt_char v[41];
  if (!tdiam || popup_val(tdiam, idx, ZT_T("DIAM"), v) != RTNORM) return;
  v[VIEW_DIAM_W] = 0;
  zt_strcpy_s(out, VIEW_CODE_CAP, v);
}

}  // namespace

int pl_filter_dlg(view_form* f) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pl_filter"));
  dlg_put(d.title, msg_text(1005));
  dlg_put(d.help_key, ZT_T("pl_filter"));
  pf_state s{};
  s.d = &d;
  s.f = f;
  zt_strcpy_s(s.i_min, 12, ZT_T("0"));
  zt_strcpy_s(s.i_max, 12, ZT_T("0"));
  if (tdiam) {
    popup_idx_trim(tdiam, ZT_T("DIAM"), f->d_min, s.i_min, 12);
    popup_idx_trim(tdiam, ZT_T("DIAM"), f->d_max, s.i_max, 12);
  }
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup, nullptr, &s, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  if (is(f->d_min_tog, ZT_T("1"))) code_at(s.i_min, f->d_min);
  if (is(f->d_max_tog, ZT_T("1"))) code_at(s.i_max, f->d_max);
  view_rec v{};
  view_form_get(f, &v);
  return view_write(&v, 0);
}

void pl_filter_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (pf_state*)cpkt->client_data;
  if (!s) return;
  if (is(key, ZT_T("help"))) {
    win_help(s->d->help_key, s->d->title);
    return;
  }
  tile_field t = field_of(s, key);
  if (t.field) view_text_cut(t.field, t.cap, cpkt->value);
  if (is(key, ZT_T("d_min_tog")))
    ads_mode_tile(cpkt->dialog, ZT_T("d_min"), is(t.field, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
  else if (is(key, ZT_T("d_max_tog")))
    ads_mode_tile(cpkt->dialog, ZT_T("d_max"), is(t.field, ZT_T("0")) ? MODE_DISABLE : MODE_ENABLE);
}
