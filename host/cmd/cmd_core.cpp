// The command processor: tokens of acedCommandS / acedCmdS, the table of
// host commands, commands waiting for more tokens, the journal, injected
// refusals, and the token readers the command families use.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>
#include <set>
#include <unordered_set>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"
#include "host/docs.h"

#if __has_include("host/win_control.h")
#include "host/win_control.h"
#define HCMD_HAVE_FILE_LAYER 1
// Weak, so that a build of the database without the file layer still links.
__attribute__((weak)) std::string host_fs_resolve(const std::string& win_path);
#else
#define HCMD_HAVE_FILE_LAYER 0
#endif

namespace {
std::map<std::string, cmd_fn>& commands() {
  static std::map<std::string, cmd_fn> t;
  return t;
}
std::set<std::string>& refused() {
  static std::set<std::string> s;
  return s;
}
std::vector<tok>& pending() {
  static std::vector<tok> p;
  return p;
}

std::string key_of(const zstr& name) {
  std::string k = hdb_utf8(hdb_upper(name));
  while (!k.empty() && (k[0] == '_' || k[0] == '.')) k.erase(0, 1);
  return k;
}

void reset_cmd() {
  refused().clear();
  pending().clear();
}
struct reset_reg {
  reset_reg() { host_on_reset(reset_cmd); }
} g_reset;

std::string tok_text(database* d, const tok& t) {
  switch (t.type) {
    case RTSTR:
      return t.s.empty() ? "\"\"" : hdb_utf8(t.s);
    case RTREAL:
    case RTSHORT:
      return hdb_utf8(hcmd_num(t.v[0]));
    case RTPOINT:
      return hdb_utf8(hcmd_num(t.v[0])) + "," + hdb_utf8(hcmd_num(t.v[1]));
    case RT3DPOINT:
      return hdb_utf8(hcmd_num(t.v[0])) + "," + hdb_utf8(hcmd_num(t.v[1])) + "," + hdb_utf8(hcmd_num(t.v[2]));
    case RTENAME: {
      database* od = nullptr;
      int idx = hdb_index(t.n, &od);
      return idx < 0 ? "<ent ?>" : "<ent " + hdb_hex(od->ents[idx].handle) + ">";
    }
    case RTPICKS: {
      std::vector<int> v;
      database* od = nullptr;
      if (!hdb_ss_get(t.n, &v, &od)) return "<ss ?>";
      return "<ss " + std::to_string(v.size()) + ">";
    }
    default:
      (void)d;
      return "<?>";
  }
}

std::string journal_text(database* d, const std::vector<tok>& t, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to && i < t.size(); i++) {
    if (!s.empty()) s += " ";
    s += tok_text(d, t[i]);
  }
  return s;
}

bool tok_of(const struct resbuf* rb, tok* t) {
  switch (rb->restype) {
    case RTSTR:
      t->type = RTSTR;
      t->s = rb->resval.rstring ? rb->resval.rstring : ZT_T("");
      return true;
    case RTREAL:
    case RTANG:
    case RTORINT:
      t->type = RTREAL;
      t->v[0] = rb->resval.rreal;
      return true;
    case RTSHORT:
      t->type = RTSHORT;
      t->v[0] = rb->resval.rint;
      return true;
    case RTLONG:
      t->type = RTSHORT;
      t->v[0] = rb->resval.rlong;
      return true;
    case RTPOINT:
    case RT3DPOINT:
      t->type = rb->restype;
      t->v[0] = rb->resval.rpoint[0];
      t->v[1] = rb->resval.rpoint[1];
      t->v[2] = rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0;
      return true;
    case RTENAME:
    case RTPICKS:
      t->type = rb->restype;
      t->n[0] = rb->resval.rlname[0];
      t->n[1] = rb->resval.rlname[1];
      return true;
    default:
      return false;
  }
}

