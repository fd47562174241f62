// "_-LAYER" with its options on the command line: New, Make, Set, ON, OFF,
// Color, LWeight, Ltype, Freeze, Thaw, LOck, Unlock; Enter ends it. The
// options are read first and carried out when the command is complete.
#include <cmath>
#include <unordered_map>
#include <vector>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"

bool hdb_valid_symbol(const zstr& s);            // db_tables.cpp
bool hdb_wcmatch(const zstr& s, const zstr& p, bool nocase);  // filter.cpp

namespace {
enum op_kind { OP_NEW, OP_MAKE, OP_SET, OP_ON, OP_OFF, OP_COLOR, OP_LW, OP_LT, OP_FREEZE, OP_THAW, OP_LOCK, OP_UNLOCK };
struct layer_op {
  op_kind k;
  zstr names;  // a name, a name list or a pattern list
  int color = 0;
  int lw = -3;
  zstr ltype;
  bool keep_current = false;  // "_OFF" answered No: the current layer stays on
};

// A name without wild-card characters names one layer: it is looked up in
// the table's index instead of being matched against every layer.
bool plain_name(const zstr& p) {
  for (zt_char ch : p)
    if (ch == '*' || ch == '?' || ch == '#' || ch == '@' || ch == '.' || ch == '~' || ch == '[' || ch == ']' ||
        ch == '`')
      return false;
  return !p.empty();
}

// The layers as they stand while the options are read: the table, with the
// layers this command makes and the freeze flags it changes laid over it.
struct layer_sim {
  database* d;
  std::vector<zstr> added;                  // new names, in order
  std::unordered_map<zstr, int> flag_over;  // upper-case name: flags as changed
  zstr current;
  int table_index(const zstr& n) const { return hdb_tbl_find(d, TB_LAYER, n); }
  const zstr* added_name(const zstr& n) const {
    zstr u = hdb_upper(n);
    for (auto& x : added)
      if (hdb_upper(x) == u) return &x;
    return nullptr;
  }
  bool exists(const zstr& n) const { return table_index(n) >= 0 || added_name(n); }
  void add(const zstr& n) {
    if (!exists(n)) added.push_back(n);
  }
  int flags(const zstr& n) const {
    auto it = flag_over.find(hdb_upper(n));
    if (it != flag_over.end()) return it->second;
    int i = table_index(n);
    return i < 0 ? 0 : (int)hdb_get_int(d->ents[i], 70, 0);
  }
  void set_flags(const zstr& n, int f) { flag_over[hdb_upper(n)] = f; }
  std::vector<zstr> match(const zstr& pattern) const {
    std::vector<zstr> out;
    if (plain_name(pattern)) {
      int i = table_index(pattern);
      if (i >= 0) out.push_back(hdb_get_str(d->ents[i], 2));
      else if (const zstr* a = added_name(pattern)) out.push_back(*a);
      return out;
    }
    for (int i : hdb_tbl_matching(d, TB_LAYER, pattern)) out.push_back(hdb_get_str(d->ents[i], 2));
    for (auto& x : added)
      if (hdb_wcmatch(x, pattern, true)) out.push_back(x);
    return out;
  }
};

// The table entries a name or pattern names, in table order.
std::vector<int> layers_named(database* d, const zstr& p) {
  std::vector<int> out;
  if (plain_name(p)) {
    int i = hdb_tbl_find(d, TB_LAYER, p);
    if (i >= 0) out.push_back(i);
    return out;
  }
  return hdb_tbl_matching(d, TB_LAYER, p);
}

std::vector<zstr> split_names(const zstr& s) {
  std::vector<zstr> out;
  size_t st = 0;
  for (size_t i = 0; i <= s.size(); i++)
    if (i == s.size() || s[i] == ',') {
      if (i > st) out.push_back(s.substr(st, i - st));
      st = i + 1;
    }
  return out;
}

int color_value(cmd_ctx& c) {
  const tok& k = c.peek();
  static const char* const names[] = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
  for (int i = 0; i < 7; i++)
    if (cmd_ctx::is_kw(k, names[i], names[i])) {
      c.next();
      return i + 1;
    }
  int v = c.integer();
  if (v < 1 || v > 255) c.fail("colour must be 1 to 255, got " + std::to_string(v));
  return v;
}

int lineweight_value(cmd_ctx& c) {
  if (c.kw("DEFAULT", "DEFAULT")) return -3;
  double w = c.real();
  static const int valid[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  int h = (int)std::lround(w * 100);
  for (int v : valid)
    if (v == h && std::fabs(w * 100 - h) < 1e-6) return h;
  c.fail("invalid lineweight " + hdb_utf8(hcmd_num(w)));
}

zstr name_list(cmd_ctx& c, const layer_sim& s) {
  if (c.enter()) return s.current;
  return c.text();
}

void cmd_layer(cmd_ctx& c) {
  database* d = c.d;
  layer_sim s{d, {}, {}, d->clayer};
  std::vector<layer_op> ops;
  for (;;) {
    if (c.enter()) break;
    layer_op op;
    if (c.kw("NEW", "N")) {
      op.k = OP_NEW;
      op.names = c.text();
      for (auto& n : split_names(op.names)) {
        if (!hdb_valid_symbol(n)) c.fail("invalid layer name " + hdb_utf8(n));
        s.add(n);
      }
    } else if (c.kw("MAKE", "M")) {
      op.k = OP_MAKE;
      op.names = c.text();
      if (!hdb_valid_symbol(op.names)) c.fail("invalid layer name " + hdb_utf8(op.names));
      s.add(op.names);
      s.current = op.names;
    } else if (c.kw("SET", "S")) {
      op.k = OP_SET;
      op.names = c.text();
      if (!s.exists(op.names)) c.fail("layer " + hdb_utf8(op.names) + " not found");
      if (s.flags(op.names) & 1) c.fail("cannot set frozen layer " + hdb_utf8(op.names) + " current");
      s.current = op.names;
    } else if (c.kw("ON", "ON")) {
      op.k = OP_ON;
      op.names = name_list(c, s);
    } else if (c.kw("OFF", "OFF")) {
      op.k = OP_OFF;
      op.names = name_list(c, s);
      bool cur = false;
      for (auto& p : split_names(op.names))
        for (auto& n : s.match(p))
          if (hdb_upper(n) == hdb_upper(s.current)) cur = true;
      // The host asks before it turns the current layer off; a No keeps
      // only that layer on.
      if (cur && !c.yes_no(false)) op.keep_current = true;
    } else if (c.kw("COLOR", "C")) {
      op.k = OP_COLOR;
      op.color = color_value(c);
      op.names = name_list(c, s);
    } else if (c.kw("LWEIGHT", "LW")) {
      op.k = OP_LW;
      op.lw = lineweight_value(c);
      op.names = name_list(c, s);
    } else if (c.kw("LTYPE", "L")) {
      op.k = OP_LT;
      op.ltype = c.text();
      if (hdb_tbl_find(d, TB_LTYPE, op.ltype) < 0) c.fail("linetype " + hdb_utf8(op.ltype) + " not loaded");
      op.names = name_list(c, s);
    } else if (c.kw("FREEZE", "F")) {
      op.k = OP_FREEZE;
      op.names = name_list(c, s);
      for (auto& p : split_names(op.names))
        for (auto& n : s.match(p))
          if (hdb_upper(n) != hdb_upper(s.current)) s.set_flags(n, s.flags(n) | 1);
    } else if (c.kw("THAW", "T")) {
      op.k = OP_THAW;
      op.names = name_list(c, s);
      for (auto& p : split_names(op.names))
        for (auto& n : s.match(p)) s.set_flags(n, s.flags(n) & ~1);
    } else if (c.kw("LOCK", "LO")) {
      op.k = OP_LOCK;
      op.names = name_list(c, s);
    } else if (c.kw("UNLOCK", "U")) {
      op.k = OP_UNLOCK;
      op.names = name_list(c, s);
    } else {
      c.fail("unknown option " + hdb_utf8(c.peek().s));
    }
    ops.push_back(op);
  }
  // Carry the options out in order.
  for (const layer_op& op : ops) {
    if (op.k == OP_NEW || op.k == OP_MAKE) {
      for (auto& n : split_names(op.names)) hdb_layer_ensure(d, n);
      if (op.k == OP_MAKE) d->clayer = hdb_get_str(d->ents[hdb_tbl_find(d, TB_LAYER, op.names)], 2);
      continue;
    }
    if (op.k == OP_SET) {
      d->clayer = hdb_get_str(d->ents[hdb_tbl_find(d, TB_LAYER, op.names)], 2);
      continue;
    }
    bool any = false;
    for (auto& p : split_names(op.names)) {
      for (int li : layers_named(d, p)) {
        entity& l = d->ents[li];
        any = true;
        if (op.keep_current && hdb_upper(hdb_get_str(l, 2)) == hdb_upper(d->clayer)) continue;
        hdb_undo_touch(d, li);
        gval* col = hdb_find(l.g, 62);
        int cv = col ? (int)col->i : 7;
        int flags = (int)hdb_get_int(l, 70, 0);
        switch (op.k) {
          case OP_ON: cv = std::abs(cv); break;
          case OP_OFF: cv = -std::abs(cv); break;
          case OP_COLOR: cv = cv < 0 ? -op.color : op.color; break;
          case OP_LW: hdb_set(d, l.g, 370, hdb_gint(370, op.lw)); break;
          case OP_LT: hdb_set(d, l.g, 6, hdb_gstr(d, 6, hdb_get_str(d->ents[hdb_tbl_find(d, TB_LTYPE, op.ltype)], 2))); break;
          case OP_FREEZE:
            if (hdb_upper(hdb_get_str(l, 2)) == hdb_upper(d->clayer))
              hcmd_print("Cannot freeze layer " + hdb_utf8(d->clayer) + ". It is the CURRENT layer.");
            else
              flags |= 1;
            break;
          case OP_THAW: flags &= ~1; break;
          case OP_LOCK: flags |= 4; break;
          case OP_UNLOCK: flags &= ~4; break;
          default: break;
        }
        hdb_set(d, l.g, 62, hdb_gint(62, cv));
        hdb_set(d, l.g, 70, hdb_gint(70, flags));
      }
    }
    if (!any) hcmd_print("No matching layer names found: " + hdb_utf8(op.names));
  }
}
HCMD_REGISTER("_-LAYER", cmd_layer);
// Sent from a program, the command without the hyphen takes the same options.
HCMD_REGISTER_ALSO("_LAYER", cmd_layer, plain);
}  // namespace
