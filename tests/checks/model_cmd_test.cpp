// The small model commands: the spiral's point table and its dialog, the
// developer console's layer test, length test and shell opener.
#include <cmath>

#include "checks/checks.h"
#include "checks/spiral.h"
#include "host/db.h"
#include "host/win_control.h"
#include "records/globals.h"
#include "routing/pick_fixture.h"

using namespace pick_test;

namespace {

class model_cmd : public pick_fixture {
 protected:
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  static std::vector<std::string> lines(const std::string& kind) { return host_journal_of(kind); }
  static int colour_of(const ads_name e) {
    struct resbuf* d = acdbEntGet(e);
    int c = -1;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 62) c = r->resval.rint;
    acutRelRb(d);
    return c;
  }
  static std::string all_journal() {
    std::string s;
    for (const std::string& l : host_journal_lines()) s += l + "\n";
    return s;
  }
};

spiral_rec base_rec(int n, int turns, double s = 0, double e = 360, int rota = 2) {
  spiral_rec r;
  spiral_rec_init(&r);
  r.radius = 100;
  r.rise = 50;
  r.n_pt = (int16_t)n;
  r.n_lev = (int16_t)turns;
  r.ang_s = s;
  r.ang_e = e;
  r.rota = (int16_t)rota;
  return r;
}

double deg_of(const spiral_pt& p) { return std::atan2(p.p[1], p.p[0]) * 180 / 3.141592653589793; }

// The angle of a point, brought to the turn that the expected angle names.
bool at_angle(const spiral_pt& p, double want_deg) {
  const double k = 3.141592653589793 / 180;
  return std::fabs(p.p[0] - 100 * std::cos(want_deg * k)) < 1e-6 &&
         std::fabs(p.p[1] - 100 * std::sin(want_deg * k)) < 1e-6;
}

}  // namespace

TEST(spiral, point_tables) {
  const double dz = 50.0 / 12;
  struct row {
    const char* what;
    spiral_rec r;
    size_t count;
    std::vector<std::pair<size_t, std::pair<double, double>>> at;  // index: angle, elevation
  } rows[] = {
      {"one turn", base_rec(12, 1), 13, {{0, {0, 0}}, {1, {30, dz}}, {6, {180, 6 * dz}}, {12, {360, 50}}}},
      {"two turns", base_rec(12, 2), 25, {{11, {330, 11 * dz}}, {12, {0, 50}}, {24, {360, 100}}}},
      {"end angle 90", base_rec(12, 1, 0, 90), 4, {{3, {90, 3 * dz}}}},
      {"end angle 100", base_rec(12, 1, 0, 100), 5, {{3, {90, 3 * dz}}, {4, {100, dz * 100 / 30}}}},
      {"clockwise", base_rec(12, 1, 0, 100, 1), 5, {{1, {-30, dz}}, {4, {-100, dz * 100 / 30}}}},
      {"start angle 90, two turns", base_rec(12, 2, 90), 25, {{0, {90, 0}}, {11, {420, 11 * dz}}, {12, {0, 50}}}},
  };
  for (const row& r : rows) {
    std::vector<spiral_pt> pts;
    ASSERT_EQ(spiral_points(&r.r, &pts), RTNORM) << r.what;
    EXPECT_EQ(pts.size(), r.count) << r.what;
    for (const auto& a : r.at) {
      ASSERT_LT(a.first, pts.size()) << r.what;
      EXPECT_TRUE(at_angle(pts[a.first], a.second.first)) << r.what << " #" << a.first << " at " << deg_of(pts[a.first]);
      EXPECT_NEAR(pts[a.first].p[2], a.second.second, 1e-9) << r.what << " #" << a.first;
    }
  }
  // Counts below 1 and more points than one polyline takes are refused.
  for (auto nl : {std::pair<int, int>{0, 1}, {12, 0}, {-3, 2}, {32000, 4}}) {
    spiral_rec r = base_rec(nl.first, nl.second);
    std::vector<spiral_pt> pts;
    EXPECT_EQ(spiral_points(&r, &pts), RTERROR) << nl.first << "x" << nl.second;
  }
  EXPECT_TRUE(spiral_counts_ok(9999, 10));
  EXPECT_FALSE(spiral_counts_ok(10000, 10));
}

