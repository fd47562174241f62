#include "cadkit/set_txt.h"

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define SET_TXT_NAME_MAX 30  // layer and style names as typed: 30 characters

// The typed text cut to 30 characters.
void cut_name(const zt_char* value, zt_char (&out)[SET_TXT_NAME_MAX + 1]) {
  zt_strcpy_s(out, SET_TXT_NAME_MAX + 1, value ? value : ZT_T(""));
}

// A layer name the host takes: the characters it refuses become "_".
void clean_layer(zt_char* s) {
  static const zt_char bad[] = ZT_T(" \"!#'()*+,.;:?");
  for (; *s; s++)
    if (zt_strchr(bad, *s)) *s = ZT_T('_');
}

void put_text(ads_callback_packet* cpkt, const zt_char* text) {
  auto* b = (set_txt_buf*)cpkt->client_data;
  if (b && b->text && b->cap) zt_strcpy_s(b->text, b->cap, text);
}

}  // namespace

void txt_set_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("ly")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (!d) return;
    zt_char name[SET_TXT_NAME_MAX + 1];
    cut_name(value, name);
    rtrim(name);
    zt_strupr(name);
    clean_layer(name);
    ads_set_tile(cpkt->dialog, ZT_T("ly"), name);
    zt_strcpy_s(d->s1, DLG_S_CAP, name);
    if (zt_strcmp(d->s1, d->s3) != 0 &&
        ss_layer_confirm(d->s1, msg_text(325), msg_text(189), msg_text(326)) == RTNORM)
      ads_done_dialog(cpkt->dialog, SET_TXT_LAYER_USED);
  } else if (zt_strcmp(key, ZT_T("co")) == 0 || zt_strcmp(key, ZT_T("lw")) == 0) {
    put_text(cpkt, value);
  } else if (zt_strcmp(key, ZT_T("arr")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    if (d) zt_strcpy_s(d->idx, DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("ts")) == 0) {
    zt_char name[SET_TXT_NAME_MAX + 1];
    cut_name(value, name);
    ltrim(name);
    rtrim(name);
    zt_strupr(name);
    put_text(cpkt, name);
  } else if (zt_strcmp(key, ZT_T("th")) == 0 || zt_strcmp(key, ZT_T("tw")) == 0 ||
             zt_strcmp(key, ZT_T("ti")) == 0 || zt_strcmp(key, ZT_T("ds")) == 0) {
    auto* out = (double*)cpkt->client_data;
    if (!out) return;
    zt_char text[DLG_S_CAP];
    zt_strcpy_s(text, DLG_S_CAP, value);
    rtrim(text);
    tile_real(dcl_id, cpkt->dialog, key, text, out, msg_text(446), msg_text(424));
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("set_txt_di"), (const zt_char*)cpkt->client_data);
  }
}
