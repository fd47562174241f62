// The plug-in side of LISP: registration of functions (acedDefun), their
// invocation through kInvkSubrMsg with the arguments as result buffers, the
// result setters, LISP symbols, built-ins of other components and host
// commands.
#include <cstdio>
#include <memory>

#include "../app/app_internal.h"
#include "host/control.h"
#include "lisp_internal.h"

namespace {

// One running invocation of a registered function or a component built-in.
struct invoke_frame {
  int code = RTERROR;  // RTERROR for built-ins of other components
  struct resbuf* args = nullptr;
  bool has_result = false;
  lref result;
  std::string fail_msg;
};
std::vector<invoke_frame*>& frames() {
  static std::vector<invoke_frame*> v;
  return v;
}

struct frame_scope {
  invoke_frame f;
  frame_scope(int code, struct resbuf* args) {
    f.code = code;
    f.args = args;
    frames().push_back(&f);
  }
  ~frame_scope() { frames().pop_back(); }
};

long refuse_countdown = 0;
std::string refuse_name;  // upper case
host_lisp_command_fn command_handler = nullptr;

const int k_max_rb_depth = 200;

zstring upper_z(const zstring& s) {
  zstring u = s;
  for (zt_char& c : u) c = zt_toupper(c);
  return u;
}

// ---- LISP values to result buffers -----------------------------------------

// A list under construction that is released unless it is handed out.
struct rb_builder {
  struct resbuf* head = nullptr;
  struct resbuf* tail = nullptr;
  ~rb_builder() { acutRelRb(head); }
  struct resbuf* add(int type) {
    struct resbuf* rb = acutNewRb(type);
    if (!rb) lisp_throw("insufficient memory");
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
    return rb;
  }
  struct resbuf* release() {
    struct resbuf* h = head;
    head = tail = nullptr;
    return h;
  }
};

bool is_point_list(const lref& v) {
  if (!is_cons(v) || !is_list(v)) return false;
  size_t n = 0;
  for (lref p = v; p; p = p->cdr) {
    if (!is_num(p->car)) return false;
    n++;
  }
  return n == 2 || n == 3;
}

void add_value(rb_builder& b, const lref& v, bool for_command, int depth) {
  if (depth > k_max_rb_depth) lisp_throw("stack overflow");
  if (!v) {
    b.add(RTNIL);
    return;
  }
  switch (v->kind) {
    case L_INT:
      if (v->i >= -32768 && v->i <= 32767) b.add(RTSHORT)->resval.rint = (short)v->i;
      else b.add(RTLONG)->resval.rlong = v->i;
      return;
    case L_REAL: b.add(RTREAL)->resval.rreal = v->r; return;
    case L_STR: {
      struct resbuf* rb = b.add(RTSTR);
      rb->resval.rstring = acad_strdup(v->s.c_str());
      if (!rb->resval.rstring) lisp_throw("insufficient memory");
      return;
    }
    case L_SYM:
      if (v == lisp_t()) {
        b.add(RTT);
        return;
      }
      break;
    case L_VOID: b.add(RTVOID); return;
    case L_ENAME:
    case L_PICKSET: {
      struct resbuf* rb = b.add(v->kind == L_ENAME ? RTENAME : RTPICKS);
      rb->resval.rlname[0] = v->name[0];
      rb->resval.rlname[1] = v->name[1];
      return;
    }
    case L_CONS: {
      if (for_command && is_point_list(v)) {
        size_t n = list_length(v);
        struct resbuf* rb = b.add(n == 2 ? RTPOINT : RT3DPOINT);
        size_t k = 0;
        for (lref p = v; p; p = p->cdr) rb->resval.rpoint[k++] = num_value(p->car);
        if (n == 2) rb->resval.rpoint[2] = 0.0;
        return;
      }
      b.add(RTLB);
      lref p = v;
      for (; is_cons(p); p = p->cdr) add_value(b, p->car, false, depth + 1);
      if (p) {
        b.add(RTDOTE);
        add_value(b, p, false, depth + 1);
      }
      b.add(RTLE);
      return;
    }
    default: break;
  }
  host_journal("unsupported", "lisp argument " + zt_to_utf8(lisp_to_text(v, true).c_str()));
  lisp_bad_type("value", v);
}

// ---- Result buffers to LISP values -----------------------------------------

lref value_at(const struct resbuf*& p, int depth);

// Items up to the closing RTLE (consumed) or the end of the list.
lref items_until(const struct resbuf*& p, bool closed, int depth) {
  lref head, tail;
  while (p) {
    if (p->restype == RTLE) {
      if (!closed) lisp_throw("unbalanced list in result");
      p = p->rbnext;
      return head;
    }
    if (p->restype == RTDOTE) {
      if (!head) lisp_throw("misplaced dot in result");
      p = p->rbnext;
      if (!p) lisp_throw("misplaced dot in result");
      tail->cdr = value_at(p, depth + 1);
      if (closed) {
        if (!p || p->restype != RTLE) lisp_throw("misplaced dot in result");
        p = p->rbnext;
      } else if (p) {
        lisp_throw("misplaced dot in result");
      }
      return head;
    }
    lref cell = lisp_cons(value_at(p, depth + 1), lref());
    if (tail) tail->cdr = cell;
    else head = cell;
    tail = cell;
  }
  if (closed) lisp_throw("unbalanced list in result");
  return head;
}

lref point_of(const struct resbuf* rb, int n) {
  lref l;
  for (int k = n; k-- > 0;) l = lisp_cons(lisp_real(rb->resval.rpoint[k]), l);
  return l;
}

lref value_at(const struct resbuf*& p, int depth) {
  if (depth > k_max_rb_depth) lisp_throw("result nested too deeply");
  const struct resbuf* rb = p;
  p = p->rbnext;
  switch (rb->restype) {
    case RTLB: return items_until(p, true, depth);
    case RTSHORT: return lisp_int(rb->resval.rint);
    case RTLONG: return lisp_int(rb->resval.rlong);
    case RTREAL:
    case RTANG:
    case RTORINT: return lisp_real(rb->resval.rreal);
    case RTSTR: return lisp_str(rb->resval.rstring ? zstring(rb->resval.rstring) : zstring());
    case RTPOINT: return point_of(rb, 2);
    case RT3DPOINT: return point_of(rb, 3);
    case RTENAME: return lisp_ename(rb->resval.rlname, false);
    case RTPICKS: return lisp_ename(rb->resval.rlname, true);
    case RTNIL:
    case RTNONE: return lref();
    case RTT: return lisp_t();
    case RTVOID: return lisp_void();
  }
  lisp_throw("result type " + std::to_string(rb->restype) + " is not supported");
}

// Sets the result of the innermost invocation from a conversion.
template <class F>
int set_result(const char* what, F make) {
  if (frames().empty()) {
    host_journal("unsupported", std::string(what) + " outside a LISP call");
    return RTERROR;
  }
  try {
    lref v = make();
    frames().back()->result = v;
    frames().back()->has_result = true;
    return RTNORM;
  } catch (const lisp_error& e) {
    host_journal("unsupported", std::string(what) + ": " + e.msg);
  } catch (const std::bad_alloc&) {
    host_journal("unsupported", std::string(what) + ": out of memory");
  }
  return RTERROR;
}

// A copy of a list for the plug-in; NULL when memory runs out (for a node
// or for a text alike), with nothing of the copy left allocated. It throws
// nothing: it is called from the plug-in's frames.
struct resbuf* rb_copy(const struct resbuf* rb) {
  struct resbuf* head = nullptr;
  struct resbuf* tail = nullptr;
  for (; rb; rb = rb->rbnext) {
    struct resbuf* c = acutNewRb(rb->restype);
    if (!c) break;
    if (tail) tail->rbnext = c;
    else head = c;
    tail = c;
    c->resval = rb->resval;
    if (rb->restype == RTSTR) {
      c->resval.rstring = rb->resval.rstring ? acad_strdup(rb->resval.rstring) : nullptr;
      if (rb->resval.rstring && !c->resval.rstring) break;
    }
  }
  if (rb) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}

std::string tokens_text(const struct resbuf* rb) {
  std::string out;
  char buf[200];
  for (; rb; rb = rb->rbnext) {
    if (!out.empty()) out += " ";
    switch (rb->restype) {
      case RTSTR: out += zt_to_utf8(rb->resval.rstring ? rb->resval.rstring : ZT_T("")); break;
      case RTSHORT: out += std::to_string(rb->resval.rint); break;
      case RTLONG: out += std::to_string(rb->resval.rlong); break;
      case RTREAL:
        std::snprintf(buf, sizeof buf, "%.17g", rb->resval.rreal);
        out += buf;
        break;
      case RTPOINT:
        std::snprintf(buf, sizeof buf, "%.17g,%.17g", rb->resval.rpoint[0], rb->resval.rpoint[1]);
        out += buf;
        break;
      case RT3DPOINT:
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", rb->resval.rpoint[0], rb->resval.rpoint[1],
                      rb->resval.rpoint[2]);
        out += buf;
        break;
      default: out += "<" + std::to_string(rb->restype) + ">";
    }
  }
  return out;
}

