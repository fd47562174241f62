// Midpoint and centre snaps on polyline segments and inside inserts, the
// failure when nothing under the aperture has one, a scripted answer that
// wins over the computed one; a circle extruded along polyline paths with
// its exact extents and volume.
#include <cmath>

#include "doc_fixture.h"
#include "host/input.h"

namespace {
class SnapPathTest : public CmdDocTest {
 protected:
  static void make_all(std::initializer_list<resbuf*> l) {
    for (resbuf* r : l) {
      ASSERT_EQ(acdbEntMake(r), RTNORM);
      acutRelRb(r);
    }
  }
  // An LWPOLYLINE (0,0) - (10,0), a half circle (bulge 1) to (10,10).
  static void path_pline() {
    resbuf* rb = acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 90, 3, 70, 0, 0);
    resbuf* tail = rb;
    while (tail->rbnext) tail = tail->rbnext;
    ads_point p0 = {0, 0, 0}, p1 = {10, 0, 0}, p2 = {10, 10, 0};
    tail->rbnext = acutBuildList(10, p0, 42, 0.0, 10, p1, 42, 1.0, 10, p2, 42, 0.0, 0);
    make_all({rb});
  }
};
}  // namespace

TEST_F(SnapPathTest, MidpointsAndCentresOfPolylineSegmentsAndInsideInserts) {
  ASSERT_EQ(cmd({"_ZOOM", "_C", T::pt(10, 5), 40.0}), RTNORM);
  path_pline();
  // A block holding a circle of radius 2 at (1,1), inserted at (30,0) scaled 2.
  ads_point o = {0, 0, 0}, c = {1, 1, 0};
  make_all({acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("RING"), 70, 0, 10, o, 0),
            acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, c, 40, 2.0, 0), acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)});
  ASSERT_EQ(cmd({"_-INSERT", "RING", T::pt(30, 0), 2.0, 2.0, 0.0}), RTNORM);
  struct snap_case {
    const char* mode;
    double x, y, ex, ey;
  };
  const snap_case cases[] = {
      {"_MIDPOINT", 4, 0.1, 5, 0},            // the straight segment
      {"_MIDPOINT", 15, 5.2, 15, 5},          // the half circle: its middle, not a chord's
      {"_CENTER", 14.9, 5.5, 10, 5},          // its centre
      {"_ENDPOINT", 10.2, 0.1, 10, 0},        // the segments' common end
      {"_CENTER", 32 + 4.05, 2, 32, 2},       // the circle inside the insert, scaled
  };
  ads_point pt, r;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    const snap_case& k = cases[i];
    SCOPED_TRACE(std::string(k.mode) + " " + std::to_string(i));
    pt[0] = k.x, pt[1] = k.y, pt[2] = 0;
    ASSERT_EQ(acedOsnap(pt, zt_from_utf8(k.mode).c_str(), r), RTNORM);
    expect_pt(r, k.ex, k.ey, 0, "snapped", 1e-9);
  }
  // Nothing under the aperture that has a midpoint or a centre.
  pt[0] = 30.1, pt[1] = -10, pt[2] = 0;
  EXPECT_EQ(acedOsnap(pt, ZT_T("_MIDPOINT"), r), RTERROR);
  EXPECT_EQ(acedOsnap(pt, ZT_T("_CENTER"), r), RTERROR);
  // A scripted answer still wins.
  std::string err;
  ASSERT_EQ(host_answers_load_text("snap 1,2,3\n", "s.txt", &err), 0) << err;
  pt[0] = 4, pt[1] = 0.1;
  ASSERT_EQ(acedOsnap(pt, ZT_T("_MIDPOINT"), r), RTNORM);
  expect_pt(r, 1, 2, 3, "scripted");
}

TEST_F(SnapPathTest, CircleExtrudedAlongAPolylineWithAnArcAndAlongA3DPolyline) {
  ASSERT_EQ(set_int_var("DELOBJ", 0), RTNORM);
  path_pline();
  ads_name path, prof, solid;
  last(path);
  ads_point o = {0, 0, 0}, xn = {1, 0, 0};
  make_all({acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, o, 40, 1.0, 210, xn, 0)});
  last(prof);
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(prof), "", "_P", T::ent(path)}), RTNORM);
  last(solid);
  ads_point mn, mx;
  ads_real vol = 0;
  ASSERT_EQ(host_solid_massprop(solid, mn, mx, &vol), RTNORM);
  expect_pt(mn, 0, -1, -1, "min", 1e-9);
  expect_pt(mx, 16, 11, 1, "max", 1e-9);
  EXPECT_NEAR(vol, M_PI * (10 + 5 * M_PI), 1e-9);
  // A 3D POLYLINE up and along.
  ads_point a = {0, 0, 10}, b = {10, 0, 10}, zn = {0, 0, 1};
  make_all({acutBuildList(RTDXF0, ZT_T("POLYLINE"), 66, 1, 70, 8, 0), acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, o, 70, 32, 0),
            acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, a, 70, 32, 0), acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, b, 70, 32, 0),
            acutBuildList(RTDXF0, ZT_T("SEQEND"), 0)});
  ads_name p3, c2;
  last(p3);
  // (acdbEntLast gives the main entity of the polyline)
  make_all({acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, o, 40, 1.0, 210, zn, 0)});
  last(c2);
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(c2), "", "_P", T::ent(p3)}), RTNORM);
  last(solid);
  ASSERT_EQ(host_solid_massprop(solid, mn, mx, &vol), RTNORM);
  expect_pt(mn, -1, -1, 0, "min", 1e-9);
  expect_pt(mx, 10, 1, 11, "max", 1e-9);
  EXPECT_NEAR(vol, M_PI * 20, 1e-9);
  // The record keeps the path: read back from the drawing, it is the same.
  resbuf* rb = acdbEntGet(solid);
  std::string text;
  for (const resbuf* r = rb; r; r = r->rbnext)
    if (r->restype == 1) text += zt_to_utf8(r->resval.rstring) + "\n";
  acutRelRb(rb);
  EXPECT_NE(text.find("PATHSWEEP"), std::string::npos) << text;
}
