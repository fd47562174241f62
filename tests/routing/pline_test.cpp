// CMP_PLINE on the sample project: polylines drawn on the route layer LR1 of
// the line 24001-CW-150-B1A (DN 150, outside diameter 168.3, gasket 2.0)
// become one insert of a "PLINE" block with the component's data.
#include <cmath>

#include "cadkit/xdata.h"
#include "catalogue/pdl/dim_table.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "pick_fixture.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

const double k_rad = 168.3 / 2;

class pline_test : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    // As the dispatcher leaves it: the extrusion keeps its path.
    struct resbuf v;
    v.restype = RTSHORT;
    v.resval.rint = 0;
    v.rbnext = nullptr;
    ASSERT_EQ(acedSetVar(ZT_T("DELOBJ"), &v), RTNORM);
  }
  void TearDown() override {
    dim_cache_free_all();
    pick_fixture::TearDown();
  }
  // An LWPOLYLINE on LR1 at elevation 1200: vertices (x, y, bulge).
  void lwpline(const std::vector<p3>& v, ads_name e, int flags = 0) {
    struct resbuf* head = acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, ZT_T("LR1"), 90, (int)v.size(), 70, flags, 38,
                                        1200.0, 0);
    struct resbuf* t = head;
    while (t->rbnext) t = t->rbnext;
    for (const p3& p : v) {
      const ads_point q = {p[0], p[1], 0};
      t->rbnext = acutBuildList(10, q, 42, p[2], 0);
      while (t->rbnext) t = t->rbnext;
    }
    make(head, e);
  }
  // A POLYLINE with its vertices (point, vertex flags).
  void polyline(int flags, const std::vector<std::pair<p3, int>>& v, ads_name e) {
    const ads_point o = {0, 0, 0};
    make(acutBuildList(RTDXF0, ZT_T("POLYLINE"), 8, ZT_T("LR1"), 66, 1, 10, o, 70, flags, 0), e);
    for (const auto& x : v) {
      const ads_point p = {x.first[0], x.first[1], x.first[2]};
      struct resbuf* r = acutBuildList(RTDXF0, ZT_T("VERTEX"), 8, ZT_T("LR1"), 10, p, 70, x.second, 0);
      EXPECT_EQ(acdbEntMake(r), RTNORM);
      acutRelRb(r);
    }
    struct resbuf* s = acutBuildList(RTDXF0, ZT_T("SEQEND"), 8, ZT_T("LR1"), 0);
    EXPECT_EQ(acdbEntMake(s), RTNORM);
    acutRelRb(s);
  }
  int run(const std::string& cod, const std::string& ans) {
    answers(ans);
    int rc = cmp_pline_cmd(zs(cod).c_str());
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
  static std::string pick(const ads_name e, const p3& at) {
    char b[100];
    snprintf(b, 100, " at %g,%g,%g\n", at[0], at[1], at[2]);
    return "pick " + handle_of(e) + b;
  }
  // The insert's data: items of a group of the system's data.
  static std::vector<double> reals(const ads_name e, const char* grp) { return group_reals(e, grp); }
  static std::string pt_of(const ads_name e, const char* grp, int n) {
    ads_point p;
    if (xdata_get_pt_n(e, app_zt, zs(grp).c_str(), 1011, p, n) != RTNORM) return "none";
    char b[100];
    for (double& v : p)
      if (std::fabs(v) < 5e-4) v = 0;
    snprintf(b, 100, "%.3f,%.3f,%.3f", p[0], p[1], p[2]);
    return b;
  }
  static double grp_real(const ads_name e, int code) {
    struct resbuf* d = acdbEntGet(e);
    double v = -999;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code) v = r->resval.rreal;
    acutRelRb(d);
    return v;
  }
  // The block names of the inserts inside a block definition.
  static std::vector<std::string> inner_inserts(const std::string& blk, std::vector<std::vector<double>>* scales) {
    std::vector<std::string> out;
    zstr b = zs(blk);
    struct resbuf* t = acdbTblSearch(ZT_T("BLOCK"), b.c_str(), 0);
    ads_name e = {0, 0};
    for (struct resbuf* r = t; r; r = r->rbnext)
      if (r->restype == -2) e[0] = r->resval.rlname[0], e[1] = r->resval.rlname[1];
    if (t) acutRelRb(t);
    while (e[0]) {
      if (grp_text(e, 0) == "INSERT") {
        out.push_back(grp_text(e, 2));
        if (scales) scales->push_back({grp_real(e, 41), grp_real(e, 42), grp_real(e, 43)});
      }
      ads_name n;
      if (acdbEntNext(e, n) != RTNORM) break;
      e[0] = n[0], e[1] = n[1];
    }
    return out;
  }
  static int model_count() {
    ads_name ss;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
    int32_t n = 0;
    acedSSLength(ss, &n);
    acedSSFree(ss);
    return n;
  }
  static void last(ads_name e) { ASSERT_EQ(acdbEntLast(e), RTNORM); }
};

