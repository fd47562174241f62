// COPY_ATS and COPY_ATT: attribute values copied to every selected insert,
// from picked attributes or from all attributes of one insert.
#include "base/rb.h"
#include "cadkit/att.h"
#include "cadkit/att_cmd.h"
#include "cadkit/att_cmd_internal.h"
#include "cadkit/att_internal.h"
#include "host/db.h"
#include "host/input.h"

namespace {

// The echo of a picked value is cut to this many characters.
const size_t k_echo_cap = 201;

// Two parallel lists: the n-th value belongs to the n-th tag, so an entry is added to both or the
// command gives up. Whoever fills them owns them until write_selected takes over.
struct copy_ctx {
  struct resbuf* tags;
  struct resbuf* values;
};

// Adapter between the selection loop and att_set_list: mode 1 replaces the value, so no old texts
// are passed. An object that is no insert with attributes comes back as RTNORM, which keeps the
// loop going.
int write_one(const ads_name obj, void* p) {
  copy_ctx* c = (copy_ctx*)p;
  return att_set_list(obj, c->tags, c->values, nullptr, 1, 1);
}

// Releases both lists whatever the selection gave, so a caller must not touch them after this
// call.
int write_selected(copy_ctx* c, const zt_char* sel_prompt, const zt_char* none_text) {
  int rc = att_cmd_each_selected(sel_prompt, none_text, write_one, c);
  rb_release(c->tags);
  rb_release(c->values);
  return rc;
}

}  // namespace

int copy_ats_cmd(const zt_char* pick_prompt, const zt_char* not_att, const zt_char* echo_label,
                 const zt_char* sel_prompt, const zt_char* none_text) {
  copy_ctx c{nullptr, nullptr};
  struct resbuf *lt = nullptr, *lv = nullptr;
  ads_name ent;
  while (att_cmd_nested_pick(pick_prompt, ent) == RTNORM) {
    struct resbuf* data = acdbEntGet(ent);
    const zt_char* type = data ? att_text(data, 0) : nullptr;
    const zt_char* tag = data ? att_text(data, 2) : nullptr;
    const zt_char* value = data ? att_text(data, 1) : nullptr;
    bool is_att = type && zt_strcmp(type, ZT_T("ATTRIB")) == 0;
    // A wrong object is no reason to stop: the message is printed and the next pick is asked for,
    // with the pairs gathered so far kept.
    if (data && !is_att) {
      acutPrintf(ZT_T("%s"), not_att ? not_att : ZT_T(""));
      rb_release(data);
      continue;
    }
    // A failed push may leave the tags one entry longer than the values, so both lists are dropped
    // and nothing is written.
    if (!data || !tag || !value || !att_cmd_push(&c.tags, &lt, tag) || !att_cmd_push(&c.values, &lv, value)) {
      rb_release(data);
      rb_release(c.tags);
      rb_release(c.values);
      return RTERROR;
    }
    // Only the echo is shortened; the whole value is already in the list. The tag and value point
    // into data, which is why the release comes after the print.
    zt_char echo[k_echo_cap];
    zt_strcpy_s(echo, k_echo_cap, value);
    acutPrintf(ZT_T("%s: %s / %s"), echo_label ? echo_label : ZT_T(""), tag, echo);
    rb_release(data);
  }
  return write_selected(&c, sel_prompt, none_text);
}

int copy_att_cmd(const zt_char* pick_prompt, const zt_char* not_block, const zt_char* no_attribs,
                 const zt_char* sel_prompt, const zt_char* none_text) {
  ads_name src;
  ads_point pt;
  // A cancelled pick is a normal end here, while a picked object of the wrong kind is an error.
  if (acedEntSel(pick_prompt, src, pt) != RTNORM) return RTNORM;
  att_kind k = att_classify(src);
  if (k == ATT_UNREADABLE) return RTERROR;
  if (k == ATT_NOT_BLOCK) {
    acutPrintf(ZT_T("%s"), not_block ? not_block : ZT_T(""));
    return RTERROR;
  }
  if (k == ATT_NO_ATTRIBS) {
    acutPrintf(ZT_T("%s"), no_attribs ? no_attribs : ZT_T(""));
    return RTERROR;
  }
  copy_ctx c{nullptr, nullptr};
  struct resbuf *lt = nullptr, *lv = nullptr;
  bool ok = true;
  att_walk(src, [&](const ads_name, struct resbuf* data) {
    const zt_char* tag = att_text(data, 2);
    const zt_char* value = att_text(data, 1);
    // The chain stops at the first failure, and returning ok ends the walk with it, so a later
    // attribute cannot hide the failure.
    ok = tag && value && att_cmd_push(&c.tags, &lt, tag) && att_cmd_push(&c.values, &lv, value);
    return ok;
  });
  if (!ok) {
    rb_release(c.tags);
    rb_release(c.values);
    return RTERROR;
  }
  return write_selected(&c, sel_prompt, none_text);
}
