// Searches and cuts on an entity's data list with extended data.
#include "base/dxf_type.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "cadkit/xdata_internal.h"

bool xd_is_brace(const struct resbuf* r, zt_char brace) {
  return r && r->restype == 1002 && r->resval.rstring && r->resval.rstring[0] == brace && r->resval.rstring[1] == 0;
}

bool xd_name_is(const struct resbuf* r, const zt_char* name) {
  return r && r->restype == 1000 && r->resval.rstring && name && zt_strcmp(r->resval.rstring, name) == 0;
}

struct resbuf* xd_app_item(struct resbuf* data) {
  struct resbuf* x = rb_find(-3, data);
  if (!x || !x->rbnext || x->rbnext->restype != 1001) return nullptr;
  return x->rbnext;
}

struct resbuf* xd_nth_in_group(struct resbuf* first, int code, int n) {
  if (n < 1) return nullptr;
  int seen = 0;
  for (struct resbuf* r = first; r; r = r->rbnext) {
    if (r->restype == 1002) return nullptr;  // the group's closer
    if (r->restype == code && ++seen == n) return r;
  }
  return nullptr;
}

struct resbuf* rb_find_in_group(struct resbuf* item, int code) {
  for (struct resbuf* r = item; r; r = r->rbnext) {
    if (r->restype == code) return r;
    if (r->restype == 1002) return nullptr;
  }
  return nullptr;
}

struct resbuf* xdata_find_group(struct resbuf* item, const zt_char* group) {
  if (!item || !group) return nullptr;
  bool in_app = item->restype == 1001;
  for (struct resbuf* r = item->rbnext; r; r = r->rbnext) {
    if (r->restype == 1001) {
      if (in_app) return nullptr;  // the next application's data
      in_app = true;
      continue;
    }
    if (xd_is_brace(r, ZT_T('{')) && xd_name_is(r->rbnext, group)) return r->rbnext->rbnext;
  }
  return nullptr;
}

struct resbuf* xdata_find_item(struct resbuf* data, const zt_char* group, int code) {
  return xdata_find_item_n(data, group, code, 1);
}

struct resbuf* xdata_find_item_n(struct resbuf* data, const zt_char* group, int code, int n) {
  struct resbuf* app = xd_app_item(data);
  if (!app) return nullptr;
  struct resbuf* first = xdata_find_group(app, group);
  return first ? xd_nth_in_group(first, code, n) : nullptr;
}

int xdata_list_get(struct resbuf* data, const zt_char* group, int code, zt_char* out, size_t cap) {
  if (dxf_restype(code) != RTSTR) return RTERROR;
  struct resbuf* r = xdata_find_item(data, group, code);
  if (!r || !r->resval.rstring) return RTERROR;
  return text_copy_fit(out, cap, r->resval.rstring);
}

int rb_del_xgroup(struct resbuf* data, const zt_char* group) {
  struct resbuf* x = rb_find(-3, data);
  if (!x) return RTNORM;
  for (struct resbuf* prev = x; prev->rbnext; prev = prev->rbnext) {
    struct resbuf* open = prev->rbnext;
    if (!xd_is_brace(open, ZT_T('{')) || !xd_name_is(open->rbnext, group)) continue;
    struct resbuf* last = open;
    while (last->rbnext && !xd_is_brace(last, ZT_T('}'))) last = last->rbnext;
    prev->rbnext = last->rbnext;
    last->rbnext = nullptr;
    rb_release(open);
    return RTNORM;
  }
  return RTERROR;
}

int rb_cut_xdata(struct resbuf* data) {
  for (struct resbuf* r = data; r && r->rbnext; r = r->rbnext)
    if (r->rbnext->restype == -3) {
      struct resbuf* x = r->rbnext;
      r->rbnext = nullptr;
      rb_release(x);
      break;
    }
  return RTNORM;
}
