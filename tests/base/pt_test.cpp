// Point rounding and the point at a distance.
#include <cmath>
#include <limits>

#include "base/pt.h"
#include "base_fixture.h"

namespace {
// Checks pt_round, pt_init and pt_at_dist against known results. The two table tests walk their
// rows, call the function on plain ads_point arrays and compare the coordinates one by one. A
// failure carries the row's input or text, so the bad row can be told from the rest.
class points : public base_test {};
}  // namespace

TEST_F(points, round_to_hundredths_with_the_055_threshold) {
  // The threshold is counted from the hundredth below, towards minus infinity: 1.2354 lies 0.0054
  // above 1.23 and stays there, while -1.2344 lies 0.0056 above -1.24 and goes up to -1.23.
  struct row {
    double in, want;
  };
  // Inputs stay clear of the exact threshold so that the binary form of a
  // decimal cannot decide the case.
  const row rows[] = {{1.2354, 1.23}, {1.2356, 1.24}, {1.2350, 1.23}, {1.2349, 1.23}, {0.0049, 0.0},
                      {0.0056, 0.01}, {-1.234, -1.23}, {-1.236, -1.24}, {-1.2344, -1.23}, {-1.2346, -1.24},
                      {7.0, 7.0},     {12.345, 12.34}, {12.3456, 12.35}, {-0.004, -0.0}};
  for (const row& r : rows) {
    ads_point p = {r.in, r.in, r.in};
    pt_round(p);
    for (int i = 0; i < 3; i++) EXPECT_DOUBLE_EQ(p[i], r.want) << r.in;
  }
  ads_point p = {1.2354, -1.234, 7.0};
  pt_round(p);
  EXPECT_DOUBLE_EQ(p[0], 1.23);
  EXPECT_DOUBLE_EQ(p[1], -1.23);
  EXPECT_DOUBLE_EQ(p[2], 7.0);
  pt_init(p, 1, 2, 3);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 3);
}

TEST_F(points, point_at_distance) {
  struct row {
    const char* what;
    ads_point a, b;
    double d;
    int rc;
    ads_point want;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // An x offset of 0.005 still counts as vertical and leaves x at A's value, but 0.02 is slanted.
  // In the 3D row the offset (3, 4, 12) has length 13, so 6.5 lands halfway, at (2.5, 4, 9).
  const row rows[] = {
      {"vertical, A above B", {0, 0, 10}, {0.005, 0, 0}, 3, RTNORM, {0, 0, 7}},
      {"vertical, A below B", {0, 0, 10}, {0, 0, 20}, 3, RTNORM, {0, 0, 13}},
      {"vertical, negative distance", {0, 0, 10}, {0, 0, 20}, -3, RTNORM, {0, 0, 7}},
      {"the same point goes up", {1, 2, 3}, {1, 2, 3}, 2, RTNORM, {1, 2, 5}},
      {"tiny offset is still vertical", {0, 0, 0}, {0.0005, 0, 0.0005}, 1, RTNORM, {0, 0, 1}},
      {"along x", {0, 0, 0}, {10, 0, 0}, 4, RTNORM, {4, 0, 0}},
      {"negative goes away from B", {0, 0, 0}, {10, 0, 0}, -4, RTNORM, {-4, 0, 0}},
      {"zero distance gives A", {0, 0, 0}, {10, 0, 0}, 0, RTNORM, {0, 0, 0}},
      {"short slanted pair", {0, 0, 0}, {0.02, 0, 0}, 0.01, RTNORM, {0.01, 0, 0}},
      {"slanted in 3D", {1, 2, 3}, {4, 6, 15}, 6.5, RTNORM, {2.5, 4, 9}},
      {"past B", {0, 0, 0}, {0, 3, 4}, 10, RTNORM, {0, 6, 8}},
      {"not a number", {nan, 0, 0}, {1, 0, 0}, 1, RTERROR, {9, 9, 9}},
      {"infinite B", {0, 0, 0}, {inf, 0, 0}, 1, RTERROR, {9, 9, 9}},
      {"infinite distance", {0, 0, 0}, {1, 0, 0}, inf, RTERROR, {9, 9, 9}},
  };
  for (const row& r : rows) {
    // The nines are a marker: the RTERROR rows want them back, so a refused call must not write
    // the destination.
    ads_point out = {9, 9, 9};
    EXPECT_EQ(pt_at_dist(r.a, r.b, r.d, out), r.rc) << r.what;
    for (int i = 0; i < 3; i++) EXPECT_NEAR(out[i], r.want[i], 1e-12) << r.what << " [" << i << "]";
  }
}
