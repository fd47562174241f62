// The typed system-variable store: definitions (plain and computed), the
// values of each drawing, acedGetVar / acedSetVar and the test controls.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "app_internal.h"
#include "host/control.h"

namespace {

// Stores system variables as one shared table of definitions plus a map of values in each drawing.
// A plain variable's value is made from its default text when a drawing first needs it; a computed
// one goes through its get and set functions and is not stored. acedGetVar and acedSetVar work on
// the current drawing, the host_sysvar text calls on a given one. Values pass between text, resbuf
// and sysvar_value through the parse and convert helpers, which check type and range.
struct sysvar_def {
  int type = RTSHORT;
  std::string def;  // default as a text
  bool readonly = false;
  host_sysvar_get_fn get = nullptr;  // computed when set
  // Null makes a computed variable read-only.
  host_sysvar_set_fn set = nullptr;
  bool computed = false;
  // Test controls, undone by host_reset.
  int forced_ro = -1;  // -1 none, 0 writable, 1 read-only
  // find_def then treats the name as unknown, but the definition stays so that a reset can bring
  // it back.
  bool forgotten = false;
};

// The first call installs the built-ins, whose definitions come back through this function. The
// flag lets those nested calls have the still empty map instead of starting the installation
// again. Definitions made by other components therefore land after the built-ins and replace those
// of the same name.
std::map<std::string, sysvar_def>& defs() {
  static std::map<std::string, sysvar_def> m;
  static bool installing = false;
  if (m.empty() && !installing) {
    installing = true;
    sysvar_install_builtins();
    installing = false;
  }
  return m;
}

bool valid_type(int t) {
  return t == RTSHORT || t == RTLONG || t == RTREAL || t == RTSTR || t == RTPOINT || t == RT3DPOINT;
}

// to_chars without a precision writes the shortest text that reads back as the same double,
// whatever the locale: 0.1 gives "0.1".
std::string real_text(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// from_chars accepts neither leading spaces nor a plus sign, so both are skipped first. The whole
// text must be used up: " +2.5" passes, "2.5x" and empty text fail.
bool parse_real(const std::string& s, double* out) {
  const char* b = s.c_str();
  while (*b == ' ') b++;
  const char* e = s.c_str() + s.size();
  if (b < e && *b == '+') b++;
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
}

bool parse_value(int type, const std::string& text, sysvar_value* v) {
  v->type = type;
  switch (type) {
    case RTSHORT:
    case RTLONG: {
      const char* b = text.c_str();
      char* end = nullptr;
      long long x = std::strtoll(b, &end, 10);
      // No digits at all, or something left after them, as in "12a".
      if (end == b || *end) return false;
      // 32768 is refused for RTSHORT but fits RTLONG.
      if (type == RTSHORT && (x < -32768 || x > 32767)) return false;
      if (type == RTLONG && (x < INT32_MIN || x > INT32_MAX)) return false;
      v->i = x;
      return true;
    }
    case RTREAL: return parse_real(text, &v->r);
    case RTSTR: v->s = text; return true;
    case RTPOINT:
    case RT3DPOINT: {
      int want = type == RTPOINT ? 2 : 3;
      size_t pos = 0;
      for (int k = 0; k < want; k++) {
        size_t comma = text.find(',', pos);
        std::string part = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!parse_real(part, &v->p[k])) return false;
        // The number of parts must be exact. For RTPOINT "1,2" reads 1, moves past the comma and
        // reads 2 with no comma left; "1" and "1,2,3" both fail.
        if (k < want - 1) {
          if (comma == std::string::npos) return false;
          pos = comma + 1;
        } else if (comma != std::string::npos) {
          return false;
        }
      }
      if (type == RTPOINT) v->p[2] = 0.0;
      return true;
    }
  }
  return false;
}

std::string value_text(const sysvar_value& v) {
  switch (v.type) {
    case RTSHORT:
    case RTLONG: return std::to_string(v.i);
    case RTREAL: return real_text(v.r);
    case RTSTR: return v.s;
    case RTPOINT: return real_text(v.p[0]) + "," + real_text(v.p[1]);
    case RT3DPOINT: return real_text(v.p[0]) + "," + real_text(v.p[1]) + "," + real_text(v.p[2]);
  }
  return std::string();
}

// The value of a resbuf as a store value of the variable's type, or false
// when the type does not fit.
bool value_from_rb(int type, const struct resbuf* rb, sysvar_value* v) {
  v->type = type;
  int t = rb->restype;
  // Integers convert to a wider type or to a real, and a long to a short when it is in range. A
  // real is not accepted for an integer variable, nor a number for a string.
  switch (type) {
    case RTSHORT:
      if (t == RTSHORT) v->i = rb->resval.rint;
      else if (t == RTLONG && rb->resval.rlong >= -32768 && rb->resval.rlong <= 32767) v->i = rb->resval.rlong;
      else return false;
      return true;
    case RTLONG:
      if (t == RTLONG) v->i = rb->resval.rlong;
      else if (t == RTSHORT) v->i = rb->resval.rint;
      else return false;
      return true;
    case RTREAL:
      if (t == RTREAL || t == RTANG) v->r = rb->resval.rreal;
      else if (t == RTSHORT) v->r = rb->resval.rint;
      else if (t == RTLONG) v->r = rb->resval.rlong;
      else return false;
      // Infinity and NaN are refused even though the type fits.
      return std::isfinite(v->r);
    case RTSTR:
      if (t != RTSTR || !rb->resval.rstring) return false;
      v->s = zt_to_utf8(rb->resval.rstring);
      return true;
    case RTPOINT:
    case RT3DPOINT:
      if (t != RTPOINT && t != RT3DPOINT) return false;
      v->p[0] = rb->resval.rpoint[0];
      v->p[1] = rb->resval.rpoint[1];
      // Z survives only when both sides are 3D; otherwise it becomes 0.
      v->p[2] = (type == RT3DPOINT && t == RT3DPOINT) ? rb->resval.rpoint[2] : 0.0;
      return true;
  }
  return false;
}

// A string goes out as a new copy that the receiver must release with acad_free; RTERROR means the
// copy could not be made.
int value_to_rb(const sysvar_value& v, struct resbuf* out) {
  out->restype = (short)v.type;
  switch (v.type) {
    case RTSHORT: out->resval.rint = (short)v.i; break;
    case RTLONG: out->resval.rlong = (int32_t)v.i; break;
    case RTREAL: out->resval.rreal = v.r; break;
    case RTSTR: {
      std::basic_string<zt_char> z = zt_from_utf8(v.s);
      out->resval.rstring = acad_strdup(z.c_str());
      if (!out->resval.rstring) return RTERROR;
      break;
    }
    case RTPOINT:
    case RT3DPOINT:
      out->resval.rpoint[0] = v.p[0];
      out->resval.rpoint[1] = v.p[1];
      out->resval.rpoint[2] = v.p[2];
      break;
  }
  return RTNORM;
}

// The definition of a known variable, or NULL.
sysvar_def* find_def(const std::string& upper) {
  auto it = defs().find(upper);
  if (it == defs().end() || it->second.forgotten) return nullptr;
  return &it->second;
}

bool is_readonly(const sysvar_def& d) {
  // A state forced by a test overrides the definition, in either direction.
  if (d.forced_ro >= 0) return d.forced_ro == 1;
  return d.computed ? d.set == nullptr : d.readonly;
}

// Gives a reference into the drawing's own map, so assigning to it stores the value. A stored
// value whose type no longer agrees with the definition is replaced by the default.
sysvar_value& doc_value(host_doc* doc, const std::string& upper, const sysvar_def& d) {
  auto it = doc->vars.find(upper);
  if (it != doc->vars.end() && it->second.type == d.type) return it->second;
  sysvar_value v;
  parse_value(d.type, d.def, &v);
  return doc->vars[upper] = v;
}

std::string name_of(const zt_char* name) { return name ? ascii_upper(zt_to_utf8(name)) : std::string(); }

// Clears just the test controls; definitions and the drawings' values stay.
void reset_sysvars() {
  for (auto& [n, d] : defs()) {
    d.forced_ro = -1;
    d.forgotten = false;
  }
}

struct sysvars_reset_reg {
  sysvars_reset_reg() { host_on_reset(reset_sysvars); }
} sysvars_reset_reg_instance;

}  // namespace

