// The DXF reader: a drawing file into a new database, which replaces the
// target's content only when the whole file was read. Errors name the line.
#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host/dxf.h"
#include "host/dxf/dxf_internal.h"

namespace {
// Handles the reader gives to records before it knows the file's own.
const uint64_t k_temp_handles = 1ULL << 60;

struct dxf_error {
  std::string msg;
};

struct pr {
  int code = 0;
  std::string_view v;
  long line = 0;
};

struct reader {
  reader(const char* b, const char* e) : p(b), end(e) {}
  const char* p;
  const char* end;
  long line = 0;  // lines read so far
  bool utf8 = false;
  pr cur;
  bool have = false;

  [[noreturn]] void fail(long at, const std::string& m) { throw dxf_error{"line " + std::to_string(at) + ": " + m}; }

  bool read_line(std::string_view* out) {
    if (p >= end) return false;
    const char* s = p;
    const char* nl = (const char*)std::memchr(p, '\n', (size_t)(end - p));
    const char* e = nl ? nl : end;
    p = nl ? nl + 1 : end;
    if (e > s && e[-1] == '\r') e--;
    *out = std::string_view(s, (size_t)(e - s));
    line++;
    return true;
  }

  // The next pair, or false at the end of the text.
  bool next() {
    std::string_view c, v;
    if (!read_line(&c)) {
      have = false;
      return false;
    }
    long at = line;
    size_t b = 0, e = c.size();
    while (b < e && (c[b] == ' ' || c[b] == '\t')) b++;
    while (e > b && (c[e - 1] == ' ' || c[e - 1] == '\t')) e--;
    int code = 0;
    auto r = std::from_chars(c.data() + b, c.data() + e, code);
    if (b == e || r.ec != std::errc() || r.ptr != c.data() + e) fail(at, "bad group code \"" + std::string(c.substr(0, 40)) + "\"");
    if (!read_line(&v)) fail(at + 1, "the file ends after a group code");
    cur.code = code;
    cur.v = v;
    cur.line = at;
    have = true;
    return true;
  }

  void need() {
    if (!have) fail(line + 1, "the file ends before EOF");
  }

  bool is0(const char* s) const { return have && cur.code == 0 && cur.v == s; }

  double real(const pr& q) {
    std::string_view s = q.v;
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') b++;
    while (e > b && s[e - 1] == ' ') e--;
    if (b < e && s[b] == '+') b++;
    double v = 0;
    auto r = std::from_chars(s.data() + b, s.data() + e, v);
    if (b == e || r.ec != std::errc() || r.ptr != s.data() + e || !std::isfinite(v))
      fail(q.line + 1, "bad number \"" + std::string(s.substr(0, 40)) + "\" for group code " + std::to_string(q.code));
    return v;
  }
  long long integer(const pr& q) {
    std::string_view s = q.v;
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') b++;
    while (e > b && s[e - 1] == ' ') e--;
    long long v = 0;
    auto r = std::from_chars(s.data() + b, s.data() + e, v);
    if (b == e || r.ec != std::errc() || r.ptr != s.data() + e) {
      // Some writers give integers as reals ("1.0").
      double d = real(q);
      if (d != std::floor(d) || std::fabs(d) > 9e18) fail(q.line + 1, "bad integer for group code " + std::to_string(q.code));
      return (long long)d;
    }
    return v;
  }
  uint64_t handle(const pr& q) {
    std::string_view s = q.v;
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') b++;
    while (e > b && s[e - 1] == ' ') e--;
    unsigned long long v = 0;
    auto r = std::from_chars(s.data() + b, s.data() + e, v, 16);
    if (b == e || r.ec != std::errc() || r.ptr != s.data() + e) fail(q.line + 1, "bad handle \"" + std::string(s.substr(0, 40)) + "\"");
    return v;
  }
  zstr text(const pr& q) { return dxf_decode(q.v.data(), q.v.size(), utf8); }
};

// One object of the file: its type and groups up to the next group 0.
struct object {
  zstr type;
  long line = 0;
  std::vector<pr> g;
};

void read_object(reader& r, object* o) {
  r.need();
  o->type = r.text(r.cur);
  o->line = r.cur.line;
  o->g.clear();
  for (;;) {
    r.next();
    r.need();
    if (r.cur.code == 0) return;
    o->g.push_back(r.cur);
  }
}

bool point_start(int c) { return (c >= 10 && c <= 18) || (c >= 110 && c <= 112) || c == 210 || (c >= 1010 && c <= 1013); }

struct loaded {
  entity e;
  uint64_t handle = 0;
  uint64_t owner = 0;
  long line = 0;
};

struct builder {
  builder(reader& rd, database* db) : r(rd), d(db) {}
  reader& r;
  database* d;
  std::unordered_set<uint64_t> handles;
  uint64_t max_handle = 0;
  std::map<zstr, uint64_t> brec_by_name;      // upper-case block name -> block record handle
  std::unordered_map<uint64_t, zstr> brec_name;
  struct layout_info {
    zstr name;
    int tab;
    uint64_t handle, brec;
  };
  std::vector<layout_info> layouts;
  std::map<zstr, int> block_index;  // upper name -> block index (user blocks)
  struct pending_block {
    zstr name;
    std::vector<loaded> ents;
    uint64_t handle = 0, endblk = 0;
    std::vector<gval> groups;
    long line = 0;
  };
  std::vector<pending_block> blocks;
  std::vector<loaded> model;  // entities of the ENTITIES section in order
  std::vector<uint64_t> frozen_refs;  // handles of the viewports' frozen layers (341), by number
  uint64_t handseed = 0;
  zstr clayer, textstyle, celtype, ucsname;
  bool have_ucs = false;
  ucs_frame ucs;
  short cecolor = 256;
  double ltscale = 1;
  int tilemode = 1;
  bool have_view = false;
  view_state view;
  bool in_tables = false;  // reading the TABLES section