// Runs the waiting tokens; commands that finish are journaled and removed.
int run_pending() {
  database* d = hdb_cur();
  std::vector<tok>& p = pending();
  while (!p.empty()) {
    const tok& first = p[0];
    if (first.type != RTSTR || first.s.empty()) {
      std::string what = journal_text(d, p, 0, 1);
      host_journal("cmd", what);
      host_journal("cmd-error", "not a command: " + what);
      p.clear();
      return RTERROR;
    }
    std::string key = key_of(first.s);
    auto it = commands().find(key);
    if (it == commands().end()) {
      host_journal("cmd", journal_text(d, p, 0, p.size()));
      host_journal("cmd-error", "unknown command " + hdb_utf8(first.s));
      p.clear();
      return RTERROR;
    }
    if (refused().count(key)) {
      host_journal("cmd", journal_text(d, p, 0, p.size()));
      host_journal("cmd-refused", hdb_utf8(first.s));
      p.clear();
      return RTERROR;
    }
    cmd_ctx c(d, p, 1);
    c.name = hdb_utf8(first.s);
    try {
      it->second(c);
    } catch (const cmd_more&) {
      return RTNORM;  // waits for the next call
    } catch (const cmd_fail& f) {
      host_journal("cmd", journal_text(d, p, 0, std::min(p.size(), c.i)));
      host_journal("cmd-error", c.name + ": " + f.why);
      p.clear();
      return RTERROR;
    }
    host_journal("cmd", journal_text(d, p, 0, c.i));
    p.erase(p.begin(), p.begin() + (long)c.i);
  }
  return RTNORM;
}

int run_list(const struct resbuf* rb) {
  if (!rb) {
    if (!pending().empty()) {
      host_journal("cmd-cancel", journal_text(hdb_cur(), pending(), 0, pending().size()));
      pending().clear();
    } else {
      host_journal("cmd", "");
    }
    return RTNORM;
  }
  for (const struct resbuf* r = rb; r; r = r->rbnext) {
    tok t;
    if (r->restype == RTNONE) break;
    if (!tok_of(r, &t)) {
      host_journal("cmd-error", "unsupported token type " + std::to_string(r->restype));
      pending().clear();
      return RTERROR;
    }
    pending().push_back(t);
  }
  return run_pending();
}

int run_va(int rtype, va_list ap) {
  // The tokens as a list, the way acutBuildList takes them.
  va_list args;
  va_copy(args, ap);
  struct resbuf head;
  head.rbnext = nullptr;
  struct resbuf* tail = &head;
  int type = rtype;
  bool ok = true;
  while (type != 0 && type != RTNONE) {
    struct resbuf* rb = acutNewRb(type);
    if (!rb) {
      ok = false;
      break;
    }
    tail->rbnext = rb;
    tail = rb;
    // A 64-bit integer is no command token.
    int got = type == RTINT64 ? RTNONE : host_rb_take_value(rb, type, &args);
    if (got == RTNONE) host_journal("cmd-error", "unsupported token type " + std::to_string(type));
    if (got != RTNORM) {
      ok = false;
      break;
    }
    type = va_arg(args, int);
  }
  va_end(args);
  int rc = RTERROR;
  if (ok) rc = run_list(head.rbnext);
  else pending().clear();
  acutRelRb(head.rbnext);
  return rc;
}
}  // namespace

void hcmd_register(const char* name, cmd_fn fn) { commands()[key_of(hdb_from_ascii(name))] = fn; }

int acedCmdS(const struct resbuf* rb) { return run_list(rb); }
int acedCmd(const struct resbuf* rb) { return run_list(rb); }
int acedCommandS(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  int rc = run_va(rtype, ap);
  va_end(ap);
  return rc;
}
int acedCommand(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  int rc = run_va(rtype, ap);
  va_end(ap);
  return rc;
}

void host_cmd_refuse(const std::string& name, bool on) {
  if (name.empty()) {
    refused().clear();
    return;
  }
  std::string k = key_of(hdb_from_ascii(name.c_str()));
  if (on) refused().insert(k);
  else refused().erase(k);
}

bool host_cmd_pending() { return !pending().empty(); }