TEST_F(pline_test, a_straight_butt_welded_pipe) {
  ads_name pl, ins;
  lwpline({{0, 5000, 0}, {3000, 5000, 0}}, pl);
  ASSERT_EQ(run("PIP", pick(pl, {1500, 5000, 1200})), RTNORM) << journal_text();
  last(ins);
  EXPECT_EQ(grp_text(ins, 0), "INSERT");
  std::string blk = grp_text(ins, 2);
  EXPECT_EQ(blk.rfind("PIP-PLINE-", 0), 0u) << blk;
  EXPECT_EQ(blk.substr(blk.size() - 3), "150");
  EXPECT_EQ(grp_real(ins, 41), 1.0);
  EXPECT_EQ(grp_real(ins, 43), 1.0000001);
  EXPECT_EQ(grp_text(ins, 8), "CLR1");
  std::vector<double> box = reals(ins, "INT");
  ASSERT_EQ(box.size(), 6u);
  const double want[6] = {0, 3000, -k_rad, k_rad, -k_rad, k_rad};
  for (int i = 0; i < 6; i++) EXPECT_NEAR(box[i], want[i], 1e-6) << i;
  std::vector<double> par = reals(ins, "PARAM");
  ASSERT_EQ(par.size(), 1u);
  EXPECT_NEAR(par[0], 3000, 1e-6);
  EXPECT_EQ(pt_of(ins, "D1", 1), "0.000,5000.000,1200.000");
  EXPECT_EQ(pt_of(ins, "D1", 2), "3000.000,5000.000,1200.000");
  EXPECT_EQ(pt_of(ins, "D2", 1), "3000.000,5000.000,1200.000");
  EXPECT_EQ(pt_of(ins, "D2", 2), "0.000,5000.000,1200.000");
  std::vector<std::vector<double>> sc;
  EXPECT_TRUE(inner_inserts(blk, &sc).empty());
  // The polyline stays; its copy went into the block on the layer VX_PLINE.
  EXPECT_EQ(grp_text(pl, 8), "LR1");
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _OFF VX_PLINE \"\"") || journal_begins("cmd", "_-LAYER _N VX_PLINE"))
      << journal_text();
}

TEST_F(pline_test, an_arc_first_segment_turns_the_direction_onto_its_tangent) {
  ads_name pl, ins;
  // A half circle below the chord (bulge 1), then a straight segment.
  lwpline({{0, 5000, 1}, {2000, 5000, 0}, {2000, 7000, 0}}, pl);
  ASSERT_EQ(run("PIP", pick(pl, {2000, 6000, 1200})), RTNORM) << journal_text();
  last(ins);
  EXPECT_EQ(pt_of(ins, "D1", 2), "0.000,3000.000,1200.000");
  EXPECT_EQ(pt_of(ins, "D2", 2), "2000.000,5000.000,1200.000");
  // The insert's X axis follows the start tangent (-Y).
  double rot = grp_real(ins, 50);
  EXPECT_NEAR(std::cos(rot), 0, 1e-9);
  EXPECT_NEAR(std::sin(rot), -1, 1e-9);
  EXPECT_NEAR(reals(ins, "PARAM")[0], M_PI * 1000 + 2000, 1e-3);
}

