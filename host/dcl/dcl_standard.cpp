// The host's built-in tiles and its standard definitions: the retirement
// buttons and the button rows that dialogs end with, the error line and
// the spacers.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "dcl_internal.h"

namespace {

const char* const clusters[] = {"dialog",         "row",          "column",
                                "boxed_row",      "boxed_column", "radio_row",
                                "radio_column",   "boxed_radio_row", "boxed_radio_column",
                                "concatenation",  "paragraph"};
const char* const leaves[] = {"button",     "edit_box", "list_box", "popup_list", "radio_button", "toggle",
                              "slider",     "image",    "image_button", "text",   "spacer"};

// Written for this host; keys and statuses are those every host keeps:
// "accept" ends with 1, "cancel" with 0, "help" and "info" call their
// actions, the error line has the key "error".
const char standard_text[] = R"DCL(
retirement_button : button { fixed_width = true; width = 10; alignment = centered; }
ok_button : retirement_button { label = "OK"; key = "accept"; is_default = true; }
cancel_button : retirement_button { label = "Cancel"; key = "cancel"; is_cancel = true; }
help_button : retirement_button { label = "Help"; key = "help"; is_help = true; }
info_button : retirement_button { label = "Info..."; key = "info"; }
text_part : text { }
errtile : text { key = "error"; label = ""; width = 35; is_error_tile = true; }
spacer_0 : spacer { width = 0; height = 0; }
spacer_1 : spacer { width = 1; height = 1; }
ok_only : column {
  fixed_width = true; alignment = centered;
  ok_button;
}
ok_cancel : column {
  : row { fixed_width = true; alignment = centered; ok_button; cancel_button; }
}
ok_cancel_help : column {
  : row { fixed_width = true; alignment = centered; ok_button; cancel_button; help_button; }
}
ok_cancel_help_info : column {
  : row { fixed_width = true; alignment = centered; ok_button; cancel_button; help_button; info_button; }
}
ok_cancel_help_errtile : column {
  ok_cancel_help;
  errtile;
}
)DCL";

}  // namespace

bool dcl_is_cluster(const std::string& type) {
  for (const char* c : clusters)
    if (type == c) return true;
  return false;
}

bool dcl_is_radio_cluster(const std::string& type) {
  return type == "radio_row" || type == "radio_column" || type == "boxed_radio_row" || type == "boxed_radio_column";
}

bool dcl_is_builtin(const std::string& type) {
  if (dcl_is_cluster(type)) return true;
  for (const char* c : leaves)
    if (type == c) return true;
  return false;
}

const dcl_def* dcl_find(const dcl_file& f, const std::string& name) {
  for (const dcl_file* p = &f; p; p = p->fallback) {
    auto it = p->index.find(name);
    if (it != p->index.end()) return &p->defs[it->second];
  }
  return nullptr;
}

std::string dcl_builtin_of(const dcl_file& f, const std::string& name) {
  std::string n = name;
  // The chain of bases is free of cycles once checked; the bound guards an
  // unchecked file.
  for (int i = 0; i < 1000; i++) {
    if (dcl_is_builtin(n)) return n;
    const dcl_def* d = dcl_find(f, n);
    if (!d) return "";
    n = d->node.base;
  }
  return "";
}

const dcl_file& dcl_standard() {
  static dcl_file std_file;
  static bool made = false;
  if (!made) {
    std::string err;
    if (!dcl_parse(standard_text, "(standard definitions)", dcl_include_fn(), &std_file, &err) ||
        !dcl_check(std_file, &err)) {
      std::fprintf(stderr, "host: the standard dialog definitions are wrong: %s\n", err.c_str());
      std::abort();
    }
    made = true;
  }
  return std_file;
}

namespace {

// Walks the names a node refers to (its base and its tiles' bases).
bool check_node(const dcl_file& f, const dcl_node& n, bool top, std::string* err) {
  std::string b = dcl_builtin_of(f, n.base);
  if (b.empty()) {
    if (!dcl_is_builtin(n.base) && !dcl_find(f, n.base)) {
      *err = n.file + ":" + std::to_string(n.line) + ": unknown tile \"" + n.base + "\"";
      return false;
    }
  }
  if (!top && b == "dialog") {
    *err = n.file + ":" + std::to_string(n.line) + ": a dialog cannot stand inside another tile";
    return false;
  }
  if (!n.children.empty() && !b.empty() && !dcl_is_cluster(b)) {
    *err = n.file + ":" + std::to_string(n.line) + ": \"" + n.base + "\" is a " + b + " and cannot hold tiles";
    return false;
  }
  for (const dcl_attr& a : n.attrs)
    if (a.name == "key" && a.value.kind != DV_STRING) {
      *err = n.file + ":" + std::to_string(a.line) + ": a key must be a text in quotes";
      return false;
    }
  for (const dcl_node& c : n.children)
    if (!check_node(f, c, false, err)) return false;
  return true;
}

void collect_refs(const dcl_node& n, std::set<std::string>* refs) {
  refs->insert(n.base);
  for (const dcl_node& c : n.children) collect_refs(c, refs);
}

// Depth-first search for a definition that reaches itself.
bool acyclic(const dcl_file& f, const std::string& name, std::map<std::string, int>* state, int depth,
             std::string* err) {
  int& s = (*state)[name];
  if (s == 2) return true;
  const dcl_def* d = dcl_find(f, name);
  if (s == 1) {
    *err = d->node.file + ":" + std::to_string(d->node.line) + ": \"" + name + "\" refers to itself";
    return false;
  }
  if (depth > 200) {
    *err = d->node.file + ":" + std::to_string(d->node.line) + ": definitions built on each other too deeply";
    return false;
  }
  s = 1;
  std::set<std::string> refs;
  collect_refs(d->node, &refs);
  for (const std::string& r : refs)
    if (!dcl_is_builtin(r) && dcl_find(f, r) && !acyclic(f, r, state, depth + 1, err)) return false;
  (*state)[name] = 2;
  return true;
}

}  // namespace

bool dcl_check(const dcl_file& f, std::string* err) {
  std::map<std::string, int> state;
  for (const dcl_def& d : f.defs)
    if (!acyclic(f, d.name, &state, 0, err)) return false;
  for (const dcl_def& d : f.defs)
    if (!check_node(f, d.node, true, err)) return false;
  return true;
}
