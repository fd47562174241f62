// Ruled and revolved surfaces: their vertex counts follow SURFTAB1 and
// SURFTAB2 exactly, curves are picked by point, and the picks by point and
// the window selections work in the display.
#include "doc_fixture.h"

namespace {
class MeshTest : public CmdDocTest {};

struct mesh {
  int flags = 0, m = 0, n = 0;
  std::vector<std::vector<double>> v;  // vertices in order
};

mesh last_mesh() {
  mesh r;
  ads_name e;
  if (acdbEntLast(e) != RTNORM) return r;
  resbuf* rb = acdbEntGet(e);
  EXPECT_EQ(rb_text(rb, 0), "POLYLINE");
  r.flags = rb_find(rb, 70)->resval.rint;
  r.m = rb_find(rb, 71)->resval.rint;
  r.n = rb_find(rb, 72)->resval.rint;
  acutRelRb(rb);
  ads_name s;
  while (acdbEntNext(e, s) == RTNORM) {
    rb = acdbEntGet(s);
    std::string t = rb_text(rb, 0);
    if (t == "VERTEX") {
      const double* p = rb_find(rb, 10)->resval.rpoint;
      r.v.push_back({p[0], p[1], p[2]});
      EXPECT_EQ(rb_find(rb, 70)->resval.rint, 64);
    }
    acutRelRb(rb);
    e[0] = s[0], e[1] = s[1];
    if (t == "SEQEND") break;
  }
  return r;
}
}  // namespace

TEST_F(MeshTest, SurfaceDensitiesAreExact) {
  for (int tab : {6, 12, 24}) {
    SCOPED_TRACE(tab);
    ASSERT_EQ(set_int_var("SURFTAB1", tab), RTNORM);
    ASSERT_EQ(set_int_var("SURFTAB2", 12), RTNORM);
    // Two circles (a truncated cone's seed): closed across, 2 x tab.
    ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 0), 2.0}), RTNORM);
    ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 5), 1.0}), RTNORM);
    ASSERT_EQ(cmd({"_RULESURF", T::pt(2, 0, 0), T::pt(1, 0, 5)}), RTNORM);
    mesh k = last_mesh();
    EXPECT_EQ(k.flags, 16 | 32);
    EXPECT_EQ(k.m, 2);
    EXPECT_EQ(k.n, tab);
    ASSERT_EQ(k.v.size(), (size_t)(2 * tab));
    for (int i = 0; i < tab; i++) {
      EXPECT_NEAR(std::hypot(k.v[i][0], k.v[i][1]), 2, 1e-9);
      EXPECT_NEAR(std::hypot(k.v[tab + i][0], k.v[tab + i][1]), 1, 1e-9);
      EXPECT_NEAR(k.v[tab + i][2], 5, 1e-9);
    }
    // A cone: a circle and a point at its apex; open curves take tab + 1.
    ASSERT_EQ(cmd({"_LINE", T::pt(10, 0, 0), T::pt(20, 0, 0), ""}), RTNORM);
    ASSERT_EQ(cmd({"_LINE", T::pt(10, 5, 0), T::pt(20, 5, 0), ""}), RTNORM);
    // Picked near opposite ends: the second line runs backwards.
    ASSERT_EQ(cmd({"_RULESURF", T::pt(11, 0, 0), T::pt(19, 5, 0)}), RTNORM);
    k = last_mesh();
    EXPECT_EQ(k.flags, 16);
    EXPECT_EQ(k.n, tab + 1);
    ASSERT_EQ(k.v.size(), (size_t)(2 * (tab + 1)));
    expect_pt(k.v[0].data(), 10, 0, 0, "first line from its picked end");
    expect_pt(k.v[tab + 1].data(), 20, 5, 0, "second line from its picked end");
    // A half sphere: the quarter arc revolved a full turn about its axis line.
    ASSERT_EQ(cmd({"_ARC", "_C", T::pt(0, 0, 50), T::pt(0, -1, 50), T::pt(1, 0, 50)}), RTNORM);
    ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 50), T::pt(1, 0, 50), ""}), RTNORM);
    ads_name axis;
    last(axis);
    ads_name arc;
    ASSERT_EQ(acdbEntNext(nullptr, arc), RTNORM);
    // The arc by name, the axis by a point near its start.
    resbuf* flt = acutBuildList(RTDXF0, ZT_T("ARC"), 0);
    ads_name ss;
    ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, flt, ss), RTNORM);
    acutRelRb(flt);
    ASSERT_EQ(acedSSName(ss, 0, arc), RTNORM);
    acedSSFree(ss);
    ASSERT_EQ(cmd({"_REVSURF", T::ent(arc), T::pt(0.1, 0, 50), 0.0, 360.0}), RTNORM);
    k = last_mesh();
    EXPECT_EQ(k.flags, 16 | 1);
    EXPECT_EQ(k.m, tab);
    EXPECT_EQ(k.n, 13);
    ASSERT_EQ(k.v.size(), (size_t)(tab * 13));
    for (const auto& p : k.v) EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + (p[2] - 50) * (p[2] - 50)), 1, 1e-9);
    host_journal_clear();
    resbuf* all = acutBuildList(RTDXF0, ZT_T("*"), 0);
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, all, ss) == RTNORM) {
      ASSERT_EQ(cmd({"_ERASE", T::picks(ss), ""}), RTNORM);
      acedSSFree(ss);
    }
    acutRelRb(all);
  }
}

