// Functions of the host program's scripts: open, switch, close and save
// drawings, and list the open ones; HANDENT, the entity of a handle.
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "lisp_internal.h"

namespace {

typedef std::vector<lref> args_t;

std::string arg_text(const lref& v) { return zt_to_utf8(str_value(v).c_str()); }

host_doc* named_doc(const lref& v) {
  std::string name = arg_text(v);
  host_doc* d = host_doc_find(name);
  if (!d) lisp_throw("no open drawing: \"" + name + "\"");
  return d;
}

lref win_path_of(host_doc* d) { return lisp_str(zt_from_utf8(host_doc_win_path(d))); }

lref f_open(args_t& a) {
  std::string err;
  host_doc* d = host_doc_open(arg_text(a[0]), &err);
  if (!d) lisp_throw(err.empty() ? "cannot open " + arg_text(a[0]) : err);
  return win_path_of(d);
}

lref f_switch(args_t& a) {
  host_doc* d = named_doc(a[0]);
  host_doc_switch(d);
  return win_path_of(d);
}

// Closing the current drawing is a request carried out when the top-level
// expression returns, as the host's own close is: the running LISP belongs
// to it.
lref f_close(args_t& a) {
  host_doc* d = a.empty() ? host_doc_current() : named_doc(a[0]);
  if (!d) lisp_throw("no drawing is open");
  if (d == host_doc_current()) host_doc_request_close(d);
  else host_doc_close(d);
  return lisp_t();
}

lref f_save(args_t& a) {
  host_doc* d = host_doc_current();
  if (!d) lisp_throw("no drawing is open");
  std::string err;
  if (host_doc_save(d, a.empty() ? std::string() : arg_text(a[0]), &err) != RTNORM) lisp_throw(err);
  return win_path_of(d);
}

lref f_drawings(args_t&) {
  std::vector<host_doc*> docs = host_docs();
  lref out;
  for (size_t k = docs.size(); k-- > 0;) out = lisp_cons(win_path_of(docs[k]), out);
  return out;
}

// (handent "45"): the entity of the current drawing with that handle, nil
// when there is none (or it was erased).
lref f_handent(args_t& a) {
  ads_name n = {0, 0};
  if (acdbHandEnt(str_value(a[0]).c_str(), n) != RTNORM) return lref();
  return lisp_ename(n, false);
}

}  // namespace

void lisp_install_host_fns() {
  lisp_defnative("HANDENT", f_handent, 1, 1);
  lisp_defnative("ZTHOST-OPEN", f_open, 1, 1);
  lisp_defnative("ZTHOST-SWITCH", f_switch, 1, 1);
  lisp_defnative("ZTHOST-CLOSE", f_close, 0, 1);
  lisp_defnative("ZTHOST-SAVE", f_save, 0, 1);
  lisp_defnative("ZTHOST-DRAWINGS", f_drawings, 0, 0);
}