// Changes only a to z, so the bytes of other UTF-8 characters and the length stay as they are,
// whatever the locale.
std::string ascii_upper(const std::string& s) {
  std::string o = s;
  for (char& c : o)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return o;
}

// Replaces an earlier definition of the name, along with any test control set on it.
void host_sysvar_define(const std::string& name, int type, const std::string& def, bool readonly) {
  if (!valid_type(type)) {
    host_journal("unsupported", "sysvar type " + std::to_string(type) + " of " + name);
    return;
  }
  std::string n = ascii_upper(name);
  sysvar_def d;
  d.type = type;
  d.def = def;
  d.readonly = readonly;
  sysvar_value probe;
  // A default that does not parse is journalled, but the variable is defined all the same.
  if (!parse_value(type, def, &probe)) host_journal("unsupported", "sysvar default " + n + " " + def);
  defs()[n] = d;
  // Open drawings drop their old value, so the new default holds for them from the next use.
  for (host_doc* doc : host_docs()) doc->vars.erase(n);
}

void host_sysvar_define_computed(const std::string& name, int type, host_sysvar_get_fn get, host_sysvar_set_fn set) {
  if (!valid_type(type) || !get) {
    host_journal("unsupported", "computed sysvar " + name);
    return;
  }
  std::string n = ascii_upper(name);
  sysvar_def d;
  d.type = type;
  d.computed = true;
  d.get = get;
  d.set = set;
  defs()[n] = d;
  for (host_doc* doc : host_docs()) doc->vars.erase(n);
}

