// Symbol tables and block definitions: the standard records of a new
// drawing, lookup by name, acdbTblSearch / acdbTblNext / acdbTblObjName,
// application registration.
#include "host/control.h"
#include "host/db/db_internal.h"

static const char* const k_table_names[TB_COUNT] = {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW",
                                                    "UCS",   "APPID", "DIMSTYLE", "BLOCK"};

const char* hdb_table_name(int tb) { return tb >= 0 && tb < TB_COUNT ? k_table_names[tb] : ""; }

int hdb_table_of(const zstr& name) {
  zstr u = hdb_upper(name);
  for (int i = 0; i < TB_COUNT; i++)
    if (u == hdb_from_ascii(k_table_names[i])) return i;
  return -1;
}

int hdb_tbl_find(database* d, int tb, const zstr& name) {
  auto it = d->tables[tb].by_name.find(hdb_upper(name));
  if (it == d->tables[tb].by_name.end()) return -1;
  return d->ents[it->second].erased ? -1 : it->second;
}

int hdb_tbl_add(database* d, int tb, const zstr& name) {
  int idx = hdb_new_entity(d, hdb_from_ascii(k_table_names[tb]));
  entity& e = d->ents[idx];
  e.own_kind = OWN_TABLE;
  e.own = tb;
  e.pos = (int)d->tables[tb].recs.size();
  e.g.push_back(hdb_gstr(d, 2, name));
  e.g.push_back(hdb_gint(70, 0));
  d->tables[tb].recs.push_back(idx);
  d->tables[tb].by_name[hdb_upper(name)] = idx;
  return idx;
}

void hdb_tbl_rename(database* d, int tb, int idx, const zstr& name) {
  entity& e = d->ents[idx];
  d->tables[tb].by_name.erase(hdb_upper(hdb_get_str(e, 2)));
  hdb_set(d, e.g, 2, hdb_gstr(d, 2, name));
  d->tables[tb].by_name[hdb_upper(name)] = idx;
  d->tables[tb].matched.clear();
}

const std::vector<int>& hdb_tbl_live(database* d, int tb) {
  table& t = d->tables[tb];
  for (; t.live_seen < t.recs.size(); t.live_seen++) t.live.push_back(t.recs[t.live_seen]);
  size_t k = 0;
  for (int r : t.live)
    if (!d->ents[(size_t)r].erased) t.live[k++] = r;
  t.live.resize(k);
  return t.live;
}

std::vector<int> hdb_tbl_matching(database* d, int tb, const zstr& pattern) {
  table& t = d->tables[tb];
  // The patterns a drawing's commands use are few; a stray many start over.
  const size_t k_patterns = 64;
  if (t.matched.size() >= k_patterns && !t.matched.count(pattern)) t.matched.clear();
  table::name_match& m = t.matched[pattern];
  for (; m.tested < t.recs.size(); m.tested++) {
    const int r = t.recs[m.tested];
    if (hdb_wcmatch(hdb_get_str(d->ents[(size_t)r], 2), pattern, true)) m.recs.push_back(r);
  }
  std::vector<int> out;
  for (int r : m.recs)
    if (!d->ents[(size_t)r].erased) out.push_back(r);
  return out;
}

int hdb_block_of(database* d, const zstr& name) {
  int rec = hdb_tbl_find(d, TB_BLOCK, name);
  return rec < 0 ? -1 : d->ents[rec].main_of;
}

