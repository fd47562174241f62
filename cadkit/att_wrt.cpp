// WRT_ATT, APP_ATT and CHG_ATT: one attribute tag written, appended to or
// changed on every selected insert.
#include "base/rb.h"
#include "cadkit/att.h"
#include "cadkit/att_cmd.h"
#include "cadkit/att_cmd_internal.h"
#include "cadkit/att_internal.h"
#include "host/db.h"
#include "host/input.h"

namespace {

// The longest text the user may type.
const size_t k_text_cap = ATT_VALUE_MAX + 1;

// Each list holds at most one entry. olds stays null except in mode 3, the only mode in which
// att_set_list asks for it.
struct wrt_ctx {
  struct resbuf* tags;
  struct resbuf* values;
  struct resbuf* olds;
  short mode;
};

// Redraws each insert as it is written. An RTERROR from here, for instance a result over the
// length limit, ends the selection loop.
int write_one(const ads_name obj, void* p) {
  wrt_ctx* c = (wrt_ctx*)p;
  return att_set_list(obj, c->tags, c->values, c->olds, c->mode, 1);
}

// A typed text; false for any answer but a text.
bool ask_text(const zt_char* prompt, zt_char* out) {
  // The 1 lets the text contain spaces; without it the first space would end the input.
  return acedGetString(1, prompt ? prompt : ZT_T(""), out, k_text_cap) == RTNORM;
}

}  // namespace

int wrt_att_cmd(const zt_char* pick_prompt, const zt_char* not_att, const zt_char* sel_prompt,
                const zt_char* none_text, const zt_char* tag_label, const zt_char* old_prompt,
                const zt_char* new_prompt, const zt_char* app_prompt, const zt_char* wrt_prompt, short mode) {
  if (mode < 1 || mode > 3) return RTERROR;
  ads_name ent;
  // A pick that gives nothing is a normal end, not an error.
  if (att_cmd_nested_pick(pick_prompt, ent) != RTNORM) return RTNORM;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  const zt_char* type = att_text(data, 0);
  const zt_char* tag_p = att_text(data, 2);
  if (!type || zt_strcmp(type, ZT_T("ATTRIB")) != 0) {
    rb_release(data);
    acutPrintf(ZT_T("%s"), not_att ? not_att : ZT_T(""));
    return RTNORM;
  }
  if (!tag_p) {
    rb_release(data);
    return RTERROR;
  }
  // tag_p points into data, so the tag is copied out before the list is released.
  zt_char tag[k_text_cap];
  zt_strcpy_s(tag, k_text_cap, tag_p);
  rb_release(data);
  acutPrintf(ZT_T("%s %s"), tag_label ? tag_label : ZT_T(""), tag);

  zt_char text[k_text_cap], old[k_text_cap];
  old[0] = 0;
  // The old text is asked for before the new one, and leaving either prompt ends the command
  // before a list is built or an insert touched.
  if (mode == 3) {
    if (!ask_text(old_prompt, old) || !ask_text(new_prompt, text)) return RTNORM;
  } else if (!ask_text(mode == 1 ? wrt_prompt : app_prompt, text)) {
    return RTNORM;
  }

  wrt_ctx c{nullptr, nullptr, nullptr, mode};
  struct resbuf *lt = nullptr, *lv = nullptr, *lo = nullptr;
  // Stands as the result when a push runs out of memory. The selection is then not asked for, and
  // the releases below free whatever was built.
  int rc = RTERROR;
  if (att_cmd_push(&c.tags, &lt, tag) && att_cmd_push(&c.values, &lv, text) &&
      (mode != 3 || att_cmd_push(&c.olds, &lo, old)))
    rc = att_cmd_each_selected(sel_prompt, none_text, write_one, &c);
  rb_release(c.tags);
  rb_release(c.values);
  rb_release(c.olds);
  return rc;
}
