// Coordinate conversions: the arbitrary-axis rule of object coordinates,
// displacements, refusals.
#include <cmath>

#include "db_fixture.h"

namespace {
// The arbitrary-axis rule written out independently of the host.
void arb(const double n0[3], double ax[3], double ay[3], double n[3]) {
  double l = std::sqrt(n0[0] * n0[0] + n0[1] * n0[1] + n0[2] * n0[2]);
  for (int i = 0; i < 3; i++) n[i] = n0[i] / l;
  if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) {
    ax[0] = n[2], ax[1] = 0, ax[2] = -n[0];  // world Y x N
  } else {
    ax[0] = -n[1], ax[1] = n[0], ax[2] = 0;  // world Z x N
  }
  double la = std::sqrt(ax[0] * ax[0] + ax[1] * ax[1] + ax[2] * ax[2]);
  for (int i = 0; i < 3; i++) ax[i] /= la;
  ay[0] = n[1] * ax[2] - n[2] * ax[1];
  ay[1] = n[2] * ax[0] - n[0] * ax[2];
  ay[2] = n[0] * ax[1] - n[1] * ax[0];
}
}  // namespace

TEST_F(DbTest, EcsFollowsTheArbitraryAxisRuleForSeveralNormals) {
  const double normals[][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0.6, 0.8, 0},
                               {0.01, 0.005, 1}, {1, 1, 1}, {-0.3, 0.2, -0.9}};
  const ads_point p = {2.5, -1.25, 4};
  for (auto& nv : normals) {
    ads_point c = {0, 0, 0};
    resbuf* rb = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, c, 40, 1.0, 210, nv, 0);
    ASSERT_EQ(acdbEntMake(rb), RTNORM);
    acutRelRb(rb);
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    double ax[3], ay[3], n[3];
    arb(nv, ax, ay, n);
    resbuf from, to;
    from.restype = RTENAME;
    from.resval.rlname[0] = e[0];
    from.resval.rlname[1] = e[1];
    to.restype = RTSHORT;
    to.resval.rint = 0;
    ads_point w;
    ASSERT_EQ(acedTrans(p, &from, &to, 0, w), RTNORM);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(w[i], p[0] * ax[i] + p[1] * ay[i] + p[2] * n[i], 1e-12);
    // And back, through the normal given as a vector.
    resbuf nrm;
    nrm.restype = RT3DPOINT;
    for (int i = 0; i < 3; i++) nrm.resval.rpoint[i] = nv[i];
    ads_point o;
    ASSERT_EQ(acedTrans(w, &to, &nrm, 0, o), RTNORM);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(o[i], p[i], 1e-12);
  }
}

TEST_F(DbTest, TransSpecialCasesAndRefusals) {
  // Normal (1,0,0): object X is world Y, object Y is world Z.
  resbuf nrm, wcs, dcs, ps;
  nrm.restype = RT3DPOINT;
  nrm.resval.rpoint[0] = 1, nrm.resval.rpoint[1] = 0, nrm.resval.rpoint[2] = 0;
  wcs.restype = RTSHORT, wcs.resval.rint = 0;
  dcs.restype = RTSHORT, dcs.resval.rint = 2;
  ps.restype = RTSHORT, ps.resval.rint = 3;
  ads_point x = {1, 0, 0}, y = {0, 1, 0}, r;
  ASSERT_EQ(acedTrans(x, &nrm, &wcs, 0, r), RTNORM);
  EXPECT_NEAR(r[1], 1, 1e-12);
  ASSERT_EQ(acedTrans(y, &nrm, &wcs, 0, r), RTNORM);
  EXPECT_NEAR(r[2], 1, 1e-12);
  // Plan view: DCS is the world; PSDCS is refused in model space.
  ads_point p = {3, 4, 5};
  ASSERT_EQ(acedTrans(p, &wcs, &dcs, 0, r), RTNORM);
  EXPECT_DOUBLE_EQ(r[0], 3);
  EXPECT_EQ(acedTrans(p, &dcs, &ps, 0, r), RTERROR);
  resbuf bad;
  bad.restype = RTSHORT, bad.resval.rint = 7;
  EXPECT_EQ(acedTrans(p, &bad, &wcs, 0, r), RTERROR);
  ads_name gone = {999, 999};
  resbuf ent;
  ent.restype = RTENAME, ent.resval.rlname[0] = gone[0], ent.resval.rlname[1] = gone[1];
  EXPECT_EQ(acedTrans(p, &ent, &wcs, 0, r), RTERROR);
  // Helpers.
  ads_point a = {0, 0, 1}, b;
  acutPolar(a, M_PI / 2, 2, b);
  EXPECT_NEAR(b[0], 0, 1e-12);
  EXPECT_NEAR(b[1], 2, 1e-12);
  EXPECT_EQ(b[2], 1);
  EXPECT_NEAR(acutDistance(a, b), 2, 1e-12);
  EXPECT_NEAR(acutAngle(b, a), 1.5 * M_PI, 1e-12);
}

TEST_F(DbTest, OnlyPlanarKindsConvertFromTheirNormal) {
  // A line drawn in a UCS turned about world X carries that UCS's Z as its
  // extrusion, but its points are world points; so do a point's and a 3D
  // face's. A circle's and a text's are in the plane of their normal.
  const ads_point n = {0, -1, 0}, p = {2.5, -1.25, 4}, q = {5, 1, 4};
  struct {
    const zt_char* type;
    bool planar;
  } const kinds[] = {{ZT_T("LINE"), false}, {ZT_T("POINT"), false}, {ZT_T("3DFACE"), false},
                     {ZT_T("CIRCLE"), true}, {ZT_T("TEXT"), true}};
  for (auto& k : kinds) {
    resbuf* rb = acutBuildList(RTDXF0, k.type, 10, p, 11, q, 12, q, 13, q, 40, 1.0, 1, ZT_T("A"), 210, n, 0);
    ASSERT_EQ(acdbEntMake(rb), RTNORM) << k.type;
    acutRelRb(rb);
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    resbuf from, to;
    from.restype = RTENAME;
    from.resval.rlname[0] = e[0];
    from.resval.rlname[1] = e[1];
    to.restype = RTSHORT;
    to.resval.rint = 0;
    ads_point w;
    ASSERT_EQ(acedTrans(p, &from, &to, 0, w), RTNORM);
    // Normal (0,-1,0): object X is world X, object Y is world Z, object Z
    // is world -Y.
    const double want[3] = {p[0], k.planar ? -p[2] : p[1], k.planar ? p[1] : p[2]};
    for (int i = 0; i < 3; i++) EXPECT_NEAR(w[i], want[i], 1e-12) << k.type << " " << i;
  }
}
