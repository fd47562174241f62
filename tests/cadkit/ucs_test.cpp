// UCS commands per host dialect, named UCSs and views, the icon refresh,
// and the coordinate conversions with their failure paths.
#include <cmath>
#include <functional>

#include "base/list.h"
#include "cad_fixture.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/geom.h"

namespace {
// Checks the UCS functions in two ways: by the exact command text they send to the host, and by
// converting points afterwards to see where the coordinate system really is. The fixture adds
// nothing to its base. The current UCS and the named ones are state kept by the host, so steps
// within a case build on each other. Calling clear empties the records before a call whose
// commands or messages are compared, but it leaves the UCS as it is. The last cases cover pure
// geometry and the paper-space flag.
class ucs : public cad_test {};

// The text in what names the failing check, since a failure is reported from inside this helper.
void expect_pt(const ads_point p, double x, double y, double z, const char* what, double tol = 1e-9) {
  EXPECT_NEAR(p[0], x, tol) << what;
  EXPECT_NEAR(p[1], y, tol) << what;
  EXPECT_NEAR(p[2], z, tol) << what;
}

// The origin of the current UCS in world coordinates.
void ucs_origin_wcs(ads_point out) {
  // Code 1 is the current UCS and code 0 the world system, so converting 0,0,0 gives the place of
  // the UCS origin.
  ads_point o = {0, 0, 0};
  ASSERT_EQ(trans_pt(o, 1, 0, out), RTNORM);
}

// An entity token is not known when the table is written, so expected texts carry %E in its place.
// One occurrence is replaced; a text without it comes back unchanged.
std::string replace_ent(std::string s, const std::string& tok) {
  size_t p = s.find("%E");
  if (p != std::string::npos) s.replace(p, 2, tok);
  return s;
}
}  // namespace

