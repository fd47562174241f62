// The handler steps and the command frame.
#include "entry/frame.h"

#include "cadkit/ldwg_curr.h"
#include "cadkit/msgbox.h"
#include "host/cmd.h"
#include "host/lisp.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

// Runs the checks before a command and the save and restore steps around it, mostly on the shared
// ldwg_curr. hnd_identify comes first, since the kind and readiness tests read the record it
// finds. hnd_refuse and hnd_alert also set the void result, whereas hnd_box leaves that to its
// caller. What aids_save and mspace_enter store must go back, with the same set, to aids_rest and
// mspace_leave.
int hnd_kind_in(unsigned kinds) {
  if (!ldwg_curr || ldwg_curr->kind < 0 || ldwg_curr->kind > 4) return 0;
  return (kinds & KIND_BIT(ldwg_curr->kind)) != 0;
}

int hnd_identify() { return find_ldwg_curr(1) == RTNORM && ldwg_curr ? RTNORM : RTERROR; }

int hnd_ready() {
  // dwg_setup sets zt_ok as its last step, so a set-up that stopped part-way is still refused
  // here.
  if (ldwg_curr && ldwg_curr->zt_ok == 1) return RTNORM;
  // Before the first start-up the table holds no texts: the built-in ones
  // make the alert readable.
  if (!msg_text(73)[0]) msg_set_builtin();
  hnd_alert(73);
  return RTERROR;
}

const struct resbuf* hnd_arg(const struct resbuf* args, int n) {
  const struct resbuf* rb = args;
  for (int i = 1; rb && i < n; i++) rb = rb->rbnext;
  // With n below 1 the loop never runs and rb is still the first argument, hence this test.
  return n >= 1 ? rb : nullptr;
}

const zt_char* hnd_text(const struct resbuf* args, int n) {
  const struct resbuf* rb = hnd_arg(args, n);
  return rb && rb->restype == RTSTR && rb->resval.rstring ? rb->resval.rstring : nullptr;
}

void hnd_cut(zt_char* out, size_t cap, const zt_char* text, int n, int trim) {
  if (!out || cap == 0) return;
  out[0] = 0;
  if (!text || n < 0) return;
  // One more than n for the terminator: n 3 with cap 10 keeps "ABC" of "ABCDEF", while cap 3
  // leaves room for "AB" only.
  size_t keep = (size_t)n + 1 < cap ? (size_t)n + 1 : cap;
  // The text is cut to keep - 1 characters: a cut is what is wanted here.
  zt_strcpy_s(out, keep, text);
  if (trim) {
    size_t len = zt_strlen(out);
    while (len > 0 && out[len - 1] == ZT_T(' ')) out[--len] = 0;
  }
}

void hnd_box(int title_msg, int text_msg) { ok_1(dcl_id, msg_text(title_msg), msg_text(text_msg)); }

void hnd_refuse(int text_msg) {
  hnd_box(446, text_msg);
  acedRetVoid();
}

void hnd_alert(int msg) {
  acedAlert(msg_text(msg));
  acedRetVoid();
}

void test_mode_ask() {
  if (test_mode != 1) return;
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(590), ZT_T("test_onoff"), 1) != RTNORM) test_mode = 0;
}

void aids_save(svar_save* s, int set) {
  switch (set) {
    case AIDS_A: save_sysvars(s); break;
    case AIDS_AR: save_sysvars_regen(s); break;
    case AIDS_AI: save_sysvars_icon(s); break;
    case AIDS_O: save_osnap(s); break;
    default: break;
  }
}

void aids_rest(const svar_save* s, int set) {
  switch (set) {
    case AIDS_A: rest_sysvars(s); break;
    case AIDS_AR: rest_sysvars_regen(s); break;
    case AIDS_AI: rest_sysvars_icon(s); break;
    case AIDS_O: rest_osnap(s); break;
    default: break;
  }
}

int mspace_enter(int32_t* tilemode) {
  *tilemode = 1;
  // A failed read counts as model space, so neither this function nor mspace_leave sends a switch.
  if (get_sysvar_int(ZT_T("TILEMODE"), tilemode) != RTNORM) *tilemode = 1;
  if (*tilemode != 0) return RTNORM;
  return acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE) == RTNORM ? RTNORM : RTERROR;
}

int mspace_leave(int32_t tilemode) {
  if (tilemode != 0) return RTNORM;
  return acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE) == RTNORM ? RTNORM : RTERROR;
}