TEST_F(model_cmd, spiral_dialog_reports_its_entries_and_sends_one_polyline) {
  // A negative radius is made positive, 12.7 degrees draw from 12, a count
  // of 0 and one beyond the point limit keep the former count.
  answers(
      "dialog spiral_dat\n"
      " set rad -100\n"
      "dialog ok_1\n press accept\n"
      " set sep_z 50\n"
      " set n_pt 0\n"
      "dialog ok_1\n press accept\n"
      " set n_pt 4\n"
      " set n_lev 1\n"
      " set n_lev 30000\n"
      "dialog ok_1\n press accept\n"
      " set ang_s 12.7\n"
      " set ang_e 720\n"
      " set rb_rota rota_cclock\n"
      " press accept\n");
  ASSERT_EQ(spiral_pline_cmd(), RTNORM) << host_transcript() << all_journal();
  const std::string j = all_journal();
  EXPECT_NE(j.find("M99 M1255"), std::string::npos) << j;
  EXPECT_NE(j.find("M476 M424"), std::string::npos) << j;
  std::vector<std::string> cmds;
  for (const std::string& l : host_journal_lines())
    if (l.rfind("cmd _3DPOLY", 0) == 0) cmds.push_back(l);
  ASSERT_EQ(cmds.size(), 1u) << j;
  // 12 degrees: 100 cos 12, 100 sin 12; five points (one turn of 4, closed)
  // and the Enter that ends the polyline.
  EXPECT_EQ(cmds[0].rfind("cmd _3DPOLY 97.8147600733806,20.7911690817759,0 ", 0), 0u) << cmds[0];
  size_t n = 0;
  for (size_t at = cmds[0].find(','); at != std::string::npos; at = cmds[0].find(',', at + 1)) n++;
  EXPECT_EQ(n, 10u) << cmds[0];
  EXPECT_EQ(cmds[0].substr(cmds[0].size() - 3), " \"\"") << cmds[0];
}

TEST_F(model_cmd, spiral_cancelled_or_refused_draws_nothing) {
  answers("dialog spiral_dat\n press cancel\n");
  EXPECT_EQ(spiral_pline_cmd(), RTERROR);
  // OK with the start values: no points per turn.
  answers("dialog spiral_dat\n press accept\ndialog ok_1\n press accept\n");
  EXPECT_EQ(spiral_pline_cmd(), RTERROR);
  for (const std::string& l : host_journal_lines()) EXPECT_NE(l.rfind("cmd _3DPOLY", 0), 0u) << l;
}

TEST_F(model_cmd, v7_test_moves_the_selection_to_new_layer_in_colour_6) {
  ads_name a, b;
  line("0", {0, 0, 0}, {10, 0, 0}, a);
  line("0", {0, 5, 0}, {10, 5, 0}, b);
  answers("select " + handle_of(a) + " " + handle_of(b) + "\n");
  EXPECT_EQ(v7_test(), RTNORM);
  for (const ads_name* e : {&a, &b}) {
    EXPECT_EQ(grp_text(*e, 8), "new-layer");
    EXPECT_EQ(colour_of(*e), 6);
  }
  EXPECT_NE(host_transcript().find("v7_test: select objects:"), std::string::npos);
  EXPECT_NE(all_journal().find("v7_test OK"), std::string::npos) << all_journal();
  // No selection: nothing happens.
  host_journal_clear();
  answers("select\n");
  EXPECT_EQ(v7_test(), RTNORM);
  EXPECT_EQ(all_journal().find("v7_test OK"), std::string::npos) << all_journal();
}

TEST_F(model_cmd, mm_inches_prints_the_text_or_nothing) {
  answers("type 1\ntype 16\ntype 25.4\n");
  EXPECT_EQ(mm_inches_test(), RTNORM);
  EXPECT_NE(host_transcript().find("\nOutput: "), std::string::npos) << host_transcript();
  EXPECT_NE(host_transcript().find("-"), std::string::npos);
  host_transcript_clear();
  answers("type 5\ntype 16\ntype 25.4\n");
  EXPECT_EQ(mm_inches_test(), RTNORM);
  EXPECT_EQ(host_transcript().find("Output:"), std::string::npos) << host_transcript();
  host_transcript_clear();
  answers("type 1\ncancel\n");
  EXPECT_EQ(mm_inches_test(), RTNORM);
  EXPECT_EQ(host_transcript().find("Output:"), std::string::npos) << host_transcript();
}

// The shell's result is configurable only in the substitute; on a Windows build the shell is the
// machine's own.
#if HOST_WIN_SUBSTITUTE
TEST_F(model_cmd, shell_open_sw_fails_at_32_or_less) {
  const zt_char* page = ZT_T("https://learn.kalmiro.example/tutorial/zte/html/zte_c00.htm");
  host_shell_set_result(33);
  EXPECT_EQ(shell_open_sw(page, 4), RTNORM);
  host_shell_set_result(32);
  EXPECT_EQ(shell_open_sw(page, 7), RTERROR);
  host_shell_set_result(42);
}
#endif

