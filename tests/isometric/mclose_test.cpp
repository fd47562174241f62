// ISO_MCLOSE on a small sheet along X: a flange and the pipe after it moved
// with the end of the pipe before them, which follows (longer or shorter)
// with its sheet point; the refusals of a pick that is no line, a line off
// every axis, a move too small and a line that would get too short.
#include "isomto/dim_fixture.h"
#include "cadkit/ucs.h"
#include "isometric/isometric.h"

namespace {

using namespace dim_test;

class mclose : public dim_fixture {
 protected:
  void SetUp() override {
    dim_fixture::SetUp();
    if (HasFatalFailure()) return;
    iso_def.frm_mi = 10;
    ASSERT_EQ(ucs_world(), RTNORM);
    host_journal_clear();
  }
  // Pipe P1 (0..100), flange F (100..102), pipe P2 (102..200) along X, and
  // two pipes to move to: R at Y 50 (30..85) and S at Y -50 (130..160).
  // P1's end is off the axis by dy in Y; extra: more groups of P1.
  void run(double dy = 0, const std::vector<group>& extra = {}) {
    sheet_cmp("PIP", {0, 0, 0}, {0, 0, 0}, {{bw(), {0, 0, 0}, {0, 0, 0}}, {bw(), {1000, 0, 0}, {100, dy, 0}}}, p1, "B1A",
              extra);
    sheet_cmp("FLG", {100, 0, 0}, {1000, 0, 0}, {{bw(), {1000, 0, 0}, {100, 0, 0}}, {rf(), {1020, 0, 0}, {102, 0, 0}}},
              f);
    sheet_cmp("PIP", {102, 0, 0}, {1020, 0, 0}, {{bw(), {1020, 0, 0}, {102, 0, 0}}, {bw(), {2000, 0, 0}, {200, 0, 0}}},
              p2);
    sheet_cmp("PIP", {30, 50, 0}, {0, 500, 0}, {{bw(), {0, 500, 0}, {30, 50, 0}}, {bw(), {550, 500, 0}, {85, 50, 0}}},
              r);
    sheet_cmp("PIP", {130, -50, 0}, {0, -500, 0},
              {{bw(), {0, -500, 0}, {130, -50, 0}}, {bw(), {300, -500, 0}, {160, -50, 0}}}, s);
  }
  // The answers: the group (handles), P1 picked near its end, the point
  // to move from (on P1 there) and the one to move to (a pick).
  std::string picks(const std::string& group, const std::string& line_at, const std::string& to) {
    return "select " + group + "\npick " + handle_of(p1) + " at " + line_at + "\npick " + handle_of(p1) + " at " +
           line_at + "\npick " + to + "\n";
  }
  std::string moved() { return handle_of(f) + " " + handle_of(p2); }
  static p3 end_of(const ads_name e, int code) {
    ads_point p = {0, 0, 0};
    ent_pt_wcs(e, code, p);
    return {p[0], p[1], p[2]};
  }
  static p3 pt(const ads_name e, const char* grp, int code = 1011) {
    ads_point p = {0, 0, 0};
    xdata_get_pt(e, app_zt, zs(grp).c_str(), code, p);
    return {p[0], p[1], p[2]};
  }
  ads_name p1, f, p2, r, s;
};

TEST_F(mclose, the_group_moves_and_the_line_end_follows_with_its_sheet_point) {
  run();
  // Longer: from P1's end to S's start, 30 along X.
  answers(picks(moved(), "95,0", handle_of(s) + " at 131,-50"));
  ASSERT_EQ(iso_mclose_cmd(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(end_of(p1, 10), (p3{0, 0, 0}));
  EXPECT_EQ(end_of(p1, 11), (p3{130, 0, 0}));
  EXPECT_EQ(pt(p1, "D2"), (p3{130, 0, 0}));
  EXPECT_EQ(pt(p1, "D2", 1010), (p3{1000, 0, 0}));  // the model point stays
  // The group went along with its sheet points; the others stayed.
  EXPECT_EQ(end_of(p2, 11), (p3{230, 0, 0}));
  EXPECT_EQ(pt(f, "D1"), (p3{130, 0, 0}));
  EXPECT_EQ(pt(p2, "D2"), (p3{230, 0, 0}));
  EXPECT_EQ(end_of(s, 10), (p3{130, -50, 0}));
  // Selected with the group, the line still stretches: 30 more to S's
  // end, the group with it.
  host_journal_clear();
  answers(picks(moved() + " " + handle_of(p1), "125,0", handle_of(s) + " at 159,-50"));
  ASSERT_EQ(iso_mclose_cmd(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(end_of(p1, 10), (p3{0, 0, 0}));
  EXPECT_EQ(end_of(p1, 11), (p3{160, 0, 0}));
  EXPECT_EQ(end_of(p2, 11), (p3{260, 0, 0}));
  // Shorter from its start by 30 (to R's start), nothing selected: only
  // the line changes.
  host_journal_clear();
  answers("select\npick " + handle_of(p1) + " at 5,0\npick " + handle_of(p1) + " at 5,0\npick " + handle_of(r) +
          " at 31,50\n");
  ASSERT_EQ(iso_mclose_cmd(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(end_of(p1, 10), (p3{30, 0, 0}));
  EXPECT_EQ(pt(p1, "D1"), (p3{30, 0, 0}));
  EXPECT_EQ(end_of(p1, 11), (p3{160, 0, 0}));
  EXPECT_FALSE(journal_begins("cmd", "_MOVE")) << journal_text();
}

TEST_F(mclose, refusals_end_the_command_after_their_box) {
  struct row {
    const char* what;
    double dy;            // P1's end off the X axis
    bool joint;           // P1 carries a point D3 at X 80
    const char* line_at;  // where P1 is picked
    char to;              // the entity to move to: F, R, S or P (P1)
    const char* to_at;
    const char* box;  // the box, or "" when it is done
  } rows[] = {
      {"0.05 off the axis is along it", 0.05, false, "95,0", 'S', "131,-50", ""},
      {"0.2 off the axis is along none", 0.2, false, "95,0", 'S', "131,-50", "ok_help_1{M445|M901}"},
      {"a move below 0.1", 0, false, "95,0", 'P', "95,0", "ok_help_1{M446|M904}"},
      {"shorter than ISO_FRM_MI", 0, false, "5,0", 'F', "101,0", "ok_help_1{M445 M903|M902}"},
      {"shorter by less", 0, false, "5,0", 'R', "31,50", ""},
      {"15 shorter with the other end 100 away", 0, false, "95,0", 'R', "84,50", ""},
      {"15 shorter with a joint 20 away", 0, true, "95,0", 'R', "84,50", "ok_help_1{M445 M903|M902}"},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    clear_sheet();
    std::vector<group> extra;
    if (c.joint) extra.push_back({"D3", {{1000, bw(), {}}, {1010, "", {800, 0, 0}}, {1011, "", {80, 0, 0}}}});
    run(c.dy, extra);
    const ads_name& target = c.to == 'R' ? r : c.to == 'S' ? s : c.to == 'F' ? f : p1;
    host_journal_clear();
    // The axis is checked before the points are asked for.
    const std::string box = c.box[0] ? "dialog ok_help_1\n  press accept\n" : "";
    if (c.dy > 0.1)
      answers("select " + moved() + "\npick " + handle_of(p1) + " at " + c.line_at + "\n" + box);
    else
      answers(picks(moved(), c.line_at, handle_of(target) + " at " + c.to_at) + box);
    const int rc = iso_mclose_cmd();
    used_all();
    if (c.box[0]) {
      EXPECT_EQ(rc, RTERROR);
      EXPECT_EQ(boxes(), (std::vector<std::string>{c.box})) << journal_text();
      EXPECT_EQ(end_of(p2, 11), (p3{200, 0, 0}));  // nothing moved
    } else {
      EXPECT_EQ(rc, RTNORM) << journal_text();
      EXPECT_TRUE(boxes().empty()) << journal_text();
      EXPECT_NE(end_of(p2, 11), (p3{200, 0, 0}));
    }
  }
}

TEST_F(mclose, a_pick_that_is_no_line_and_a_cancel) {
  run();
  // A valve of the sheet is an insert.
  ads_name ins;
  sheet_cmp("VGA", {300, 0, 0}, {3000, 0, 0}, {{rf(), {3000, 0, 0}, {300, 0, 0}}, {rf(), {3100, 0, 0}, {306, 0, 0}}},
            ins);
  answers("select\npick " + handle_of(ins) + " at 300,0\ndialog ok_help_1\n  press accept\n");
  EXPECT_EQ(iso_mclose_cmd(), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M446|M900}"}));
  // A cancelled selection or point ends it without a word.
  for (const std::string& a : {std::string("cancel\n"), "select\npick " + handle_of(p1) + " at 95,0\ncancel\n"}) {
    host_journal_clear();
    answers(a);
    EXPECT_EQ(iso_mclose_cmd(), RTERROR);
    used_all();
    EXPECT_TRUE(boxes().empty()) << journal_text();
  }
  EXPECT_EQ(end_of(p1, 11), (p3{100, 0, 0}));
}

}  // namespace