void reset_lisp_calls() {
  refuse_countdown = 0;
  refuse_name.clear();
}

struct lisp_calls_reset_reg {
  lisp_calls_reset_reg() { host_on_reset(reset_lisp_calls); }
} lisp_calls_reset_reg_instance;

}  // namespace

struct resbuf* lisp_to_rb_list(const std::vector<lref>& args, bool for_command) {
  rb_builder b;
  for (const lref& a : args) add_value(b, a, for_command, 0);
  return b.release();
}

lref lisp_from_rb_list(const struct resbuf* rb) {
  const struct resbuf* p = rb;
  return items_until(p, false, 0);
}

lref lisp_from_rb_value(const struct resbuf* rb) {
  if (!rb) return lref();
  const struct resbuf* p = rb;
  return value_at(p, 0);
}

// ---- Registration ------------------------------------------------------------

int acedDefun(const zt_char* name, int code) {
  std::string n = name ? zt_to_utf8(name) : std::string();
  host_doc* doc = host_doc_current();
  app_rec* app = app_current();
  if (n.empty() || !doc || !app) {
    host_journal("refused", "defun " + n + (n.empty() ? ": no name" : !doc ? ": no drawing" : ": no application"));
    return RTERROR;
  }
  std::string up = ascii_upper(n);
  bool refuse = !refuse_name.empty() && refuse_name == up;
  if (refuse_countdown > 0 && --refuse_countdown == 0) refuse = true;
  if (refuse) {
    host_journal("defun", "refused " + n);
    return 0;
  }
  auto f = std::make_shared<lval>(L_EXSUBR);
  f->s = upper_z(zstring(name));
  f->app = app->serial;
  f->code = code;
  lisp_set_symbol(lisp_sym(f->s), f);
  host_journal("defun", n + " " + std::to_string(code));
  return RTNORM;
}

