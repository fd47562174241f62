// Matching of profile entities to component boxes after SOLPROF, on
// profile inserts made by hand on the layers of a viewport handle.
#include <string>
#include <vector>

#include "base/lbox.h"
#include "cadkit/ent.h"
#include "plan_fixture.h"
#include "plans/prof.h"

using namespace plan_test;

namespace {

class prof_match_test : public plan_fixture {
 protected:
  view_rec v{};
  lbox* blist = nullptr;
  int n_blk = 0;
  void SetUp() override {
    plan_fixture::SetUp();
    ASSERT_EQ(void_block_def(), RTNORM);
    zt_strcpy_s(v.view, VIEW_TXT_CAP, ZT_T("V1"));
    zt_strcpy_s(v.vport_h, VIEW_H_CAP, ZT_T("2C"));
    v.vport_dir[2] = 1;
    v.hid_tog = 1;
    auto set3 = [](zt_char (*l)[VIEW_TXT_CAP], const char* base) {
      zstr b = zs(base);
      zt_strcpy_s(l[0], VIEW_TXT_CAP, b.c_str());
      zt_snprintf(l[1], VIEW_TXT_CAP, ZT_T("%s_X"), b.c_str());
      zt_snprintf(l[2], VIEW_TXT_CAP, ZT_T("%s_H"), b.c_str());
    };
    set3(v.layer_pip1, "P1");
    set3(v.layer_pip2, "P2");
    set3(v.layer_equ, "EQ");
    set3(v.layer_luv, "LU");
    zt_strcpy_s(v.layer_ext[0], VIEW_TXT_CAP, ZT_T("EX"));
    zt_strcpy_s(v.layer_ext[1], VIEW_TXT_CAP, ZT_T("EX_H"));
    blist = lbox_new();
    acdbRegApp(app_luv);
  }
  void TearDown() override {
    lbox_free(blist);
    plan_fixture::TearDown();
  }
  // A void insert with the groups; its handle.
  std::string void_ins(const std::vector<group>& gs, const zt_char* app = nullptr) {
    ads_name e;
    insert("V1", "VOID", {0, 0, 0}, e);
    xdata(e, gs, app);
    return handle_of(e);
  }
  // A node of the box list (view coordinates), in front of the others.
  void node(const std::string& handle, const p3& lo, const p3& hi) {
    lbox* n = lbox_new();
    zstr h = zs(handle);
    zt_strcpy_s(n->handle, LBOX_HANDLE_CAP, h.c_str());
    for (int i = 0; i < 3; i++) n->pt_min[i] = lo[i], n->pt_max[i] = hi[i];
    ASSERT_EQ(lbox_add_car(blist, n), RTNORM);
    lbox_free(n);
  }
  // A profile insert on PV- or PH- holding lines.
  void profile(bool visible, const std::vector<std::pair<p3, p3>>& lines) {
    std::string name = "PROF" + std::to_string(++n_blk);
    zstr n = zs(name);
    const ads_point o = {0, 0, 0};
    std::string layer = std::string(visible ? "PV-" : "PH-") + "2C";
    zstr ly = zs(layer);
    struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
    ASSERT_EQ(acdbEntMake(bl), RTNORM);
    acutRelRb(bl);
    for (const auto& [a, b] : lines) {
      const ads_point p = {a[0], a[1], a[2]}, q = {b[0], b[1], b[2]};
      struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ly.c_str(), 10, p, 11, q, 0);
      ASSERT_EQ(acdbEntMake(l), RTNORM);
      acutRelRb(l);
    }
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    ASSERT_EQ(acdbEntMake(e), RTNORM);
    acutRelRb(e);
    ads_name ins;
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, n.c_str(), 10, o, 0), ins);
  }
  // The lines of the drawing after the mark: "layer" or "layer>handle".
  static std::vector<std::string> lines_after(const ads_name mark) {
    std::vector<std::string> out;
    ads_name e = {mark[0], mark[1]}, nx;
    while (acdbEntNext(e, nx) == RTNORM) {
      e[0] = nx[0], e[1] = nx[1];
      if (grp_text(e, 0) != "LINE") continue;
      std::string s = grp_text(e, 8);
      struct resbuf* a = acutBuildList(RTSTR, app_zt, 0);
      struct resbuf* d = acdbEntGetX(e, a);
      acutRelRb(a);
      struct resbuf* h = xdata_find_item(d, ZT_T("H"), 1005);
      if (h) s += ">" + u8(h->resval.rstring);
      acutRelRb(d);
      out.push_back(s);
    }
    return out;
  }
  std::vector<std::string> match() {
    ads_name mark;
    EXPECT_EQ(ent_last(mark), RTNORM);
    host_transcript_clear();
    EXPECT_EQ(ext_match(blist, &v), RTNORM) << journal_text();
    return lines_after(mark);
  }
};