TEST_F(ucs, every_form_sends_the_tokens_of_the_build_host) {
  ads_point a = {0, 0, 0}, b = {10, 0, 0};
  ads_name ln;
  line(a, b, ln);
  const std::string ent = ent_tok(ln);
  const ads_point o = {0, 0, 0}, x5 = {5, 0, 0}, y5 = {0, 5, 0}, p123 = {1, 2, 3}, p111 = {1, 1, 1},
                  p115 = {1, 1, 5}, z5 = {0, 0, 5}, up = {0, 0, 1};
  // One row is a call and the texts expected from it, one for each of four host dialects; pick
  // selects the one that applies to this build.
  struct row {
    const char* what;
    std::function<int()> run;
    by_host want;
  };
  // The order of the rows matters: the second save of A1 gets its _YES because the first has
  // created the name, and the restore rows need the saves before them. With two points, the second
  // and third dialects receive a computed third point, the X direction turned by 90 degrees: 5,0,0
  // gives 0,1,0 and 0,5,0 gives -1,0,0. The other two receive an empty answer.
  const row rows[] = {
      {"world", [] { return ucs_world(); }, {"_UCS _WORLD", "_UCS _WORLD", "_UCS _WORLD", "_UCS _WORLD"}},
      {"previous", [] { return ucs_prev(); },
       {"_UCS _PREVIOUS", "_UCS _PREVIOUS", "_UCS _PREVIOUS", "_UCS _PREVIOUS"}},
      {"view", [] { return ucs_view(); }, {"_UCS _VIEW", "_UCS _VIEW", "_UCS _VIEW", "_UCS _N _V"}},
      {"origin", [&] { return ucs_origin(p123); },
       {"_UCS 1,2,3 \"\"", "_UCS _ORIGIN 1,2,3", "_UCS _ORIGIN 1,2,3", "_UCS _N 1,2,3"}},
      {"object", [&] { return ucs_object(ln); },
       {"_UCS _OBJECT %E", "_UCS _OBJECT %E", "_UCS _OBJECT %E", "_UCS _N _OB %E"}},
      {"3 points", [&] { return ucs_3pt(o, x5, y5); },
       {"_UCS _NEW _3 0,0,0 5,0,0 0,5,0", "_UCS _3 0,0,0 5,0,0 0,5,0", "_UCS _3 0,0,0 5,0,0 0,5,0",
        "_UCS _NEW _3 0,0,0 5,0,0 0,5,0"}},
      {"2 points along X", [&] { return ucs_3pt(o, x5, nullptr); },
       {"_UCS _NEW _3 0,0,0 5,0,0 \"\"", "_UCS _3 0,0,0 5,0,0 0,1,0", "_UCS _3 0,0,0 5,0,0 0,1,0",
        "_UCS _NEW _3 0,0,0 5,0,0 \"\""}},
      {"2 points along Y", [&] { return ucs_3pt(o, y5, nullptr); },
       {"_UCS _NEW _3 0,0,0 0,5,0 \"\"", "_UCS _3 0,0,0 0,5,0 -1,0,0", "_UCS _3 0,0,0 0,5,0 -1,0,0",
        "_UCS _NEW _3 0,0,0 0,5,0 \"\""}},
      {"axis", [] { return ucs_axis(ZT_T("_Z"), 30); },
       {"_UCS _Z 30", "_UCS _Z 30", "_UCS _Z 30", "_UCS _N _Z 30"}},
      {"Z axis with origin", [&] { return ucs_za(p111, p115); },
       {"_UCS _N _ZA 1,1,1 1,1,5", "_UCS _ZA 1,1,1 1,1,5", "_UCS _ZA 1,1,1 1,1,5", "_UCS _N _ZA 1,1,1 1,1,5"}},
      {"Z axis, origin kept", [&] { return ucs_za(nullptr, z5); },
       {"_UCS _ZA \"\" 0,0,5", "_UCS _ZA \"\" 0,0,5", "_UCS _ZA \"\" 0,0,5", "_UCS _N _ZA \"\" 0,0,5"}},
      {"flip", [&] { return ucs_flip_y(up); }, {"_UCS _Y 180", "_UCS _Y 180", "_UCS _Y 180", "_UCS _N _Y 180"}},
      {"save new", [] { return ucs_save(ZT_T("A1")); },
       {"_UCS _NAME _SAVE A1", "_UCS _SAVE A1", "_UCS _SAVE A1", "_UCS _SAVE A1"}},
      {"save existing", [] { return ucs_save(ZT_T("A1")); },
       {"_UCS _NAME _SAVE A1 _YES", "_UCS _SAVE A1 _YES", "_UCS _SAVE A1 _YES", "_UCS _SAVE A1 _YES"}},
      {"restore", [] { return ucs_restore(ZT_T("A1")); },
       {"_UCS _NAME _RESTORE A1", "_UCS _R A1", "_UCS _R A1", "_UCS _R A1"}},
      {"save VX", [] { return save_ucs_vx(); },
       {"_UCS _NAME _SAVE VX", "_UCS _SAVE VX", "_UCS _SAVE VX", "_UCS _SAVE VX"}},
      {"restore VX", [] { return rest_ucs_vx(); },
       {"_UCS _NAME _RESTORE VX", "_UCS _R VX", "_UCS _R VX", "_UCS _R VX"}},
      {"save view", [] { return save_view_vx(), RTNORM; },
       {"_-VIEW _SAVE VX", "_-VIEW _SAVE VX", "_-VIEW _SAVE VX", "_-VIEW _SAVE VX"}},
      {"restore view", [] { return rest_view_vx(); },
       {"_-VIEW _R VX", "_-VIEW _R VX", "_-VIEW _R VX", "_-VIEW _R VX"}},
  };
  for (const row& r : rows) {
    // Leaves just this row's commands for the comparison, while names saved by earlier rows
    // remain.
    clear();
    EXPECT_EQ(r.run(), RTNORM) << r.what << ": " << cmds_text() << " "
                               << testing::PrintToString(host_journal_of("cmd-error"));
    EXPECT_EQ(cmds_text(), replace_ent(r.want.pick(), ent)) << r.what;
    // A form with a token too few would leave the command waiting, and the next row's input would
    // be taken as its answer.
    EXPECT_FALSE(host_cmd_pending()) << r.what;
  }
}

