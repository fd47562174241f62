// "_-LAYER" wrappers and the LAYER table readers.
#include "cadkit/layer.h"

#include "base/rb.h"
#include "host/cmd.h"
#include "host/db.h"

namespace {
const zt_char* const LAYER = ZT_T("_-LAYER");
const zt_char* const ENTER = ZT_T("");

int accepted(int rc) { return rc == RTNORM ? RTNORM : RTERROR; }

// The LAYER record of the name, or NULL (released by the caller).
struct resbuf* layer_rec(const zt_char* layer) { return layer ? acdbTblSearch(ZT_T("LAYER"), layer, 0) : nullptr; }

bool layer_exists(const zt_char* layer) {
  struct resbuf* rec = layer_rec(layer);
  if (!rec) return false;
  rb_release(rec);
  return true;
}

// A lineweight token: the word "_Default" for the host's default, else the
// real.
struct resbuf* lw_token(double lw) {
  if (lw == LAYER_LW_DEFAULT) return build_rb_list(RTSTR, ZT_T("_Default"), 0);
  return build_rb_list(RTREAL, lw, 0);
}

// Sends a token list and releases it.
int send(struct resbuf* toks) {
  if (!toks) return RTERROR;
  int rc = acedCmdS(toks);
  rb_release(toks);
  return accepted(rc);
}

// a followed by b, or NULL (both released) when either is missing.
struct resbuf* join(struct resbuf* a, struct resbuf* b) {
  if (!a || !b) {
    rb_release(a);
    rb_release(b);
    return nullptr;
  }
  return rb_concat(b, a);
}

// "_-LAYER" [ "_N" l ] then the option pairs, then Enter.
int layer_cmd(const zt_char* layer, bool make_new, struct resbuf* options) {
  struct resbuf* head = make_new ? build_rb_list(RTSTR, LAYER, RTSTR, ZT_T("_N"), RTSTR, layer, 0)
                                 : build_rb_list(RTSTR, LAYER, 0);
  return send(join(join(head, options), build_rb_list(RTSTR, ENTER, 0)));
}

struct resbuf* color_opt(const zt_char* layer, int color) {
  return build_rb_list(RTSTR, ZT_T("_CO"), RTSHORT, color, RTSTR, layer, 0);
}

struct resbuf* lw_opt(const zt_char* layer, double lw) {
  return join(join(build_rb_list(RTSTR, ZT_T("_LWEIGHT"), 0), lw_token(lw)), build_rb_list(RTSTR, layer, 0));
}

// Group 62 and 70 of an existing layer.
bool layer_values(const zt_char* layer, int* color, int* flags, bool* has62, bool* has70) {
  struct resbuf* rec = layer_rec(layer);
  if (!rec) return false;
  struct resbuf* c = rb_find(62, rec);
  struct resbuf* f = rb_find(70, rec);
  *has62 = c != nullptr;
  *has70 = f != nullptr;
  if (c) *color = c->resval.rint;
  if (f) *flags = f->resval.rint;
  rb_release(rec);
  return true;
}
}  // namespace

int layer_set_cur(const zt_char* layer) {
  if (!layer) return RTERROR;
  return accepted(acedCommandS(RTSTR, LAYER, RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR, ZT_T("_ON"), RTSTR, layer,
                               RTSTR, ZT_T("_SET"), RTSTR, layer, RTSTR, ENTER, RTNONE));
}

int layer_color(const zt_char* layer, int* old, int color) {
  if (!layer || !old) return RTERROR;
  int c = 0, f = 0;
  bool h62 = false, h70 = false;
  if (layer_values(layer, &c, &f, &h62, &h70)) {
    *old = c;
    if (c == color) return RTNORM;
    return layer_cmd(layer, false, color_opt(layer, color));
  }
  *old = 0;
  return layer_cmd(layer, true, color_opt(layer, color));
}

int layer_color_lw(const zt_char* layer, int* old, int color, double lw) {
  if (!layer || !old) return RTERROR;
  int c = 0, f = 0;
  bool h62 = false, h70 = false;
  if (layer_values(layer, &c, &f, &h62, &h70)) {
    *old = c;
    if (c == color) return layer_cmd(layer, false, lw_opt(layer, lw));
    return layer_cmd(layer, false, join(color_opt(layer, color), lw_opt(layer, lw)));
  }
  *old = 0;
  return layer_cmd(layer, true, join(color_opt(layer, color), lw_opt(layer, lw)));
}

