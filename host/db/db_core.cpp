// The database object: registry of open databases, entity names, handles,
// the text arena and the helpers on groups and result buffers.
#include <cstring>

#include "host/control.h"
#include "host/db/db_internal.h"
#include "host/docs.h"

namespace {
std::vector<database*>& registry() {
  static std::vector<database*> v;  // index = serial - 1; NULL once freed
  return v;
}
database* g_standalone = nullptr;  // the current database without documents
bool g_standalone_set = false;
}  // namespace

database* hdb_of(host_db* db) { return reinterpret_cast<database*>(db); }
host_db* hdb_handle(database* d) { return reinterpret_cast<host_db*>(d); }

host_db* host_db_new() {
  auto* d = new database();
  registry().push_back(d);
  d->serial = (int)registry().size();
  hdb_init_tables(d);
  return hdb_handle(d);
}

void host_db_free(host_db* db) {
  database* d = hdb_of(db);
  if (!d) return;
  registry()[d->serial - 1] = nullptr;
  hdb_undo_forget(d);
  hdb_display_regen(d);
  if (g_standalone == d) {
    g_standalone = nullptr;
    g_standalone_set = false;
  }
  delete d;
}

void host_db_set_current(host_db* db) {
  g_standalone = hdb_of(db);
  g_standalone_set = db != nullptr;
}

// The documents component owns per-drawing databases when it is present.
host_db* hdb_doc_db();  // db_doc.cpp

host_db* host_db_current() {
  if (host_db* dd = hdb_doc_db()) return dd;
  if (!g_standalone) {
    g_standalone = hdb_of(host_db_new());
  }
  return hdb_handle(g_standalone);
}

database* hdb_cur() { return hdb_of(host_db_current()); }

database* hdb_db_by_serial(int serial) {
  if (serial < 1 || serial > (int)registry().size()) return nullptr;
  return registry()[serial - 1];
}

static void reset_db() {
  if (g_standalone && !g_standalone_set) {
    host_db_free(hdb_handle(g_standalone));
  }
  host_db_fail_entmod(0);
  host_db_fail_entlast(0);
}
namespace {
struct reset_reg {
  reset_reg() { host_on_reset(reset_db); }
} g_reset_reg;
}  // namespace

// ---- Text arena -------------------------------------------------------------
const zt_char* hdb_text(database* d, const zt_char* s, size_t n) {
  if (d->arena_used + n + 1 > d->arena_cap) {
    size_t cap = n + 1 > 65536 ? n + 1 : 65536;
    d->arena.emplace_back(new zt_char[cap]);
    d->arena_cap = cap;
    d->arena_used = 0;
  }
  zt_char* out = d->arena.back().get() + d->arena_used;
  if (n) std::memcpy(out, s, n * sizeof(zt_char));
  out[n] = 0;
  d->arena_used += n + 1;
  return out;
}
const zt_char* hdb_text(database* d, const zstr& s) { return hdb_text(d, s.data(), s.size()); }

const char* hdb_bytes(database* d, const char* b, size_t n) {
  d->bin_arena.emplace_back(new char[n ? n : 1]);
  if (n) std::memcpy(d->bin_arena.back().get(), b, n);
  return d->bin_arena.back().get();
}

zstr hdb_upper(const zstr& s) {
  zstr r = s;
  for (auto& c : r) c = zt_toupper(c);
  return r;
}
zstr hdb_str(const gval& v) {
  if (v.type != RTSTR || !v.s) return zstr();
  return zstr(v.s, v.len);
}
zstr hdb_from_ascii(const char* s) {
  zstr r;
  while (*s) r.push_back((zt_char)(unsigned char)*s++);
  return r;
}
std::string hdb_utf8(const zstr& s) { return zt_to_utf8(s.c_str()); }

// ---- Names and handles ---------------------------------------------------------
// An entity name: the entity's index and the database's serial, each
// marked so that small numbers or other values are never taken for a name
// (the host's names are addresses).
const intptr_t k_name_db_mark = 0x5A5A0000;

void hdb_name(database* d, int idx, ads_name out) {
  out[0] = ((intptr_t)idx + 1) << 4 | 0x8;
  out[1] = k_name_db_mark + (intptr_t)d->serial;
}