int acedUndef(const zt_char* name, int code) {
  if (!name || !host_doc_current()) return RTERROR;
  lref sym = lisp_sym(upper_z(zstring(name)));
  lref* b = lisp_binding(sym, false);
  if (!b || !*b || (*b)->kind != L_EXSUBR || (*b)->code != code) return RTERROR;
  *b = lref();
  host_journal("undef", zt_to_utf8(name) + " " + std::to_string(code));
  return RTNORM;
}

void host_lisp_refuse_defun_nth(long n) { refuse_countdown = n > 0 ? n : 0; }

void host_lisp_refuse_defun_name(const std::string& name) { refuse_name = ascii_upper(name); }

bool host_lisp_is_registered(const std::string& name) {
  if (!host_doc_current()) return false;
  lref* b = lisp_binding(lisp_sym(upper_z(zt_from_utf8(name))), false);
  return b && *b && (*b)->kind == L_EXSUBR;
}

// ---- Invocation ---------------------------------------------------------------

lref lisp_call_exsubr(const lref& fn, std::vector<lref>& args) {
  app_rec* app = app_by_serial(fn->app);
  if (!app) lisp_throw("no function definition: " + zt_to_utf8(fn->s.c_str()));
  // The arguments are released however the call ends.
  std::unique_ptr<struct resbuf, int (*)(struct resbuf*)> rb(lisp_to_rb_list(args, false), acutRelRb);
  lref result;
  bool has = false;
  {
    frame_scope scope(fn->code, rb.get());
    app_send(app, AcRx::kInvkSubrMsg);
    has = scope.f.has_result;
    result = scope.f.result;
  }
  return has ? result : lref();
}

lref lisp_call_rbsubr(const lref& fn, std::vector<lref>& args) {
  std::unique_ptr<struct resbuf, int (*)(struct resbuf*)> rb(lisp_to_rb_list(args, false), acutRelRb);
  int rc;
  lref result;
  std::string fail;
  {
    frame_scope scope(RTERROR, rb.get());
    rc = fn->rbfn(rb.get());
    result = scope.f.has_result ? scope.f.result : lref();
    fail = scope.f.fail_msg;
  }
  if (rc == RTNORM) return result;
  if (rc == RTCAN) lisp_throw("Function cancelled");
  lisp_throw(fail.empty() ? zt_to_utf8(fn->s.c_str()) + " failed" : fail);
}

int host_lisp_fail(const std::string& message) {
  if (frames().empty()) {
    host_journal("unsupported", "host_lisp_fail outside a LISP call: " + message);
    return RTERROR;
  }
  frames().back()->fail_msg = message;
  return RTERROR;
}

int acedGetFunCode() {
  if (frames().empty() || frames().back()->code == RTERROR) return RTERROR;
  return frames().back()->code;
}