int layer_lweight(const zt_char* layer, double lw) {
  if (!layer) return RTERROR;
  return layer_cmd(layer, !layer_exists(layer), lw_opt(layer, lw));
}

int layer_make_off(const zt_char* layer) {
  if (!layer) return RTERROR;
  if (layer_exists(layer)) return RTNORM;
  int rc = layer_cmd(layer, true, build_rb_list(RTSTR, ZT_T("_OFF"), RTSTR, layer, 0));
  if (rc != RTNORM) acutPrintf(ZT_T("\nError making layer=%s-"), layer);
  return rc;
}

int layer_off(const zt_char* layer) {
  if (!layer) return RTERROR;
  return layer_cmd(layer, !layer_exists(layer), build_rb_list(RTSTR, ZT_T("_OFF"), RTSTR, layer, 0));
}

int layers_off_all() {
  return accepted(
      acedCommandS(RTSTR, LAYER, RTSTR, ZT_T("_OFF"), RTSTR, ZT_T("*"), RTSTR, ZT_T("_Y"), RTSTR, ENTER, RTNONE));
}

int layer_on(const zt_char* layer) {
  if (!layer) return RTERROR;
  if (layer_exists(layer))
    return layer_cmd(layer, false, build_rb_list(RTSTR, ZT_T("_T"), RTSTR, layer, RTSTR, ZT_T("_ON"), RTSTR, layer, 0));
  return layer_cmd(layer, true, build_rb_list(RTSTR, ZT_T("_ON"), RTSTR, layer, 0));
}

int layers_on_all() {
  return accepted(acedCommandS(RTSTR, LAYER, RTSTR, ZT_T("_ON"), RTSTR, ZT_T("*"), RTSTR, ZT_T("_THAW"), RTSTR,
                               ZT_T("*"), RTSTR, ZT_T("_UNLOCK"), RTSTR, ZT_T("*"), RTSTR, ENTER, RTNONE));
}

int layer_unlock_on(const zt_char* layer) {
  if (!layer) return RTERROR;
  bool exists = layer_exists(layer);
  struct resbuf* opts = build_rb_list(RTSTR, ZT_T("_ON"), RTSTR, layer, RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR,
                                      ZT_T("_UNLOCK"), RTSTR, layer, 0);
  if (exists) opts = join(build_rb_list(RTSTR, ZT_T("_T"), RTSTR, layer, 0), opts);
  return layer_cmd(layer, !exists, opts);
}

int layer_state(const zt_char* layer, int color, int state, int* old_color, int* old_flags) {
  if (!layer || !old_color || !old_flags) return RTERROR;
  int c = 0, f = 0;
  bool h62 = false, h70 = false;
  if (!layer_values(layer, &c, &f, &h62, &h70) || !h62 || !h70) return RTERROR;
  *old_color = c;
  *old_flags = f;
  bool off = color < 1;
  int send_color = off ? -color : color;
  // Frozen is bit 1 and locked is bit 4; the other bits (frozen in new
  // viewports, dependent on an attached drawing, resolved, referenced) are
  // not this call's to change.
  const int mask = 1 | 4;
  if ((state & mask) == (f & mask) && color == c) return RTNORM;
  const zt_char* freeze = (state & 1) ? ZT_T("_F") : ZT_T("_T");
  const zt_char* lock = (state & 4) ? ZT_T("_LO") : ZT_T("_U");
  if (acedCommandS(RTSTR, LAYER, RTSTR, lock, RTSTR, layer, RTSTR, freeze, RTSTR, layer, RTSTR, ENTER, RTNONE) !=
      RTNORM)
    return RTERROR;
  if (acedCommandS(RTSTR, LAYER, RTSTR, ZT_T("_CO"), RTSHORT, send_color, RTSTR, layer, RTSTR, ENTER, RTNONE) !=
      RTNORM)
    return RTERROR;
  return accepted(acedCommandS(RTSTR, LAYER, RTSTR, off ? ZT_T("_OFF") : ZT_T("_ON"), RTSTR, layer, RTSTR, ENTER,
                               RTNONE));
}

int layer_color_get(const zt_char* layer, int* color) {
  if (!layer || !color) return RTERROR;
  int c = 0, f = 0;
  bool h62 = false, h70 = false;
  if (!layer_values(layer, &c, &f, &h62, &h70) || !h62) return RTERROR;
  *color = c;
  return RTNORM;
}