TEST_F(MeshTest, RefusedSurfacesChangeNothing) {
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 0), 2.0}), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(10, 0, 0), T::pt(20, 0, 0), ""}), RTNORM);
  size_t n = ent_count();
  host_journal_clear();
  EXPECT_EQ(cmd({"_RULESURF", T::pt(2, 0, 0), T::pt(10, 0, 0)}), RTERROR);  // closed and open
  EXPECT_EQ(cmd({"_RULESURF", T::pt(2, 0, 0), T::pt(50, 50, 0)}), RTERROR);  // nothing there
  EXPECT_EQ(cmd({"_REVSURF", T::pt(10, 0, 0), T::pt(2, 0, 0), "", ""}), RTERROR);  // a circle is no axis
  ASSERT_EQ(set_int_var("SURFTAB1", 1), RTNORM);
  EXPECT_EQ(cmd({"_REVSURF", T::pt(2, 0, 0), T::pt(10, 0, 0), "", ""}), RTERROR);
  EXPECT_EQ(ent_count(), n);
  EXPECT_EQ(host_journal_of("cmd-error"),
            (std::vector<std::string>{"_RULESURF: one curve is closed and the other open",
                                      "_RULESURF: nothing found at 50,50,0",
                                      "_REVSURF: the axis must be a line or an open polyline, got CIRCLE",
                                      "_REVSURF: SURFTAB1 must lie from 2 to 32766"}));
}

TEST_F(MeshTest, PickByPointTakesTheLastDrawnUnderThePoint) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(10, 0), ""}), RTNORM);
  ads_name first, second;
  last(first);
  ASSERT_EQ(cmd({"_LINE", T::pt(5, -5), T::pt(5, 5), ""}), RTNORM);
  last(second);
  // Both lines pass through (5,0): the later one is on top.
  ASSERT_EQ(cmd({"_ERASE", T::pt(5, 0), ""}), RTNORM);
  EXPECT_EQ(ent_count(), 1u);
  resbuf* rb = acdbEntGet(second);
  EXPECT_EQ(rb, nullptr);
  rb = acdbEntGet(first);
  EXPECT_NE(rb, nullptr);
  acutRelRb(rb);
  // Within the pick box (3 of 600 pixels of a view 10 high) and beyond it.
  EXPECT_EQ(cmd({"_ERASE", T::pt(2, 0.2), ""}), RTERROR);
  ASSERT_EQ(cmd({"_ERASE", T::pt(2, 0.04), ""}), RTNORM);
  EXPECT_EQ(ent_count(), 0u);
}

TEST_F(MeshTest, WindowAndCrossingSelectionsInTheDisplay) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(0, 0, 10), ""}), RTNORM);  // vertical: a dot seen from above
  ASSERT_EQ(cmd({"_LINE", T::pt(1, 1, 0), T::pt(4, 1, 0), ""}), RTNORM);
  ads_point a = {-0.5, -0.5, 0}, b = {2, 2, 0};
  ads_name ss;
  int32_t n = 0;
  // From above: the window holds the vertical line; crossing takes both.
  ASSERT_EQ(acedSSGet(ZT_T("_W"), a, b, nullptr, ss), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 1);
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet(ZT_T("_C"), a, b, nullptr, ss), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  acedSSFree(ss);
  // From the front (looking along +Y) the vertical line shows its length
  // and leaves the window.
  ASSERT_EQ(cmd({"_VPOINT", T::pt(0, -1, 0)}), RTNORM);
  ads_point c = {-0.5, 0, -0.5}, d = {5, 0, 2};
  ASSERT_EQ(acedSSGet(ZT_T("_W"), c, d, nullptr, ss), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 1);
  ads_name e;
  ASSERT_EQ(acedSSName(ss, 0, e), RTNORM);
  resbuf* rb = acdbEntGet(e);
  EXPECT_NEAR(rb_find(rb, 11)->resval.rpoint[0], 4, 1e-12);
  acutRelRb(rb);
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet(ZT_T("_C"), c, d, nullptr, ss), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  acedSSFree(ss);
  // The command forms of the selection.
  ASSERT_EQ(cmd({"_ERASE", "_W", T::pt(-0.5, 0, -0.5), T::pt(5, 0, 2), ""}), RTNORM);
  EXPECT_EQ(ent_count(), 1u);
}

