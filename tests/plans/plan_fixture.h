// The fixture of the plan tests: the sample project after a full start-up
// in its plan drawing PLE\PL110 (kind 1, the layout "Layout1" with one
// viewport looking along Z), every message given the text "M<n>", view
// inserts made with the groups a test gives, and the engines of the
// extraction replaced by a stub that records its calls.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "cadkit/hcmd.h"
#include "host/docs.h"
#include "records/ldwg.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "routing/pick_fixture.h"

namespace plan_test {

using namespace pick_test;

#define PL110 PRJ "\\PLE\\PL110.dwg"

// What the engine stub saw.
struct engine_call {
  int mode;
  std::string view;
  std::vector<std::string> views;
  short mesh_solid;
  bool has_tvp;
};

class plan_fixture : public pick_fixture {
 public:
  plan_fixture() { start_dwg = PL110; }
  static inline std::vector<engine_call> calls;
  static inline int engine_answer = RTNORM;
  static int engine_stub(const pl_engine_args* a) {
    engine_call c{a->mode, u8(a->view), {}, gen_def.mesh_solid, a->tvp != nullptr};
    for (list_cell* r = a->views->head; r; r = r->cdr) c.views.push_back(u8(r->car->cdr->resval.rstring));
    calls.push_back(c);
    return engine_answer;
  }

 protected:
  gen_def_rec kept_gen;
  short kept_engine = 0;
  pl_engine_fn kept_prof = nullptr, kept_sym = nullptr;
  void SetUp() override {
    pick_fixture::SetUp();
    ASSERT_EQ(rec()->kind, 1);
    kept_gen = gen_def;
    kept_engine = pl_ext_engine;
    pl_ext_engine = 1;
    calls.clear();
    engine_answer = RTNORM;
    kept_prof = prof_view_extract_fn;
    kept_sym = sym_extract_views_fn;
    prof_view_extract_fn = engine_stub;
    sym_extract_views_fn = engine_stub;
  }
  void TearDown() override {
    gen_def = kept_gen;
    pl_ext_engine = kept_engine;
    prof_view_extract_fn = kept_prof;
    sym_extract_views_fn = kept_sym;
    pick_fixture::TearDown();
  }

