// Writers of extended data: the whole application's data, values put into
// existing groups, groups added and deleted.
#include "base/list.h"
#include "base/rb.h"
#include "cadkit/xdata.h"
#include "cadkit/xdata_internal.h"
#include "host/db.h"

namespace {
// Appends a new buffer to the chain whose last buffer is *tail.
bool append(struct resbuf** tail, struct resbuf* rb) {
  if (!rb) return false;
  (*tail)->rbnext = rb;
  *tail = rb;
  return true;
}

struct resbuf* brace(const zt_char* b) { return build_rb_list(1002, b, 0); }

// A buffer with the code and value of the cell.
struct resbuf* rb_of_cell(const list_cell* c) {
  struct resbuf* rb = rb_new();
  if (!rb) return nullptr;
  if (rb_set_list(rb, c) != RTNORM) {
    rb_release(rb);
    return nullptr;
  }
  return rb;
}

// The name of a spec group (the text of its first cell, a 1000 cell).
const zt_char* group_name(const list_cell* group) {
  const list_cell* n = group ? group->car : nullptr;
  if (!n || n->restype != 1000 || !n->resval.rstring) return nullptr;
  return n->resval.rstring;
}

const zt_char* spec_app(const list_cell* spec) {
  if (!spec || spec->restype != 1001 || !spec->resval.rstring || !spec->resval.rstring[0]) return nullptr;
  return spec->resval.rstring;
}

// Appends opener, the group's cells and closer after *tail.
bool append_group(struct resbuf** tail, const list_cell* group) {
  if (!append(tail, brace(ZT_T("{")))) return false;
  for (const list_cell* c = group->car; c; c = c->cdr)
    if (!append(tail, rb_of_cell(c))) return false;
  return append(tail, brace(ZT_T("}")));
}

int modify(struct resbuf* data) {
  int rc = acdbEntMod(data) == RTNORM ? RTNORM : RTERROR;
  rb_release(data);
  return rc;
}

struct resbuf* fetch(const ads_name ent, const zt_char* app) {
  struct resbuf* apps = build_rb_list(RTSTR, app, 0);
  if (!apps) return nullptr;
  struct resbuf* data = acdbEntGetX(ent, apps);
  rb_release(apps);
  return data;
}

// The spec item of the code to use for the k-th entity item of that code:
// the k-th of the spec, or its last one of that code.
const list_cell* spec_item_for(const list_cell* group, int code, int k) {
  const list_cell* found = nullptr;
  int seen = 0;
  for (const list_cell* c = group->car ? group->car->cdr : nullptr; c; c = c->cdr)
    if (c->restype == code) {
      found = c;
      if (++seen == k) break;
    }
  return found;
}

int put(const ads_name ent, const list_cell* spec, bool add) {
  const zt_char* app = spec_app(spec);
  if (!ent || !app) return RTERROR;
  struct resbuf* data = fetch(ent, app);
  if (!data) return RTERROR;
  struct resbuf* a = xd_app_item(data);
  if (!a || !a->resval.rstring || zt_strcmp(a->resval.rstring, app) != 0) {
    rb_release(data);
    return RTERROR;
  }
  for (const list_cell* g = spec->cdr; g; g = g->cdr) {
    const zt_char* name = group_name(g);
    if (!name) {
      rb_release(data);
      return RTERROR;
    }
    struct resbuf* first = nullptr;
    bool found = false;
    for (struct resbuf* r = a->rbnext; r && r->restype != 1001; r = r->rbnext)
      if (xd_is_brace(r, ZT_T('{')) && xd_name_is(r->rbnext, name)) {
        first = r->rbnext->rbnext;
        found = true;
        break;
      }
    if (found) {
      // Each item takes the value the spec gives for its code.
      struct resbuf* r = first;
      int counts[1100] = {0};
      for (; r && r->restype != 1002; r = r->rbnext) {
        if (r->restype < 1000 || r->restype > 1071) continue;
        int k = ++counts[r->restype];
        const list_cell* s = spec_item_for(g, r->restype, k);
        if (s && rb_set_list(r, s) != RTNORM) {
          rb_release(data);
          return RTERROR;
        }
      }
      if (!r) {  // no closer before the end of the data
        rb_release(data);
        return RTERROR;
      }
    } else if (add) {
      struct resbuf* tail = a;
      while (tail->rbnext && tail->rbnext->restype != 1001) tail = tail->rbnext;
      struct resbuf* rest = tail->rbnext;
      tail->rbnext = nullptr;
      bool ok = append_group(&tail, g);
      tail->rbnext = rest;
      if (!ok) {
        rb_release(data);
        return RTERROR;
      }
    }
  }
  return modify(data);
}
}  // namespace

int xdata_set(const ads_name ent, const list_cell* spec) {
  const zt_char* app = spec_app(spec);
  if (!ent || !app) return RTERROR;
  for (const list_cell* g = spec->cdr; g; g = g->cdr)
    if (!group_name(g)) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  rb_cut_xdata(data);
  struct resbuf* tail = data;
  while (tail->rbnext) tail = tail->rbnext;
  bool ok = append(&tail, rb_new());
  if (ok) tail->restype = -3;
  ok = ok && append(&tail, build_rb_list(1001, app, 0));
  for (const list_cell* g = spec->cdr; ok && g; g = g->cdr) ok = append_group(&tail, g);
  if (!ok) {
    rb_release(data);
    return RTERROR;
  }
  return modify(data);
}

int xdata_put(const ads_name ent, const list_cell* spec) { return put(ent, spec, false); }

int xdata_put_add(const ads_name ent, const list_cell* spec) { return put(ent, spec, true); }

int xdata_text_put(const ads_name ent, const zt_char* app, const zt_char* group, const zt_char* text, int add) {
  list_cell* spec = build_list(1001, app, 0);
  list_cell* items = build_list(1000, group, 1000, text, 0);
  if (!spec || !items) {
    list_free(spec);
    list_free(items);
    return RTERROR;
  }
  spec = list_append_sub(items, spec);
  int rc = put(ent, spec, add != 0);
  list_free(spec);
  return rc;
}

int xdata_del_group(const ads_name ent, const zt_char* app, const zt_char* group) {
  if (!ent || !app || !group) return RTERROR;
  struct resbuf* data = fetch(ent, app);
  if (!data) return RTERROR;
  struct resbuf* a = xd_app_item(data);
  if (!a || !a->resval.rstring || zt_strcmp(a->resval.rstring, app) != 0) {
    rb_release(data);
    return RTERROR;
  }
  for (struct resbuf* prev = a; prev->rbnext && prev->rbnext->restype != 1001; prev = prev->rbnext) {
    struct resbuf* open = prev->rbnext;
    if (!xd_is_brace(open, ZT_T('{'))) continue;
    if (!open->rbnext || open->rbnext->restype != 1000) break;  // malformed: an opener without a name
    if (!xd_name_is(open->rbnext, group)) continue;
    struct resbuf* close = open->rbnext;
    while (close && !xd_is_brace(close, ZT_T('}'))) close = close->rbnext;
    if (!close) break;
    prev->rbnext = close->rbnext;
    close->rbnext = nullptr;
    rb_release(open);
    return modify(data);
  }
  rb_release(data);
  return RTERROR;
}