  void take_handle(uint64_t h, long line) {
    if (!h) return;
    if (h >= k_temp_handles) r.fail(line, "handle " + hdb_hex(h) + " is too large");
    if (!handles.insert(h).second) r.fail(line, "handle " + hdb_hex(h) + " is used twice");
    max_handle = std::max(max_handle, h);
  }

  // Groups of an entity or record into database groups; extended data into
  // applications.
  void convert(const zstr& type, const object& o, size_t from, entity* e, uint64_t* handle, uint64_t* owner) {
    const std::vector<pr>& g = o.g;
    bool modeler = !in_tables && (type == ZT_T("3DSOLID") || type == ZT_T("REGION") || type == ZT_T("SURFACE"));
    for (size_t i = from; i < g.size(); i++) {
      const pr& q = g[i];
      int c = q.code;
      // A dimension style keeps its handle in 105; its group 5 is the old
      // dimension-block name (a text, often empty), which is not kept.
      bool dimstyle = in_tables && type == ZT_T("DIMSTYLE");
      if ((c == 5 && !dimstyle) || (c == 105 && dimstyle)) {
        *handle = r.handle(q);
        continue;
      }
      if (c == 5) continue;
      if (c == 330) {
        if (owner && !*owner) *owner = r.handle(q);
        continue;
      }
      if (c == 341 && type == ZT_T("VIEWPORT")) {
        // A layer frozen in the viewport: its record's handle, made an
        // entity reference once every record is read.
        gval v;
        v.code = 341;
        v.type = RTENAME;
        v.i = -1;
        frozen_refs.push_back(r.handle(q));
        v.len = (uint32_t)frozen_refs.size();
        e->g.push_back(v);
        continue;
      }
      if (c == 100 || c == 360 || (c >= 340 && c <= 349 && type != ZT_T("VIEWPORT")) || c == 390 || c == 347 || c == 348)
        continue;
      if (c == 102) {
        // Application groups of other programs: {NAME ... }
        while (i + 1 < g.size() && !(g[i + 1].code == 102 && g[i + 1].v == "}")) i++;
        if (i + 1 < g.size()) i++;
        continue;
      }
      if (c == 1001) {
        xapp a;
        a.name = r.text(q);
        // Extended data belongs to a registered application, and no
        // application is registered without a name.
        if (a.name.empty()) r.fail(q.line + 1, "extended data of an application without a name");
        e->x.push_back(a);
        continue;
      }
      gval v;
      v.code = (short)c;
      int t = host_dxf_type(c);
      if (c >= 1000 && e->x.empty()) r.fail(q.line, "extended data without an application name");
      if (point_start(c)) {
        v.type = RT3DPOINT;
        v.p[0] = r.real(q);
        if (i + 1 < g.size() && g[i + 1].code == c + 10) {
          v.p[1] = r.real(g[++i]);
          if (i + 1 < g.size() && g[i + 1].code == c + 20) v.p[2] = r.real(g[++i]);
          // A point the writer saves without its z is kept without it.
          if (dxf_is_2d_point(type, c)) v.p[2] = 0;
        } else {
          r.fail(q.line, "point of group code " + std::to_string(c) + " without its Y");
        }
      } else if ((c >= 20 && c <= 37) || (c >= 120 && c <= 139) || (c >= 220 && c <= 239 && c != 230) ||
                 (c >= 1020 && c <= 1039)) {
        r.fail(q.line, "coordinate of group code " + std::to_string(c) + " without its X");
      } else {
        switch (t) {
          case RTSTR: {
            zstr s = r.text(q);
            // The record of a solid or surface carries a line longer than a
            // group holds on in groups 3: joined to it again.
            if (c == 3 && modeler && !e->g.empty() && e->g.back().code == 1) {
              zstr whole = hdb_str(e->g.back()) + s;
              e->g.back().s = hdb_text(d, whole);
              e->g.back().len = (uint32_t)whole.size();
              continue;
            }
            v.type = RTSTR;
            v.s = hdb_text(d, s);
            v.len = (uint32_t)s.size();
            break;
          }
          case RTREAL:
            v.type = RTREAL;
            v.p[0] = r.real(q);
            if (dxf_is_angle(type, c) && c < 1000) v.p[0] = dxf_rad_of(v.p[0]);
            break;
          case RTSHORT:
          case RTLONG:
          case RTINT64: {
            long long x = r.integer(q);
            if (t == RTSHORT && (x < -32768 || x > 32767)) r.fail(q.line + 1, "value out of range for group code " + std::to_string(c));
            v.type = (short)t;
            v.i = x;
            break;
          }
          case RTBINARY: {
            std::string b;
            std::string_view s = q.v;
            if (s.size() % 2) r.fail(q.line + 1, "odd number of hexadecimal digits");
            for (size_t k = 0; k + 1 < s.size(); k += 2) {
              int hi = std::isxdigit((unsigned char)s[k]) ? std::stoi(std::string(1, s[k]), nullptr, 16) : -1;
              int lo = std::isxdigit((unsigned char)s[k + 1]) ? std::stoi(std::string(1, s[k + 1]), nullptr, 16) : -1;
              if (hi < 0 || lo < 0) r.fail(q.line + 1, "bad hexadecimal data");
              b.push_back((char)(hi << 4 | lo));
            }
            v.type = RTBINARY;
            v.len = (uint32_t)b.size();
            v.b = hdb_bytes(d, b.data(), b.size());
            break;
          }
          case RTENAME:
            continue;  // references to objects this database does not keep
          default:
            continue;  // codes without a value type are dropped
        }
      }
      if (c >= 1000) {
        if (c == 1002) {
          zstr s = hdb_str(v);
          if (s != ZT_T("{") && s != ZT_T("}")) r.fail(q.line + 1, "bad extended-data brace");
        }
        e->x.back().items.push_back(v);
      } else {
        e->g.push_back(v);
      }
    }
  }

