// Expansion of a dialog definition into the tiles of an open dialog: each
// tile takes the attributes and tiles of the definitions it is built on,
// its own attributes replacing theirs.
#include "dcl_internal.h"

namespace {

const size_t max_tiles = 4000;
const int max_depth = 200;

struct resolved {
  std::string type;
  std::vector<dcl_attr> attrs;
  std::vector<const dcl_node*> children;
};

void merge(std::vector<dcl_attr>* into, const std::vector<dcl_attr>& from) {
  for (const dcl_attr& a : from) {
    bool replaced = false;
    for (dcl_attr& o : *into)
      if (o.name == a.name) {
        o = a;
        replaced = true;
      }
    if (!replaced) into->push_back(a);
  }
}

bool resolve(const dcl_file& f, const dcl_node& n, int depth, resolved* r, std::string* err) {
  if (depth > max_depth) {
    *err = n.file + ":" + std::to_string(n.line) + ": definitions built on each other too deeply";
    return false;
  }
  if (dcl_is_builtin(n.base)) {
    r->type = n.base;
    r->attrs = n.attrs;
    r->children.clear();
  } else {
    const dcl_def* d = dcl_find(f, n.base);
    if (!d) {
      *err = n.file + ":" + std::to_string(n.line) + ": unknown tile \"" + n.base + "\"";
      return false;
    }
    if (!resolve(f, d->node, depth + 1, r, err)) return false;
    merge(&r->attrs, n.attrs);
  }
  for (const dcl_node& c : n.children) r->children.push_back(&c);
  return true;
}

zt_string attr_text(const std::vector<dcl_attr>& attrs, const char* name) {
  for (const dcl_attr& a : attrs)
    if (a.name == name) return a.value.text;
  return zt_string();
}

bool attr_false(const std::vector<dcl_attr>& attrs, const char* name) {
  for (const dcl_attr& a : attrs)
    if (a.name == name) return a.value.kind == DV_WORD && a.value.text == ZT_T("false");
  return false;
}

bool expand(const dcl_file& f, const dcl_node& n, int parent, int depth, std::vector<dlg_tile>* tiles,
            std::string* err) {
  if (tiles->size() >= max_tiles) {
    *err = n.file + ":" + std::to_string(n.line) + ": the dialog has more than " + std::to_string(max_tiles) +
           " tiles";
    return false;
  }
  if (depth > max_depth) {
    *err = n.file + ":" + std::to_string(n.line) + ": tiles nested too deeply";
    return false;
  }
  resolved r;
  if (!resolve(f, n, 0, &r, err)) return false;
  if (!r.children.empty() && !dcl_is_cluster(r.type)) {
    *err = n.file + ":" + std::to_string(n.line) + ": a " + r.type + " cannot hold tiles";
    return false;
  }
  int me = (int)tiles->size();
  {
    dlg_tile t;
    t.type = r.type;
    t.attrs = std::move(r.attrs);
    t.parent = parent;
    t.key = attr_text(t.attrs, "key");
    t.value = attr_text(t.attrs, "value");
    t.enabled = !attr_false(t.attrs, "is_enabled");
    if (t.type == "toggle" || t.type == "radio_button") {
      if (t.value != ZT_T("1")) t.value = ZT_T("0");
    }
    zt_string list = attr_text(t.attrs, "list");
    if (!list.empty()) {
      size_t b = 0;
      for (size_t i = 0; i <= list.size(); i++)
        if (i == list.size() || list[i] == '\n') {
          t.rows.push_back(list.substr(b, i - b));
          b = i + 1;
        }
    }
    tiles->push_back(std::move(t));
  }
  if (parent >= 0) (*tiles)[parent].children.push_back(me);
  for (const dcl_node* c : r.children)
    if (!expand(f, *c, me, depth + 1, tiles, err)) return false;
  // A radio cluster's value is the key of its chosen button.
  dlg_tile& self = (*tiles)[me];
  if (dcl_is_radio_cluster(self.type)) {
    zt_string chosen = self.value;
    for (int c : self.children) {
      dlg_tile& b = (*tiles)[c];
      if (b.type != "radio_button") continue;
      if (!chosen.empty()) b.value = b.key == chosen ? ZT_T("1") : ZT_T("0");
      else if (b.value == ZT_T("1")) chosen = b.key;
    }
    self.value = chosen;
  }
  return true;
}

}  // namespace

bool dcl_expand(const dcl_file& f, const dcl_def& d, std::vector<dlg_tile>* tiles, std::string* err) {
  tiles->clear();
  return expand(f, d.node, -1, 0, tiles, err);
}

const dcl_value* tile_attr(const dlg_tile& t, const std::string& name) {
  for (const dcl_attr& a : t.attrs)
    if (a.name == name) return &a.value;
  return nullptr;
}
