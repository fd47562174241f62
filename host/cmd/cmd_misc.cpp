// Styles, linetypes, spaces and the drawing: "_-STYLE", "_-LINETYPE",
// "_MSPACE", "_PSPACE", "_HANDLES", "_QUIT".
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"
#include "host/docs.h"

#if __has_include("host/files.h")
#include "host/files.h"
#define HCMD_HAVE_FIND_FILE 1
// Declared weak, so the program links without a definition; the address is then null and must be
// tested before a call.
__attribute__((weak)) int acedFindFile(const zt_char* name, zt_char* result, size_t cap);
#else
#define HCMD_HAVE_FIND_FILE 0
#endif

bool hdb_valid_symbol(const zstr& s);

namespace {
// Creates the style or redefines the one of that name, then makes it current. All answers are read
// and checked before the table is touched, so a bad value leaves the drawing as it was.
void cmd_style(cmd_ctx& c) {
  database* d = c.d;
  zstr name = c.text();
  if (!hdb_valid_symbol(name)) c.fail("invalid style name " + hdb_utf8(name));
  zstr font = c.enter() ? zstr(ZT_T("txt")) : c.text();
  double h = c.enter() ? 0 : c.real();
  double w = c.enter() ? 1 : c.real();
  double obl = c.enter() ? 0 : c.real();
  // Written as !(w > 0) so that a width factor that is not a number is refused along with zero and
  // negative ones.
  if (h < 0 || !(w > 0) || obl < -85 || obl > 85) c.fail("bad height, width factor or obliquing angle");
  bool backwards = c.yes_no(false);
  bool upside = c.yes_no(false);
  zstr lf = hdb_upper(font);
  // The length test keeps size() - 4 from wrapping around on short names.
  bool ttf = lf.size() > 4 && (lf.substr(lf.size() - 4) == ZT_T(".TTF") || lf.substr(lf.size() - 4) == ZT_T(".TTC"));
  bool vertical = false;
  // The question is read only for other fonts, so a command sequence naming a TrueType file must
  // supply one answer fewer.
  if (!ttf) vertical = c.yes_no(false);  // SHX fonts can be vertical
  int idx = hdb_tbl_find(d, TB_STYLE, name);
  if (idx < 0) idx = hdb_tbl_add(d, TB_STYLE, name);
  // The reference is taken after the record may have been added, since adding one can move the
  // entities in memory.
  entity& r = d->ents[idx];
  hdb_set(d, r.g, 70, hdb_gint(70, vertical ? 4 : 0));
  hdb_set(d, r.g, 40, hdb_greal(40, h));
  hdb_set(d, r.g, 41, hdb_greal(41, w));
  hdb_set(d, r.g, 50, hdb_greal(50, obl * M_PI / 180.0));
  // The two flags combine: backwards and upside down together give 2 + 4 = 6.
  hdb_set(d, r.g, 71, hdb_gint(71, (backwards ? 2 : 0) | (upside ? 4 : 0)));
  hdb_set(d, r.g, 42, hdb_greal(42, h > 0 ? h : 2.5));
  hdb_set(d, r.g, 3, hdb_gstr(d, 3, font));
  // An existing group 4 is kept when a style is redefined.
  if (!hdb_find(r.g, 4)) r.g.push_back(hdb_gstr(d, 4, zstr()));
  d->textstyle = hdb_get_str(r, 2);
}
HCMD_REGISTER("_-STYLE", cmd_style);

// Reads a linetype definition from a .lin file: "*NAME,description" and its
// pattern line "A,dash,dash...".
bool read_lin(const std::string& real, const zstr& name, zstr* desc, std::vector<double>* dashes) {
  std::ifstream f(real, std::ios::binary);
  if (!f) return false;
  std::string line;
  bool found = false;
  while (std::getline(f, line)) {
    // The file is opened in binary mode, so the carriage return of a Windows line ending is still
    // there and would end up in the name or description.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (found) {
      // Blank lines and ; comments may stand between the header and its pattern.
      if (line.empty() || line[0] == ';') continue;
      if (line[0] != 'A' && line[0] != 'a') return false;
      size_t p = line.find(',');
      // Each turn reads the field after the comma at p. "A,.5,-.25" gives 0.5 and then -0.25. A
      // field that does not start with a number, such as the bracketed part of a complex linetype
      // or an empty one after a trailing comma, fails the whole definition.
      while (p != std::string::npos) {
        size_t q = line.find(',', p + 1);
        std::string v = line.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1);
        char* end = nullptr;
        double x = std::strtod(v.c_str(), &end);
        if (end == v.c_str()) return false;
        dashes->push_back(x);
        p = q;
      }
      return true;
    }
    if (line.size() > 1 && line[0] == '*') {
      size_t comma = line.find(',');
      std::string n = line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1);
      zstr zn;
      long len = (long)n.size();
      zn.resize(len + 1);
      long got = zt_bytes_to_text(n.c_str(), n.size(), zn.data(), zn.size());
      if (got < 0) continue;
      zn.resize(got);
      if (hdb_upper(zn) == hdb_upper(name)) {
        found = true;
        std::string ds = comma == std::string::npos ? "" : line.substr(comma + 1);
        zstr zd(ds.size() + 1, 0);
        long dl = zt_bytes_to_text(ds.c_str(), ds.size(), zd.data(), zd.size());
        zd.resize(dl < 0 ? 0 : dl);
        *desc = zd;
      }
    }
  }
  return false;
}