  void header(reader& rr) {
    // Pairs "9 $NAME" each followed by its value groups.
    rr.next();
    for (;;) {
      rr.need();
      if (rr.is0("ENDSEC")) return;
      if (rr.cur.code != 9) rr.fail(rr.cur.line, "header variable expected");
      std::string name(rr.cur.v);
      std::vector<pr> vals;
      for (;;) {
        rr.next();
        rr.need();
        if (rr.cur.code == 9 || rr.cur.code == 0) break;
        vals.push_back(rr.cur);
      }
      auto pt = [&](double out[3]) {
        for (const pr& q : vals) {
          if (q.code == 10) out[0] = rr.real(q);
          if (q.code == 20) out[1] = rr.real(q);
          if (q.code == 30) out[2] = rr.real(q);
        }
      };
      if (vals.empty()) continue;
      const pr& q = vals[0];
      if (name == "$ACADVER") {
        std::string v(q.v);
        utf8 = v >= "AC1021";
        rr.utf8 = utf8;
      } else if (name == "$HANDSEED") handseed = rr.handle(q);
      else if (name == "$INSBASE") pt(d->insbase);
      else if (name == "$CLAYER") clayer = rr.text(q);
      else if (name == "$TEXTSTYLE") textstyle = rr.text(q);
      else if (name == "$CELTYPE") celtype = rr.text(q);
      else if (name == "$CECOLOR") cecolor = (short)rr.integer(q);
      else if (name == "$TILEMODE") tilemode = (int)rr.integer(q);
      else if (name == "$LTSCALE") ltscale = rr.real(q);
      else if (name == "$UCSNAME") ucsname = rr.text(q);
      else if (name == "$UCSORG") pt(ucs.org), have_ucs = true;
      else if (name == "$UCSXDIR") pt(ucs.x), have_ucs = true;
      else if (name == "$UCSYDIR") pt(ucs.y), have_ucs = true;
    }
  }
  bool utf8 = false;

  void tables() {
    in_tables = true;
    r.next();
    object o;
    for (;;) {
      r.need();
      if (r.is0("ENDSEC")) {
        in_tables = false;
        return;
      }
      if (!r.is0("TABLE")) r.fail(r.cur.line, "TABLE expected");
      read_object(r, &o);
      zstr tname;
      uint64_t th = 0;
      for (const pr& q : o.g) {
        if (q.code == 2) tname = hdb_upper(r.text(q));
        if (q.code == 5) th = r.handle(q);
      }
      take_handle(th, o.line);
      // The block table is kept from the BLOCK_RECORD table and the BLOCKS
      // section; a table that calls itself BLOCK is none the database keeps
      // (its records would be blocks without a definition).
      int tb = hdb_table_of(tname);
      if (tb == TB_BLOCK) tb = -1;
      bool brec = tname == ZT_T("BLOCK_RECORD");
      if (tb >= 0) d->h_table[tb] = th;
      if (brec) d->h_brec_table = th;
      for (;;) {
        r.need();
        if (r.is0("ENDTAB")) {
          r.next();
          break;
        }
        if (r.cur.code != 0) r.fail(r.cur.line, "table record expected");
        read_object(r, &o);
        if (brec) {
          uint64_t h = 0;
          zstr name;
          for (const pr& q : o.g) {
            if (q.code == 5 && !h) h = r.handle(q);
            if (q.code == 2) name = r.text(q);
          }
          take_handle(h, o.line);
          brec_by_name[hdb_upper(name)] = h;
          brec_name[h] = name;
          continue;
        }
        if (tb < 0) continue;  // tables this database does not keep
        entity e;
        e.type = hdb_from_ascii(hdb_table_name(tb));  // a table holds records of its own kind
        uint64_t h = 0, owner = 0;
        convert(e.type, o, 0, &e, &h, &owner);
        zstr name = hdb_get_str(e, 2);
        if (name.empty()) r.fail(o.line, "table record without a name");
        take_handle(h, o.line);
        if (tb == TB_VPORT && hdb_upper(name) == ZT_T("*ACTIVE")) {
          d->h_vport = h;
          double c[3] = {0, 0, 0};
          hdb_get_pt(e, 12, c);
          view.ctr[0] = c[0];
          view.ctr[1] = c[1];
          hdb_get_pt(e, 16, view.dir);
          hdb_get_pt(e, 17, view.target);
          view.size = hdb_get_real(e, 40, 10);
          view.aspect = hdb_get_real(e, 41, 1.5);
          view.twist = hdb_get_real(e, 51, 0);
          have_view = true;
          continue;
        }
        if (hdb_tbl_find(d, tb, name) >= 0) r.fail(o.line, "table record " + hdb_utf8(name) + " is there twice");
        int idx = hdb_tbl_add(d, tb, name);
        entity& rec = d->ents[idx];
        rec.handle = h;
        rec.g.clear();
        rec.g.push_back(hdb_gstr(d, 2, name));
        const gval* fl = hdb_find(e.g, 70);
        rec.g.push_back(hdb_gint(70, fl ? fl->i : 0));
        for (const gval& v : e.g)
          if (v.code != 2 && v.code != 70 && !(tb == TB_LTYPE && v.code == 74)) rec.g.push_back(v);
        rec.x = e.x;
      }
    }
  }