// A line from 0,0 to 100,0 in boxes of ratio 1.0 (reaching the box's
// corner) and 0.995, 0.98: ties go by depth, 2 % more always wins.
TEST_F(prof_match_test, ties_go_by_depth_and_a_clearly_better_ratio_wins) {
  const std::string pipe = void_ins({{"LCC", {{1000, lcc("VGA"), {}}}}});
  const std::string equ = void_ins({{"NAME", {{1000, "T-1", {}}}}});
  const p3 r1_lo = {-0.1, -0.1, 0}, r1_hi = {100.1, 0.1, 10};
  const p3 r995_lo = {-0.001875, -5, 0}, r995_hi = {100.001875, 5, 20};
  struct c {
    const char* what;
    p3 b_hi;  // the upper corner of the 0.995 box (its depth)
    std::string want;
  };
  // The 0.995 box added first, so the 1.0 box is met first.
  node(equ, r995_lo, r995_hi);
  node(pipe, r1_lo, r1_hi);
  profile(true, {{{0, 0, 0}, {100, 0, 0}}, {{0, 0, 0}, {0.05, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"EQ>" + equ})) << "deeper tie wins; the tiny piece deleted";
  lbox_free(blist->car);
  blist->car = nullptr;
  node(equ, r995_lo, {100.001875, 5, 5});
  node(pipe, r1_lo, r1_hi);
  profile(true, {{{0, 0, 0}, {100, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"P1>" + pipe})) << "a shallower tie loses";
  // Hidden lines go by the lower depth, onto the _H layers.
  lbox_free(blist->car);
  blist->car = nullptr;
  node(equ, {-0.001875, -5, -5}, r995_hi);
  node(pipe, r1_lo, r1_hi);
  profile(false, {{{0, 0, 0}, {100, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"EQ_H>" + equ}));
  // 2 % above the best wins even when shallower: the 0.98 box met first.
  lbox_free(blist->car);
  blist->car = nullptr;
  node(equ, r1_lo, {100.1, 0.1, 1});
  node(pipe, {-0.776, -5, 0}, {100.776, 5, 50});
  profile(true, {{{0, 0, 0}, {100, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"EQ>" + equ}));
  // A box without void insert takes the line to the other objects' layer,
  // even after a box with one met it with a smaller ratio.
  lbox_free(blist->car);
  blist->car = nullptr;
  node("", r1_lo, r1_hi);
  node(pipe, {-0.776, -5, 0}, {100.776, 5, 50});
  profile(true, {{{0, 0, 0}, {100, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"EX"}));
}

// Seen from +Y the depth is y: the box nearer the viewer (larger y) wins a tie.
TEST_F(prof_match_test, a_view_from_plus_y_takes_its_depth_along_y) {
  v.vport_dir[2] = 0;
  v.vport_dir[1] = 1;
  const std::string near = void_ins({{"NAME", {{1000, "T-1", {}}}}});
  const std::string far = void_ins({{"LCC", {{1000, lcc("VGA"), {}}}}});
  // View coordinates (x, z, depth y): two equal boxes round the line at depth 5 and 50.
  node(far, {-0.1, -0.1, 0}, {100.1, 0.1, 5});
  node(near, {-0.1, -0.1, 0}, {100.1, 0.1, 50});
  profile(true, {{{0, 0, 0}, {100, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"EQ>" + near}));
  ads_point vp;
  int axis = -1;
  const ads_point p = {1, 2, 3};
  ASSERT_EQ(prof_view_pt(p, v.vport_dir, vp, &axis), RTNORM);
  EXPECT_EQ(axis, 1);
  EXPECT_EQ(vp[2], 2);
}

// The output layer by the void insert's object: components (small below
// PIP_D2 with LAYER_PIP2 on, old on _X), nozzles and equipment, LUV objects.
TEST_F(prof_match_test, the_layer_follows_the_kind_of_the_object) {
  v.ly2_tog = 1;
  v.pip_d2 = 150;
  struct c {
    const char* what;
    std::vector<group> gs;
    const zt_char* app;
    const char* visible;
    const char* hidden;
  };
  const c cases[] = {
      {"small component", {{"LCC", {{1000, lcc("VGA"), {}}}}, {"D1", {{1000, dn("80", "RF", "B1A"), {}}}}}, nullptr,
       "P2", "P2_H"},
      {"large component", {{"LCC", {{1000, lcc("VGA"), {}}}}, {"D1", {{1000, dn("200", "RF", "B1A"), {}}}}}, nullptr,
       "P1", "P1_H"},
      {"old component", {{"LCC", {{1000, lcc("VGA"), {}}}}, {"X", {{1000, "", {}}}}}, nullptr, "P1_X", "P1_H"},
      {"nozzle", {{"LCC", {{1000, lcc("NOZ"), {}}}}}, nullptr, "EQ", "EQ_H"},
      {"old equipment", {{"NAME", {{1000, "T-1", {}}}}, {"X", {{1000, "", {}}}}}, nullptr, "EQ_X", "EQ_H"},
      {"LUV object", {{"CMP", {{1000, "K1", {}}}}}, app_luv, "LU", "LU_H"},
  };
  for (const c& k : cases) {
    lbox_free(blist->car);
    blist->car = nullptr;
    std::string h = void_ins(k.gs, k.app);
    node(h, {-0.1, -0.1, 0}, {100.1, 0.1, 10});
    profile(true, {{{0, 0, 0}, {100, 0, 0}}});
    profile(false, {{{0, 0, 0}, {100, 0, 0}}});
    std::vector<std::string> got = match();
    std::vector<std::string> want = {std::string(k.visible) + ">" + h, std::string(k.hidden) + ">" + h};
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << k.what;
  }
}

// Without hidden lines the hidden profile is deleted unexploded; without
// profiles on the viewport's layers the line of the missing viewport.
TEST_F(prof_match_test, hidden_profiles_dropped_and_a_missing_viewport) {
  v.hid_tog = 0;
  const std::string h = void_ins({{"NAME", {{1000, "T-1", {}}}}});
  node(h, {-0.1, -0.1, 0}, {100.1, 0.1, 10});
  profile(true, {{{0, 0, 0}, {100, 0, 0}}});
  profile(false, {{{0, 0, 0}, {100, 0, 0}}});
  EXPECT_EQ(match(), (std::vector<std::string>{"EQ>" + h}));
  host_transcript_clear();
  EXPECT_EQ(ext_match(blist, &v), RTERROR);
  EXPECT_EQ(printed_count("\n***ERROR: Viewport linked to Extraction view is no longer available"), 1);
}

}  // namespace
