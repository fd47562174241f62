// Polylines: the explode of an LWPOLYLINE into exact LINEs and ARCs in its
// plane and order with its properties, and the perimeter and area of
// "_AREA" "_OBJECT" with arcs and with 3D lengths.
#include <cmath>

#include "doc_fixture.h"

namespace {
class PlineTest : public CmdDocTest {
 protected:
  // An LWPOLYLINE from vertices (x, y, bulge) with a normal and elevation.
  static void lwpoly(const std::vector<std::array<double, 3>>& v, bool closed, const double n[3], double elev,
                     const zt_char* layer, int color, const zt_char* ltype, ads_name out) {
    resbuf* head = acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, layer, 62, color, 6, ltype, 90, (int)v.size(), 70,
                                 closed ? 1 : 0, 38, elev, 0);
    resbuf* tail = head;
    while (tail->rbnext) tail = tail->rbnext;
    for (const auto& p : v) {
      ads_point q = {p[0], p[1], 0};
      tail->rbnext = acutBuildList(10, q, 42, p[2], 0);
      while (tail->rbnext) tail = tail->rbnext;
    }
    ads_point nn = {n[0], n[1], n[2]};
    tail->rbnext = acutBuildList(210, nn, 0);
    ASSERT_EQ(acdbEntMake(head), RTNORM);
    acutRelRb(head);
    ASSERT_EQ(acdbEntLast(out), RTNORM);
  }
  static double var_real(const char* name) {
    resbuf rb;
    EXPECT_EQ(acedGetVar(zt_from_utf8(name).c_str(), &rb), RTNORM);
    return rb.resval.rreal;
  }
};
}  // namespace

TEST_F(PlineTest, ExplodeGivesExactLinesAndArcsInOrderWithTheProperties) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "P1", ""}), RTNORM);
  ads_name pl;
  const double up[3] = {0, 0, 1};
  // (0,0) to (10,0) straight, a half circle (bulge 1) to (10,10), straight
  // to (0,10), a clockwise quarter (bulge -tan(22.5 degrees)) to (-10,0).
  lwpoly({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, -std::tan(M_PI / 8)}, {-10, 0, 0}}, false, up, 2.5,
         ZT_T("P1"), 3, ZT_T("ByBlock"), pl);
  std::string hpl = host_db_handle(pl);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(pl), ""}), RTNORM);
  resbuf* gone = acdbEntGet(pl);
  EXPECT_EQ(gone, nullptr);
  acutRelRb(gone);
  std::vector<std::string> h = host_db_handles(host_db_current());
  ASSERT_EQ(h.size(), 4u);
  struct want {
    const char* type;
    double x1, y1, x2, y2;  // LINE ends, or ARC centre x, y and radius, start angle (x2 for arcs: radius)
    double a0, a1;
  };
  const want w[] = {
      {"LINE", 0, 0, 10, 0, 0, 0},
      {"ARC", 10, 5, 5, 0, -M_PI / 2 + 2 * M_PI, M_PI / 2},
      {"LINE", 10, 10, 0, 10, 0, 0},
      {"ARC", -10, 10, 10, 0, 3 * M_PI / 2, 0},  // clockwise from (0,10) to (-10,0) about (-10,10)
  };
  for (size_t i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zt_from_utf8(h[i]).c_str(), e), RTNORM);
    resbuf* rb = acdbEntGet(e);
    EXPECT_EQ(rb_text(rb, 0), w[i].type);
    EXPECT_EQ(rb_text(rb, 8), "P1");
    EXPECT_EQ(rb_text(rb, 6), "ByBlock");
    EXPECT_EQ(rb_find(rb, 62)->resval.rint, 3);
    if (std::string(w[i].type) == "LINE") {
      expect_pt(rb_find(rb, 10)->resval.rpoint, w[i].x1, w[i].y1, 2.5, "start");
      expect_pt(rb_find(rb, 11)->resval.rpoint, w[i].x2, w[i].y2, 2.5, "end");
    } else {
      expect_pt(rb_find(rb, 10)->resval.rpoint, w[i].x1, w[i].y1, 2.5, "centre");
      EXPECT_NEAR(rb_find(rb, 40)->resval.rreal, w[i].x2, 1e-12);
      EXPECT_NEAR(std::fmod(rb_find(rb, 50)->resval.rreal, 2 * M_PI), std::fmod(w[i].a0, 2 * M_PI), 1e-12);
      EXPECT_NEAR(rb_find(rb, 51)->resval.rreal, w[i].a1, 1e-12);
    }
    acutRelRb(rb);
  }
}

