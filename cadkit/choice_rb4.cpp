// The four-choice dialog rb4_dlg.
#include "cadkit/choice.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "records/globals.h"

namespace {

#define RB_VALUE_CAP 5  // "rb1" .. "rb4"

struct rb4_state {
  const zt_char* text[4];
  const rb_choice* c;
  zt_char radio[RB_VALUE_CAP];
};

const zt_char* const rb_keys[4] = {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("rb4")};
const zt_char* const rb_t_keys[4] = {ZT_T("rb1_t"), ZT_T("rb2_t"), ZT_T("rb3_t"), ZT_T("rb4_t")};

void rb4_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (rb4_state*)data;
  dlg_set_tile(h, d->name, d->title);
  for (int i = 0; i < 4; i++) dlg_set_tile(h, rb_t_keys[i], st->text[i]);
  ads_set_tile(h, ZT_T("rb_col"), st->radio);
  for (int i = 0; i < 4; i++) {
    if (st->c->avail[i] == 0) ads_mode_tile(h, rb_keys[i], MODE_DISABLE);
#if ZT_HOST_PLATFORM == 2
    ads_client_data_tile(h, rb_keys[i], st->radio);
#endif
  }
  ads_client_data_tile(h, ZT_T("rb_col"), st->radio);
  for (const zt_char* k : {ZT_T("accept"), ZT_T("cancel"), ZT_T("help")}) ads_client_data_tile(h, k, d);
  for (const zt_char* k : {ZT_T("rb_col"), ZT_T("accept"), ZT_T("cancel"), ZT_T("help")})
    ads_action_tile(h, k, rb4_action);
}

}  // namespace

void rb4_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  if (zt_strcmp(key, ZT_T("rb_col")) == 0) {
    zt_strcpy_s((zt_char*)cpkt->client_data, RB_VALUE_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  } else if (zt_strcmp(key, ZT_T("accept")) == 0 || zt_strcmp(key, ZT_T("cancel")) == 0) {
    dlg_pos_done_action(cpkt);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help(d->help_key, d->title);
  }
}

int rb4_dlg(const zt_char* dlg_name, const zt_char* title, const zt_char* text1, const zt_char* text2,
            const zt_char* text3, const zt_char* text4, const zt_char* help_key, rb_choice* c) {
  if (!dlg_name || !c) return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  if (dlg_put(d.name, dlg_name) != RTNORM) return RTERROR;
  zt_strcpy_s(d.title, DLG_NAME_CAP, title ? title : ZT_T(""));
  zt_strcpy_s(d.help_key, DLG_HELP_CAP, help_key ? help_key : ZT_T(""));
  rb4_state st = {{text1, text2, text3, text4}, c, {0}};
  zt_snprintf(st.radio, RB_VALUE_CAP, ZT_T("rb%d"), (int)c->choice);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, &dlg_pos[5], DLG_MISSING_MSG, rb4_setup, nullptr, &st, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  // The option number is the third character of the radio value.
  zt_char n = zt_strlen(st.radio) >= 3 ? st.radio[2] : 0;
  if (n < ZT_T('1') || n > ZT_T('4')) return RTERROR;
  c->choice = (short)(n - ZT_T('0'));
  return RTNORM;
}
