// Tokens for host commands, built as the system builds them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "../db/db_fixture.h"
#include "host/cmd.h"
#include "host/ss.h"

struct T {
  int type;
  std::basic_string<zt_char> s;
  double v[3] = {0, 0, 0};
  intptr_t n[2] = {0, 0};
  T(const char* text) : type(RTSTR), s(zt_from_utf8(text)) {}
  T(double r) : type(RTREAL) { v[0] = r; }
  T(int i) : type(RTSHORT) { v[0] = i; }
  T(const ads_point p) : type(RT3DPOINT) { v[0] = p[0], v[1] = p[1], v[2] = p[2]; }
  static T pt(double x, double y, double z = 0) {
    ads_point p = {x, y, z};
    return T(p);
  }
  static T ent(const ads_name e) {
    T t(0);
    t.type = RTENAME;
    t.n[0] = e[0], t.n[1] = e[1];
    return t;
  }
  static T picks(const ads_name e) {
    T t = ent(e);
    t.type = RTPICKS;
    return t;
  }
};

inline int cmd(std::initializer_list<T> toks) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const T& t : toks) {
    resbuf* rb = acutNewRb(t.type);
    switch (t.type) {
      case RTSTR: rb->resval.rstring = acad_strdup(t.s.c_str()); break;
      case RTREAL: rb->resval.rreal = t.v[0]; break;
      case RTSHORT: rb->resval.rint = (short)t.v[0]; break;
      case RT3DPOINT: for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i]; break;
      default: rb->resval.rlname[0] = t.n[0], rb->resval.rlname[1] = t.n[1]; break;
    }
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
  }
  int rc = acedCmdS(head);
  acutRelRb(head);
  return rc;
}

// How many entities a selection of the whole drawing by one group (8 a
// layer, 2 a block name) finds.
inline int32_t selected_by(int code, const zt_char* name) {
  resbuf* f = acutBuildList(code, name, 0);
  ads_name ss;
  int32_t n = 0;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
    acedSSLength(ss, &n);
    acedSSFree(ss);
  }
  acutRelRb(f);
  return n;
}

// The UCS as the host holds it: origin and axes (through acedTrans).
struct ucs_now {
  double org[3], x[3], y[3];
};
inline ucs_now current_ucs() {
  ucs_now u;
  resbuf from, to;
  from.restype = RTSHORT, from.resval.rint = 1;
  to.restype = RTSHORT, to.resval.rint = 0;
  ads_point o = {0, 0, 0}, x = {1, 0, 0}, y = {0, 1, 0};
  acedTrans(o, &from, &to, 0, u.org);
  acedTrans(x, &from, &to, 1, u.x);
  acedTrans(y, &from, &to, 1, u.y);
  return u;
}

inline ads_point* last_pt(ads_point p) { return (ads_point*)p; }