// A twisted view turns the display: the DCS axes follow the twist, and the
// window is taken on the turned picture.
TEST_F(MeshTest, ViewTwistTurnsTheDisplayCoordinates) {
  ASSERT_EQ(cmd({"_DVIEW", "", "_TW", 90.0, ""}), RTNORM);
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("VIEWTWIST"), &v), RTNORM);
  EXPECT_NEAR(v.resval.rreal, M_PI / 2, 1e-12);
  resbuf wcs, dcs;
  wcs.restype = RTSHORT, wcs.resval.rint = 0;
  dcs.restype = RTSHORT, dcs.resval.rint = 2;
  ads_point x = {1, 0, 0}, r;
  ASSERT_EQ(acedTrans(x, &wcs, &dcs, 1, r), RTNORM);
  expect_pt(r, 0, 1, 0, "world X shows upwards");
  // From the test: a front view without twist.
  const double front[3] = {0, -1, 0};
  ASSERT_EQ(host_db_set_view(nullptr, front, nullptr, 0), RTNORM);
  ads_point z = {0, 0, 1};
  ASSERT_EQ(acedTrans(z, &wcs, &dcs, 1, r), RTNORM);
  expect_pt(r, 0, 1, 0, "world Z shows upwards");
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(host_db_set_view(nullptr, zero, nullptr, 0), RTERROR);
  EXPECT_EQ(cmd({"_VPOINT", T::pt(0, 0, 0)}), RTERROR);
  EXPECT_EQ(cmd({"_DVIEW", "", "_ZOOM"}), RTERROR);
}

// The view point is a world direction while WORLDVIEW is 1 (the default),
// whatever the UCS; with 0 it is taken in the UCS. WORLDUCS tells which.
TEST_F(MeshTest, ViewPointsAreWorldDirectionsUnlessWorldviewIsOff) {
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("WORLDUCS"), &v), RTNORM);
  EXPECT_EQ(v.resval.rint, 1);
  ASSERT_EQ(cmd({"_UCS", "_N", "_X", 90.0}), RTNORM);  // UCS y is world z
  ASSERT_EQ(acedGetVar(ZT_T("WORLDUCS"), &v), RTNORM);
  EXPECT_EQ(v.resval.rint, 0);
  resbuf wcs, dcs;
  wcs.restype = RTSHORT, wcs.resval.rint = 0;
  dcs.restype = RTSHORT, dcs.resval.rint = 2;
  ads_point x = {1, 0, 0}, r;
  ASSERT_EQ(cmd({"_VPOINT", T::pt(0, 1, 0)}), RTNORM);  // from behind
  ASSERT_EQ(acedTrans(x, &wcs, &dcs, 1, r), RTNORM);
  expect_pt(r, -1, 0, 0, "world X shows to the left from behind");
  resbuf off;
  off.restype = RTSHORT, off.resval.rint = 0;
  ASSERT_EQ(acedSetVar(ZT_T("WORLDVIEW"), &off), RTNORM);
  ASSERT_EQ(cmd({"_VPOINT", T::pt(0, 1, 0)}), RTNORM);  // UCS y: from above
  ASSERT_EQ(acedTrans(x, &wcs, &dcs, 1, r), RTNORM);
  expect_pt(r, 1, 0, 0, "from above world X shows to the right");
  off.resval.rint = 1;
  ASSERT_EQ(acedSetVar(ZT_T("WORLDVIEW"), &off), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_W"}), RTNORM);
  ASSERT_EQ(acedGetVar(ZT_T("WORLDUCS"), &v), RTNORM);
  EXPECT_EQ(v.resval.rint, 1);
}