struct resbuf* acedGetArgs() {
  if (frames().empty()) return nullptr;
  return rb_copy(frames().back()->args);
}

int acedRetVoid() {
  return set_result("acedRetVoid", [] { return lisp_void(); });
}
int acedRetNil() {
  return set_result("acedRetNil", [] { return lref(); });
}
int acedRetT() {
  return set_result("acedRetT", [] { return lisp_t(); });
}
int acedRetInt(int value) {
  return set_result("acedRetInt", [value] { return lisp_int((int32_t)value); });
}
int acedRetReal(ads_real value) {
  return set_result("acedRetReal", [value] { return lisp_real(value); });
}
int acedRetPoint(const ads_point pt) {
  if (!pt) return RTERROR;
  return set_result("acedRetPoint", [pt] {
    return lisp_cons(lisp_real(pt[0]), lisp_cons(lisp_real(pt[1]), lisp_cons(lisp_real(pt[2]), lref())));
  });
}
int acedRetStr(const zt_char* s) {
  return set_result("acedRetStr", [s] { return lisp_str(s ? zstring(s) : zstring()); });
}
int acedRetName(const ads_name name, int type) {
  if (!name || (type != RTENAME && type != RTPICKS)) return RTERROR;
  return set_result("acedRetName", [name, type] { return lisp_ename(name, type == RTPICKS); });
}
int acedRetList(const struct resbuf* rb) {
  return set_result("acedRetList", [rb] { return lisp_from_rb_list(rb); });
}
int acedRetVal(const struct resbuf* rb) {
  return set_result("acedRetVal", [rb] { return lisp_from_rb_value(rb); });
}

// ---- Symbols ------------------------------------------------------------------

int acedPutSym(const zt_char* name, struct resbuf* value) {
  if (!name || !*name) return RTERROR;
  try {
    lref sym = lisp_sym(upper_z(zstring(name)));
    if (sym == lisp_t()) return RTERROR;
    lisp_set_symbol(sym, lisp_from_rb_value(value));
    return RTNORM;
  } catch (const lisp_error& e) {
    host_journal("unsupported", "acedPutSym: " + e.msg);
  } catch (const std::bad_alloc&) {
  }
  return RTERROR;
}

int acedGetSym(const zt_char* name, struct resbuf** value) {
  if (!name || !*name || !value) return RTERROR;
  *value = nullptr;
  try {
    lref sym = lisp_sym(upper_z(zstring(name)));
    lref v = sym == lisp_t() ? sym : lref();
    if (lref* b = lisp_binding(sym, false)) v = *b;
    std::vector<lref> one{v};
    *value = lisp_to_rb_list(one, false);
    return *value ? RTNORM : RTERROR;
  } catch (const lisp_error& e) {
    host_journal("unsupported", "acedGetSym: " + e.msg);
  } catch (const std::bad_alloc&) {
  }
  return RTERROR;
}

// ---- Host commands --------------------------------------------------------------

void host_lisp_set_command_handler(host_lisp_command_fn fn) { command_handler = fn; }

host_lisp_command_fn host_lisp_command_handler() { return command_handler; }

lref lisp_host_command(std::vector<lref>& args) {
  struct resbuf* tokens = lisp_to_rb_list(args, true);
  std::unique_ptr<struct resbuf, int (*)(struct resbuf*)> hold(tokens, acutRelRb);
  if (!command_handler) {
    if (!tokens) return lref();
    host_journal("unsupported", "command " + tokens_text(tokens));
    std::string first = tokens->restype == RTSTR ? zt_to_utf8(tokens->resval.rstring) : tokens_text(tokens);
    lisp_throw("command not available in this build: \"" + first + "\"");
  }
  int rc = command_handler(tokens);
  if (rc != RTNORM) lisp_throw("Function cancelled");
  return lref();
}

int lisp_typed_command(const std::vector<zstring>& words) {
  std::vector<lref> args;
  for (const zstring& w : words) args.push_back(lisp_str(w));
  struct resbuf* tokens = nullptr;
  try {
    tokens = lisp_to_rb_list(args, false);
  } catch (const lisp_error& e) {
    lisp_print_error(e.msg);
    return RTERROR;
  }
  std::unique_ptr<struct resbuf, int (*)(struct resbuf*)> hold(tokens, acutRelRb);
  if (!command_handler) {
    host_journal("unsupported", "command " + tokens_text(tokens));
    zstring msg = ascii_z("Unknown command \"") + upper_z(words[0]) + ascii_z("\".\n");
    lisp_out(msg);
    return RTERROR;
  }
  return command_handler(tokens) == RTNORM ? RTNORM : RTERROR;
}
