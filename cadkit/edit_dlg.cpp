// The edit dialog edit_1h and the renaming of lines and equipment items.
#include "cadkit/edit_dlg.h"

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Runs the dialog edit_1h for a whole number, a real number or a text, and also for a rename. The
// calling functions keep the descriptor and the name buffer on their own stack, and the setup
// functions hand them to the tiles as client data. The actions write the typed text back there,
// and the loops read it after dlg_run returns, opening the dialog again while it is empty. The
// caller's output is written after OK, so cancelling leaves it alone.
#define EDIT_TYPED_CAP 201  // a typed text: 200 characters
#define REN_NAME_CAP 101    // the name buffer of a rename

// The numeric area of edit_1h's descriptor: the mode and the longest text
// it may keep.
enum { NUM_MODE = 0, NUM_LIMIT = 1 };

// Null, an empty text and blanks alone count as empty; a tab does not.
bool is_empty(const zt_char* s) {
  for (; s && *s; s++)
    if (*s != ZT_T(' ')) return false;
  return true;
}

void edit_1h_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("title"), d->title);
  dlg_set_tile(h, ZT_T("edit_t"), d->s1);
  dlg_set_tile(h, ZT_T("edit"), d->s2);
  for (const zt_char* k : {ZT_T("edit"), ZT_T("help")}) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, edit_1h_action);
  }
}

// The line-name width: the code-field width of line names.
int line_width() { return gen_def.w.line > 0 && gen_def.w.line < REN_NAME_CAP ? gen_def.w.line : 35; }

struct ren_state {
  const zt_char* label;
  // The edit tile's client data is this buffer alone, so its action counts on the size
  // REN_NAME_CAP.
  zt_char name[REN_NAME_CAP];
};

void ren_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (ren_state*)data;
  // The title comes from s1 in a rename, and edit_1h_ren_action passes s1 to the help as well.
  dlg_set_tile(h, ZT_T("title"), d->s1);
  dlg_set_tile(h, ZT_T("edit_t"), st->label);
  dlg_set_tile(h, ZT_T("edit"), st->name);
  // The two tiles carry different client data, a name buffer and a descriptor, so the action must
  // look at the key before it casts.
  ads_client_data_tile(h, ZT_T("edit"), st->name);
  ads_client_data_tile(h, ZT_T("help"), d);
  ads_action_tile(h, ZT_T("edit"), edit_1h_ren_action);
  ads_action_tile(h, ZT_T("help"), edit_1h_ren_action);
}

}  // namespace

void edit_1h_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(d->help_key, d->title);
    return;
  }
  if (zt_strcmp(key, ZT_T("edit")) != 0) return;
  zt_char text[EDIT_TYPED_CAP];
  zt_strcpy_s(text, EDIT_TYPED_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(text);
  rtrim(text);
  short mode = d->num_s[NUM_MODE];
  if (mode == EDIT_INT || mode == EDIT_REAL) {
    // A refused text returns before s2 is written, so the last accepted text stays there. An empty
    // text is refused too, as it has no digit.
    if (!tile_number_ok(text, mode == EDIT_REAL)) {
      ok_1(dcl_id, msg_text(446), msg_text(424));
      ads_mode_tile(cpkt->dialog, ZT_T("edit"), MODE_SETFOCUS);
      return;
    }
  }
  // A text longer than the value may hold is kept as far as it fits, and
  // shown so.
  size_t limit = (size_t)d->num_s[NUM_LIMIT];
  // With a limit of 20, a text of 25 characters ends at index 20 and keeps its first 20.
  if (limit < DLG_S_CAP && zt_strlen(text) > limit) text[limit] = 0;
  zt_strcpy_s(d->s2, DLG_S_CAP, text);
  ads_set_tile(cpkt->dialog, ZT_T("edit"), d->s2);
}