bool hdb_block_anonymous(const zstr& name) {
  if (name.size() < 3 || name[0] != '*' || !((name[1] >= 'A' && name[1] <= 'Z') || (name[1] >= 'a' && name[1] <= 'z')))
    return false;
  for (size_t i = 2; i < name.size(); i++)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

zstr hdb_block_anon_free(database* d, zt_char letter) {
  for (long n = 1;; n++) {
    zstr name = zstr(ZT_T("*")) + letter + hdb_from_ascii(std::to_string(n).c_str());
    if (hdb_block_of(d, name) < 0) return name;
  }
}

int hdb_block_new(database* d, const zstr& name, short flags, const double base[3]) {
  int rec = hdb_tbl_add(d, TB_BLOCK, name);
  entity& e = d->ents[rec];
  hdb_set(d, e.g, 70, hdb_gint(70, flags));
  e.g.push_back(hdb_gpt(10, base));
  block_def b;
  b.rec = rec;
  b.endblk = hdb_handle_take(d);
  b.brec = hdb_handle_take(d);
  d->blocks.push_back(b);
  d->ents[rec].main_of = (int)d->blocks.size() - 1;
  return (int)d->blocks.size() - 1;
}

void hdb_block_clear(database* d, int blk) {
  for (int i : d->blocks[blk].ents) {
    hdb_undo_touch(d, i);
    d->ents[i].erased = true;
  }
  d->blocks[blk].ents.clear();
}

int hdb_layer_ensure(database* d, const zstr& name) {
  int idx = hdb_tbl_find(d, TB_LAYER, name);
  if (idx >= 0) return idx;
  idx = hdb_tbl_add(d, TB_LAYER, name);
  entity& e = d->ents[idx];
  e.g.push_back(hdb_gint(62, 7));
  e.g.push_back(hdb_gstr(d, 6, ZT_T("Continuous")));
  e.g.push_back(hdb_gint(370, -3));
  return idx;
}

bool hdb_app_registered(database* d, const zstr& name) { return hdb_tbl_find(d, TB_APPID, name) >= 0; }

int hdb_ltype_add(database* d, const zstr& name, const zstr& desc) {
  int idx = hdb_tbl_add(d, TB_LTYPE, name);
  entity& e = d->ents[idx];
  e.g.push_back(hdb_gstr(d, 3, desc));
  e.g.push_back(hdb_gint(72, 65));
  e.g.push_back(hdb_gint(73, 0));
  e.g.push_back(hdb_greal(40, 0.0));
  return idx;
}

int hdb_style_add_standard(database* d) {
  int st = hdb_tbl_add(d, TB_STYLE, ZT_T("Standard"));
  entity& s = d->ents[st];
  s.g.push_back(hdb_greal(40, 0.0));
  s.g.push_back(hdb_greal(41, 1.0));
  s.g.push_back(hdb_greal(50, 0.0));
  s.g.push_back(hdb_gint(71, 0));
  s.g.push_back(hdb_greal(42, 2.5));
  s.g.push_back(hdb_gstr(d, 3, ZT_T("txt")));
  s.g.push_back(hdb_gstr(d, 4, ZT_T("")));
  return st;
}

void hdb_init_tables(database* d) {
  d->next_handle = 1;
  d->h_root = hdb_handle_take(d);
  for (int i = 0; i < TB_COUNT; i++) d->h_table[i] = hdb_handle_take(d);
  d->h_brec_table = hdb_handle_take(d);
  d->h_layout_dict = hdb_handle_take(d);
  d->h_group_dict = hdb_handle_take(d);
  hdb_ltype_add(d, ZT_T("ByBlock"), ZT_T(""));
  hdb_ltype_add(d, ZT_T("ByLayer"), ZT_T(""));
  hdb_ltype_add(d, ZT_T("Continuous"), ZT_T("Solid line"));
  hdb_layer_ensure(d, ZT_T("0"));
  hdb_style_add_standard(d);
  hdb_tbl_add(d, TB_APPID, ZT_T("ACAD"));
  hdb_tbl_add(d, TB_DIMSTYLE, ZT_T("Standard"));
  d->clayer = ZT_T("0");
  d->textstyle = ZT_T("Standard");
  d->celtype = ZT_T("ByLayer");
  layout_rec m;
  m.name = ZT_T("Model");
  m.tab = 0;
  m.block = ZT_T("*Model_Space");
  m.handle = hdb_handle_take(d);
  layout_rec l;
  l.name = ZT_T("Layout1");
  l.tab = 1;
  l.block = ZT_T("*Paper_Space");
  l.handle = hdb_handle_take(d);
  d->layouts.push_back(m);
  d->layouts.push_back(l);
}

// ---- acdbTblSearch / acdbTblNext / acdbTblObjName ----------------------------
// The table-search form of a record.
static struct resbuf* tbl_list(database* d, int idx) {
  const entity& e = d->ents[idx];
  hdb_rb_list l;
  l.add(hdb_rb_text(0, e.type));
  for (const gval& v : e.g) {
    if (!l.ok) break;
    if (v.code == 1 && e.own == TB_BLOCK) continue;  // the path goes after -2
    l.add(hdb_rb_of(d, v));
  }
  if (l.ok && e.own == TB_BLOCK) {
    const block_def& b = d->blocks[e.main_of];
    int first = -1;
    for (int i : b.ents)
      if (!d->ents[i].erased) {
        first = i;
        break;
      }
    if (first >= 0) l.add(hdb_rb_name(d, -2, first));
    if (const gval* p = hdb_find(e.g, 1)) l.add(hdb_rb_of(d, *p));
  }
  return l.take();
}

namespace {
std::unordered_map<int, std::vector<int>>& cursors() {  // database serial -> next position per table
  static std::unordered_map<int, std::vector<int>> c;
  return c;
}
int& cursor(database* d, int tb) {
  auto& v = cursors()[d->serial];
  if (v.empty()) v.assign(TB_COUNT, 0);
  return v[tb];
}
}  // namespace

struct resbuf* acdbTblSearch(const zt_char* tbl, const zt_char* sym, int setnext) {
  if (!tbl || !sym) return nullptr;
  database* d = hdb_cur();
  int tb = hdb_table_of(tbl);
  if (tb < 0) return nullptr;
  int idx = hdb_tbl_find(d, tb, sym);
  if (idx < 0) return nullptr;
  if (setnext) cursor(d, tb) = d->ents[idx].pos + 1;
  return tbl_list(d, idx);
}

struct resbuf* acdbTblNext(const zt_char* tbl, int rewind) {
  if (!tbl) return nullptr;
  database* d = hdb_cur();
  int tb = hdb_table_of(tbl);
  if (tb < 0) return nullptr;
  int& c = cursor(d, tb);
  if (rewind) c = 0;
  const auto& recs = d->tables[tb].recs;
  while (c < (int)recs.size() && d->ents[recs[c]].erased) c++;
  if (c >= (int)recs.size()) return nullptr;
  return tbl_list(d, recs[c++]);
}

int acdbTblObjName(const zt_char* tbl, const zt_char* sym, ads_name result) {
  if (!tbl || !sym || !result) return RTERROR;
  database* d = hdb_cur();
  int tb = hdb_table_of(tbl);
  if (tb < 0) return RTERROR;
  int idx = hdb_tbl_find(d, tb, sym);
  if (idx < 0) return RTERROR;
  hdb_name(d, idx, result);
  return RTNORM;
}

// A valid symbol name: not empty, at most 255 characters, none of the
// characters the host reserves.
bool hdb_valid_symbol(const zstr& s) {
  if (s.empty() || s.size() > 255) return false;
  for (zt_char c : s) {
    if (c < 32) return false;
    switch (c) {
      case '<': case '>': case '/': case '\\': case '"': case ':': case ';':
      case '?': case '*': case '|': case ',': case '=': case '`':
        return false;
      default:
        break;
    }
  }
  return true;
}

int acdbRegApp(const zt_char* app) {
  if (!app) return RTERROR;
  database* d = hdb_cur();
  zstr name(app);
  if (!hdb_valid_symbol(name)) return RTERROR;
  if (hdb_app_registered(d, name)) return RTERROR;
  hdb_tbl_add(d, TB_APPID, name);
  return RTNORM;
}

bool hdb_color_parse(const zstr& s, short* out) {
  zstr u = hdb_upper(s);
  if (u == ZT_T("BYLAYER")) {
    *out = 256;
    return true;
  }
  if (u == ZT_T("BYBLOCK")) {
    *out = 0;
    return true;
  }
  if (u.empty() || u.size() > 3) return false;
  int v = 0;
  for (zt_char ch : u) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  if (v < 1 || v > 255) return false;
  *out = (short)v;
  return true;
}