// Lasts until a reset or a new definition of the variable; an unknown name is ignored.
void host_sysvar_set_readonly(const std::string& name, bool ro) {
  auto it = defs().find(ascii_upper(name));
  if (it != defs().end()) it->second.forced_ro = ro ? 1 : 0;
}

void host_sysvar_forget(const std::string& name) {
  auto it = defs().find(ascii_upper(name));
  if (it != defs().end()) it->second.forgotten = true;
}

// Needs a current drawing even for variables that do not depend on one. A string of a plain
// variable is a copy for the caller to free.
int acedGetVar(const zt_char* name, struct resbuf* result) {
  if (!result) return RTERROR;
  std::string n = name_of(name);
  sysvar_def* d = find_def(n);
  if (!d) {
    host_journal("sysvar", "unknown " + n);
    return RTERROR;
  }
  host_doc* doc = host_doc_current();
  if (!doc) {
    host_journal("sysvar", "no drawing for " + n);
    return RTERROR;
  }
  result->rbnext = nullptr;
  if (d->computed) {
    int rc = d->get(doc, result);
    return rc == RTNORM ? RTNORM : RTERROR;
  }
  return value_to_rb(doc_value(doc, n, *d), result);
}

// Name, read-only state, drawing and value type are checked in that order, and each of these
// refusals is journalled before anything changes.
int acedSetVar(const zt_char* name, const struct resbuf* value) {
  std::string n = name_of(name);
  sysvar_def* d = find_def(n);
  if (!d) {
    host_journal("refused", "setvar " + n + ": unknown variable");
    return RTERROR;
  }
  if (is_readonly(*d)) {
    host_journal("refused", "setvar " + n + ": read-only");
    return RTERROR;
  }
  host_doc* doc = host_doc_current();
  sysvar_value v;
  if (!doc || !value || !value_from_rb(d->type, value, &v)) {
    host_journal("refused", "setvar " + n + (doc ? ": wrong value type" : ": no drawing"));
    return RTERROR;
  }
  if (d->computed) {
    // The component behind it checks the value; the store keeps nothing.
    struct resbuf rb;
    rb.rbnext = nullptr;
    if (value_to_rb(v, &rb) != RTNORM) return RTERROR;
    int rc = d->set(doc, &rb);
    // value_to_rb made this copy of the string, so it is released whether or not the setter took
    // the value.
    if (rb.restype == RTSTR) acad_free(rb.resval.rstring);
    if (rc != RTNORM) {
      host_journal("refused", "setvar " + n + ": value refused");
      return RTERROR;
    }
  } else {
    doc_value(doc, n, *d) = v;
  }
  host_journal("setvar", n + " " + value_text(v));
  return RTNORM;
}

// Empty text stands for an unknown variable, a closed drawing or a failed getter, as well as for a
// string that is really empty.
std::string host_sysvar_text(host_doc* doc, const std::string& name) {
  std::string n = ascii_upper(name);
  sysvar_def* d = find_def(n);
  if (!d || !doc || !doc_alive(doc)) return std::string();
  if (!d->computed) return value_text(doc_value(doc, n, *d));
  struct resbuf rb;
  rb.rbnext = nullptr;
  // If a getter reports success without filling the resbuf, this type makes the conversion fail
  // and keeps the string pointer from being freed.
  rb.restype = RTNONE;
  if (d->get(doc, &rb) != RTNORM) return std::string();
  sysvar_value v;
  // The text is copied into v here, so the getter's string can be freed right after.
  bool ok = value_from_rb(d->type, &rb, &v);
  if (rb.restype == RTSTR) acad_free(rb.resval.rstring);
  return ok ? value_text(v) : std::string();
}

// Does not ask is_readonly and journals nothing, so the host can change a plain variable that
// acedSetVar would refuse. A computed one still needs a setter, and the text must parse as the
// variable's type.
int host_sysvar_put_text(host_doc* doc, const std::string& name, const std::string& value) {
  std::string n = ascii_upper(name);
  sysvar_def* d = find_def(n);
  if (!d || !doc || !doc_alive(doc)) return RTERROR;
  sysvar_value v;
  if (!parse_value(d->type, value, &v)) return RTERROR;
  if (d->computed) {
    if (!d->set) return RTERROR;
    struct resbuf rb;
    rb.rbnext = nullptr;
    if (value_to_rb(v, &rb) != RTNORM) return RTERROR;
    int rc = d->set(doc, &rb);
    if (rb.restype == RTSTR) acad_free(rb.resval.rstring);
    return rc == RTNORM ? RTNORM : RTERROR;
  }
  doc_value(doc, n, *d) = v;
  return RTNORM;
}