  // Entities up to a group 0 that is not an entity of the section
  // (ENDSEC or ENDBLK), with attributes and vertices kept after their owner.
  void entity_stream(std::vector<loaded>& out, const char* stop) {
    object o;
    for (;;) {
      r.need();
      if (r.is0(stop) || r.is0("ENDSEC")) return;
      read_object(r, &o);
      loaded l;
      l.e.type = hdb_upper(o.type);
      l.line = o.line;
      // A marker of the file's structure in any case is no entity: written
      // back it would end the block or section it stands in.
      for (const zt_char* m : {ZT_T("SECTION"), ZT_T("ENDSEC"), ZT_T("TABLE"), ZT_T("ENDTAB"), ZT_T("BLOCK"),
                               ZT_T("ENDBLK"), ZT_T("EOF")})
        if (l.e.type == m) r.fail(o.line, hdb_utf8(o.type) + " is no entity");
      convert(l.e.type, o, 0, &l.e, &l.handle, &l.owner);
      take_handle(l.handle, o.line);
      out.push_back(std::move(l));
    }
  }

  void blocks_section() {
    r.next();
    object o;
    for (;;) {
      r.need();
      if (r.is0("ENDSEC")) return;
      if (!r.is0("BLOCK")) r.fail(r.cur.line, "BLOCK expected");
      read_object(r, &o);
      pending_block b;
      entity e;
      uint64_t owner = 0;
      convert(ZT_T("BLOCK"), o, 0, &e, &b.handle, &owner);
      take_handle(b.handle, o.line);
      b.name = hdb_get_str(e, 2);
      if (b.name.empty()) r.fail(o.line, "block without a name");
      b.groups = e.g;
      b.line = o.line;
      entity_stream(b.ents, "ENDBLK");
      if (!r.is0("ENDBLK")) r.fail(r.cur.line, "block " + hdb_utf8(b.name) + " is not ended by ENDBLK");
      read_object(r, &o);
      entity ee;
      uint64_t eo = 0;
      convert(ZT_T("ENDBLK"), o, 0, &ee, &b.endblk, &eo);
      take_handle(b.endblk, o.line);
      blocks.push_back(std::move(b));
    }
  }

  void objects_section() {
    r.next();
    object o;
    bool first_dict = true;
    std::map<zstr, uint64_t> root;
    std::vector<std::pair<zstr, uint64_t>> layout_entries;
    uint64_t layout_dict = 0;
    std::unordered_map<uint64_t, std::vector<std::pair<zstr, uint64_t>>> dicts;
    std::unordered_map<uint64_t, std::vector<zstr>> xrecord_texts;
    for (;;) {
      r.need();
      if (r.is0("ENDSEC")) break;
      if (r.cur.code != 0) r.fail(r.cur.line, "object expected");
      read_object(r, &o);
      zstr t = hdb_upper(o.type);
      uint64_t h = 0;
      for (const pr& q : o.g)
        if (q.code == 5) {
          h = r.handle(q);
          break;
        }
      if (t == ZT_T("DICTIONARY")) {
        std::vector<std::pair<zstr, uint64_t>> entries;
        zstr key;
        for (const pr& q : o.g) {
          if (q.code == 3) key = r.text(q);
          if ((q.code == 350 || q.code == 360) && !key.empty()) entries.push_back({key, r.handle(q)});
        }
        if (first_dict) {
          d->h_root = h;
          for (auto& en : entries) root[hdb_upper(en.first)] = en.second;
          first_dict = false;
        }
        dicts[h] = entries;
      } else if (t == ZT_T("XRECORD")) {
        std::vector<zstr>& texts = xrecord_texts[h];
        for (const pr& q : o.g)
          if (q.code == 1) texts.push_back(r.text(q));
      } else if (t == ZT_T("LAYOUT")) {
        layout_info li{zstr(), 0, h, 0};
        bool in_layout = false;
        for (const pr& q : o.g) {
          if (q.code == 100 && q.v == "AcDbLayout") in_layout = true;
          if (!in_layout) continue;
          if (q.code == 1) li.name = r.text(q);
          if (q.code == 71) li.tab = (int)r.integer(q);
          if (q.code == 330) li.brec = r.handle(q);
        }
        layouts.push_back(li);
      }
    }
    if (root.count(ZT_T("ACAD_LAYOUT"))) layout_dict = root[ZT_T("ACAD_LAYOUT")];
    if (layout_dict) d->h_layout_dict = layout_dict;
    if (root.count(ZT_T("ACAD_GROUP"))) d->h_group_dict = root[ZT_T("ACAD_GROUP")];
    if (root.count(ZT_T("HOST_USERS"))) {
      d->h_users = root[ZT_T("HOST_USERS")];
      auto it = xrecord_texts.find(d->h_users);
      if (it != xrecord_texts.end())
        for (size_t k = 0; k < it->second.size() && k < 5; k++) d->users[k] = it->second[k];
    }
  }

