// Readers and writers of single entity properties.
#include "cadkit/ent.h"

#include "base/dxf_type.h"
#include "base/rb.h"
#include "base/str.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"

namespace {
// The text of a group of the entity into out; RTERROR for a missing entity
// or group or a value that does not fit.
int group_text(const ads_name ent, int code, zt_char* out, size_t cap) {
  if (!ent || !out) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  struct resbuf* g = rb_find(code, data);
  int rc = RTERROR;
  if (g && dxf_restype(code) == RTSTR && g->resval.rstring) rc = text_copy_fit(out, cap, g->resval.rstring);
  rb_release(data);
  return rc;
}

int group_real(const ads_name ent, int code, double* out) {
  if (!ent || !out) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  struct resbuf* g = rb_find(code, data);
  int rc = RTERROR;
  if (g) {
    *out = g->resval.rreal;
    rc = RTNORM;
  }
  rb_release(data);
  return rc;
}

bool is_insert(const struct resbuf* data) {
  const struct resbuf* t = rb_find(0, const_cast<struct resbuf*>(data));
  return t && t->resval.rstring && zt_strcmp(t->resval.rstring, ZT_T("INSERT")) == 0;
}

int block_name(const ads_name ent, zt_char* out, size_t cap, bool clear) {
  if (!ent || !out) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  int rc = RTERROR;
  if (is_insert(data)) {
    struct resbuf* g = rb_find(2, data);
    if (g && g->resval.rstring) rc = text_copy_fit(out, cap, g->resval.rstring);
  } else if (clear && cap > 0) {
    out[0] = 0;
  }
  rb_release(data);
  return rc;
}

// Replaces the text of a group that the list has; RTERROR when it has none.
int replace_text(struct resbuf* data, int code, const zt_char* text) {
  struct resbuf* g = rb_find(code, data);
  if (!g || !text) return RTERROR;
  zt_char* copy = acad_strdup(text);
  if (!copy) return RTERROR;
  acad_free(g->resval.rstring);
  g->resval.rstring = copy;
  return RTNORM;
}

int modify(struct resbuf* data) {
  int rc = acdbEntMod(data) == RTNORM ? RTNORM : RTERROR;
  rb_release(data);
  return rc;
}

int set_layer_color(const ads_name ent, const zt_char* layer, const int* color) {
  if (!ent || !layer) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  if (replace_text(data, 8, layer) != RTNORM) {
    rb_release(data);
    return RTERROR;
  }
  if (color) {
    struct resbuf v;
    v.rbnext = nullptr;
    v.restype = 62;
    v.resval.rint = (short)*color;
    data = rb_put(62, &v, data);
    struct resbuf* g = rb_find(62, data);
    if (!g || g->resval.rint != (short)*color) {
      rb_release(data);
      return RTERROR;
    }
  }
  return modify(data);
}

bool ltype_loaded(const zt_char* ltype) {
  struct resbuf* rec = acdbTblSearch(ZT_T("LTYPE"), ltype, 0);
  if (!rec) return false;
  rb_release(rec);
  return true;
}
}  // namespace

int text_copy_fit(zt_char* out, size_t cap, const zt_char* src) {
  if (!out || !src) return RTERROR;
  size_t n = zt_strlen(src);
  if (n + 1 > cap) return RTERROR;
  for (size_t i = 0; i <= n; i++) out[i] = src[i];
  return RTNORM;
}

int ent_layer(const ads_name ent, zt_char* out, size_t cap) { return group_text(ent, 8, out, cap); }
int ent_handle(const ads_name ent, zt_char* out, size_t cap) { return group_text(ent, 5, out, cap); }
int ent_rot_angle(const ads_name ent, double* out) { return group_real(ent, 50, out); }
int ent_xscale(const ads_name ent, double* out) { return group_real(ent, 41, out); }
int ins_blk_name(const ads_name ent, zt_char* out, size_t cap) { return block_name(ent, out, cap, false); }
int ins_blk_name_clr(const ads_name ent, zt_char* out, size_t cap) { return block_name(ent, out, cap, true); }

int ent_set_layer(const ads_name ent, const zt_char* layer) { return set_layer_color(ent, layer, nullptr); }

int ent_set_color(const ads_name ent, int color) {
  if (!ent) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  struct resbuf v;
  v.rbnext = nullptr;
  v.restype = 62;
  v.resval.rint = (short)color;
  data = rb_put(62, &v, data);
  struct resbuf* g = rb_find(62, data);
  if (!g || g->resval.rint != (short)color) {
    rb_release(data);
    return RTERROR;
  }
  return modify(data);
}

int ent_set_ltype(const ads_name ent, const zt_char* ltype, int load, const zt_char* file) {
  if (!ent || !ltype) return RTERROR;
  if (load && !ltype_loaded(ltype)) {
    if (acedCommandS(RTSTR, ZT_T("_-LINETYPE"), RTSTR, ZT_T("_L"), RTSTR, ltype, RTSTR, file ? file : ZT_T(""),
                     RTSTR, ZT_T(""), RTNONE) != RTNORM)
      return RTERROR;
  }
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  if (rb_find(6, data)) {
    if (replace_text(data, 6, ltype) != RTNORM) {
      rb_release(data);
      return RTERROR;
    }
    return modify(data);
  }
  rb_release(data);
  int rc = acedCommandS(RTSTR, ZT_T("_CHPROP"), RTENAME, ent, RTSTR, ZT_T(""), RTSTR, ZT_T("_LT"), RTSTR, ltype,
                        RTSTR, ZT_T(""), RTNONE);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int ss_set_layer(const ads_name ss, const zt_char* layer) {
  int32_t n = 0;
  if (!ss || acedSSLength(ss, &n) != RTNORM) return RTERROR;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM || ent_set_layer(e, layer) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int ss_set_layer_color(const ads_name ss, const zt_char* layer, int color) {
  int32_t n = 0;
  if (!ss || acedSSLength(ss, &n) != RTNORM) return RTERROR;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM || set_layer_color(e, layer, &color) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
