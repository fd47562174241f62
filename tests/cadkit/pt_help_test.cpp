// Point helpers: points along a direction, and the empty-window test.
#include "cadkit/pt_help.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "kit_fixture.h"

namespace {

class point_helpers : public kit_test {};

TEST_F(point_helpers, points_forward_and_back) {
  struct row {
    ads_point a, b;
    double d;
    ads_point fwd, back;
  };
  const row rows[] = {
      {{0, 0, 0}, {10, 0, 0}, 5, {15, 0, 0}, {5, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, 15, {25, 0, 0}, {-5, 0, 0}},
      {{1, 1, 1}, {1, 4, 5}, 10, {1, 10, 13}, {1, -2, -3}},
      {{0, 0, 0}, {0, 0, 0.00011}, 1, {0, 0, 1.00011}, {0, 0, -0.99989}},
  };
  for (const row& r : rows) {
    ads_point f, b;
    ASSERT_EQ(pt_dist_fwd(r.a, r.b, r.d, f), RTNORM);
    ASSERT_EQ(pt_dist_back(r.a, r.b, r.d, b), RTNORM);
    for (int i = 0; i < 3; i++) {
      EXPECT_NEAR(f[i], r.fwd[i], 1e-9);
      EXPECT_NEAR(b[i], r.back[i], 1e-9);
    }
  }
  // Points 0.0001 or less apart are refused and the output stays.
  for (double gap : {0.00005, 0.0001, 0.0}) {
    ads_point a = {0, 0, 0}, b = {gap, 0, 0}, out = {7, 7, 7};
    EXPECT_EQ(pt_dist_fwd(a, b, 5, out), RTERROR) << gap;
    EXPECT_EQ(pt_dist_back(a, b, 5, out), RTERROR) << gap;
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);
    EXPECT_EQ(out[2], 7);
  }
}

TEST_F(point_helpers, empty_window_and_no_set_left_open) {
  ads_point p1 = {0, 0, 0}, p2 = {10, 0, 0};
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_LINE"), RT3DPOINT, p1, RT3DPOINT, p2, RTSTR, ZT_T(""), RTNONE), RTNORM);
  ads_point far_away = {50, 50, 0}, on_line = {5, 0.5, 0}, near_end = {12, 0, 0};
  EXPECT_EQ(cwin_empty(far_away, 4, 4), RTNORM);
  EXPECT_EQ(cwin_empty(on_line, 2, 2), RTERROR);  // the window crosses the line
  EXPECT_EQ(cwin_empty(near_end, 3, 1), RTNORM);   // reaches to x 10.5: not the line's end at 10
  EXPECT_EQ(cwin_empty(near_end, 5, 1), RTERROR);  // reaches to x 9.5
  EXPECT_EQ(host_ss_open_count(), 0);
}

TEST_F(point_helpers, plan_box_grows_in_the_current_ucs) {
  ads_point ll = {0, 0, 5}, ur = {10, 10, 7};
  ads_point inside = {4, 6, 100};
  bbox_add_ucs(inside, ll, ur);
  EXPECT_EQ(ll[0], 0);
  EXPECT_EQ(ll[1], 0);
  EXPECT_EQ(ur[0], 10);
  EXPECT_EQ(ur[1], 10);
  ads_point right = {15, -2, 0};
  bbox_add_ucs(right, ll, ur);
  EXPECT_EQ(ur[0], 15);
  EXPECT_EQ(ll[1], -2);
  EXPECT_EQ(ll[2], 5);  // z never changes
  EXPECT_EQ(ur[2], 7);
  // In a UCS moved to (100, 0, 0) the world point (90, 20, 0) is (-10, 20).
  ads_point o = {100, 0, 0};
  ASSERT_EQ(ucs_origin(o), RTNORM);
  ads_point w = {90, 20, 0};
  bbox_add_ucs(w, ll, ur);
  EXPECT_NEAR(ll[0], -10, 1e-9);
  EXPECT_NEAR(ur[1], 20, 1e-9);
  EXPECT_EQ(ll[2], 5);
}

}  // namespace