// ---- Token readers ---------------------------------------------------------------------
const tok& cmd_ctx::peek() {
  if (i >= t.size()) throw cmd_more();
  return t[i];
}
const tok& cmd_ctx::next() {
  const tok& r = peek();
  i++;
  return r;
}
void cmd_ctx::fail(const std::string& why) { throw cmd_fail{why}; }
std::string cmd_ctx::what(const tok& k) const { return tok_text(d, k); }

bool cmd_ctx::enter() {
  const tok& p = peek();
  if (p.type == RTSTR && p.s.empty()) {
    i++;
    return true;
  }
  return false;
}
void cmd_ctx::want_enter() {
  if (!enter()) fail("expected Enter, got " + tok_text(d, peek()));
}

bool cmd_ctx::is_kw(const tok& t, const char* full, const char* abbrev) {
  if (t.type != RTSTR || t.s.empty()) return false;
  zstr s = hdb_upper(t.s);
  if (s[0] == '_') s.erase(0, 1);
  size_t al = std::strlen(abbrev), fl = std::strlen(full);
  if (s.size() < al || s.size() > fl) return false;
  for (size_t k = 0; k < s.size(); k++)
    if (s[k] != (zt_char)(unsigned char)full[k]) return false;
  return true;
}
bool cmd_ctx::kw(const char* full, const char* abbrev) {
  if (is_kw(peek(), full, abbrev)) {
    i++;
    return true;
  }
  return false;
}

static bool parse_numbers(const zstr& s, double* out, int maxn, int* n) {
  *n = 0;
  const zt_char* p = s.c_str();
  while (*p && *n < maxn) {
    zt_char* end = nullptr;
    double v = zt_strtod(p, &end);
    if (end == p) return false;
    out[(*n)++] = v;
    p = end;
    if (*p == ',') p++;
    else if (*p) return false;
  }
  return *p == 0 && *n > 0;
}

bool cmd_ctx::is_point(const tok& k) const {
  if (k.type == RTPOINT || k.type == RT3DPOINT) return true;
  if (k.type != RTSTR) return false;
  double v[3];
  int n = 0;
  return parse_numbers(k.s, v, 3, &n) && n >= 2;
}

double cmd_ctx::length_from(const double from_ucs[3]) {
  if (!is_point(peek())) return real();
  double u[3];
  point_ucs(u);
  return std::hypot(u[0] - from_ucs[0], u[1] - from_ucs[1]);
}

void cmd_ctx::point_ucs(double u[3]) {
  const tok& k = next();
  if (k.type == RTPOINT || k.type == RT3DPOINT) {
    u[0] = k.v[0];
    u[1] = k.v[1];
    u[2] = k.type == RT3DPOINT ? k.v[2] : 0;
    return;
  }
  if (k.type == RTSTR) {
    double v[3] = {0, 0, 0};
    int n = 0;
    if (parse_numbers(k.s, v, 3, &n) && n >= 2) {
      u[0] = v[0];
      u[1] = v[1];
      u[2] = n == 3 ? v[2] : 0;
      return;
    }
  }
  fail("expected a point, got " + tok_text(d, k));
}

void cmd_ctx::point(double w[3]) {
  double u[3];
  point_ucs(u);
  hdb_ucs_to_wcs(d, u, w, false);
}

double cmd_ctx::real() {
  const tok& k = next();
  if (k.type == RTREAL || k.type == RTSHORT) return k.v[0];
  if (k.type == RTSTR) {
    double v[1];
    int n = 0;
    if (parse_numbers(k.s, v, 1, &n) && n == 1) return v[0];
  }
  fail("expected a number, got " + tok_text(d, k));
}

int cmd_ctx::integer() {
  double v = real();
  if (v != std::floor(v) || std::fabs(v) > 32767) fail("expected an integer, got " + hdb_utf8(hcmd_num(v)));
  return (int)v;
}

zstr cmd_ctx::text() {
  const tok& k = next();
  if (k.type == RTSTR) return k.s;
  if (k.type == RTREAL || k.type == RTSHORT) return hcmd_num(k.v[0]);
  fail("expected a text, got " + tok_text(d, k));
}