  // Places a stream of entities into an owner, chaining sub-entities.
  void place(std::vector<loaded>& list, int own_kind, int own, const zstr& paper_layout) {
    int pending = -1;
    zstr want;
    for (loaded& l : list) {
      bool is_sub = l.e.type == ZT_T("ATTRIB") || l.e.type == ZT_T("VERTEX") || l.e.type == ZT_T("SEQEND");
      if (is_sub && pending < 0) r.fail(l.line, hdb_utf8(l.e.type) + " without its INSERT or POLYLINE");
      if (!is_sub && pending >= 0) r.fail(l.line, "the entity before is not ended by SEQEND");
      if (l.e.type == ZT_T("INSERT") && hdb_block_of(d, hdb_get_str(l.e, 2)) < 0)
        r.fail(l.line, "INSERT of the missing block " + hdb_utf8(hdb_get_str(l.e, 2)));
      if (is_sub && l.e.type != ZT_T("SEQEND") && l.e.type != want)
        r.fail(l.line, hdb_utf8(l.e.type) + " inside " + hdb_utf8(d->ents[pending].type));
      std::vector<gval> g;
      if (!paper_layout.empty()) {
        g.push_back(hdb_gint(67, 1));
        g.push_back(hdb_gstr(d, 410, paper_layout));
      }
      // An entity has one group of each common property (layer, linetype,
      // colour, lineweight, linetype scale, visibility): the first counts,
      // as when an entity is made and when it is written.
      static const short k_once[] = {8, 6, 62, 370, 48, 60};
      bool seen[6] = {};
      for (const gval& v : l.e.g) {
        if (v.code == 67 || v.code == 410) continue;
        bool again = false;
        for (int k = 0; k < 6; k++)
          if (v.code == k_once[k]) {
            again = seen[k];
            seen[k] = true;
          }
        if (!again) g.push_back(v);
      }
      if (!hdb_find(g, 8)) g.push_back(hdb_gstr(d, 8, ZT_T("0")));
      l.e.g.swap(g);
      l.e.handle = l.handle;
      d->ents.push_back(std::move(l.e));
      int idx = (int)d->ents.size() - 1;
      if (is_sub) {
        d->ents[idx].sub = true;
        d->ents[idx].main_of = pending;
        if (d->ents[idx].type == ZT_T("SEQEND")) pending = -1;
      } else if ((d->ents[idx].type == ZT_T("INSERT") && hdb_get_int(d->ents[idx], 66, 0) == 1) ||
                 d->ents[idx].type == ZT_T("POLYLINE")) {
        pending = idx;
        want = d->ents[idx].type == ZT_T("INSERT") ? zstr(ZT_T("ATTRIB")) : zstr(ZT_T("VERTEX"));
      }
      hdb_attach(d, idx, own_kind, own);
    }
    if (pending >= 0) r.fail(r.cur.line, "the last " + hdb_utf8(d->ents[pending].type) + " is not ended by SEQEND");
  }
};

void finish(builder& b) {
  database* d = b.d;
  // Layouts in tab order, with the blocks that hold their entities.
  std::vector<builder::layout_info> lays = b.layouts;
  // Layouts of one tab keep the file's order, so that a saved drawing reads
  // back with its layouts in the same order.
  std::stable_sort(lays.begin(), lays.end(), [](const auto& a, const auto& c) { return a.tab < c.tab; });
  d->layouts.clear();
  bool have_model = false;
  for (auto& li : lays) {
    layout_rec l;
    l.name = li.name;
    l.tab = li.tab;
    l.handle = li.handle;
    l.brec = li.brec;
    auto it = b.brec_name.find(li.brec);
    l.block = it != b.brec_name.end() ? it->second : zstr();
    if (hdb_upper(l.name) == ZT_T("MODEL")) {
      l.block = ZT_T("*Model_Space");
      have_model = true;
      d->layouts.insert(d->layouts.begin(), l);
    } else {
      d->layouts.push_back(l);
    }
  }
  if (!have_model) {
    layout_rec m;
    m.name = ZT_T("Model");
    m.block = ZT_T("*Model_Space");
    d->layouts.insert(d->layouts.begin(), m);
  }
  if (d->layouts.size() == 1) {
    layout_rec l;
    l.name = ZT_T("Layout1");
    l.tab = 1;
    l.block = ZT_T("*Paper_Space");
    d->layouts.push_back(l);
  }
  // Every paper layout has a name of its own.
  for (size_t i = 1; i < d->layouts.size(); i++) {
    layout_rec& l = d->layouts[i];
    bool clash = l.name.empty() || hdb_upper(l.name) == ZT_T("MODEL");
    for (size_t k = 0; k < i && !clash; k++)
      if (hdb_upper(d->layouts[k].name) == hdb_upper(l.name)) clash = true;
    // The new name is one no other layout has.
    for (size_t n = i; clash; n++) {
      zstr cand = ZT_T("Layout") + hdb_from_ascii(std::to_string(n).c_str());
      bool used = false;
      for (size_t k = 0; k < d->layouts.size() && !used; k++)
        if (k != i && hdb_upper(d->layouts[k].name) == hdb_upper(cand)) used = true;
      if (!used) {
        l.name = cand;
        clash = false;
      }
    }
  }
  // The tabs are numbered in the order the layouts now stand.
  for (size_t i = 0; i < d->layouts.size(); i++) d->layouts[i].tab = (int)i;
  for (size_t i = 0; i < d->layouts.size(); i++) {
    layout_rec& l = d->layouts[i];
    if (l.block.empty()) l.block = i == 1 ? zstr(ZT_T("*Paper_Space")) : ZT_T("*Paper_Space") + hdb_from_ascii(std::to_string(i - 2).c_str());
    // Each layout has a block of its own.
    bool taken = hdb_upper(l.block).rfind(ZT_T("*PAPER_SPACE"), 0) != 0 && i > 0;
    for (size_t k = 0; k < i && !taken; k++)
      if (hdb_upper(d->layouts[k].block) == hdb_upper(l.block)) taken = true;
    if (i == 0) l.block = ZT_T("*Model_Space");
    if (taken) {
      for (int n = 0;; n++) {
        zstr cand = ZT_T("*Paper_Space") + hdb_from_ascii(std::to_string(n).c_str());
        bool used = false;
        for (size_t k = 0; k < d->layouts.size(); k++)
          if (k != i && hdb_upper(d->layouts[k].block) == hdb_upper(cand)) used = true;
        for (auto& pb : b.blocks)
          if (hdb_upper(pb.name) == hdb_upper(cand)) used = true;
        if (!used) {
          l.block = cand;
          break;
        }
      }
      l.brec = l.blk = l.endblk = 0;
    }
    auto it = b.brec_by_name.find(hdb_upper(l.block));
    if (!l.brec && it != b.brec_by_name.end()) l.brec = it->second;
  }
  auto layout_of_block = [&](const zstr& name) -> int {
    for (size_t i = 0; i < d->layouts.size(); i++)
      if (hdb_upper(d->layouts[i].block) == hdb_upper(name)) return (int)i;
    return -1;
  };
  // User blocks first (inserts refer to them by name), then their entities.
  std::vector<int> user;
  for (size_t k = 0; k < b.blocks.size(); k++) {
    auto& pb = b.blocks[k];
    int li = layout_of_block(pb.name);
    zstr up = hdb_upper(pb.name);
    if (li >= 0 || up == ZT_T("*MODEL_SPACE") || up.rfind(ZT_T("*PAPER_SPACE"), 0) == 0) {
      if (li >= 0) {
        d->layouts[li].blk = pb.handle;
        d->layouts[li].endblk = pb.endblk;
      }
      continue;
    }
    if (hdb_block_of(d, pb.name) >= 0) b.r.fail(pb.line, "block " + hdb_utf8(pb.name) + " is defined twice");
    entity tmp;
    tmp.g = pb.groups;
    double base[3] = {0, 0, 0};
    hdb_get_pt(tmp, 10, base);
    int blk = hdb_block_new(d, pb.name, (short)hdb_get_int(tmp, 70, 0), base);
    entity& rec = d->ents[d->blocks[blk].rec];
    rec.handle = pb.handle;
    // One path and one description: the first, as the writer saves them.
    bool path = false, description = false;
    for (const gval& v : pb.groups) {
      bool& seen = v.code == 1 ? path : description;
      if ((v.code == 1 || v.code == 4) && v.len && !seen) {
        rec.g.push_back(v);
        seen = true;
      }
    }
    d->blocks[blk].endblk = pb.endblk;
    auto it = b.brec_by_name.find(up);
    d->blocks[blk].brec = it != b.brec_by_name.end() ? it->second : 0;
    user.push_back((int)k);
  }
  for (size_t k = 0; k < b.blocks.size(); k++) {
    auto& pb = b.blocks[k];
    int li = layout_of_block(pb.name);
    if (li > 0) {
      b.place(pb.ents, OWN_MAIN, 0, d->layouts[li].name);
    } else if (li == 0 || hdb_upper(pb.name) == ZT_T("*MODEL_SPACE")) {
      b.place(pb.ents, OWN_MAIN, 0, zstr());
    } else if (hdb_upper(pb.name).rfind(ZT_T("*PAPER_SPACE"), 0) == 0) {
      b.place(pb.ents, OWN_MAIN, 0, d->layouts.size() > 1 ? d->layouts[1].name : zstr(ZT_T("Layout1")));
    } else {
      b.place(pb.ents, OWN_BLOCK, hdb_block_of(d, pb.name), zstr());
    }
  }
  // The entities section: model space, and paper space of the active layout.
  {
    int act = 1;
    for (size_t i = 1; i < d->layouts.size(); i++)
      if (d->layouts[i].block == ZT_T("*Paper_Space")) act = (int)i;
    std::vector<loaded> model, paper;
    bool in_paper = false;
    std::vector<std::pair<bool, std::vector<loaded>>> runs;
    for (loaded& l : b.model) {
      bool p = hdb_get_int(l.e, 67, 0) == 1;
      bool sub = l.e.type == ZT_T("ATTRIB") || l.e.type == ZT_T("VERTEX") || l.e.type == ZT_T("SEQEND");
      if (!sub) in_paper = p;
      if (runs.empty() || runs.back().first != in_paper) runs.push_back({in_paper, {}});
      runs.back().second.push_back(std::move(l));
    }
    for (auto& run : runs) {
      zstr lay;
      if (run.first) {
        zstr named = run.second.empty() ? zstr() : hdb_get_str(run.second[0].e, 410);
        lay = d->layouts[act].name;
        for (size_t i = 1; i < d->layouts.size(); i++)
          if (d->layouts[i].name == named) lay = named;
      }
      b.place(run.second, OWN_MAIN, 0, lay);
    }
  }
  // Layers named by entities exist; the standard records are there. A run
  // of entities on one layer looks it up once.
  zstr last_layer;
  for (size_t i = 0; i < d->ents.size(); i++) {
    const entity& e = d->ents[i];
    if (e.own_kind == OWN_TABLE) continue;
    const gval* l = hdb_find(e.g, 8);
    if (!l || l->type != RTSTR || !l->s || !l->len) continue;
    if (last_layer.compare(0, zstr::npos, l->s, l->len) == 0) continue;
    last_layer.assign(l->s, l->len);
    hdb_layer_ensure(d, last_layer);
  }
  // The layers frozen in viewports name LAYER records; a handle that names
  // none is dropped.
  if (!b.frozen_refs.empty()) {
    std::unordered_map<uint64_t, int> layer_of;
    for (int li : d->tables[TB_LAYER].recs) layer_of[d->ents[li].handle] = li;
    for (auto& e : d->ents) {
      if (e.type != ZT_T("VIEWPORT")) continue;
      std::vector<gval> g;
      for (gval& v : e.g) {
        if (v.code == 341 && v.type == RTENAME && v.i == -1) {
          auto it = v.len >= 1 && v.len <= b.frozen_refs.size() ? layer_of.find(b.frozen_refs[v.len - 1]) : layer_of.end();
          if (it == layer_of.end()) continue;
          v.i = it->second;
          v.len = 0;
        }
        g.push_back(v);
      }
      e.g.swap(g);
    }
  }
  // Handles: the file's, then new ones above them for what it lacked.
  d->next_handle = std::max(b.handseed, b.max_handle + 1);
  if (d->next_handle < 1 || d->next_handle >= k_temp_handles) d->next_handle = b.max_handle + 1;
  auto fix = [&](uint64_t& h) {
    if (!h || h >= k_temp_handles) h = hdb_handle_take(d);
  };
  for (auto& e : d->ents) fix(e.handle);
  for (auto& bl : d->blocks) {
    fix(bl.brec);
    fix(bl.endblk);
  }
  for (auto& l : d->layouts) {
    if (l.brec >= k_temp_handles) l.brec = 0;
    if (l.blk >= k_temp_handles) l.blk = 0;
    if (l.endblk >= k_temp_handles) l.endblk = 0;
    if (l.handle >= k_temp_handles) l.handle = 0;
  }
  // The handles of the file's other objects must not meet the entities' or
  // each other: a file may name them wrongly.
  {
    std::unordered_set<uint64_t> used;
    uint64_t top = 0;
    for (auto& e : d->ents) {
      used.insert(e.handle);
      top = std::max(top, e.handle);
    }
    std::vector<uint64_t*> specials = {&d->h_root,       &d->h_layout_dict, &d->h_group_dict,
                                       &d->h_brec_table, &d->h_vport,       &d->h_users};
    for (auto& h : d->h_table) specials.push_back(&h);
    for (auto& bl : d->blocks) {
      specials.push_back(&bl.brec);
      specials.push_back(&bl.endblk);
    }
    for (auto& l : d->layouts) {
      specials.push_back(&l.brec);
      specials.push_back(&l.blk);
      specials.push_back(&l.endblk);
      specials.push_back(&l.handle);
    }
    for (uint64_t* h : specials) top = std::max(top, *h);
    if (d->next_handle <= top) d->next_handle = top + 1;
    for (uint64_t* h : specials) {
      if (!*h) continue;
      if (!used.insert(*h).second) {
        *h = hdb_handle_take(d);
        used.insert(*h);
      }
    }
  }
  hdb_layer_ensure(d, ZT_T("0"));
  for (const zt_char* lt : {ZT_T("ByBlock"), ZT_T("ByLayer"), ZT_T("Continuous")})
    if (hdb_tbl_find(d, TB_LTYPE, lt) < 0) hdb_ltype_add(d, lt, zstr());
  if (hdb_tbl_find(d, TB_STYLE, ZT_T("Standard")) < 0) hdb_style_add_standard(d);
  if (hdb_tbl_find(d, TB_APPID, ZT_T("ACAD")) < 0) hdb_tbl_add(d, TB_APPID, ZT_T("ACAD"));
  if (hdb_tbl_find(d, TB_DIMSTYLE, ZT_T("Standard")) < 0) hdb_tbl_add(d, TB_DIMSTYLE, ZT_T("Standard"));
  // Extended data of applications the file did not register.
  std::vector<zstr> apps;
  for (auto& e : d->ents)
    for (auto& a : e.x) apps.push_back(a.name);
  for (auto& a : apps)
    if (!hdb_app_registered(d, a)) hdb_tbl_add(d, TB_APPID, a);
  d->clayer = hdb_tbl_find(d, TB_LAYER, b.clayer) >= 0 ? hdb_get_str(d->ents[hdb_tbl_find(d, TB_LAYER, b.clayer)], 2) : zstr(ZT_T("0"));
  // The current style is named as its record is, also when it is the
  // standard style by default.
  int style = hdb_tbl_find(d, TB_STYLE, b.textstyle);
  if (style < 0) style = hdb_tbl_find(d, TB_STYLE, ZT_T("Standard"));
  d->textstyle = style >= 0 ? hdb_get_str(d->ents[style], 2) : zstr(ZT_T("Standard"));
  d->celtype = b.celtype.empty() ? zstr(ZT_T("ByLayer")) : b.celtype;
  d->cecolor = b.cecolor;
  d->ltscale = b.ltscale > 0 && std::isfinite(b.ltscale) ? b.ltscale : 1;
  d->tilemode = b.tilemode ? 1 : 0;
  if (!d->tilemode) {
    d->cur_layout = d->layouts.size() > 1 ? 1 : 0;
    d->cvport = 1;
  }
  if (b.have_ucs) {
    d->ucs = b.ucs;
    d->ucsname = b.ucsname;
  }
  if (b.have_view) d->view = b.view;
}

void parse(reader& r, database* d) {
  builder b(r, d);
  b.handles.reserve((size_t)(r.end - r.p) / 256 + 16);
  r.next();
  bool eof = false;
  while (r.have) {
    if (r.is0("EOF")) {
      eof = true;
      break;
    }
    if (!r.is0("SECTION")) r.fail(r.cur.line, "SECTION expected, found group " + std::to_string(r.cur.code) + " \"" + std::string(r.cur.v.substr(0, 40)) + "\"");
    r.next();
    r.need();
    if (r.cur.code != 2) r.fail(r.cur.line, "section name expected");
    std::string name(r.cur.v);
    if (name == "HEADER") b.header(r);
    else if (name == "TABLES") b.tables();
    else if (name == "BLOCKS") b.blocks_section();
    else if (name == "ENTITIES") {
      r.next();
      b.entity_stream(b.model, "ENDSEC");
    } else if (name == "OBJECTS") b.objects_section();
    else {
      for (;;) {
        r.next();
        r.need();
        if (r.is0("ENDSEC")) break;
      }
    }
    r.need();
    if (!r.is0("ENDSEC")) r.fail(r.cur.line, "ENDSEC expected");
    r.next();
  }
  if (!eof) r.fail(r.line + 1, "the file ends before EOF");
  finish(b);
}
}  // namespace