TEST_F(pline_test, a_flanged_end_with_a_gasket_gets_its_flange_and_moves_out_by_half_the_gasket) {
  // The sample class's pipe with a flanged first end.
  make_table(prj_file("DBF/P2417SP.DBF"),
             data_source("project/P2417/DBF/P2417SP.txt",
                         {{"B1A | PIP |     | 65", "B1A | PIP |     | 65  |   | 300 |    |     | PN16 |   | S3     |        | RF | BW | P235GH | B1A-PIP-S3      |     |     |     | DIN |"}}));
  rec()->pcla_load[0] = 0;
  ads_name pl, ins;
  lwpline({{0, 5000, 0}, {3000, 5000, 0}}, pl);
  ASSERT_EQ(run("PIP", pick(pl, {1500, 5000, 1200})), RTNORM) << journal_text();
  last(ins);
  EXPECT_EQ(pt_of(ins, "D1", 1), "-1.000,5000.000,1200.000");
  EXPECT_EQ(reals(ins, "D1"), (std::vector<double>{1.0}));
  EXPECT_EQ(pt_of(ins, "D2", 1), "3000.000,5000.000,1200.000");
  std::vector<std::vector<double>> sc;
  EXPECT_EQ(inner_inserts(grp_text(ins, 2), &sc), (std::vector<std::string>{"FLG"}));
  ASSERT_EQ(sc.size(), 1u);
  EXPECT_NEAR(sc[0][0], 22.0, 1e-9);
  EXPECT_NEAR(sc[0][1], 285.0 / 2 / 1000, 1e-12);
  EXPECT_NEAR(sc[0][2], 285.0 / 2 / 1000, 1e-12);
}

TEST_F(pline_test, refusals) {
  ads_name closed, ln;
  lwpline({{0, 5000, 0}, {3000, 5000, 0}, {3000, 6000, 0}}, closed, 1);
  line("LR1", {0, 9000, 1200}, {3000, 9000, 1200}, ln);
  struct refusal {
    std::string cod, ans, box;
  };
  for (const refusal& c : {refusal{"PIP", pick(closed, {1500, 5000, 1200}), "ok_help_1{M446|M1377}"},
                           refusal{"PIP", pick(ln, {1500, 9000, 1200}), "ok_help_1{M446|M1376}"},
                           refusal{"ELB", "", "ok_help_1{M446|M1374}"},
                           refusal{"PIPE1234", "", "ok_1{M446|M3 PIPE1234}"}}) {
    SCOPED_TRACE(c.box);
    host_journal_clear();
    int before = model_count();
    std::string box = c.box.substr(0, c.box.find('{'));
    EXPECT_EQ(run(c.cod, c.ans + "dialog " + box + "\n  press accept\n"), RTERROR);
    EXPECT_EQ(boxes(), (std::vector<std::string>{c.box}));
    EXPECT_EQ(model_count(), before);
  }
}

TEST_F(pline_test, a_spline_fit_polyline_is_asked_first_and_its_frame_points_do_not_count) {
  ads_name pl, ins;
  polyline(4 | 8,
           {{{0, 5000, 1200}, 32 | 8}, {{500, 6000, 1200}, 32 | 16}, {{1000, 5000, 1200}, 32 | 8},
            {{1600, 5800, 1200}, 32 | 8}, {{2000, 5000, 1200}, 32 | 16}},
           pl);
  EXPECT_EQ(run("PIP", pick(pl, {0, 5000, 1200}) + "dialog ok_can_hlp_1\n  press cancel\n"), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M447 M1378|M1379}"}));
  ASSERT_EQ(run("PIP", pick(pl, {0, 5000, 1200}) + "dialog ok_can_hlp_1\n  press accept\n"), RTNORM)
      << journal_text();
  last(ins);
  EXPECT_EQ(pt_of(ins, "D1", 2), "1000.000,5000.000,1200.000");
  EXPECT_EQ(pt_of(ins, "D2", 1), "1600.000,5800.000,1200.000");
  EXPECT_NEAR(reals(ins, "PARAM")[0], 1000 + 1000, 1e-6);
}

TEST_F(pline_test, a_failed_sweep_leaves_nothing_it_drew) {
  make_table(prj_file("DBF/P2417SP.DBF"),
             data_source("project/P2417/DBF/P2417SP.txt",
                         {{"B1A | PIP |     | 65", "B1A | PIP |     | 65  |   | 300 |    |     | PN16 |   | S3     |        | RF | RF | P235GH | B1A-PIP-S3      |     |     |     | DIN |"}}));
  rec()->pcla_load[0] = 0;
  ads_name pl;
  lwpline({{0, 5000, 0}, {3000, 5000, 0}}, pl);
  int before = model_count();
  host_cmd_refuse("_EXTRUDE");
  EXPECT_EQ(run("PIP", pick(pl, {1500, 5000, 1200}) + "dialog ok_help_1\n  press accept\n"), RTERROR);
  host_cmd_refuse("_EXTRUDE", false);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M446|M20}"}));
  EXPECT_EQ(model_count(), before) << journal_text();
}

}  // namespace