namespace {

class tol_pip : public model_cmd {
 protected:
  void SetUp() override {
    model_cmd::SetUp();
    tol_was = gen_def.tol_pipe;
    gen_def.tol_pipe = 2.4;
  }
  void TearDown() override {
    gen_def.tol_pipe = tol_was;
    host_db_fail_entmod(0);
    model_cmd::TearDown();
  }
  // A component of the code from 0,0,0 to 1000,0,0 and the pick of its first
  // connection.
  std::string pick_of(const std::string& cod, std::string* handle = nullptr) {
    ads_name e;
    component("CLR12", cod, {0, 0, 0}, {{dn("150", "BW", "1B1A"), {0, 0, 0}}, {dn("150", "BW", "1B1A"), {1000, 0, 0}}},
              e, cod + "_BLK");
    if (handle) *handle = handle_of(e);
    std::string first;
    zstr n = zs(cod + "_BLK");
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    ads_name f = {0, 0};
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == -2) f[0] = r->resval.rlname[0], f[1] = r->resval.rlname[1];
    acutRelRb(rec);
    // The pick reports the connection in a box.
    return "pick " + handle_of(f) + " at 10,0,0 in " + handle_of(e) + "\ndialog ok_1\n press accept\n";
  }
  // The code of D1 without its trailing blanks.
  static std::string d1_of(const std::string& h) {
    ads_name e;
    zt_char t[64];
    if (acdbHandEnt(zs(h).c_str(), e) != RTNORM || xdata_get(e, app_zt, ZT_T("D1"), 1000, t, 64) != RTNORM)
      return "<none>";
    std::string s = u8(t);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  double tol_was = 0;
};

}  // namespace

TEST_F(tol_pip, the_default_is_written_into_the_number_columns) {
  std::string h;
  const std::string pick = pick_of("PIP", &h);
  answers("dialog tolpip\n press snap\n" + pick +
          "dialog tolpip\n set tog 0\n"
          "dialog tolpip\n press defa\n press load_val\n"
          "dialog ok_1\n press accept\n"
          "dialog tolpip\n press accept\n");
  EXPECT_EQ(tol_pip_cmd(), RTNORM) << all_journal();
  EXPECT_EQ(host_answers_left(), 0) << all_journal();
  // 2.4 shown as "%5.f", right-aligned.
  EXPECT_NE(all_journal().find("dialog tolpip set val=    2"), std::string::npos) << all_journal();
  EXPECT_NE(all_journal().find("set t1=M595    2"), std::string::npos);
  EXPECT_EQ(d1_of(h).substr(24), "    2") << d1_of(h);
}

TEST_F(tol_pip, typed_values_zero_and_the_toggle) {
  std::string h;
  const std::string pick = pick_of("PIP", &h);
  // With the toggle on the value tiles stay off after the pick; a typed
  // "123456" keeps five characters; 0 leaves the number columns blank.
  answers("dialog tolpip\n press snap\n" + pick +
          "dialog tolpip\n set tog 0\n"
          "dialog tolpip\n set val 123456\n press load_val\n"
          "dialog ok_1\n press accept\n"
          "dialog tolpip\n set val 0\n press load_val\n"
          "dialog ok_1\n press accept\n"
          "dialog tolpip\n press cancel\n");
  EXPECT_EQ(tol_pip_cmd(), RTNORM) << all_journal();
  EXPECT_EQ(host_answers_left(), 0) << all_journal();
  const std::string j = all_journal();
  // The first opening after the pick, toggle still on: disabled.
  const size_t pick_at = j.find("answer pick");
  ASSERT_NE(pick_at, std::string::npos) << j;
  EXPECT_LT(j.find("dialog tolpip mode val 1", pick_at), j.find("dialog tolpip set tog=0", pick_at)) << j;
  EXPECT_NE(j.find("dialog tolpip set val=12345"), std::string::npos) << j;
  EXPECT_NE(j.find("set t1=M59512345"), std::string::npos) << j;
  EXPECT_EQ(d1_of(h), "150   BW  1B1A") << d1_of(h);
}

TEST_F(tol_pip, a_fitting_is_refused_and_a_refused_write_reported) {
  std::string h;
  const std::string elbow = pick_of("ELB", &h);
  answers("dialog tolpip\n press snap\n" + elbow +
          "dialog ok_help_1\n press help\ndialog win_help\n press accept\n press accept\n"
          "dialog tolpip\n press accept\n");
  EXPECT_EQ(tol_pip_cmd(), RTNORM) << all_journal();
  EXPECT_EQ(host_answers_left(), 0) << all_journal();
  EXPECT_NE(all_journal().find("set t1=M596"), std::string::npos) << all_journal();
  // Its help shows the entries of "err_tolpip".
  EXPECT_NE(all_journal().find("Only pipes carry a tolerance"), std::string::npos) << all_journal();
  EXPECT_EQ(d1_of(h), "150   BW  1B1A");
  // The write refused: message 91 and no result box.
  host_journal_clear();
  std::string p;
  const std::string pipe = pick_of("PIP", &p);
  answers("dialog tolpip\n press snap\n" + pipe +
          "dialog tolpip\n set tog 0\n"
          "dialog tolpip\n press defa\n press load_val\n"
          "dialog ok_1\n press accept\n"
          "dialog tolpip\n press accept\n");
  host_db_fail_entmod(1);
  EXPECT_EQ(tol_pip_cmd(), RTNORM) << all_journal();
  EXPECT_EQ(host_answers_left(), 0) << all_journal();
  EXPECT_NE(all_journal().find("set t1=M91"), std::string::npos) << all_journal();
  EXPECT_EQ(all_journal().find("M595"), std::string::npos);
}