TEST_F(ucs, commands_move_the_ucs_and_named_ucs_come_back) {
  const ads_point p = {1, 2, 3};
  ASSERT_EQ(ucs_origin(p), RTNORM);
  ads_point o;
  ucs_origin_wcs(o);
  expect_pt(o, 1, 2, 3, "new origin");
  // Saved while the origin is at 1,2,3; the change to the world system that follows makes sure the
  // restore has something to bring back.
  ASSERT_EQ(ucs_save(ZT_T("SUPP_PRJ")), RTNORM);
  ASSERT_EQ(ucs_world(), RTNORM);
  ucs_origin_wcs(o);
  expect_pt(o, 0, 0, 0, "world");
  ASSERT_EQ(ucs_restore(ZT_T("SUPP_PRJ")), RTNORM);
  ucs_origin_wcs(o);
  expect_pt(o, 1, 2, 3, "restored");

  // Rotated about Y by 90 degrees: the UCS X axis points down the world Z.
  ASSERT_EQ(ucs_world(), RTNORM);
  ASSERT_EQ(ucs_axis(ZT_T("_Y"), 90), RTNORM);
  ads_point x = {1, 0, 0}, w;
  // A turn by 90 degrees about Y takes 1,0,0 to cos 90, 0, -sin 90, which is 0,0,-1.
  ASSERT_EQ(trans_vec(x, 1, 0, w), RTNORM);
  expect_pt(w, 0, 0, -1, "rotated X");

  // A restore of a name the drawing lacks is refused by the host.
  EXPECT_EQ(ucs_restore(ZT_T("NO_SUCH")), RTERROR);
}

TEST_F(ucs, wrong_arguments_send_nothing) {
  // The axis name needs its underscore: the table above passes _Z, and a plain X is refused with a
  // message.
  EXPECT_EQ(ucs_axis(ZT_T("X"), 10), RTERROR);
  EXPECT_EQ(u8(Z(host_transcript().c_str()).c_str()), "\n**ucs_axis() INTERNAL ERROR: axis_name=X-");
  // A vector of length zero gives no direction from which a flip could be worked out.
  const ads_point zero = {0, 0, 0};
  EXPECT_EQ(ucs_flip_y(zero), RTERROR);
  EXPECT_EQ(ucs_save(ZT_T("")), RTERROR);
  // The refusals come before the first token, so no half-finished command is left at the host.
  EXPECT_TRUE(cmds().empty());
}

TEST_F(ucs, icon_refresh_toggles_the_icon_and_goes_round_the_world_ucs) {
  ucsicon_refresh();
#if HCMD_ZWCAD_NEW
  EXPECT_TRUE(cmds().empty());
  EXPECT_TRUE(host_journal_of("setvar").empty());
#else
  // Value 0 hides the icon and 3 shows it at the UCS origin. The pair of commands goes to the
  // world system and straight back, so the user's UCS is the same afterwards.
  EXPECT_EQ(host_journal_of("setvar"), (std::vector<std::string>{"UCSICON 0", "UCSICON 3"}));
  EXPECT_EQ(cmds_text(), "_UCS _WORLD | _UCS _PREVIOUS");
  // After a refused world UCS nothing more is sent.
  clear();
  host_cmd_refuse("_UCS");
  EXPECT_EQ(ucsicon_refresh(), RTERROR);
  // A single entry shows that _PREVIOUS was not tried. Sent without a successful _WORLD, it would
  // step back to an older UCS than the caller's.
  EXPECT_EQ(host_journal_of("cmd-refused"), (std::vector<std::string>{"_UCS"}));
  host_cmd_refuse("");
#endif
}

TEST_F(ucs, z_axis_conversion_restores_the_callers_ucs_also_after_a_failure) {
  // An origin away from the world's makes a forgotten restore visible in the checks below.
  const ads_point org = {5, 5, 5};
  ASSERT_EQ(ucs_origin(org), RTNORM);
  // A point on the new X axis of the system whose Z points along world X.
  const ads_point pz = {10, 0, 0}, p = {0, 0, 2};
  ads_point w;
  clear();
  // The new Z axis runs from the world origin towards 10,0,0, so two units along it give 2,0,0;
  // the caller's origin at 5,5,5 does not enter the result.
  ASSERT_EQ(trans_za_wcs(p, pz, w), RTNORM);
  expect_pt(w, 2, 0, 0, "along the new Z");
  ads_point o;
  ucs_origin_wcs(o);
  expect_pt(o, 5, 5, 5, "caller's UCS after success");
  std::vector<std::string> c = cmds();
  // The restore has to be the last of the four, after the point has been converted.
  ASSERT_EQ(c.size(), 4u);
  const by_host restore = {"_UCS _NAME _RESTORE _VX_AUX", "_UCS _R _VX_AUX", "_UCS _R _VX_AUX", "_UCS _R _VX_AUX"};
  EXPECT_EQ(c.back(), restore.pick());

  // A Z point at the origin makes the host refuse the new UCS; the result is
  // RTERROR and the caller's UCS is back.
  clear();
  const ads_point at_origin = {0, 0, 0};
  // Marker values that no conversion here produces, to show that a failed call does not write its
  // output.
  w[0] = w[1] = w[2] = -7;
  EXPECT_EQ(trans_za_wcs(p, at_origin, w), RTERROR);
  ucs_origin_wcs(o);
  expect_pt(o, 5, 5, 5, "caller's UCS after failure");
  // One failed command means that only the new UCS was refused and the restore after it went
  // through.
  EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
  c = cmds();
  // Calling back on an empty vector is undefined, so the case has to stop here if nothing was
  // sent.
  ASSERT_FALSE(c.empty());
  EXPECT_NE(c.back().find("_VX_AUX"), std::string::npos) << cmds_text();
  expect_pt(w, -7, -7, -7, "output untouched");
}