// When the host's search function is linked in, its answer is final: a miss returns an empty
// string, which the caller reports, and the path is not tried directly.
std::string find_support_file(const zstr& file) {
#if HCMD_HAVE_FIND_FILE
  if (acedFindFile) {
    zt_char found[1024];
    if (acedFindFile(file.c_str(), found, 1024) == RTNORM) return hcmd_resolve_path(found);
    return std::string();
  }
#endif
#if 1
  return hcmd_resolve_path(file);
#endif
}

void cmd_linetype(cmd_ctx& c) {
  database* d = c.d;
  // A definition read from file, held back until the whole command has been read, so that a later
  // option that fails leaves the table unchanged.
  struct load {
    zstr name, desc;
    std::vector<double> dashes;
  };
  std::vector<load> loads;
  zstr set;
  for (;;) {
    if (c.enter()) break;
    if (c.kw("LOAD", "L")) {
      load l;
      l.name = c.text();
      zstr file = c.enter() ? zstr(ZT_T("acad.lin")) : c.text();
      std::string real = find_support_file(file);
      if (real.empty()) c.fail("cannot find linetype file " + hdb_utf8(file));
      if (!read_lin(real, l.name, &l.desc, &l.dashes)) c.fail("linetype " + hdb_utf8(l.name) + " not found in " + hdb_utf8(file));
      // Answering No skips this load and keeps the existing record, but the file and the
      // definition must have been found first.
      if (hdb_tbl_find(d, TB_LTYPE, l.name) >= 0 && !c.yes_no(true)) continue;  // the host asks before it reloads
      loads.push_back(l);
    } else if (c.kw("SET", "S")) {
      set = c.text();
      bool known = hdb_tbl_find(d, TB_LTYPE, set) >= 0;
      // A linetype loaded earlier in the same command is not in the table yet, so the pending
      // loads count as known too.
      for (auto& l : loads)
        if (hdb_upper(l.name) == hdb_upper(set)) known = true;
      if (!known) c.fail("linetype " + hdb_utf8(set) + " not loaded");
    } else {
      c.fail("unknown option " + hdb_utf8(c.peek().s));
    }
  }
  for (auto& l : loads) {
    int idx = hdb_tbl_find(d, TB_LTYPE, l.name);
    if (idx < 0) idx = hdb_tbl_add(d, TB_LTYPE, l.name);
    entity& r = d->ents[idx];
    std::vector<gval> g;
    // The record keeps its own spelling of the name, not the one typed for this load.
    g.push_back(hdb_gstr(d, 2, hdb_get_str(r, 2)));
    g.push_back(hdb_gint(70, 0));
    g.push_back(hdb_gstr(d, 3, l.desc));
    g.push_back(hdb_gint(72, 65));
    g.push_back(hdb_gint(73, (int64_t)l.dashes.size()));
    // The pattern length counts gaps as positive: 0.5 and -0.25 give 0.75.
    double total = 0;
    for (double x : l.dashes) total += std::fabs(x);
    g.push_back(hdb_greal(40, total));
    for (double x : l.dashes) g.push_back(hdb_greal(49, x));
    // Replacing the whole list removes the old dashes; a reload with fewer of them would otherwise
    // leave some behind.
    r.g.swap(g);
  }
  // This must follow the loads, since the name may exist only through them; the lookup then cannot
  // miss.
  if (!set.empty()) d->celtype = hdb_get_str(d->ents[hdb_tbl_find(d, TB_LTYPE, set)], 2);
}
HCMD_REGISTER("_-LINETYPE", cmd_linetype);

void cmd_mspace(cmd_ctx& c) {
  database* d = c.d;
  if (d->tilemode) c.fail("not allowed in the Model tab");
  int vp = hdb_mspace_vport(d);
  if (vp < 0) c.fail("there are no active model space viewports");
  d->mspace = 1;
  // CVPORT takes the viewport's own number from group 69, not its index in the entity list.
  d->cvport = (int)hdb_get_int(d->ents[vp], 69, 0);
}
HCMD_REGISTER("_MSPACE", cmd_mspace);

// Sets the same pair of values with which a paper layout starts when it becomes current: no model
// space and viewport 1.
void cmd_pspace(cmd_ctx& c) {
  database* d = c.d;
  if (d->tilemode) c.fail("not allowed in the Model tab");
  d->mspace = 0;
  d->cvport = 1;
}
HCMD_REGISTER("_PSPACE", cmd_pspace);

// ON is the only answer taken; OFF ends in the failure below and leaves the setting alone.
void cmd_handles(cmd_ctx& c) {
  if (c.kw("ON", "ON")) {
    c.d->handles_on = 1;
    return;
  }
  c.fail("only ON is supported, got " + hdb_utf8(c.peek().s));
}
HCMD_REGISTER("_HANDLES", cmd_handles);

void cmd_quit(cmd_ctx& c) {
  // The host asks whether the changes may be discarded.
  if (!c.yes_no(false)) return;
  host_doc* doc = host_doc_current();
  if (doc) host_doc_request_close(doc);
  else host_journal("cmd-error", "_QUIT: no document to close");
}
HCMD_REGISTER("_QUIT", cmd_quit);
}  // namespace
