// "_EXPLODE" of inserts and "_-PURGE" ("_PURGE") of unused blocks, layers,
// line types, text styles and registered applications.
#include <algorithm>
#include <cmath>
#include <set>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"

bool hdb_wcmatch(const zstr& s, const zstr& pattern, bool nocase);

namespace {
// Kinds that a non-uniform scale maps onto entities of their own kind or
// onto ellipses; the host explodes nothing else so scaled.
bool affine_kind(const entity& e) {
  const zstr& t = e.type;
  if (t == ZT_T("LINE") || t == ZT_T("POINT") || t == ZT_T("3DFACE") || t == ZT_T("CIRCLE") || t == ZT_T("ARC"))
    return hdb_get_real(e, 39, 0) == 0;
  if (t == ZT_T("POLYLINE")) return (hdb_get_int(e, 70, 0) & (8 | 16 | 64)) != 0;
  return false;
}

// A circle or an arc under an affine map: an ellipse (its centre, major axis
// and ratio from the images of two conjugate radii).
void circle_to_ellipse(database* d, int idx, const xform& t) {
  entity& e = d->ents[idx];
  double n[3] = {0, 0, 1}, c[3] = {0, 0, 0}, ax[3], ay[3];
  hdb_get_pt(e, 210, n);
  hdb_get_pt(e, 10, c);
  double r = hdb_get_real(e, 40, 0);
  bool arc = e.type == ZT_T("ARC");
  double a0 = arc ? hdb_get_real(e, 50, 0) : 0, a1 = arc ? hdb_get_real(e, 51, 0) : 2 * M_PI;
  hdb_arb_axis(n, ax, ay);
  double cw[3], u[3], v[3];
  hdb_ecs_to_wcs(n, c, cw);
  hdb_apply(t, cw, cw);
  for (int k = 0; k < 3; k++) {
    u[k] = ax[k] * r;
    v[k] = ay[k] * r;
  }
  hdb_apply_dir(t, u, u);
  hdb_apply_dir(t, v, v);
  double t0 = 0.5 * std::atan2(2 * hdb_dot(u, v), hdb_dot(u, u) - hdb_dot(v, v));
  double A[3], B[3];
  for (int k = 0; k < 3; k++) {
    A[k] = u[k] * std::cos(t0) + v[k] * std::sin(t0);
    B[k] = -u[k] * std::sin(t0) + v[k] * std::cos(t0);
  }
  double la = std::sqrt(hdb_dot(A, A)), lb = std::sqrt(hdb_dot(B, B));
  double shift = t0;
  if (lb > la) {
    for (int k = 0; k < 3; k++) A[k] = B[k];
    std::swap(la, lb);
    shift += M_PI / 2;
  }
  double nn[3];
  hdb_cross(u, v, nn);
  hdb_norm(nn);
  std::vector<gval> g;
  for (const gval& x : e.g)
    if (x.code == 8 || x.code == 6 || x.code == 62 || x.code == 48 || x.code == 370) g.push_back(x);
  g.push_back(hdb_gpt(10, cw));
  g.push_back(hdb_gpt(11, A));
  g.push_back(hdb_gpt(210, nn));
  g.push_back(hdb_greal(40, lb / la));
  double s0 = a0 - shift, s1 = a1 - shift;
  if (!arc) {
    s0 = 0;
    s1 = 2 * M_PI;
  } else {
    s0 = std::fmod(s0 + 4 * M_PI, 2 * M_PI);
    s1 = std::fmod(s1 + 4 * M_PI, 2 * M_PI);
  }
  g.push_back(hdb_greal(41, s0));
  g.push_back(hdb_greal(42, s1));
  e.type = ZT_T("ELLIPSE");
  e.g.swap(g);
}

// Explodes one insert: 1 done, 0 the host cannot explode it (a message is
// printed and the insert stays).
int explode_insert(database* d, int ins) {
  const entity& ie = d->ents[ins];
  int blk = hdb_block_of(d, hdb_get_str(ie, 2));
  if (blk < 0) return 0;
  if (hdb_get_int(d->ents[d->blocks[blk].rec], 70, 0) & 4) return 0;  // attached drawings are bound, not exploded
  double sx = hdb_get_real(ie, 41, 1), sy = hdb_get_real(ie, 42, 1), sz = hdb_get_real(ie, 43, 1);
  bool uniform = std::fabs(std::fabs(sx) - std::fabs(sy)) < 1e-12 && std::fabs(std::fabs(sx) - std::fabs(sz)) < 1e-12;
  std::vector<int> src;
  for (int i : d->blocks[blk].ents)
    if (!d->ents[i].erased && !d->ents[i].sub) src.push_back(i);
  // EXPLMODE 0: the host explodes no insert scaled differently along its axes.
  if (!uniform && hcmd_sysvar_int("EXPLMODE", 1) == 0) return 0;
  if (!uniform)
    for (int i : src)
      if (!affine_kind(d->ents[i])) {
        host_journal("unsupported", "explode of a non-uniformly scaled " + hdb_utf8(d->ents[i].type));
        return 0;
      }
  xform t = hdb_insert_xform(d, ie);
  for (int i : src) {
    int n = hdb_copy_entity(d, i);
    hcmd_set_current_space(d, n);
    for (int k : hdb_subs(d, n)) hcmd_set_current_space(d, k);
    if (!uniform && (d->ents[n].type == ZT_T("CIRCLE") || d->ents[n].type == ZT_T("ARC"))) {
      circle_to_ellipse(d, n, t);
      continue;
    }
    hdb_transform(d, n, t);
    if (uniform && std::fabs(sx) != 1) hcmd_scale_lengths(d, n, std::fabs(sx));
  }
  hdb_erase(d, ins, true);
  return 1;
}

// One object, a selection set or "_LAST"; a closing Enter is taken when it
// follows in the same call (a program's explode ends after its object).
void cmd_explode(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> objs;
  const tok& k = c.peek();
  if (k.type == RTENAME) {
    int idx = c.entity();
    if (d->ents[idx].sub || d->ents[idx].own_kind != OWN_MAIN) c.fail("not a main entity of the drawing");
    objs.push_back(idx);
  } else if (k.type == RTPICKS) {
    c.next();
    std::vector<int> v;
    database* od = nullptr;
    if (!hdb_ss_get(k.n, &v, &od) || od != d) c.fail("not a selection set of this drawing");
    for (int i : v)
      if (!d->ents[i].erased) objs.push_back(i);
  } else if (c.kw("LAST", "L")) {
    ads_name n;
    if (acdbEntLast(n) == RTNORM) objs.push_back(hdb_index(n, nullptr));
  } else {
    c.fail("expected an object, got " + c.what(k));
  }
  if (c.more() && c.peek().type == RTSTR && c.peek().s.empty()) c.next();
  int refused = 0;
  for (int i : objs) {
    if (d->ents[i].type == ZT_T("LWPOLYLINE")) {
      if (!hcmd_explode_lwpolyline(d, i)) refused++;
    } else if (d->ents[i].type != ZT_T("INSERT") || !explode_insert(d, i)) {
      refused++;
    }
  }
  if (refused) hcmd_print(std::to_string(refused) + " was not able to be exploded.");
}
HCMD_REGISTER("_EXPLODE", cmd_explode);

// ---- Purge ---------------------------------------------------------------------
bool name_matches(const zstr& name, const std::vector<zstr>& pats) {
  if (pats.empty()) return true;
  for (const zstr& p : pats)
    if (hdb_wcmatch(name, p, true)) return true;
  return false;
}

// Names used by the drawing's entities (live ones, in the drawing and in
// block definitions), for one table.
std::set<zstr> used_names(database* d, int tb) {
  std::set<zstr> u;
  for (const entity& e : d->ents) {
    // Table records (a layer, a block record) may carry extended data too.
    if (e.erased || (e.own_kind == OWN_TABLE && tb != TB_APPID)) continue;
    if (e.own_kind == OWN_BLOCK && d->ents[d->blocks[e.own].rec].erased) continue;
    switch (tb) {
      case TB_BLOCK:
        if (e.type == ZT_T("INSERT")) u.insert(hdb_upper(hdb_get_str(e, 2)));
        break;
      case TB_LAYER:
        u.insert(hdb_upper(hdb_get_str(e, 8, ZT_T("0"))));
        break;
      case TB_LTYPE:
        if (const gval* v = hdb_find(e.g, 6)) u.insert(hdb_upper(hdb_str(*v)));
        break;
      case TB_STYLE:
        if (const gval* v = hdb_find(e.g, 7)) u.insert(hdb_upper(hdb_str(*v)));
        break;
      case TB_APPID:
        for (const xapp& a : e.x) u.insert(hdb_upper(a.name));
        break;
    }
  }
  if (tb == TB_LTYPE)
    for (int li : d->tables[TB_LAYER].recs)
      if (!d->ents[li].erased) u.insert(hdb_upper(hdb_get_str(d->ents[li], 6)));
  return u;
}

bool keeps(database* d, int tb, const zstr& name) {
  zstr u = hdb_upper(name);
  switch (tb) {
    case TB_BLOCK:
      return u.empty() || u[0] == '*';
    case TB_LAYER:
      return u == ZT_T("0") || u == ZT_T("DEFPOINTS") || u == hdb_upper(d->clayer) || u.find('|') != zstr::npos;
    case TB_LTYPE:
      return u == ZT_T("BYLAYER") || u == ZT_T("BYBLOCK") || u == ZT_T("CONTINUOUS") || u == hdb_upper(d->celtype) ||
             u.find('|') != zstr::npos;
    case TB_STYLE:
      return u == ZT_T("STANDARD") || u == hdb_upper(d->textstyle) || u.find('|') != zstr::npos;
    case TB_APPID:
      return u == ZT_T("ACAD");
  }
  return true;
}

// The names of the candidate blocks that a live insert names: one in the
// drawing's sequence (found through its index of inserts by block name) or
// in a live block definition. Only live entities and block definitions are
// looked at, so that the cost follows what the drawing holds now, not every
// entity or block it ever made.
std::set<zstr> used_blocks(database* d, const std::vector<zstr>& names) {
  std::set<zstr> u;
  std::set<zstr> wanted;
  for (const zstr& n : names) wanted.insert(hdb_upper(n));
  for (const zstr& n : wanted)
    if (hdb_block_name_used(d, n)) u.insert(n);
  for (int rec : hdb_tbl_live(d, TB_BLOCK)) {
    const int m = d->ents[(size_t)rec].main_of;
    if (m < 0 || (size_t)m >= d->blocks.size() || d->blocks[(size_t)m].rec != rec) continue;
    for (int i : d->blocks[(size_t)m].ents) {
      const entity& e = d->ents[(size_t)i];
      if (e.erased || e.type != ZT_T("INSERT")) continue;
      zstr n = hdb_upper(hdb_get_str(e, 2));
      if (wanted.count(n)) u.insert(n);
    }
  }
  return u;
}

// Purges one table: the unused records whose names match; with verify the
// host asks about each one (Enter: No).
int purge_table(cmd_ctx& c, int tb, const std::vector<zstr>& pats, bool verify, std::vector<int>* gone) {
  database* d = c.d;
  // The records that may go, before any use is looked for.
  std::vector<int> cands;
  std::vector<zstr> names;
  for (int ri : hdb_tbl_live(d, tb)) {
    const entity& r = d->ents[ri];
    zstr name = hdb_get_str(r, 2);
    if (keeps(d, tb, name) || !name_matches(name, pats)) continue;
    if (tb == TB_BLOCK && (hdb_get_int(r, 70, 0) & (4 | 16))) continue;  // attached drawings and their blocks
    cands.push_back(ri);
    names.push_back(name);
  }
  if (cands.empty()) return 0;
  std::set<zstr> used = tb == TB_BLOCK ? used_blocks(d, names) : used_names(d, tb);
  int n = 0;
  for (size_t k = 0; k < cands.size(); k++) {
    if (used.count(hdb_upper(names[k]))) continue;
    if (verify && !c.yes_no(false)) continue;
    gone->push_back(cands[k]);
    n++;
  }
  return n;
}

void cmd_purge(cmd_ctx& c) {
  database* d = c.d;
  std::vector<int> tbs;
  if (c.kw("BLOCKS", "B")) tbs = {TB_BLOCK};
  else if (c.kw("LAYERS", "LA")) tbs = {TB_LAYER};
  else if (c.kw("LTYPES", "LT")) tbs = {TB_LTYPE};
  else if (c.kw("STYLES", "ST")) tbs = {TB_STYLE};
  else if (c.kw("REGAPPS", "R")) tbs = {TB_APPID};
  else if (c.kw("ALL", "A")) tbs = {TB_BLOCK, TB_LAYER, TB_LTYPE, TB_STYLE, TB_APPID};
  else c.fail("unknown option " + c.what(c.peek()));
  zstr list = c.text();
  std::vector<zstr> pats;
  for (size_t p = 0; p <= list.size() && !list.empty();) {
    size_t q = list.find(',', p);
    if (q == zstr::npos) q = list.size();
    if (q > p) pats.push_back(list.substr(p, q - p));
    p = q + 1;
  }
  bool verify = c.yes_no(true);
  // A layer named exactly that must stay says why.
  std::vector<std::string> why_kept;
  if (tbs.size() == 1 && tbs[0] == TB_LAYER) {
    std::set<zstr> used = used_names(d, TB_LAYER);
    for (const zstr& p : pats) {
      if (p.find_first_of(ZT_T("*?#@.~[`")) != zstr::npos) continue;
      int li = hdb_tbl_find(d, TB_LAYER, p);
      if (li < 0) continue;
      std::string n = hdb_utf8(hdb_get_str(d->ents[li], 2));
      zstr u = hdb_upper(p);
      if (u == ZT_T("0") || u == ZT_T("DEFPOINTS")) why_kept.push_back("Layer " + n + " cannot be purged.");
      else if (u == hdb_upper(d->clayer)) why_kept.push_back("Layer " + n + " is the current layer and cannot be purged.");
      else if (u.find('|') != zstr::npos) why_kept.push_back("Layer " + n + " belongs to an attached drawing and cannot be purged.");
      else if (used.count(u)) why_kept.push_back("Layer " + n + " is in use and cannot be purged.");
    }
  }
  // Questions first, changes after, so that a refused answer changes nothing.
  std::vector<int> gone;
  for (int tb : tbs) purge_table(c, tb, pats, verify, &gone);
  for (int ri : gone) {
    hdb_undo_touch(d, ri);
    entity& r = d->ents[ri];
    if (r.own == TB_BLOCK) hdb_block_clear(d, r.main_of);
    r.erased = true;
  }
  for (const std::string& w : why_kept) hcmd_print(w);
  hcmd_print(gone.empty() ? std::string("No unreferenced objects found.")
                          : "Deleted " + std::to_string(gone.size()) + " item(s).");
}
HCMD_REGISTER("_-PURGE", cmd_purge);
HCMD_REGISTER_ALSO("_PURGE", cmd_purge, plain);
}  // namespace
