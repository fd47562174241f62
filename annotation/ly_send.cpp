// LAYER commands over layer lists, split where a list would be too long.
#include "annotation/ly_send.h"

#include "base/list.h"
#include "base/rb.h"
#include "cadkit/sysvar.h"
#include "host/cmd.h"

// Sends an option list for many layers as one or more LAYER commands. ly_send_list joins the names
// with commas until the next would pass LY_LIST_MAX, and send_one applies the options to that text
// in the caller's order. ly_name_match, which ignores case and knows "*" and "?", tells send_one
// whether the current layer is among those going off, because the host then asks a question that
// needs an answer.
int ly_name_match(const zt_char* name, const zt_char* pattern) {
  if (!*pattern) return *name == 0;
  if (*pattern == '*') {
    // The rest of the pattern is tried at each position, the end of the name included, so "LR*"
    // also matches plain "LR".
    for (const zt_char* s = name;; s++) {
      if (ly_name_match(s, pattern + 1)) return 1;
      if (!*s) return 0;
    }
  }
  if (!*name) return 0;
  if (*pattern != '?' && zt_toupper(*pattern) != zt_toupper(*name)) return 0;
  return ly_name_match(name + 1, pattern + 1);
}

namespace {

// One command over the list text.
int send_one(const zt_char* cmd, const ly_opt_kind* opts, int nopts, short color, const zt_char* list,
             const zt_char* clayer, const txt_node* first, const txt_node* stop) {
  struct resbuf* toks = build_rb_list(RTSTR, cmd, 0);
  for (int i = 0; i < nopts && toks; i++) {
    struct resbuf* part = nullptr;
    switch (opts[i]) {
      case LY_FREEZE: part = build_rb_list(RTSTR, ZT_T("_FREEZE"), RTSTR, list, 0); break;
      case LY_THAW: part = build_rb_list(RTSTR, ZT_T("_THAW"), RTSTR, list, 0); break;
      case LY_ON: part = build_rb_list(RTSTR, ZT_T("_ON"), RTSTR, list, 0); break;
      case LY_COLOR: part = build_rb_list(RTSTR, ZT_T("_COLOR"), RTSHORT, (int)color, RTSTR, list, 0); break;
      case LY_OFF: {
        int cur = 0;
        // The nodes from first up to stop are those joined in list. With current layer "LR1" and
        // item "LR*" the names match, and "_N" is added to keep that layer on.
        for (const txt_node* n = first; n != stop && clayer[0]; n = n->next)
          if (n->txt && ly_name_match(clayer, n->txt)) cur = 1;
        part = cur ? build_rb_list(RTSTR, ZT_T("_OFF"), RTSTR, list, RTSTR, ZT_T("_N"), 0)
                   : build_rb_list(RTSTR, ZT_T("_OFF"), RTSTR, list, 0);
        break;
      }
    }
    // Reached when memory runs out or an option has no case above.
    if (!part) {
      rb_release(toks);
      return RTERROR;
    }
    toks = rb_concat(part, toks);
  }
  struct resbuf* end = toks ? build_rb_list(RTSTR, ZT_T(""), 0) : nullptr;
  if (!end) {
    rb_release(toks);
    return RTERROR;
  }
  toks = rb_concat(end, toks);
  int rc = acedCmdS(toks);
  rb_release(toks);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

int ly_send_list(const zt_char* cmd, const ly_opt_kind* opts, int nopts, short color, const txt_node* items) {
  zt_char clayer[256] = ZT_T("");
  if (get_sysvar_str(ZT_T("CLAYER"), clayer, 256) != RTNORM) clayer[0] = 0;
  zt_char list[LY_LIST_MAX + 1];
  const txt_node* n = items;
  while (n) {
    list[0] = 0;
    size_t len = 0;
    const txt_node* first = n;
    for (; n; n = n->next) {
      if (!n->txt || !n->txt[0]) continue;
      // The comma counts too: "LR*" gives 3, then "CLR*" adds 5, making the 8 characters of
      // "LR*,CLR*".
      size_t l = zt_strlen(n->txt) + (len ? 1 : 0);
      // n stays on the item that did not fit, so it ends this command's range and starts the next
      // one.
      if (len + l > LY_LIST_MAX) break;
      if (len) zt_strcat_s(list, LY_LIST_MAX + 1, ZT_T(","));
      zt_strcat_s(list, LY_LIST_MAX + 1, n->txt);
      len += l;
    }
    if (!len) {
      if (!n) break;  // only empty items were left
      // Going on would loop forever, as n would not move.
      return RTERROR;  // one item longer than a whole list
    }
    // A failure stops the sending, but commands already accepted keep their effect.
    if (send_one(cmd, opts, nopts, color, list, clayer, first, n) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