int cmd_ctx::entity() {
  double w[3];
  bool has = false;
  return entity_picked(w, &has);
}

int cmd_ctx::entity_picked(double w[3], bool* has_pt) {
  *has_pt = false;
  const tok& k = peek();
  if (k.type == RTENAME) {
    next();
    database* od = nullptr;
    int idx = hdb_index(k.n, &od);
    if (idx < 0 || od != d || d->ents[idx].erased) fail("the entity is not in the drawing");
    return idx;
  }
  if (is_point(k)) {
    point(w);
    *has_pt = true;
    std::vector<int> chain;
    int idx = hdb_pick_at(d, w, &chain, nullptr);
    if (idx < 0) fail("nothing found at " + what(t[i - 1]));
    return chain.empty() ? idx : chain.back();
  }
  fail("expected an entity, got " + tok_text(d, k));
}

std::vector<int> cmd_ctx::objects() {
  std::vector<int> out;
  // Each object once, in the order first given (a set of the objects taken,
  // so that large selections are taken in linear time).
  std::unordered_set<int> taken;
  auto add = [&](int idx) {
    if (taken.insert(idx).second) out.push_back(idx);
  };
  for (;;) {
    const tok& k = peek();
    if (k.type == RTSTR && k.s.empty()) {
      i++;
      return out;
    }
    if (k.type == RTENAME) {
      int idx = entity();
      if (d->ents[idx].sub || d->ents[idx].own_kind != OWN_MAIN) fail("not a main entity of the drawing");
      add(idx);
      continue;
    }
    if (k.type == RTPICKS) {
      i++;
      std::vector<int> v;
      database* od = nullptr;
      if (!hdb_ss_get(k.n, &v, &od) || od != d) fail("not a selection set of this drawing");
      for (int idx : v)
        if (!d->ents[idx].erased) add(idx);
      continue;
    }
    if (is_kw(k, "LAST", "L")) {
      i++;
      ads_name n;
      if (acdbEntLast(n) == RTNORM) add(hdb_index(n, nullptr));
      continue;
    }
    if (is_point(k)) {
      add(entity());
      continue;
    }
    if (is_kw(k, "WINDOW", "W") || is_kw(k, "CROSSING", "C")) {
      bool crossing = is_kw(k, "CROSSING", "C");
      i++;
      double a[3], b[3];
      point(a);
      point(b);
      for (int idx : hdb_select_box(d, a, b, crossing)) add(idx);
      continue;
    }
    fail("unexpected token at Select objects: " + tok_text(d, k));
  }
}

bool cmd_ctx::yes_no(bool def) {
  if (enter()) return def;
  if (kw("YES", "Y")) return true;
  if (kw("NO", "N")) return false;
  fail("expected Yes or No, got " + tok_text(d, peek()));
}

// ---- Shared services ---------------------------------------------------------------------
zstr hcmd_num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.15g", v);
  if (std::strcmp(b, "-0") == 0) std::strcpy(b, "0");
  return hdb_from_ascii(b);
}

int hcmd_sysvar_int(const char* name, int def) { return hdb_sysvar_int(name, def); }

double hcmd_sysvar_real(const char* name, double def) {
  if (!host_doc_current()) return def;
  struct resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  zstr n = hdb_from_ascii(name);
  if (acedGetVar(n.c_str(), &rb) != RTNORM) return def;
  if (rb.restype == RTREAL) return rb.resval.rreal;
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTSTR) acad_free(rb.resval.rstring);
  return def;
}

std::vector<gval> hcmd_base_groups(database* d, bool thickness) {
  std::vector<gval> g;
  g.push_back(hdb_gstr(d, 8, d->clayer));
  if (d->celtype != ZT_T("ByLayer") && !d->celtype.empty()) g.push_back(hdb_gstr(d, 6, d->celtype));
  if (d->cecolor != 256) g.push_back(hdb_gint(62, d->cecolor));
  if (thickness) {
    double th = hcmd_sysvar_real("THICKNESS", 0);
    if (th != 0) g.push_back(hdb_greal(39, th));
  }
  return g;
}