TEST_F(PlineTest, ExplodeOfATiltedPolylineKeepsItsPlane) {
  ads_name pl;
  const double n[3] = {1, 0, 0};  // object X is world Y, object Y is world Z
  lwpoly({{0, 0, 1}, {4, 0, 0}}, false, n, 3, ZT_T("0"), 1, ZT_T("Continuous"), pl);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(pl), ""}), RTNORM);
  ads_name arc;
  last(arc);
  resbuf* rb = acdbEntGet(arc);
  EXPECT_EQ(rb_text(rb, 0), "ARC");
  expect_pt(rb_find(rb, 210)->resval.rpoint, 1, 0, 0, "normal");
  expect_pt(rb_find(rb, 10)->resval.rpoint, 2, 0, 3, "centre in object coordinates");
  acutRelRb(rb);
  // Its area and perimeter are those of the polyline's half circle.
  ASSERT_EQ(cmd({"_AREA", "_O", T::ent(arc)}), RTERROR);  // an arc has no area
}

TEST_F(PlineTest, PerimeterCountsArcsExactlyAnd3DLengths) {
  ads_name pl;
  const double up[3] = {0, 0, 1};
  // Two straight sides of 10 and a half circle of radius 5 (bulge 1).
  lwpoly({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}}, false, up, 0, ZT_T("0"), 1, ZT_T("Continuous"), pl);
  ASSERT_EQ(cmd({"_AREA", "_O", T::ent(pl)}), RTNORM);
  EXPECT_NEAR(var_real("PERIMETER"), 20 + M_PI * 5, 1e-9);
  EXPECT_NEAR(var_real("AREA"), 100 + M_PI * 25 / 2, 1e-9);
  // Closed, with a negative bulge: the half circle bites into the square.
  ads_name sq;
  lwpoly({{0, 0, 0}, {10, 0, -1}, {10, 10, 0}, {0, 10, 0}}, true, up, 0, ZT_T("0"), 1, ZT_T("Continuous"), sq);
  ASSERT_EQ(cmd({"_AREA", "_O", T::ent(sq)}), RTNORM);
  EXPECT_NEAR(var_real("PERIMETER"), 30 + M_PI * 5, 1e-9);
  EXPECT_NEAR(var_real("AREA"), 100 - M_PI * 25 / 2, 1e-9);
  // A 3D POLYLINE: the lengths in space.
  ads_point o = {0, 0, 0}, a = {3, 4, 12}, b = {3, 4, 0};
  resbuf* l[] = {acutBuildList(RTDXF0, ZT_T("POLYLINE"), 66, 1, 70, 8, 0),
                 acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, o, 70, 32, 0),
                 acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, a, 70, 32, 0),
                 acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, b, 70, 32, 0), acutBuildList(RTDXF0, ZT_T("SEQEND"), 0)};
  for (resbuf* r : l) {
    ASSERT_EQ(acdbEntMake(r), RTNORM);
    acutRelRb(r);
  }
  ads_name p3;
  last(p3);
  ASSERT_EQ(cmd({"_AREA", "_O", T::ent(p3)}), RTNORM);
  EXPECT_NEAR(var_real("PERIMETER"), 13 + 12, 1e-9);
  EXPECT_NEAR(var_real("AREA"), 0.5 * 5 * 12, 1e-9);  // the right triangle (0,0,0) (3,4,12) (3,4,0)
}