  // The viewport of Layout1 (its handle).
  static std::string vport_handle() {
    struct resbuf* f = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 0);
    ads_name ss, e;
    std::string h;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
      if (acedSSName(ss, 0, e) == RTNORM) h = handle_of(e);
      acedSSFree(ss);
    }
    acutRelRb(f);
    return h;
  }
  // A view insert of the view block at the point with the scales and the
  // groups; a group whose items are empty is left out.
  struct view_def {
    std::string name = "V1";
    std::string fl = "1110100000025    300   01";
    std::string layout = "Layout1";
    std::string vport = "";  // "" takes the viewport of Layout1
    double sx = 1000, sy = 1000, sz = 1000;
    double rot = 0;
    bool layer_ext = true;
    std::vector<std::string> drop;  // groups left out
  };
  std::string view(const view_def& d, const p3& at = {0, 0, 0}) {
    block("VIEW_BL");
    const ads_point p = {at[0], at[1], at[2]};
    ads_name e;
    zstr ly = zs("VIEW_LY_" + d.name);
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, ZT_T("VIEW_BL"), 10, p, 41, d.sx, 42, d.sy, 43, d.sz,
                       50, d.rot, 0),
         e);
    std::string vp = d.vport.empty() ? vport_handle() : d.vport;
    std::vector<group> gs = {{"VIEW", {{1000, d.name, {}}}},
                             {"FL", {{1000, d.fl, {}}}},
                             {"LAYOUT", {{1000, d.layout, {}}}},
                             {"VPORT_H", {{1000, vp, {}}}},
                             {"LAYER_PIP1", {{1000, d.name + "PL_P1", {}}}},
                             {"LAYER_PIP2", {{1000, d.name + "PL_P2", {}}}},
                             {"LAYER_EQU", {{1000, d.name + "PL_E", {}}}},
                             {"LAYER_LUV", {{1000, d.name + "PL_S", {}}}},
                             {"LAYER_EXT", {{1000, d.name + "PL_R", {}}}},
                             {"PIP_D1", {{1040, "", {100, 0, 0}}}},
                             {"PIP_D2", {{1040, "", {80, 0, 0}}}}};
    std::vector<group> kept;
    for (const group& g : gs) {
      bool dropped = (!d.layer_ext && g.name == "LAYER_EXT");
      for (const std::string& x : d.drop) dropped = dropped || x == g.name;
      if (!dropped) kept.push_back(g);
    }
    xdata(e, kept);
    return handle_of(e);
  }
  // A model drawing of the name (in the folder XREF) made by the builder in a
  // drawing of its own, saved and attached at the point with the scale.
  template <class F>
  void model(const std::string& name, F build, const p3& at = {0, 0, 0}, double scale = 1, double rot = 0) {
    host_doc* here = host_doc_current();
    ldwg_rec* kept = ldwg_curr;
    std::filesystem::create_directories(dir / "XREF");
    std::string err;
    host_doc* d = host_doc_open("D:\\XREF\\" + name + ".dwg", &err);
    ASSERT_NE(d, nullptr) << err;
    acdbRegApp(app_zt);
    acdbRegApp(app_luv);
    build();
    ASSERT_EQ(host_doc_save(d, "", &err), RTNORM) << err;
    ASSERT_EQ(host_doc_close(d), RTNORM);
    host_doc_switch(here);
    // The plan drawing's record is the current one again, as the dispatcher finds it.
    ldwg_curr = kept;
    const ads_point p = {at[0], at[1], at[2]};
    zstr f = zs("D:\\XREF\\" + name);
    ASSERT_EQ(xref_attach(f.c_str(), p, scale, scale, scale, rot), RTNORM) << host_transcript();
  }
  // The entities of the drawing whose group code has the text, in order.
  static std::vector<std::array<intptr_t, 2>> select(int code, const std::string& text) {
    zstr t = zs(text);
    struct resbuf* f = acutBuildList(code, t.c_str(), 0);
    ads_name ss;
    std::vector<std::array<intptr_t, 2>> out;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
      int32_t n = 0;
      acedSSLength(ss, &n);
      for (int32_t i = 0; i < n; i++) {
        ads_name e;
        acedSSName(ss, i, e);
        out.push_back({e[0], e[1]});
      }
      acedSSFree(ss);
    }
    acutRelRb(f);
    return out;
  }
  static bool ent(const std::string& h, ads_name e) { return acdbHandEnt(zs(h).c_str(), e) == RTNORM; }
  // The item of a view group ("" when the insert lacks it).
  static std::string item(const std::string& h, const char* grp) {
    ads_name e;
    if (!ent(h, e)) return "<gone>";
    zt_char t[300];
    if (xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 300) == RTNORM) return u8(t);
    list_cell* v = list_new();
    std::string out;
    if (xdata_get_val(e, app_zt, zs(grp).c_str(), 1040, v) == RTNORM) {
      char b[40];
      std::snprintf(b, sizeof b, "%g", v->resval.rreal);
      out = b;
    }
    list_free(v);
    return out;
  }
  // The view read back (solid-profile form) with the drawing's viewports.
  int read(const std::string& h, view_rec* v) {
    dbft* lay = dbft_new();
    dbf* tvp = dbf_new();
    EXPECT_EQ(layout_vport_table(lay, tvp), RTNORM);
    ads_name e;
    EXPECT_TRUE(ent(h, e));
    v->en[0] = e[0];
    v->en[1] = e[1];
    v->tvp = tvp;
    int rc = view_read(v);
    v->tvp = nullptr;
    dbf_free(tvp);
    dbft_free(lay);
    return rc;
  }
  static std::string ok(const std::string& d = "ok_1") { return "dialog " + d + "\n  press accept\n"; }
  static std::string no(const std::string& d) { return "dialog " + d + "\n  press cancel\n"; }
  void run_answers(const std::string& a) { answers(a); }
  static void used_all() {
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    EXPECT_EQ(host_input_failures(), 0) << journal_text();
  }
};

}  // namespace plan_test
