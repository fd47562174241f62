// Object snaps computed from the geometry, picks named by selectors in the
// answers file, and nested picks checked against the real block nesting
// with the matrix computed from it.
#include "doc_fixture.h"
#include "host/nested_pick_check.h"
#include "host/input.h"

namespace {
class SnapTest : public CmdDocTest {
 protected:
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "snap.txt", &err), 0) << err;
  }
  // Two levels of blocks: OUTER holds INNER turned 90 degrees at (10,0);
  // INNER holds a line (0,0)-(2,0). OUTER is inserted at (100,50) scaled 2.
  void nest() {
    ads_point o = {0, 0, 0}, a = {2, 0, 0}, at = {10, 0, 0};
    resbuf* l[] = {acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("INNER"), 70, 0, 10, o, 0),
                   acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, a, 0),
                   acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0),
                   acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("OUTER"), 70, 0, 10, o, 0),
                   acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("INNER"), 10, at, 50, M_PI / 2, 0),
                   acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)};
    for (resbuf* r : l) {
      ASSERT_EQ(acdbEntMake(r), RTNORM);
      acutRelRb(r);
    }
    ASSERT_EQ(cmd({"_-INSERT", "OUTER", T::pt(100, 50), 2.0, 2.0, 0.0}), RTNORM);
  }
};

std::vector<std::string> answer_lines() { return host_journal_of("answer"); }
}  // namespace

TEST_F(SnapTest, ComputedSnapsOnLinesArcsCirclesAndInsertedGeometry) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(4, 0), ""}), RTNORM);
  ASSERT_EQ(cmd({"_ARC", "_C", T::pt(10, 0), T::pt(12, 0), T::pt(8, 0)}), RTNORM);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(20, 0), 1.0}), RTNORM);
  nest();
  struct snap_case {
    const char* mode;
    double x, y;      // asked near
    double ex, ey;    // snapped
  };
  const snap_case cases[] = {
      {"_NEAREST", 1, 0.1, 1, 0},          {"_ENDPOINT", 3.9, 0.05, 4, 0},  {"_MIDPOINT", 2.1, 0, 2, 0},
      {"_NEAREST", 10, 2.1, 10, 2},        {"_ENDPOINT", 8.1, 0.05, 8, 0},   {"_MID", 10.1, 2, 10, 2},
      {"_CENTER", 21, 0, 20, 0},           {"_NEAREST", 20, 1.1, 20, 1},
      // The line of INNER inside OUTER: from (120,50) upwards to (120,54).
      {"_NEAREST", 120.1, 52, 120, 52},    {"_ENDPOINT", 120, 53.9, 120, 54}, {"_INS", 100.1, 50, 100, 50},
  };
  ads_point pt, r;
  for (const snap_case& k : cases) {
    SCOPED_TRACE(std::string(k.mode) + " " + std::to_string(k.x) + "," + std::to_string(k.y));
    pt[0] = k.x, pt[1] = k.y, pt[2] = 0;
    ASSERT_EQ(acedOsnap(pt, zt_from_utf8(k.mode).c_str(), r), RTNORM);
    expect_pt(r, k.ex, k.ey, 0, "snapped");
  }
  EXPECT_EQ(answer_lines().back(), "snap 100,50,0 (computed)");
  // Nothing within the aperture, and an unknown mode.
  pt[0] = 50, pt[1] = 50;
  EXPECT_EQ(acedOsnap(pt, ZT_T("_NEAREST"), r), RTERROR);
  EXPECT_EQ(acedOsnap(pt, ZT_T("_QUADRANT"), r), RTERROR);
  // A scripted answer wins over the geometry.
  answers("snap 7,8,9\n");
  pt[0] = 1, pt[1] = 0;
  ASSERT_EQ(acedOsnap(pt, ZT_T("_NEAREST"), r), RTNORM);
  expect_pt(r, 7, 8, 9, "scripted");
  // In a UCS the point is given and returned in the UCS.
  ASSERT_EQ(ucs_3pt(0, 0, 0, 0, 1, 0, -1, 0, 0), RTNORM);  // UCS X along world Y
  pt[0] = 0, pt[1] = -2, pt[2] = 0;                       // world (2,0)
  ASSERT_EQ(acedOsnap(pt, ZT_T("_MIDPOINT"), r), RTNORM);
  expect_pt(r, 0, -2, 0, "midpoint in the UCS");
}

