// Set-up of the annotation-update tests: the sample project after a full
// start-up in its plan drawing PLE\PL110 (a layout with a viewport, the void
// inserts of the new extraction and the annotations of the earlier one),
// every message given the text "M<n>", and helpers that find the
// annotations by their link and read them back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "annotation/annotation.h"
#include "base/list.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "routing/pick_fixture.h"
#include "host/db.h"
#include "records/ann3d.h"
#include "records/globals.h"

namespace update_test {

using namespace pick_test;

#define PL110 PRJ "\\PLE\\PL110.dwg"

class update_fixture : public pick_fixture {
 public:
  static std::string item(const ads_name e, const char* group, int code) {
    zstr g = zs(group);
    if (code >= 1010 && code <= 1013) {
      ads_point p;
      if (xdata_get_pt(e, app_zt, g.c_str(), code, p) != RTNORM) return "";
      return pt_text(p);
    }
    zt_char t[300];
    return xdata_get(e, app_zt, g.c_str(), code, t, 300) == RTNORM ? u8(t) : "";
  }
  static std::string pt_text(const double* p) {
    char b[100];
    std::snprintf(b, sizeof b, "%g,%g,%g", p[0], p[1], p[2]);
    return b;
  }

 protected:
  gen_def_rec kept_gen;
  ann_kind kept3d[ANN3D_KINDS + 1];

  void SetUp() override {
    sample_test::SetUp();
    open(PL110);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1) << host_transcript();
    ASSERT_EQ(rec()->kind, 1);
    messages_in_memory();
    kept_gen = gen_def;
    for (int i = 0; i <= ANN3D_KINDS; i++) kept3d[i] = ann3d_tab[i];
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    gen_def = kept_gen;
    for (int i = 0; i <= ANN3D_KINDS; i++) ann3d_tab[i] = kept3d[i];
    pick_fixture::TearDown();
  }

  // One entity as the tests look at it.
  struct seen {
    bool alive = false;
    std::string type, text, pt, h3d_pt, code_pt;
  };
  static seen look(const std::string& handle) {
    seen s;
    ads_name e;
    zstr h = zs(handle);
    if (acdbHandEnt(h.c_str(), e) != RTNORM) return s;
    struct resbuf* d = acdbEntGet(e);
    if (!d) return s;
    s.alive = true;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 0) s.type = u8(r->resval.rstring);
      if (r->restype == 1) s.text = u8(r->resval.rstring);
      if (r->restype == 10) s.pt = pt_text(r->resval.rpoint);
    }
    acutRelRb(d);
    s.h3d_pt = item(e, "H3D", 1010);
    s.code_pt = item(e, "CODE", 1010);
    return s;
  }
  // The handle of the annotation of an object's handle, a type and an
  // entity kind (the n-th of them, in drawing order).
  static std::string ann(const std::string& h3d, const std::string& type, const std::string& kind, int nth = 1) {
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return "";
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string t;
      for (struct resbuf* r = d; r; r = r->rbnext)
        if (r->restype == 0) t = u8(r->resval.rstring);
      acutRelRb(d);
      if (t == kind && item(e, "H3D", 1000) == h3d && item(e, "CODE", 1000) == type && --nth == 0)
        return host_db_handle(e);
    } while (acdbEntNext(e, e) == RTNORM);
    return "";
  }
  // Every annotation of the drawing (entities carrying CODE), in order.
  static std::vector<std::string> annotations() {
    std::vector<std::string> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      if (!item(e, "CODE", 1000).empty()) v.push_back(host_db_handle(e));
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  static std::string select_all() {
    std::string s = "select";
    for (const std::string& h : annotations()) s += " " + h;
    return s + "\n";
  }
  // The confirmation accepted and every annotation selected.
  static std::string go() { return "dialog ok_can_hlp_1\n  press accept\n" + select_all(); }
};

}  // namespace update_test