int hdb_index(const ads_name n, database** d) {
  if (!n) return -1;
  intptr_t serial = n[1] - k_name_db_mark;
  if (serial < 1 || serial > (intptr_t)registry().size()) return -1;
  database* db = registry()[serial - 1];
  if (!db) return -1;
  if ((n[0] & 0xF) != 0x8 || n[0] < 0) return -1;
  intptr_t idx = (n[0] >> 4) - 1;
  if (idx < 0 || idx >= (intptr_t)db->ents.size()) return -1;
  if (d) *d = db;
  return (int)idx;
}

uint64_t hdb_handle_take(database* d) { return d->next_handle++; }

std::string hdb_hex(uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", (unsigned long long)h);
  return buf;
}

int hdb_new_entity(database* d, const zstr& type) {
  d->ents.emplace_back();
  entity& e = d->ents.back();
  e.type = type;
  e.handle = hdb_handle_take(d);
  return (int)d->ents.size() - 1;
}

// ---- Groups ----------------------------------------------------------------------
gval* hdb_find(std::vector<gval>& g, int code) {
  for (auto& v : g)
    if (v.code == code) return &v;
  return nullptr;
}
const gval* hdb_find(const std::vector<gval>& g, int code) {
  for (auto& v : g)
    if (v.code == code) return &v;
  return nullptr;
}
gval hdb_gstr(database* d, int code, const zstr& s) {
  gval v;
  v.code = (short)code;
  v.type = RTSTR;
  v.s = hdb_text(d, s);
  v.len = (uint32_t)s.size();
  return v;
}
gval hdb_greal(int code, double r) {
  gval v;
  v.code = (short)code;
  v.type = RTREAL;
  v.p[0] = r;
  return v;
}
gval hdb_gint(int code, int64_t i) {
  gval v;
  v.code = (short)code;
  v.type = (short)host_dxf_type(code);
  v.i = i;
  return v;
}
gval hdb_gpt(int code, const double p[3]) {
  gval v;
  v.code = (short)code;
  v.type = RT3DPOINT;
  v.p[0] = p[0];
  v.p[1] = p[1];
  v.p[2] = p[2];
  return v;
}
void hdb_set(database*, std::vector<gval>& g, int code, const gval& v) {
  if (gval* o = hdb_find(g, code)) *o = v;
  else g.push_back(v);
}
zstr hdb_get_str(const entity& e, int code, const zstr& def) {
  const gval* v = hdb_find(e.g, code);
  return v && v->type == RTSTR ? hdb_str(*v) : def;
}
double hdb_get_real(const entity& e, int code, double def) {
  const gval* v = hdb_find(e.g, code);
  return v && v->type == RTREAL ? v->p[0] : def;
}
int64_t hdb_get_int(const entity& e, int code, int64_t def) {
  const gval* v = hdb_find(e.g, code);
  return v && (v->type == RTSHORT || v->type == RTLONG || v->type == RTINT64) ? v->i : def;
}
bool hdb_get_pt(const entity& e, int code, double out[3]) {
  const gval* v = hdb_find(e.g, code);
  if (!v || v->type != RT3DPOINT) return false;
  out[0] = v->p[0];
  out[1] = v->p[1];
  out[2] = v->p[2];
  return true;
}

gval hdb_reintern(database* d, const gval& v) {
  gval r = v;
  if (v.type == RTSTR) r.s = hdb_text(d, v.s ? v.s : ZT_T(""), v.s ? v.len : 0);
  else if (v.type == RTBINARY) r.b = hdb_bytes(d, v.b, v.len);
  return r;
}

// ---- Result buffers -------------------------------------------------------------
struct resbuf* hdb_rb_text(int code, const zstr& s) {
  struct resbuf* rb = acutNewRb(code);
  if (rb && !(rb->resval.rstring = acad_strdup(s.c_str()))) {
    acad_free(rb);
    return nullptr;
  }
  return rb;
}

struct resbuf* hdb_rb_name(database* d, int code, int idx) {
  struct resbuf* rb = acutNewRb(code);
  if (rb) hdb_name(d, idx, rb->resval.rlname);
  return rb;
}