TEST_F(ucs, conversions_and_their_refusals) {
  const ads_point org = {10, 0, 0};
  ASSERT_EQ(ucs_origin(org), RTNORM);
  ads_point p = {1, 2, 3};
  // Input and output are the same array. The origin at 10,0,0 moves 1,2,3 to 11,2,3.
  ASSERT_EQ(trans_pt(p, 1, 0, p), RTNORM);  // in place
  expect_pt(p, 11, 2, 3, "UCS to WCS");
  ads_point v = {1, 2, 3};
  // The same numbers as a vector stay 1,2,3, because a displacement ignores the origin.
  ASSERT_EQ(trans_vec(v, 1, 0, v), RTNORM);
  expect_pt(v, 1, 2, 3, "a vector is not moved");

  // A circle with the normal along world X: its object X axis is world Y.
  ads_name c;
  ads_point ctr = {0, 0, 0}, n = {1, 0, 0};
  make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("0"), 10, ctr, 40, 1.0, 210, n, 0), c);
  ads_point w = {0, 1, 0}, e;
  // For this normal the object X axis is world Z cross normal, 0,0,1 x 1,0,0 = 0,1,0, so the world
  // Y direction reads 1,0,0 in object coordinates.
  ASSERT_EQ(trans_to_ecs(w, 0, c, e), RTNORM);
  expect_pt(e, 1, 0, 0, "to ECS");
  ASSERT_EQ(trans_from_ecs(e, c, 0, e), RTNORM);
  expect_pt(e, 0, 1, 0, "back to WCS");
  EXPECT_EQ(trans_to_ecs(w, 2, c, e), RTERROR);
  EXPECT_EQ(trans_from_ecs(w, c, 3, e), RTERROR);
  EXPECT_EQ(trans_ms_ps(w, 0, 2, e), RTERROR);
  // Codes outside the accepted ones are turned down without a message, unlike the failures of the
  // host below.
  EXPECT_EQ(host_transcript(), "");

  // Paper-space coordinates do not exist in the Model tab: the host refuses.
  EXPECT_EQ(trans_ms_ps(w, 0, 0, e), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: ads_trans failed");

  // A name that is no entity has no coordinate system: the points and the
  // name are printed.
  clear();
  const ads_name bogus = {1, 1};
  EXPECT_EQ(trans_to_ecs(w, 0, bogus, e), RTERROR);
  std::string t = host_transcript();
  // Searching backwards from position 0 tests whether the text begins this way. The numbers of pt2
  // are left out of the comparison.
  EXPECT_EQ(t.rfind("\n**ERROR: ads_trans failed\nPoint pt1: X=0.0000  Y=1.0000  Z=0.0000\nPoint pt2: ", 0), 0u) << t;
  EXPECT_NE(t.find("\n<Entity name: "), std::string::npos) << t;
}

