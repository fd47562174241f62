// An entity with extended data of the system's application and of another
// one, and helpers that list an entity's extended data and build specs.
#pragma once

#include <cstring>

#include "base/list.h"
#include "cad_fixture.h"

// Supplies a line whose extended data hold three brace-delimited groups under 3R-EZ, followed by
// data of a second application. Tests change the first part and then list everything with xd,
// comparing it with texts that with_other completes, so damage to the second application's data
// shows up. New data are described as a list started by spec and extended by add.
class xdata : public cad_test {
 protected:
  ads_name ln{0, 0};
  ads_point p1{1, 2, 3}, p2{4, 5, 6};
  void SetUp() override {
    cad_test::SetUp();
    // An application name has to be registered before an entity can carry data under it.
    ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
    ASSERT_EQ(acdbRegApp(ZT_T("OTHER")), RTNORM);
    const ads_point a = {0, 0, 0}, b = {10, 0, 0};
    // D1 has a 1040 value of its own besides the three in PARAM, so counts of that code must
    // include it.
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, a, 11, b, -3, 1001, ZT_T("3R-EZ"), 1002, ZT_T("{"),
                       1000, ZT_T("LCC"), 1000, ZT_T("L-1"), 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("D1"), 1000,
                       ZT_T("100   BW"), 1011, p1, 1011, p2, 1040, 2.5, 1002, ZT_T("}"), 1002, ZT_T("{"), 1000,
                       ZT_T("PARAM"), 1040, 1.0, 1040, 2.0, 1040, 3.0, 1002, ZT_T("}"), 1001, ZT_T("OTHER"), 1000,
                       ZT_T("keep me"), 1070, 7, 0),
         ln);
    clear();
  }
  // The entity's extended data of every application as "code:value" texts.
  static std::vector<std::string> xd(const ads_name e) {
    struct resbuf* apps = acutBuildList(RTSTR, ZT_T("*"), 0);
    struct resbuf* rb = acdbEntGetX(e, apps);
    acutRelRb(apps);
    std::vector<std::string> out;
    bool in = false;
    for (struct resbuf* r = rb; r; r = r->rbnext) {
      // Ordinary entity groups come before the -3 marker and are skipped.
      if (r->restype == -3) {
        in = true;
        out.push_back("-3");
        continue;
      }
      if (!in) continue;
      std::string v = std::to_string(r->restype) + ":";
      if (host_dxf_type(r->restype) == RTSTR) v += zt_to_utf8(r->resval.rstring);
      else if (r->restype == 1070) v += std::to_string(r->resval.rint);
      else if (r->restype == 1040) v += std::to_string(r->resval.rreal).substr(0, 4);
      else if (r->restype == 1011 || r->restype == 1010) {
        char b[64];
        std::snprintf(b, sizeof b, "%g,%g,%g", r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]);
        v += b;
      }
      out.push_back(v);
    }
    acutRelRb(rb);
    return out;
  }
  static std::vector<std::string> other_app() {
    return {"1001:OTHER", "1000:keep me", "1070:7"};
  }
  static std::vector<std::string> with_other(std::vector<std::string> v) {
    for (auto& s : other_app()) v.push_back(s);
    return v;
  }
  // A spec: application, then groups each (name, items ...).
  static list_cell* spec(const zt_char* app) { return build_list(1001, app, 0); }
  // Returns the list so that calls can be nested or chained.
  static list_cell* add(list_cell* s, list_cell* group) { return list_append_sub(group, s); }
};
