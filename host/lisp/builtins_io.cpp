// Printing on the command line, system variables, host commands and load.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/control.h"
#include "host/docs.h"
#include "lisp_internal.h"

#include "host/files.h"
#include "host/win_control.h"

namespace {

// Gives scripts their text output, access to system variables, a way to issue host commands, and
// LOAD. Each native takes its arguments as a vector of lref and returns one lref, and
// lisp_install_io_fns binds them to their LISP names. GETVAR and SETVAR translate between LISP
// values and the host's resbuf. LOAD turns a name into a readable path with lisp_resolve_path,
// fetches the text with lisp_read_file, then reads and evaluates it form by form.
typedef std::vector<lref> args_t;

lref f_princ(args_t& a) {
  if (a.empty()) return lisp_void();
  lisp_out(lisp_to_text(a[0], false));
  return a[0];
}

lref f_prin1(args_t& a) {
  if (a.empty()) return lisp_void();
  lisp_out(lisp_to_text(a[0], true));
  return a[0];
}

lref f_print(args_t& a) {
  if (a.empty()) return lisp_void();
  lisp_out(ascii_z("\n") + lisp_to_text(a[0], true) + ascii_z(" "));
  return a[0];
}

lref f_prompt(args_t& a) {
  lisp_out(str_value(a[0]));
  return lref();
}

lref f_terpri(args_t&) {
  lisp_out(ascii_z("\n"));
  return lref();
}

// An unknown variable gives nil rather than an error, and so does a result type that the switch
// does not handle.
lref f_getvar(args_t& a) {
  const zstring& name = str_value(a[0]);
  struct resbuf rb;
  rb.rbnext = nullptr;
  if (acedGetVar(name.c_str(), &rb) != RTNORM) return lref();
  switch (rb.restype) {
    case RTSHORT: return lisp_int(rb.resval.rint);
    case RTLONG: return lisp_int(rb.resval.rlong);
    case RTREAL:
    case RTANG: return lisp_real(rb.resval.rreal);
    case RTSTR: {
      lref s = lisp_str(rb.resval.rstring ? zstring(rb.resval.rstring) : zstring());
      // The string from acedGetVar belongs to the caller, so it is released here, after its text
      // has been copied into a zstring.
      acad_free(rb.resval.rstring);
      return s;
    }
    case RTPOINT:
      return lisp_cons(lisp_real(rb.resval.rpoint[0]), lisp_cons(lisp_real(rb.resval.rpoint[1]), lref()));
    case RT3DPOINT:
      return lisp_cons(lisp_real(rb.resval.rpoint[0]),
                       lisp_cons(lisp_real(rb.resval.rpoint[1]), lisp_cons(lisp_real(rb.resval.rpoint[2]), lref())));
  }
  return lref();
}

// Being noreturn matters to f_setvar: its fallback branch leaves rb unfilled and must not go on to
// acedSetVar.
[[noreturn]] void setvar_rejected(const zstring& name, const lref& v) {
  lisp_throw("variable setting rejected: \"" + zt_to_utf8(name.c_str()) + "\" " +
             zt_to_utf8(lisp_to_text(v, true).c_str()));
}

lref f_setvar(args_t& a) {
  const zstring& name = str_value(a[0]);
  const lref& v = a[1];
  struct resbuf rb;
  rb.rbnext = nullptr;
  zstring text;
  if (v && v->kind == L_INT) {
    // The integer's size picks the type: 32767 goes as RTSHORT, 32768 as RTLONG.
    if (v->i >= -32768 && v->i <= 32767) {
      rb.restype = RTSHORT;
      rb.resval.rint = (short)v->i;
    } else {
      rb.restype = RTLONG;
      rb.resval.rlong = v->i;
    }
  } else if (v && v->kind == L_REAL) {
    rb.restype = RTREAL;
    rb.resval.rreal = v->r;
  } else if (is_str(v)) {
    // The resbuf only points at the characters, so text is declared at function level to outlive
    // the acedSetVar call.
    text = v->s;
    rb.restype = RTSTR;
    rb.resval.rstring = text.data();
  } else if (is_cons(v) && is_list(v) && (list_length(v) == 2 || list_length(v) == 3)) {
    // The length test above keeps k within the three slots of rpoint. A two-element list such as
    // (1 2) is sent as RTPOINT with z preset to 0.
    size_t n = list_length(v);
    rb.restype = n == 2 ? RTPOINT : RT3DPOINT;
    rb.resval.rpoint[2] = 0.0;
    size_t k = 0;
    for (lref p = v; p; p = p->cdr) {
      if (!is_num(p->car)) setvar_rejected(name, v);
      rb.resval.rpoint[k++] = num_value(p->car);
    }
  } else {
    setvar_rejected(name, v);
  }
  if (acedSetVar(name.c_str(), &rb) != RTNORM) setvar_rejected(name, v);
  return v;
}

lref f_command(args_t& a) { return lisp_host_command(a); }

lref f_load(args_t& a) {
  std::string name = zt_to_utf8(str_value(a[0]).c_str());
  zstring text;
  std::string err;
  std::string path = lisp_resolve_path(name);
  if (path.empty() || !lisp_read_file(path, &text, &err)) {
    host_journal("lisp", "load failed " + name);
    // The second argument replaces the error only when the file cannot be found or read; errors
    // thrown while evaluating its forms are not caught here.
    if (a.size() > 1) return a[1];
    lisp_throw("LOAD failed: \"" + name + "\"");
  }
  host_journal("lisp", "load " + path);
  lref v;
  // Each form is evaluated before the next is read. The last value is the result, nil if there was
  // no form.
  size_t pos = 0;
  lref x;
  while (lisp_read(text, &pos, &x)) v = lisp_eval(x);
  return v;
}

bool readable(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return (bool)f;
}

// The dot must follow the last separator: "my.dir/tool" has no extension, "dir/tool.lsp" has one.
bool has_extension(const std::string& n) {
  size_t slash = n.find_last_of("\\/");
  size_t dot = n.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool looks_windows(const std::string& name) {
  return name.find('\\') != std::string::npos || (name.size() > 1 && name[1] == ':');
}

// A Windows path through the file layer, a local path as it stands, and a
// bare name also through the host's file search (drawing folder, search path).
std::string find_one(const std::string& name) {
  if (looks_windows(name)) {
    std::string p = host_fs_resolve(name);
    return !p.empty() && readable(p) ? p : std::string();
  }
  if (readable(name)) return name;
  // Only a bare name goes on to the host's search; one with a folder in it has already had its one
  // chance.
  if (name.find('/') != std::string::npos) return std::string();
  std::basic_string<zt_char> z = zt_from_utf8(name);
  zt_char found[1024];
  // The buffer size is passed in characters, not bytes.
  if (acedFindFile(z.c_str(), found, sizeof found / sizeof found[0]) != RTNORM) return std::string();
  std::string p = host_fs_resolve(zt_to_utf8(found));
  return !p.empty() && readable(p) ? p : std::string();
}

}  // namespace

// Without an extension, "tool" is tried as "tool.lsp" in every place find_one looks before plain
// "tool" is tried at all.
std::string lisp_resolve_path(const std::string& name) {
  if (name.empty()) return name;
  if (!has_extension(name)) {
    std::string p = find_one(name + ".lsp");
    if (!p.empty()) return p;
  }
  return find_one(name);
}

bool lisp_read_file(const std::string& path, zstring* text, std::string* err) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (err) *err = "cannot open " + path;
    return false;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  std::string bytes = ss.str();
  text->clear();
  text->reserve(bytes.size());
  // The cast keeps bytes above 127 positive: 0xE9 becomes code 233, not a negative number. Each
  // byte yields one character.
  for (char b : bytes) text->push_back(zt_cp_to_char((unsigned char)b));
  return true;
}

void lisp_install_io_fns() {
  lisp_defnative("PRINC", f_princ, 0, 1);
  lisp_defnative("PRIN1", f_prin1, 0, 1);
  lisp_defnative("PRINT", f_print, 0, 1);
  lisp_defnative("PROMPT", f_prompt, 1, 1);
  lisp_defnative("TERPRI", f_terpri, 0, 0);
  lisp_defnative("GETVAR", f_getvar, 1, 1);
  lisp_defnative("SETVAR", f_setvar, 2, 2);
  lisp_defnative("COMMAND", f_command, 0, -1);
  lisp_defnative("LOAD", f_load, 1, 2);
}
