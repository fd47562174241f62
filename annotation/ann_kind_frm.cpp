// What the format dialogs of the 3D and the isometric annotation kinds
// share: the kinds' list, the texts of a kind, its labels and locks, the
// offset tiles, taking the accepted texts and rewriting the kind's rows.
#include <cmath>

#include "annotation/ann_setup.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The number a text begins with (0 when none), as the offset tiles show it.
void offset_text(const zt_char* text, zt_char* out) {
  zt_char* end = nullptr;
  double v = zt_strtod(text, &end);
  if (end == text || !std::isfinite(v)) v = 0;
  zt_snprintf(out, ANN_FRM_NUM_CAP, ZT_T("%5.0f"), v);
}

}  // namespace

int ann_kind_list(dbft* t, const ann_kind* tab, int n) {
  if (!t || dbft_define(t, ZT_T("DESC"), ZT_T("CODE"), ZT_T("")) != RTNORM) return RTERROR;
  zt_strcpy_s(t->name, DBF_PATH_CAP, ZT_T("cat_popup"));
  for (int i = 1; i <= n; i++)
    if (dbft_append_blank(t) != RTNORM || dbft_replace(ZT_T("DESC"), tab[i].label, t) != RTNORM ||
        dbft_replace(ZT_T("CODE"), tab[i].code, t) != RTNORM)
      return RTERROR;
  t->curr = t->head;
  return RTNORM;
}

void ann_frm_texts_fill(const ann_kind& k, ann_frm_texts* t) {
  zt_snprintf(t->radio, 8, ZT_T("rb_%d"), (int)k.pos);
  zt_strcpy_s(t->text, ANN_FRM_TEXT_CAP, k.text);
  zt_snprintf(t->line, ANN_FRM_FLAG_CAP, ZT_T("%d"), (int)k.leader);
  zt_snprintf(t->ucs, ANN_FRM_FLAG_CAP, ZT_T("%d"), (int)k.ucs);
  zt_snprintf(t->dx, ANN_FRM_NUM_CAP, ZT_T("%5.0f"), k.dx);
  zt_snprintf(t->dy, ANN_FRM_NUM_CAP, ZT_T("%5.0f"), k.dy);
}

void ann_frm_labels(ads_hdlg h, int apos_msg) {
  dlg_set_tile(h, ZT_T("tog_line_t"), msg_text(169));
  dlg_set_tile(h, ZT_T("tog_ucs_t"), msg_text(170));
  if (apos_msg) dlg_set_tile(h, ZT_T("tog_apos_t"), msg_text(apos_msg));
  dlg_set_tile(h, ZT_T("delta_t"), msg_text(1099));
}

void ann_frm_locks(ads_hdlg h, const ann_kind& k) {
  if (k.lock_pos1) ads_mode_tile(h, ZT_T("rb_1"), MODE_DISABLE);
  if (k.lock_pos2) ads_mode_tile(h, ZT_T("rb_2"), MODE_DISABLE);
  if (k.lock_ucs) ads_mode_tile(h, ZT_T("tog_ucs"), MODE_DISABLE);
  if (k.lock_apos) ads_mode_tile(h, ZT_T("tog_apos"), MODE_DISABLE);
  if (k.lock_off) {
    ads_mode_tile(h, ZT_T("dx"), MODE_DISABLE);
    ads_mode_tile(h, ZT_T("dy"), MODE_DISABLE);
  }
}

void ann_frm_text_take(ann_kind* k, const ann_frm_texts& t) {
  zt_char text[ANN_FRM_TEXT_CAP];
  zt_strcpy_s(text, ANN_FRM_TEXT_CAP, t.text);
  rtrim(text);
  zt_strcpy_s(k->text, sizeof k->text / sizeof k->text[0], text);
}

void ann_frm_place_take(ann_kind* k, const ann_frm_texts& t) {
  if (zt_strlen(t.radio) >= 4 && t.radio[3] >= ZT_T('0') && t.radio[3] <= ZT_T('9'))
    k->pos = (short)(t.radio[3] - ZT_T('0'));
  k->dx = zt_strtod(t.dx, nullptr);
  k->dy = zt_strtod(t.dy, nullptr);
}

int ann_frm_write(const zt_char* prefix, const ann_kind& k, const zt_char* digits) {
  zt_char x[20], y[20];
  if (!digits) {
    zt_snprintf(x, 20, ZT_T("%s%s"), prefix, k.code);
    const ann_set_row rows[] = {{x, k.text, 0, 0, 0, 0}};
    return ann_set_write(prefix, rows, 1);
  }
  zt_snprintf(x, 20, ZT_T("%s%sX"), prefix, k.code);
  zt_snprintf(y, 20, ZT_T("%s%sY"), prefix, k.code);
  const ann_set_row rows[] = {{x, k.text, 0, 0, 1, k.dx}, {y, digits, 0, 0, 1, k.dy}};
  return ann_set_write(prefix, rows, 2);
}

void ann_offset_tile(ads_callback_packet* cpkt, const zt_char* key, zt_char* out, size_t cap) {
  if (!cpkt || !key || !out) return;
  zt_char text[ANN_FRM_NUM_CAP];
  zt_strcpy_s(text, ANN_FRM_NUM_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(text);
  zt_char check[ANN_FRM_NUM_CAP];
  zt_strcpy_s(check, ANN_FRM_NUM_CAP, text);
  if (!str_is_real(check)) {
    zt_char label[101] = ZT_T(""), msg[400];
    ads_get_attr_string(cpkt->tile, ZT_T("label"), label, 101);
    zt_snprintf(msg, 400, ZT_T("%s %s %s"), msg_text(446), label, msg_text(424));
    ok_1(dcl_id, msg_text(448), msg);
    ads_mode_tile(cpkt->dialog, key, 2);
    ads_mode_tile(cpkt->dialog, key, 3);
  }
  zt_char shown[ANN_FRM_NUM_CAP];
  offset_text(text, shown);
  zt_strcpy_s(out, cap, shown);
  ads_set_tile(cpkt->dialog, key, shown);
}