int host_dxf_read_text(host_db* db, const std::string& text, std::string* err) {
  database* target = hdb_of(db ? db : host_db_current());
  if (!target) {
    if (err) *err = "no drawing";
    return -1;
  }
  // A bare database: the file brings its own tables and handles.
  auto* fresh = new database();
  fresh->serial = target->serial;  // entity names of the new content name this database
  fresh->next_handle = k_temp_handles;
  reader r(text.data(), text.data() + text.size());
  try {
    parse(r, fresh);
  } catch (const dxf_error& e) {
    if (err) *err = e.msg;
    delete fresh;
    return -1;
  } catch (const std::bad_alloc&) {
    if (err) *err = "out of memory";
    delete fresh;
    return -1;
  }
  std::swap(*target, *fresh);
  delete fresh;
  // Marks and the display state named the old content.
  hdb_undo_forget(target);
  hdb_display_regen(target);
  return 0;
}

int host_dxf_read(host_db* db, const std::string& file, std::string* err) {
  std::ifstream f(file, std::ios::binary);
  if (!f) {
    if (err) *err = "cannot open " + file;
    return -1;
  }
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) {
    if (err) *err = "cannot read " + file;
    return -1;
  }
  int rc = host_dxf_read_text(db, text, err);
  if (rc != 0 && err) *err = file + ": " + *err;
  return rc;
}
