// (entmake LIST) and (regapp NAME) for the drawing sources.
#include "entmake_lisp.h"

#include "host/db.h"
#include "host/lisp.h"

namespace {

// Appends at the tail so groups keep their source order. It has no destructor: whoever holds head
// must release the chain, on failure too.
struct builder {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  resbuf* add(int type) {
    resbuf* rb = acutNewRb(type);
    if (!rb) return nullptr;
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
    return rb;
  }
};

// False for null, so loops and checks that use it also stop at the end of the argument list.
bool is_number(const resbuf* p) {
  return p && (p->restype == RTSHORT || p->restype == RTLONG || p->restype == RTREAL);
}
// Call it only after is_number: every type other than RTSHORT and RTLONG is read as a real.
double number(const resbuf* p) {
  if (p->restype == RTSHORT) return p->resval.rint;
  if (p->restype == RTLONG) return p->resval.rlong;
  return p->resval.rreal;
}

// One value of a group: *p is its first result buffer; advanced past it.
bool put_value(builder& b, int code, const resbuf*& p, const char** why) {
  int type = host_dxf_type(code);
  // The buffer joins the chain before its value is checked. On a mismatch it stays there, and
  // dwgtool_ent_list releases it with the rest.
  resbuf* rb = b.add(code);
  if (!rb) {
    *why = "out of memory";
    return false;
  }
  switch (type) {
    case RTSTR:
      if (!p || p->restype != RTSTR) {
        *why = "a text value expected";
        return false;
      }
      // The text is copied because the new list is released separately from the arguments.
      rb->resval.rstring = acad_strdup(p->resval.rstring);
      p = p->rbnext;
      return true;
    case RTSHORT:
    case RTLONG:
    case RTREAL:
      if (!is_number(p)) {
        *why = "a number expected";
        return false;
      }
      // The group code decides the stored type, not the way the number was written: 2.7 given for
      // an integer code is stored as 2.
      if (type == RTSHORT) rb->resval.rint = (short)number(p);
      else if (type == RTLONG) rb->resval.rlong = (int32_t)number(p);
      else rb->resval.rreal = number(p);
      p = p->rbnext;
      return true;
    case RT3DPOINT:
    case RTPOINT: {
      int n = 0;
      double v[3] = {0, 0, 0};
      // Takes at most three numbers. With two, as in (10 1.0 2.0), the third stays 0 and the point
      // is 1,2,0.
      while (is_number(p) && n < 3) {
        v[n++] = number(p);
        p = p->rbnext;
      }
      if (n < 2) {
        *why = "a point of two or three numbers expected";
        return false;
      }
      for (int k = 0; k < 3; k++) rb->resval.rpoint[k] = v[k];
      return true;
    }
    default:
      *why = "a group code the tool cannot write";
      return false;
  }
}

// One group (code . value) or (code x y z): *p is its RTLB.
bool put_group(builder& b, const resbuf*& p, const char** why) {
  p = p->rbnext;  // past RTLB
  if (!p || (p->restype != RTSHORT && p->restype != RTLONG)) {
    *why = "a group must begin with its code";
    return false;
  }
  int code = p->restype == RTSHORT ? p->resval.rint : (int)p->resval.rlong;
  p = p->rbnext;
  // The dot is optional: (8 . "0") has one, while a point's numbers follow the code directly.
  bool dotted = p && p->restype == RTDOTE;
  if (dotted) p = p->rbnext;
  if (!put_value(b, code, p, why)) return false;
  // Catches leftover values: in (10 1 2 3 4) the point takes three numbers, p stops at the 4, and
  // the group is refused.
  if (!p || p->restype != RTLE) {
    *why = "a group holds one value";
    return false;
  }
  p = p->rbnext;
  return true;
}

// (-3 ("APP" groups ...) ...): *p is the item after -3.
bool put_xdata(builder& b, const resbuf*& p, const char** why) {
  if (!b.add(-3)) {
    *why = "out of memory";
    return false;
  }
  // One pass per application. The nesting is flattened: the -3 buffer is followed by 1001 with the
  // name, then that application's groups, then the next 1001.
  while (p && p->restype == RTLB) {
    p = p->rbnext;
    if (!p || p->restype != RTSTR) {
      *why = "extended data begin with the application name";
      return false;
    }
    resbuf* app = b.add(1001);
    if (!app) {
      *why = "out of memory";
      return false;
    }
    app->resval.rstring = acad_strdup(p->resval.rstring);
    p = p->rbnext;
    while (p && p->restype == RTLB)
      if (!put_group(b, p, why)) return false;
    if (!p || p->restype != RTLE) {
      *why = "unclosed application list";
      return false;
    }
    p = p->rbnext;
  }
  if (!p || p->restype != RTLE) {
    *why = "unclosed extended data";
    return false;
  }
  p = p->rbnext;
  return true;
}

int f_entmake(const struct resbuf* args) {
  const char* why = nullptr;
  resbuf* ent = dwgtool_ent_list(args, &why);
  // A null list always comes with why set, so it can be joined to the message.
  if (!ent) return host_lisp_fail(std::string("entmake: ") + why);
  int rc = acdbEntMake(ent);
  // Released before rc is tested, so both outcomes free the list.
  acutRelRb(ent);
  if (rc != RTNORM) return host_lisp_fail("entmake: the drawing refused the entity");
  acedRetT();
  return RTNORM;
}

int f_regapp(const struct resbuf* args) {
  if (!args || args->restype != RTSTR || args->rbnext) return host_lisp_fail("regapp: one text argument expected");
  if (acdbRegApp(args->resval.rstring) == RTNORM) acedRetStr(args->resval.rstring);
  return RTNORM;
}

// (entlast-handle): the handle of the last main entity made, as text, so
// that a source can name it in the data of later entities (owner handles,
// links); nil in an empty drawing.
int f_entlast_handle(const struct resbuf* args) {
  if (args) return host_lisp_fail("entlast-handle: no argument expected");
  ads_name e;
  if (acdbEntLast(e) != RTNORM) {
    acedRetNil();
    return RTNORM;
  }
  std::basic_string<zt_char> h = zt_from_utf8(host_db_handle(e));
  acedRetStr(h.c_str());
  return RTNORM;
}

}  // namespace