TEST_F(ucs, entity_points_in_world_coordinates) {
  // A circle drawn in a UCS rotated about X: its centre is stored in object
  // coordinates.
  ASSERT_EQ(ucs_axis(ZT_T("_X"), 90), RTNORM);
  // With the UCS turned 90 degrees about X, a point x,y,z lies at x,-z,y in the world, which gives
  // 1.004,-3.0055,2.0056.
  const ads_point ctr = {1.004, 2.0056, 3.0055};
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_CIRCLE"), RT3DPOINT, ctr, RTREAL, 1.0, RTNONE), RTNORM);
  ads_name c;
  last(c);
  ads_point w;
  ASSERT_EQ(ent_pt_wcs(c, 10, w), RTNORM);
  expect_pt(w, 1.004, -3.0055, 2.0056, "centre in WCS", 1e-9);
  list_cell* cell = list_new();
  ASSERT_EQ(ent_pt_val(c, 10, cell), RTNORM);
  EXPECT_EQ(cell->restype, RT3DPOINT);
  // The value is rounded to two decimals, -3.0055 to -3.01 and 2.0056 to 2.01; the tight tolerance
  // would catch an unrounded one.
  expect_pt(cell->resval.rpoint, 1.0, -3.01, 2.01, "rounded", 1e-12);
  // Not a point group, or a point group the circle lacks.
  EXPECT_EQ(ent_pt_val(c, 40, cell), RTERROR);
  EXPECT_EQ(ent_pt_val(c, 11, cell), RTERROR);
  EXPECT_EQ(ent_pt_wcs(c, 12, w), RTERROR);
  EXPECT_EQ(ent_pt_wcs(c, 11, w), RTERROR);
  list_free(cell);
}

TEST_F(ucs, arbitrary_axis_rule_and_axis_permutation) {
  const ads_point o = {0, 0, 0}, org = {1, 2, 3}, nz = {0, 0, 1}, nx = {1, 0, 0};
  const ads_point p = {4, 5, 6}, ex = {1, 0, 0}, ey = {0, 1, 0};
  ads_point r;
  // With normal Z the object axes are the world axes, so only the origin counts: 4+1, 5+2, 6+3. It
  // is added in both directions, so it is given in the target system.
  arb_axis_pt(p, org, nz, 1, r);
  expect_pt(r, 5, 7, 9, "normal Z, object to world");
  arb_axis_pt(p, org, nz, 0, r);
  expect_pt(r, 5, 7, 9, "normal Z, world to object");
  arb_axis_pt(ex, o, nx, 1, r);
  expect_pt(r, 0, 1, 0, "normal X, object X");
  arb_axis_pt(ey, o, nx, 1, r);
  expect_pt(r, 0, 0, 1, "normal X, object Y");
  ads_point back;
  // Takes r from the step before, 0,0,1, and must return the object Y direction it came from.
  arb_axis_pt(r, o, nx, 0, back);
  expect_pt(back, 0, 1, 0, "normal X, round trip");

  struct row {
    double ax, ay, az;
    double x, y, z;
    int idx, rc;
  };
  // For an accepted axis, idx is the position of its non-zero component. An error of 0.00005 in
  // the axis passes while 0.0002 does not. A refused axis gives the vector back unchanged, with
  // idx 2.
  const row rows[] = {
      {0, 0, 1.00005, 1, 2, 3, 2, RTNORM}, {0, 0, -1, 2, 1, -3, 2, RTNORM},  {0, 1, 0, 1, 3, -2, 1, RTNORM},
      {0, -1, 0, 1, 3, -2, 1, RTNORM},     {1, 0, 0, 2, 3, 1, 0, RTNORM},     {-1, 0, 0, 3, 2, -1, 0, RTNORM},
      {0.7, 0.7, 0, 1, 2, 3, 2, RTERROR},  {0, 0.0002, 1, 1, 2, 3, 2, RTERROR},
  };
  for (const row& k : rows) {
    const ads_point v = {1, 2, 3}, a = {k.ax, k.ay, k.az};
    ads_point out;
    // Starts outside 0 to 2, so a call that fails to set it is noticed, also in the refused rows.
    int idx = -1;
    EXPECT_EQ(axis_permute(v, a, out, &idx), k.rc) << k.ax << "," << k.ay << "," << k.az;
    EXPECT_EQ(idx, k.idx);
    expect_pt(out, k.x, k.y, k.z, "permuted");
  }
}

TEST_F(ucs, paper_space_flag) {
  int flag = -1;
  ASSERT_EQ(in_paper_space(&flag), RTNORM);
  EXPECT_EQ(flag, 0);
  struct resbuf rb;
  rb.restype = RTSHORT;
  // TILEMODE 0 leaves the Model tab for a layout, which turns the flag from 0 to 1.
  rb.resval.rint = 0;
  ASSERT_EQ(acedSetVar(ZT_T("TILEMODE"), &rb), RTNORM);
  ASSERT_EQ(in_paper_space(&flag), RTNORM);
  EXPECT_EQ(flag, 1);
}