TEST_F(SnapTest, NestedPicksThroughTwoLevelsWithTheirMatrix) {
  nest();
  ads_name outer;
  last(outer);
  std::string ho = host_db_handle(outer);
  ads_name ob, inner_ins, line;
  ASSERT_EQ(acdbTblObjName(ZT_T("BLOCK"), ZT_T("OUTER"), ob), RTNORM);
  ASSERT_EQ(acdbEntNext(ob, inner_ins), RTNORM);
  ads_name ib;
  ASSERT_EQ(acdbTblObjName(ZT_T("BLOCK"), ZT_T("INNER"), ib), RTNORM);
  ASSERT_EQ(acdbEntNext(ib, line), RTNORM);
  std::string hi = host_db_handle(inner_ins), hl = host_db_handle(line);
  answers("pick near 120,51\n"                                  // by point: the nesting is found
          "pick " + hl + " at 120,51 in " + hi + " " + ho + "\n"  // by handles, checked
          "pick " + hl + " in " + ho + "\n"                       // a level left out: refused
          "pick type=INSERT block=OUT* nth=1\n");                 // a selector for a plain pick
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    // The line's end (2,0) in INNER: turned to (0,2), moved to (10,2) in
    // OUTER, scaled by 2 and moved to (100,50): (120,54).
    expect_two_level_pick(hl, hi, ho, {2, 0, 0}, {120, 54, 0}, {120, 51, 0});
  }
  ads_name e;
  ads_point p;
  ads_matrix m;
  resbuf* refs = nullptr;
  EXPECT_EQ(acedNEntSelP(ZT_T("\nPick: "), e, p, 0, m, &refs), RTERROR);
  EXPECT_EQ(host_input_failures(), 1);
  ASSERT_EQ(acedEntSel(ZT_T("\nPick: "), e, p), RTNORM);
  EXPECT_EQ(host_db_handle(e), ho);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(SnapTest, SelectorAtAPointTakesTheFittingObjectThereAndSolidsByTheirBody) {
  nest();
  ads_name first;
  last(first);
  ASSERT_EQ(cmd({"_-INSERT", "OUTER", T::pt(200, 50), 2.0, 2.0, 0.0}), RTNORM);
  ads_name second;
  last(second);
  // A pipe body: a cylinder of radius 10 from (0,-100) 100 along X. Seen
  // from above, its point (50,-100) lies 10 away from every edge of it.
  ASSERT_EQ(cmd({"_CYLINDER", T::pt(0, -100), 10.0, "_A", T::pt(100, -100)}), RTNORM);
  ads_name pipe;
  last(pipe);
  answers("pick type=INSERT block=OUT* at 220,51\n"  // the second of two fitting inserts
          "pick type=INSERT layer=0 at 50,-100\n"     // a fitting object, but not there
          "pick near 50,-100\n"                       // the solid's body
          "pick type=3DSOLID at 50,-104\n"
          "pick near 50,-111\n");                     // beside the body
  ads_name e;
  ads_point p;
  ASSERT_EQ(acedEntSel(ZT_T("\nPick: "), e, p), RTNORM);
  EXPECT_EQ(host_db_handle(e), host_db_handle(second));
  expect_pt(p, 220, 51, 0, "the pick point");
  EXPECT_EQ(acedEntSel(ZT_T("\nPick: "), e, p), RTERROR);
  EXPECT_EQ(host_input_failures(), 1);
  for (int k = 0; k < 2; k++) {
    ASSERT_EQ(acedEntSel(ZT_T("\nPick: "), e, p), RTNORM) << k;
    EXPECT_EQ(host_db_handle(e), host_db_handle(pipe)) << k;
  }
  EXPECT_EQ(acedEntSel(ZT_T("\nPick: "), e, p), RTERROR);
  EXPECT_EQ(host_input_failures(), 2);
  EXPECT_EQ(host_answers_left(), 0);
}
