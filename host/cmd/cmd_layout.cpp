// Layouts and their viewports: "_-LAYOUT" "_SET" and "_VPLAYER" (the rule
// by which "_MSPACE" and CVPORT choose the active viewport is in
// db/db_layout.cpp).
//
// "_VPLAYER" keeps, per floating viewport, the set of layers frozen in it:
// groups 341 of the VIEWPORT entity, each naming a LAYER record, in the
// order they were frozen. The set is written with the drawing and read back.
#include <algorithm>
#include <vector>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"

bool hdb_wcmatch(const zstr& s, const zstr& p, bool nocase);  // filter.cpp

namespace {
// "_-LAYOUT" "_SET" name: the layout becomes the current tab. A paper
// layout sets TILEMODE 0 and starts in paper space; "Model" sets TILEMODE 1.
void cmd_layout(cmd_ctx& c) {
  database* d = c.d;
  if (!c.kw("SET", "S")) c.fail("only the SET option is supported, got " + c.what(c.peek()));
  zstr name = c.text();
  if (name.empty()) name = d->layouts[d->cur_layout].name;
  int li = hdb_layout_find(d, name);
  if (li < 0) c.fail("layout " + hdb_utf8(name) + " not found");
  if (li == 0) {
    d->tilemode = 1;
    d->cur_layout = 0;
    d->mspace = 0;
    d->cvport = 2;
    return;
  }
  d->tilemode = 0;
  d->cur_layout = li;
  d->mspace = 0;
  d->cvport = 1;
}
HCMD_REGISTER("_-LAYOUT", cmd_layout);

std::vector<zstr> split_list(const zstr& s) {
  std::vector<zstr> out;
  size_t st = 0;
  for (size_t i = 0; i <= s.size(); i++)
    if (i == s.size() || s[i] == ',') {
      if (i > st) out.push_back(s.substr(st, i - st));
      st = i + 1;
    }
  return out;
}

struct vp_op {
  bool freeze;
  std::vector<int> layers;  // LAYER records
  std::vector<int> vports;  // VIEWPORT entities
};

// The viewports of one "_S" selection, picked in paper space: floating
// viewports of the current layout only.
std::vector<int> select_vports(cmd_ctx& c) {
  database* d = c.d;
  int mspace = d->mspace;
  d->mspace = 0;
  std::vector<int> objs;
  try {
    objs = c.objects();
  } catch (...) {
    d->mspace = mspace;
    throw;
  }
  d->mspace = mspace;
  std::vector<int> vps;
  const zstr& lname = d->layouts[d->cur_layout].name;
  for (int i : objs) {
    const entity& e = d->ents[i];
    if (e.type == ZT_T("VIEWPORT") && hdb_get_int(e, 69, 0) > 1 && hdb_upper(hdb_get_str(e, 410)) == hdb_upper(lname))
      vps.push_back(i);
  }
  if (vps.empty()) c.fail("no floating viewport of layout " + hdb_utf8(lname) + " selected");
  return vps;
}

// "_VPLAYER": options "_F" (freeze) and "_T" (thaw), each with a layer list
// (names and wild-card patterns, comma-separated) and the viewports
// ("_S" and a selection ended by Enter, "_C" the current one, "_A" every
// floating viewport of the layout); Enter ends the command. Every option is
// read before anything changes.
void cmd_vplayer(cmd_ctx& c) {
  database* d = c.d;
  if (d->tilemode) c.fail("not allowed in the Model tab");
  std::vector<vp_op> ops;
  for (;;) {
    if (c.enter()) break;
    vp_op op;
    if (c.kw("FREEZE", "F")) op.freeze = true;
    else if (c.kw("THAW", "T")) op.freeze = false;
    else c.fail("only the Freeze and Thaw options are supported, got " + c.what(c.peek()));
    zstr list = c.text();
    std::vector<zstr> pats = split_list(list);
    if (pats.empty()) c.fail("no layer names");
    for (const zstr& p : pats) {
      bool any = false;
      for (int li : d->tables[TB_LAYER].recs) {
        if (d->ents[li].erased || !hdb_wcmatch(hdb_get_str(d->ents[li], 2), p, true)) continue;
        any = true;
        if (std::find(op.layers.begin(), op.layers.end(), li) == op.layers.end()) op.layers.push_back(li);
      }
      if (!any) hcmd_print("No matching layer names found: " + hdb_utf8(p));
    }
    if (c.kw("SELECT", "S")) {
      op.vports = select_vports(c);
    } else if (c.kw("CURRENT", "C")) {
      int vp = hdb_active_vport(d);
      if (vp < 0) c.fail("no floating viewport is current");
      op.vports.push_back(vp);
    } else if (c.kw("ALL", "A")) {
      const zstr& lname = d->layouts[d->cur_layout].name;
      for (int i : d->main) {
        const entity& e = d->ents[i];
        if (!e.erased && e.type == ZT_T("VIEWPORT") && hdb_get_int(e, 69, 0) > 1 &&
            hdb_upper(hdb_get_str(e, 410)) == hdb_upper(lname))
          op.vports.push_back(i);
      }
      if (op.vports.empty()) c.fail("the layout has no floating viewport");
    } else {
      c.fail("expected Select, Current or All, got " + c.what(c.peek()));
    }
    ops.push_back(op);
  }
  for (const vp_op& op : ops) {
    for (int vp : op.vports) {
      hdb_undo_touch(d, vp);
      entity& e = d->ents[vp];
      for (int li : op.layers) {
        auto it = std::find_if(e.g.begin(), e.g.end(), [&](const gval& v) { return v.code == 341 && v.i == li; });
        bool frozen = it != e.g.end();
        if (op.freeze && !frozen) {
          gval v;
          v.code = 341;
          v.type = RTENAME;
          v.i = li;
          e.g.push_back(v);
        } else if (!op.freeze && frozen) {
          e.g.erase(it);
        }
      }
    }
  }
}
HCMD_REGISTER("_VPLAYER", cmd_vplayer);
}  // namespace