void hcmd_ucs_normal(database* d, double n[3]) {
  hdb_cross(d->ucs.x, d->ucs.y, n);
  hdb_norm(n);
}

double hcmd_ecs_angle(database* d, const double n[3], double a) {
  double u[3] = {std::cos(a), std::sin(a), 0}, w[3], e[3];
  hdb_ucs_to_wcs(d, u, w, true);
  hdb_wcs_to_ecs(n, w, e);
  double r = std::atan2(e[1], e[0]);
  if (r < 0) r += 2 * M_PI;
  return r;
}

int hcmd_make_complex(database* d, const std::vector<gval>& main_groups, const std::vector<std::vector<gval>>& subs) {
  int main = hcmd_make(d, main_groups, ZT_T("POLYLINE"));
  if (main < 0) return -1;
  zstr layer = hdb_get_str(d->ents[main], 8);
  auto add = [&](const zstr& type, const std::vector<gval>& g) {
    int i = hdb_new_entity(d, type);
    entity& e = d->ents[i];
    e.g.push_back(hdb_gstr(d, 8, layer));
    for (const gval& v : g) e.g.push_back(v);
    e.sub = true;
    e.main_of = main;
    hcmd_set_current_space(d, i);
    hdb_attach(d, i, OWN_MAIN, 0);
  };
  for (const auto& v : subs) add(ZT_T("VERTEX"), v);
  add(ZT_T("SEQEND"), {});
  return main;
}

std::string hcmd_resolve_path(const zstr& win) {
  std::string w = hdb_utf8(win);
#if HCMD_HAVE_FILE_LAYER
  if (host_fs_resolve) return host_fs_resolve(w);
#endif
  {
  std::string r = w;
  if (r.size() >= 2 && r[1] == ':') r = r.substr(2);
  for (char& c : r)
    if (c == '\\') c = '/';
  if (r.size() > 4) {
    std::string ext = r.substr(r.size() - 4);
    for (char& c : ext) c = (char)std::toupper((unsigned char)c);
    if (ext == ".DWG") r = r.substr(0, r.size() - 4) + ".dxf";
  }
  return r;
  }
}

void hcmd_set_current_space(database* d, int idx) {
  entity& e = d->ents[idx];
  bool paper = !d->tilemode && !d->mspace;
  std::vector<gval> g;
  for (auto& v : e.g)
    if (v.code != 67 && v.code != 410) g.push_back(v);
  if (paper) {
    g.insert(g.begin(), hdb_gstr(d, 410, d->layouts[d->cur_layout].name));
    g.insert(g.begin(), hdb_gint(67, 1));
  }
  e.g.swap(g);
}

int hcmd_make_detached(database* d, const std::vector<gval>& groups, const zstr& type, zstr* why) {
  // Through the entity builder so that defaults and checks are the same.
  struct resbuf* head = acutNewRb(0);
  if (!head) return -1;
  head->resval.rstring = acad_strdup(type.c_str());
  struct resbuf* tail = head;
  for (const gval& v : groups) {
    struct resbuf* rb = hdb_rb_of(d, v);
    if (!rb) {
      acutRelRb(head);
      return -1;
    }
    tail->rbnext = rb;
    tail = rb;
  }
  int idx = hdb_make_from_list(d, head, why);
  acutRelRb(head);
  return idx;
}

int hcmd_make(database* d, const std::vector<gval>& groups, const zstr& type) {
  zstr why;
  int idx = hcmd_make_detached(d, groups, type, &why);
  // The command fails: an entity it could not make (its data refused, or
  // no memory for them) is never passed over as made.
  if (idx < 0) throw cmd_fail{"could not make " + hdb_utf8(type) + (why.empty() ? "" : ": " + hdb_utf8(why))};
  hcmd_set_current_space(d, idx);
  hdb_attach(d, idx, OWN_MAIN, 0);
  return idx;
}

void hcmd_print(const std::string& utf8) {
  zstr t = zt_from_utf8("\n" + utf8);
  acutPrintf(ZT_T("%s"), t.c_str());
}
