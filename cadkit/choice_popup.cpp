// The popup choice dialogs popup_1h, popup_2h and popup_3h.
#include "cadkit/choice.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define POPUPS_MAX 3

struct popup_one {
  const zt_char* label;
  dbft* t;
  const zt_char* field;
  zt_char* value;
  size_t cap;
  zt_char idx[POPUP_IDX_CAP];
};

struct popup_state {
  int n;
  popup_one p[POPUPS_MAX];
};

const zt_char* const pop_keys[POPUPS_MAX] = {ZT_T("pop1"), ZT_T("pop2"), ZT_T("pop3")};
const zt_char* const pop_t_keys[POPUPS_MAX] = {ZT_T("pop1_t"), ZT_T("pop2_t"), ZT_T("pop3_t")};

void popup_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (popup_state*)data;
  dlg_set_tile(h, ZT_T("title"), d->s1);
  for (int i = 0; i < st->n; i++) {
    popup_one& p = st->p[i];
    dlg_set_tile(h, pop_t_keys[i], p.label);
    def_popup(h, p.t, p.field, pop_keys[i], p.idx, msg_text(390));
    ads_client_data_tile(h, pop_keys[i], p.idx);
    ads_action_tile(h, pop_keys[i], popup_h_action);
  }
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("help"), popup_h_action);
}

// The loop shared by the three drivers; warn: popup_1h's message for a
// value that is not in its table.
int popup_run(const zt_char* dlg_name, const zt_char* title, const zt_char* help_key, popup_state* st, bool warn) {
  dlg_def d;
  dlg_rec_reset(&d);
  for (int i = 0; i < st->n; i++) {
    popup_one& p = st->p[i];
    if (!p.value) return RTERROR;
    if (popup_idx(p.t, p.field, p.value, p.idx, POPUP_IDX_CAP) != RTNORM) {
      zt_strcpy_s(p.idx, POPUP_IDX_CAP, ZT_T("0"));
      if (warn) {
        zt_char head[DLG_NAME_CAP], line[DLG_NAME_CAP + DLG_S_CAP];
        zt_snprintf(head, DLG_NAME_CAP, ZT_T("%s %s"), msg_text(447), msg_text(1460));
        zt_snprintf(line, DLG_NAME_CAP + DLG_S_CAP, ZT_T("%s %s"), p.label ? p.label : ZT_T(""), p.value);
        ok_2(dcl_id, head, line, msg_text(1461));
      }
    }
  }
  dlg_put(d.name, dlg_name);
  zt_strcpy_s(d.s1, DLG_S_CAP, title ? title : ZT_T(""));
  zt_strcpy_s(d.s2, DLG_S_CAP, help_key ? help_key : ZT_T(""));
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, popup_setup, nullptr, st, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  // Every value is read before any is written, so that a popup without a
  // row to give changes none of them.
  zt_char got[POPUPS_MAX][DLG_ROW_CAP];
  for (int i = 0; i < st->n; i++) {
    popup_one& p = st->p[i];
    if (popup_val(p.t, p.idx, p.field, got[i], DLG_ROW_CAP) != RTNORM) return RTERROR;
    if (zt_strlen(got[i]) >= p.cap) return RTERROR;
  }
  for (int i = 0; i < st->n; i++) zt_strcpy_s(st->p[i].value, st->p[i].cap, got[i]);
  return RTNORM;
}

}  // namespace

void popup_h_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  if (zt_strncmp(key, ZT_T("pop"), 3) == 0) {
    zt_strcpy_s((zt_char*)cpkt->client_data, POPUP_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help(d->s2, d->s1);
  }
}

int popup_1h(const zt_char* title, const zt_char* label, dbft* t, const zt_char* field, zt_char* value, size_t cap,
             const zt_char* help_key) {
  popup_state st = {};
  st.n = 1;
  st.p[0] = {label, t, field, value, cap, {0}};
  return popup_run(ZT_T("popup_1h"), title, help_key, &st, true);
}

int popup_2h(const zt_char* title, const zt_char* label1, const zt_char* label2, dbft* t1, dbft* t2,
             const zt_char* field1, const zt_char* field2, zt_char* value1, size_t cap1, zt_char* value2, size_t cap2,
             const zt_char* help_key) {
  popup_state st = {};
  st.n = 2;
  st.p[0] = {label1, t1, field1, value1, cap1, {0}};
  st.p[1] = {label2, t2, field2, value2, cap2, {0}};
  return popup_run(ZT_T("popup_2h"), title, help_key, &st, false);
}

int popup_3h(const zt_char* title, const zt_char* label1, const zt_char* label2, const zt_char* label3, dbft* t1,
             dbft* t2, dbft* t3, const zt_char* field1, const zt_char* field2, const zt_char* field3, zt_char* value1,
             size_t cap1, zt_char* value2, size_t cap2, zt_char* value3, size_t cap3, const zt_char* help_key) {
  popup_state st = {};
  st.n = 3;
  st.p[0] = {label1, t1, field1, value1, cap1, {0}};
  st.p[1] = {label2, t2, field2, value2, cap2, {0}};
  st.p[2] = {label3, t3, field3, value3, cap3, {0}};
  return popup_run(ZT_T("popup_3h"), title, help_key, &st, false);
}