// Walks the flat buffers with one cursor, p, that the helpers advance past each group they read.
// For ((0 . "LINE") (8 . "0")) the result is two buffers, 0 holding "LINE" and 8 holding "0". *why
// must be null on entry, since it is tested at the end to see whether a reason was already given.
struct resbuf* dwgtool_ent_list(const struct resbuf* args, const char** why) {
  builder b;
  const resbuf* p = args;
  if (!p || p->restype != RTLB || p->rbnext == nullptr) {
    *why = "one list argument expected";
    return nullptr;
  }
  p = p->rbnext;
  bool ok = true;
  while (ok && p && p->restype == RTLB) {
    // Peeks at the code without moving p, because put_group expects p on the RTLB while put_xdata
    // expects it after the -3.
    const resbuf* q = p->rbnext;
    if (q && q->restype == RTSHORT && q->resval.rint == -3) {
      p = q->rbnext;
      ok = put_xdata(b, p, why);
    } else {
      ok = put_group(b, p, why);
    }
  }
  // The closing RTLE must be the last buffer, so a second argument or a bare atom among the groups
  // is refused.
  if (ok && (!p || p->restype != RTLE || p->rbnext)) {
    *why = "one list of groups expected";
    ok = false;
  }
  // A list with no groups passes the checks above but leaves head null, and gets its own reason
  // here.
  if (!ok || !b.head) {
    if (!*why) *why = "an empty list";
    acutRelRb(b.head);
    return nullptr;
  }
  return b.head;
}

// Call it before running a source, as sources reach these functions by the names defined here.
void dwgtool_lisp_install() {
  host_lisp_define_builtin("entmake", f_entmake);
  host_lisp_define_builtin("regapp", f_regapp);
  host_lisp_define_builtin("entlast-handle", f_entlast_handle);
}
