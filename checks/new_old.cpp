// NEW_OLD: chosen objects marked as existing ("old") or as new by moving
// them between a line's component layer "C<line layer>" and its old twin
// "X<line layer>", and between an equipment layer "EE<n>" and its old twin
// "XE<n>"; the old layers left empty are purged.
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "checks/checks.h"
#include "checks/new_old.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define NO_LAYER_CAP 300

struct no_state {
  zt_char choice[DLG_KEY_CAP];
};

void no_setup(ads_hdlg h, dlg_def* d, void* data) {
  no_state* s = (no_state*)data;
  dlg_set_tile(h, d->name, msg_text(1010));
  dlg_set_tile(h, ZT_T("sel_t"), msg_text(1011));
  dlg_set_tile(h, ZT_T("rb1_t"), msg_text(1012));
  dlg_set_tile(h, ZT_T("rb2_t"), msg_text(1013));
  dlg_set_tile(h, ZT_T("rb_sel"), s->choice);
  ads_client_data_tile(h, ZT_T("rb_sel"), s->choice);
#if ZT_HOST_PLATFORM == 2
  // ZWCAD calls the radio buttons themselves.
  ads_client_data_tile(h, ZT_T("rb1"), s->choice);
  ads_client_data_tile(h, ZT_T("rb2"), s->choice);
#endif
  ads_action_tile(h, ZT_T("rb_sel"), new_old_action);
  ads_action_tile(h, ZT_T("help"), new_old_action);
}

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The layer an entity on layer L moves to, or false when it stays.
bool target_layer(const zt_char* l, short direction, zt_char* out) {
  if (direction == 1 && begins(l, ZT_T("CLR")))
    return zt_snprintf(out, NO_LAYER_CAP, ZT_T("X%s"), l + 1) < NO_LAYER_CAP;
  if (direction == 1 && begins(l, ZT_T("EE")))
    return zt_snprintf(out, NO_LAYER_CAP, ZT_T("X%s"), l + 1) < NO_LAYER_CAP;
  if (direction == 2 && begins(l, ZT_T("XLR")))
    return zt_snprintf(out, NO_LAYER_CAP, ZT_T("C%s"), l + 1) < NO_LAYER_CAP;
  if (direction == 2 && begins(l, ZT_T("XE")))
    return zt_snprintf(out, NO_LAYER_CAP, ZT_T("E%s"), l + 1) < NO_LAYER_CAP;
  return false;
}

// Moves one entity; RTERROR when its data cannot be read, it has no layer or
// the host refuses the change.
int move_one(const ads_name e, short direction) {
  zt_char ly[NO_LAYER_CAP], to[NO_LAYER_CAP];
  if (ent_layer(e, ly, NO_LAYER_CAP) != RTNORM) return RTERROR;
  if (!target_layer(ly, direction, to)) return RTNORM;
  return ent_set_layer(e, to) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

void new_old_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strncmp(key, ZT_T("rb"), 2) == 0) {
    zt_char* choice = (zt_char*)cpkt->client_data;
    if (choice && cpkt->value) zt_strcpy_s(choice, DLG_KEY_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("new_old_sp"), msg_text(1010));
  }
}

int new_old_cmd() {
  no_state s;
  zt_strcpy_s(s.choice, DLG_KEY_CAP, ZT_T("rb1"));
  dlg_def d = {};
  dlg_rec_reset(&d);
  zt_strcpy_s(d.name, DLG_NAME_CAP, ZT_T("new_old"));
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, no_setup, nullptr, &s, &status) != RTNORM) return RTERROR;
  if (status != 1) return RTERROR;
  if (zt_strcmp(s.choice, ZT_T("rb1")) == 0) return new_old_move(1);
  if (zt_strcmp(s.choice, ZT_T("rb2")) == 0) return new_old_move(2);
  return RTERROR;
}

int new_old_move(short direction) {
  acutPrintf(ZT_T("%s"), msg_text(1014));
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return RTERROR;
  int text = direction == 1 ? 1012 : 1013;
  const zt_char* help = direction == 1 ? ZT_T("new_old_no") : ZT_T("new_old_on");
  if ((direction != 1 && direction != 2) ||
      ok_can_hlp_1(dcl_id, msg_text(448), msg_text(text), help, 2) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name e;
    rc = acedSSName(ss, i, e) == RTNORM ? move_one(e, direction) : RTERROR;
  }
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  return acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LAYERS"), RTSTR, ZT_T("XLR*,XE*"), RTSTR, ZT_T("_NO"),
                      RTNONE) == RTNORM
             ? RTNORM
             : RTERROR;
}