int edit_1h(short mode, const zt_char* title, const zt_char* label, const zt_char* help_key, int32_t* iv,
            double* rv, zt_char* tv, size_t tcap) {
  // The pointer for the chosen mode is required, the other two may be null. An unknown mode is
  // refused.
  if (mode == EDIT_INT ? !iv : mode == EDIT_REAL ? !rv : mode == EDIT_TEXT ? (!tv || tcap == 0) : true)
    return RTERROR;
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("edit_1h"));
  zt_strcpy_s(d.title, DLG_NAME_CAP, title ? title : ZT_T(""));
  zt_strcpy_s(d.s1, DLG_S_CAP, label ? label : ZT_T(""));
  zt_strcpy_s(d.help_key, DLG_HELP_CAP, help_key ? help_key : ZT_T(""));
  d.num_s[NUM_MODE] = mode;
  // The limit leaves out the end mark: a tcap of 21 gives 20 if s2 can hold that much, and a
  // larger buffer is held to DLG_S_CAP - 1.
  d.num_s[NUM_LIMIT] = (short)(mode == EDIT_TEXT && tcap - 1 < DLG_S_CAP - 1 ? tcap - 1 : DLG_S_CAP - 1);
  if (mode == EDIT_INT)
    zt_snprintf(d.s2, DLG_S_CAP, ZT_T("%d"), (int)*iv);
  else if (mode == EDIT_REAL)
    zt_snprintf(d.s2, DLG_S_CAP, ZT_T("%2.f"), *rv);
  else
    zt_strcpy_s(d.s2, (size_t)d.num_s[NUM_LIMIT] + 1, tv);
  for (;;) {
    int status = DLGCANCEL;
    if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, edit_1h_setup, nullptr, nullptr, &status) != RTNORM)
      return RTERROR;
    if (status != DLGOK) return RTERROR;
    // The action trims what is typed, so a text of blanks arrives here as empty and the dialog
    // opens again.
    if (d.s2[0]) break;
    ok_1(dcl_id, msg_text(446), msg_text(925));
  }
  if (mode == EDIT_INT) {
    *iv = (int32_t)zt_strtol(d.s2, nullptr, 10);
  } else if (mode == EDIT_REAL) {
    *rv = zt_strtod(d.s2, nullptr);
  } else {
    // A starting text the user did not edit has not been through the action's trimming.
    rtrim(d.s2);
    zt_strcpy_s(tv, tcap, d.s2);
  }
  return RTNORM;
}

void edit_1h_ren_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM || !cpkt->client_data) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help(d->help_key, d->s1);
    return;
  }
  if (zt_strcmp(key, ZT_T("edit")) != 0) return;
  auto* name = (zt_char*)cpkt->client_data;
  // line_width gives 1 to 100, with 35 in place of a setting outside that range, so w + 1 fits the
  // name buffer of 101.
  int w = line_width();
  zt_strcpy_s(name, (size_t)w + 1, cpkt->value ? cpkt->value : ZT_T(""));
  // Blanks pass this test and get padded; edit_1h_ren refuses them with is_empty after OK, as it
  // does the empty name left here.
  if (!name[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(352));
    return;
  }
  rtrim(name);
  str_pad(name, REN_NAME_CAP, w);
  ads_set_tile(cpkt->dialog, ZT_T("edit"), name);
}

int edit_1h_ren(const zt_char* old_name, zt_char* new_name, size_t cap, const zt_char* title, short mode) {
  struct ren_mode {
    int label, empty;
    const zt_char* help;
  };
  static const ren_mode modes[] = {
      {247, 352, ZT_T("line_ch")}, {247, 352, ZT_T("line_co")}, {578, 1, ZT_T("equ_ch")}};
  if (mode < REN_LINE_CH || mode > REN_EQU_CH || !new_name || cap == 0) return RTERROR;
  // mode - 1 picks the row, so the rows must stay in the order of the mode constants, with
  // REN_LINE_CH as 1.
  const ren_mode& m = modes[mode - 1];
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("edit_1h"));
  zt_strcpy_s(d.s1, DLG_S_CAP, title ? title : ZT_T(""));
  zt_strcpy_s(d.help_key, DLG_HELP_CAP, m.help);
  // ren_setup does not show s2, so it is free to keep the message for an empty name until the loop
  // needs it.
  zt_strcpy_s(d.s2, DLG_S_CAP, msg_text(m.empty));
  ren_state st = {msg_text(m.label), {0}};
  zt_strcpy_s(st.name, REN_NAME_CAP, old_name ? old_name : ZT_T(""));
  for (;;) {
    int status = DLGCANCEL;
    if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, ren_setup, nullptr, &st, &status) != RTNORM) return RTERROR;
    if (status != DLGOK) return RTERROR;
    // A name of blanks only is no name either.
    if (!is_empty(st.name)) break;
    ok_1(dcl_id, msg_text(446), d.s2);
  }
  // The name goes out as it stands, padding included, so cap must cover the line width and the end
  // mark.
  return zt_strcpy_s(new_name, cap, st.name) == 0 ? RTNORM : RTERROR;
}