struct resbuf* hdb_rb_of(database* d, const gval& v) {
  struct resbuf* rb = acutNewRb(v.code);
  if (!rb) return nullptr;
  switch (v.type) {
    case RTSTR:
      rb->resval.rstring = acad_strdup(v.s ? v.s : ZT_T(""));
      if (!rb->resval.rstring) {
        acad_free(rb);
        return nullptr;
      }
      break;
    case RTREAL:
      rb->resval.rreal = v.p[0];
      break;
    case RT3DPOINT:
      rb->resval.rpoint[0] = v.p[0];
      rb->resval.rpoint[1] = v.p[1];
      rb->resval.rpoint[2] = v.p[2];
      break;
    case RTSHORT:
      rb->resval.rint = (short)v.i;
      break;
    case RTLONG:
      rb->resval.rlong = (int32_t)v.i;
      break;
    case RTINT64:
      rb->resval.mnInt64 = v.i;
      break;
    case RTENAME:
      hdb_name(d, (int)v.i, rb->resval.rlname);
      break;
    case RTBINARY:
      rb->resval.rbinary.clen = (short)v.len;
      rb->resval.rbinary.buf = (char*)acad_malloc(v.len ? v.len : 1);
      if (!rb->resval.rbinary.buf) {
        acad_free(rb);
        return nullptr;
      }
      if (v.len) std::memcpy(rb->resval.rbinary.buf, v.b, v.len);
      break;
    default:
      break;
  }
  return rb;
}

bool hdb_gval_of(database* d, const struct resbuf* rb, gval* out, zstr* err) {
  gval v;
  v.code = rb->restype;
  int t = host_dxf_type(rb->restype);
  v.type = (short)t;
  switch (t) {
    case RTSTR: {
      const zt_char* s = rb->resval.rstring ? rb->resval.rstring : ZT_T("");
      size_t n = zt_strlen(s);
      v.s = hdb_text(d, s, n);
      v.len = (uint32_t)n;
      break;
    }
    case RTREAL:
      v.p[0] = rb->resval.rreal;
      break;
    case RT3DPOINT:
      v.p[0] = rb->resval.rpoint[0];
      v.p[1] = rb->resval.rpoint[1];
      v.p[2] = rb->resval.rpoint[2];
      break;
    case RTSHORT:
      v.i = rb->resval.rint;
      break;
    case RTLONG:
      v.i = rb->resval.rlong;
      break;
    case RTINT64:
      v.i = rb->resval.mnInt64;
      break;
    case RTENAME: {
      database* od = nullptr;
      int idx = hdb_index(rb->resval.rlname, &od);
      if (idx < 0 || od != d) {
        if (err) *err = hdb_from_ascii("bad entity name in group ") + hdb_from_ascii(std::to_string(rb->restype).c_str());
        return false;
      }
      v.i = idx;
      break;
    }
    case RTBINARY:
      if (rb->resval.rbinary.clen < 0 || (rb->resval.rbinary.clen > 0 && !rb->resval.rbinary.buf)) {
        if (err) *err = hdb_from_ascii("bad binary chunk");
        return false;
      }
      v.len = (uint32_t)rb->resval.rbinary.clen;
      v.b = hdb_bytes(d, rb->resval.rbinary.buf, v.len);
      break;
    default:
      if (err) *err = hdb_from_ascii("unsupported group code ") + hdb_from_ascii(std::to_string(rb->restype).c_str());
      return false;
  }
  *out = v;
  return true;
}

std::string host_db_handle(const ads_name ent) {
  database* d = nullptr;
  int idx = hdb_index(ent, &d);
  if (idx < 0) return "";
  return hdb_hex(d->ents[idx].handle);
}

std::vector<std::string> host_db_handles(host_db* db) {
  database* d = hdb_of(db ? db : host_db_current());
  std::vector<std::string> out;
  for (int i : d->main)
    if (!d->ents[i].erased && !d->ents[i].sub) out.push_back(hdb_hex(d->ents[i].handle));
  return out;
}

std::string host_db_describe(const ads_name ent) {
  database* d = nullptr;
  int idx = hdb_index(ent, &d);
  if (idx < 0) return "(no entity)";
  const entity& e = d->ents[idx];
  return hdb_utf8(e.type) + " " + hdb_hex(e.handle) + " layer " + hdb_utf8(hdb_get_str(e, 8)) + (e.erased ? " erased" : "");
}

int hdb_sysvar_int(const char* name, int def) {
  if (!host_doc_current()) return def;
  struct resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  zstr n = hdb_from_ascii(name);
  if (acedGetVar(n.c_str(), &rb) != RTNORM) return def;
  if (rb.restype == RTSHORT) return rb.resval.rint;
  if (rb.restype == RTLONG) return rb.resval.rlong;
  if (rb.restype == RTSTR) acad_free(rb.resval.rstring);
  return def;
}
