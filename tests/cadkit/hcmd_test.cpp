// Host-command wrappers: the exact journal of each per host dialect, the
// new-entity test, refusals, the solid profile and the loft with its
// clean-up.
#include <cmath>
#include <functional>

#include "cad_fixture.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "host/ss.h"

namespace {
class hcmd : public cad_test {
 protected:
  // ASSERT_EQ returns from the function it stands in, which must be void. That is why these
  // helpers hand back results through arguments, and why a failure in one does not by itself end
  // the test.
  static void set_short(const zt_char* name, int v) {
    struct resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = (short)v;
    ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
  }
  // With a null set acedSSAdd makes a new set that holds the entity. The caller has to free it.
  static void one_set(const ads_name e, ads_name ss) { ASSERT_EQ(acedSSAdd(e, nullptr, ss), RTNORM); }
  // Draws a cube with edge 2 around c through the host's own command. These tokens land in the
  // journal too, so tests call clear() before they compare.
  static void make_box(const ads_point c, ads_name e) {
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_BOX"), RTSTR, ZT_T("_CE"), RT3DPOINT, c, RTSTR, ZT_T("_L"), RTREAL, 2.0,
                           RTREAL, 2.0, RTREAL, 2.0, RTNONE),
              RTNORM);
    ASSERT_EQ(acdbEntLast(e), RTNORM);
  }
  // The handles of the current drawing's entities, to prove that nothing was left behind.
  static std::vector<std::string> live() { return host_db_handles(host_db_current()); }
};
}  // namespace

TEST_F(hcmd, every_wrapper_sends_the_tokens_of_the_build_host) {
  block_def(ZT_T("B1"));
  const ads_point o = {0, 0, 0}, p5 = {5, 0, 0}, p123 = {1, 2, 3}, p11 = {1, 1, 0}, x1 = {1, 0, 0}, y1 = {0, 1, 0},
                  p120 = {1, 2, 0}, p10 = {10, 10, 0}, c4 = {0, 5, 0}, far = {30, 0, 0}, far2 = {40, 0, 0};
  ads_name ln, c1, c2, c3, c5, path, ba, bb, bc, bd;
  line(o, p5, ln);
  circle(o, 1, c1);
  circle(o, 1, c2);
  // Centred at y 5 with radius 1, the circle spans y 4 to 6 and stays clear of the X axis. A
  // profile that crossed the axis could not be revolved about it.
  circle(c4, 1, c3);
  circle(o, 1.5, c5);
  const ads_point up = {0, 0, 20};
  // The path rises along Z, at right angles to the plane of the circle that is swept along it.
  line(o, up, path);
  make_box(o, ba);
  // With edge 2 and centres at x 0 and 1 the two boxes overlap from x 0 to 1, so the subtraction
  // really removes material. The pair at x 30 and 40, used for the sets, does not overlap.
  make_box(x1, bb);
  make_box(far, bc);
  make_box(far2, bd);
  ads_name ss_ln, ss_c5, ss_bc, ss_bd;
  one_set(ln, ss_ln);
  one_set(c5, ss_c5);
  one_set(bc, ss_bc);
  one_set(bd, ss_bd);
  ads_name made;
  double per = 0;
  // One wrapper call and the command line it must produce. run is a closure so that the call
  // happens inside the loop, after the journal has been cleared.
  struct row {
    const char* what;
    std::function<int()> run;
    // One text for each host dialect; pick() chooses the one for this build. They differ where
    // prompts differ: a cylinder takes its height as 5 in three dialects and as the axis end point
    // 0,0,5 after _A in the other.
    by_host want;
  };
  // The last argument of the rotations is the angle unit: 2 is radians, so pi is sent as 180, and
  // 1 is degrees, so 45 goes out as it is. The 3D rotation gets its axis from two points, the
  // first being the base moved by 1000: about Y, 1,2,3 gives 1,1002,3.
  const row rows[] = {
      {"insert", [&] { return insert_blk(ZT_T("B1"), p120, 2, 2, 2, 90); },
       {"_-INSERT B1 1,2,0 _XYZ 2 2 2 90", "_-INSERT B1 1,2,0 _X 2 2 2 90", "_-INSERT B1 1,2,0 _XYZ 2 2 2 90",
        "_-INSERT B1 1,2,0 _XYZ 2 2 2 90"}},
      {"copy", [&] { return copy_ent(ln, o, p5, made); },
       {"_COPY <ent> \"\" 0,0,0 5,0,0", "_COPY <ent> \"\" 0,0,0 5,0,0 _EXIT", "_COPY <ent> \"\" 0,0,0 5,0,0 _EXIT",
        "_COPY <ent> \"\" 0,0,0 5,0,0"}},
      {"rotate radians", [&] { return rotate_ent(ln, o, M_PI, 2); },
       {"_ROTATE <ent> \"\" 0,0,0 180", "_ROTATE <ent> \"\" 0,0,0 180", "_ROTATE <ent> \"\" 0,0,0 180",
        "_ROTATE <ent> \"\" 0,0,0 180"}},
      {"rotate set", [&] { return rotate_ss(ss_ln, o, 45, 1); },
       {"_ROTATE <ss 1> \"\" 0,0,0 45", "_ROTATE <ss 1> \"\" 0,0,0 45", "_ROTATE <ss 1> \"\" 0,0,0 45",
        "_ROTATE <ss 1> \"\" 0,0,0 45"}},
      {"rotate 3D about Y", [&] { return rotate3d_ent(ln, ZT_T("_Y"), p123, 30, 1); },
       {"_ROTATE3D <ent> \"\" 1,1002,3 1,2,3 30", "_ROTATE3D <ent> \"\" 1,1002,3 1,2,3 30",
        "_ROTATE3D <ent> \"\" 1,1002,3 1,2,3 30", "_ROTATE3D <ent> \"\" 1,1002,3 1,2,3 30"}},
      {"rotate 3D about X", [&] { return rotate3d_ent(ln, ZT_T("_X"), p123, 30, 1); },
       {"_ROTATE3D <ent> \"\" 1001,2,3 1,2,3 30", "_ROTATE3D <ent> \"\" 1001,2,3 1,2,3 30",
        "_ROTATE3D <ent> \"\" 1001,2,3 1,2,3 30", "_ROTATE3D <ent> \"\" 1001,2,3 1,2,3 30"}},
      {"extrude with taper", [&] { return extrude_taper(c1, 10, 5, made); },
       {"_EXTRUDE <ent> \"\" _T 5 10", "_EXTRUDE <ent> \"\" _T 5 10", "_EXTRUDE <ent> \"\" _T 5 10",
        "_EXTRUDE <ent> \"\" 10 5"}},
      {"extrude along a path", [&] { return extrude_path(c2, path, made); },
       {"_EXTRUDE <ent> \"\" _PATH <ent>", "_EXTRUDE <ent> \"\" _PATH <ent>", "_EXTRUDE <ent> \"\" _PATH <ent>",
        "_EXTRUDE <ent> \"\" _PATH <ent>"}},
      {"revolve", [&] { return revolve_360(c3, made); },
       {"_REVOLVE <ent> \"\" _X 360", "_REVOLVE <ent> \"\" _X 360", "_REVOLVE <ent> \"\" _X 360",
        "_REVOLVE <ent> \"\" _X 360"}},
      {"region", [&] { return make_region(ss_c5, made); },
       {"_REGION <ss 1> \"\"", "_REGION <ss 1> \"\"", "_REGION <ss 1> \"\"", "_REGION <ss 1> \"\""}},
      {"subtract entities", [&] { return subtract_ent(ba, bb); },
       {"_SUBTRACT <ent> \"\" <ent> \"\"", "_SUBTRACT <ent> \"\" <ent> \"\"", "_SUBTRACT <ent> \"\" <ent> \"\"",
        "_SUBTRACT <ent> \"\" <ent> \"\""}},
      {"subtract sets", [&] { return subtract_ss(ss_bc, ss_bd); },
       {"_SUBTRACT <ss 1> \"\" <ss 1> \"\"", "_SUBTRACT <ss 1> \"\" <ss 1> \"\"", "_SUBTRACT <ss 1> \"\" <ss 1> \"\"",
        "_SUBTRACT <ss 1> \"\" <ss 1> \"\""}},
      {"text", [&] { return draw_text(0, p11, 0, 2.5, ZT_T("ABC")); },
       {"_TEXT 1,1,0 2.5 0 ABC", "_TEXT 1,1,0 2.5 0 ABC", "_TEXT 1,1,0 2.5 0 ABC", "_TEXT 1,1,0 2.5 0 ABC"}},
      {"justified text", [&] { return draw_text_j(0, ZT_T("_MC"), p11, 30, 2.5, ZT_T("X")); },
       {"_TEXT _MC 1,1,0 2.5 30 X", "_TEXT _MC 1,1,0 2.5 30 X", "_TEXT _MC 1,1,0 2.5 30 X",
        "_TEXT _MC 1,1,0 2.5 30 X"}},
      {"line", [&] { return draw_line(o, p11); },
       {"_LINE 0,0,0 1,1,0 \"\"", "_LINE 0,0,0 1,1,0 \"\"", "_LINE 0,0,0 1,1,0 \"\"", "_LINE 0,0,0 1,1,0 \"\""}},
      {"circle", [&] { return draw_circle(p11, 2); },
       {"_CIRCLE 1,1,0 2", "_CIRCLE 1,1,0 2", "_CIRCLE 1,1,0 2", "_CIRCLE 1,1,0 2"}},
      {"arc", [&] { return arc_center(o, x1, y1); },
       {"_ARC _C 0,0,0 1,0,0 0,1,0", "_ARC _C 0,0,0 1,0,0 0,1,0", "_ARC _C 0,0,0 1,0,0 0,1,0",
        "_ARC _C 0,0,0 1,0,0 0,1,0"}},
      {"cube", [&] { return box_cube(o, 2); },
       {"_BOX _CE 0,0,0 _CU 2", "_BOX _CE 0,0,0 _CU 2", "_BOX _CE 0,0,0 _L 2 2 2", "_BOX _CE 0,0,0 _CU 2"}},
      {"box", [&] { return box_center(o, 1, 2, 3); },
       {"_BOX _CE 0,0,0 _L 1 2 3", "_BOX _CE 0,0,0 _L 1 2 3", "_BOX _CE 0,0,0 _L 1 2 3", "_BOX _CE 0,0,0 _L 1 2 3"}},
      {"cone", [&] { return draw_cone(o, 1, 5); },
       {"_CONE 0,0,0 1 5", "_CONE 0,0,0 1 _A 0,0,5", "_CONE 0,0,0 1 5", "_CONE 0,0,0 1 5"}},
      {"cylinder", [&] { return draw_cylinder(o, 1, 5); },
       {"_CYLINDER 0,0,0 1 5", "_CYLINDER 0,0,0 1 _A 0,0,5", "_CYLINDER 0,0,0 1 5", "_CYLINDER 0,0,0 1 5"}},
      {"zoom centre", [&] { return zoom_center(p120); },
       {"_ZOOM _C 1,2,0 \"\"", "_ZOOM _C 1,2,0 \"\"", "_ZOOM _C 1,2,0 \"\"", "_ZOOM _C 1,2,0 \"\""}},
      {"zoom window", [&] { return zoom_window(o, p10); },
       {"_ZOOM _W 0,0,0 10,10,0", "_ZOOM _W 0,0,0 10,10,0", "_ZOOM _W 0,0,0 10,10,0", "_ZOOM _W 0,0,0 10,10,0"}},
      {"zoom previous", [] { return zoom_prev(); }, {"_ZOOM _P", "_ZOOM _P", "_ZOOM _P", "_ZOOM _P"}},
      {"perimeter", [&] { return ent_perimeter(c5, &per); },
       {"_AREA _OBJECT <ent>", "_AREA _OBJECT <ent>", "_AREA _OBJECT <ent>", "_AREA _OBJECT <ent>"}},
      {"rename", [] { return block_rename(ZT_T("B1"), ZT_T("B9")); },
       {"_-RENAME _BLOCK B1 B9", "_-RENAME _BLOCK B1 B9", "_-RENAME _BLOCK B1 B9", "_-RENAME _BLOCK B1 B9"}},
  };
  // DELOBJ 0 keeps the profiles, so every row finds its entities.
  set_short(ZT_T("DELOBJ"), 0);
  // The rows share one drawing and their order matters: the insert needs block B1, which the last
  // row renames to B9.
  for (const row& r : rows) {
    clear();
    EXPECT_EQ(r.run(), RTNORM) << r.what << ": " << cmds_text() << " "
                               << testing::PrintToString(host_journal_of("cmd-error"));
    // no_ents replaces the entity names, which depend on the drawing, with <ent>, so the texts can
    // be compared literally.
    EXPECT_EQ(no_ents(cmds_text()), r.want.pick()) << r.what;
    // A command that got too few tokens would still be waiting and would take the next row's
    // tokens as its answers.
    EXPECT_FALSE(host_cmd_pending()) << r.what;
  }
  // The perimeter row measured c5, radius 1.5: 2 * pi * 1.5 = 3 * pi.
  EXPECT_NEAR(per, 3 * M_PI, 1e-9);
  for (const intptr_t* s : {(const intptr_t*)ss_ln, (const intptr_t*)ss_c5, (const intptr_t*)ss_bc,
                            (const intptr_t*)ss_bd})
    acedSSFree(s);
}

TEST_F(hcmd, fixed_height_text_sends_no_height) {
  // Makes a text style with the fixed height 3 and leaves it current. After name, font, height,
  // width factor and slant come the answers for backwards, upside-down and vertical.
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, ZT_T("FIX"), RTSTR, ZT_T("txt"), RTREAL, 3.0, RTREAL, 1.0,
                         RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
            RTNORM);
  clear();
  const ads_point p = {1, 1, 0};
  ASSERT_EQ(draw_text(1, p, 0, 2.5, ZT_T("ABC")), RTNORM);
  ASSERT_EQ(draw_text_j(1, ZT_T("_BL"), p, 90, 2.5, ZT_T("D")), RTNORM);
  // With a fixed height the host does not ask for one. If 2.5 were sent, it would be taken as the
  // rotation and the real rotation as the text.
  EXPECT_EQ(cmds_text(), "_TEXT 1,1,0 0 ABC | _TEXT _BL 1,1,0 90 D");
  EXPECT_FALSE(host_cmd_pending());
}

TEST_F(hcmd, new_entity_test_and_arguments_refused_before_any_command) {
  const ads_point o = {0, 0, 0}, p5 = {5, 0, 0};
  ads_name ln, c;
  line(o, p5, ln);
  // A marker value: 7 must still be there after each failed call, as the out argument is written
  // only on success.
  ads_name made = {7, 7};
  // A line is no profile: the host makes nothing, so the wrapper fails.
  EXPECT_EQ(extrude_taper(ln, 10, 0, made), RTERROR);
  EXPECT_EQ(made[0], 7);
  // A refused command: RTERROR, the drawing and the out argument as they were.
  circle(o, 1, c);
  // The refusal applies to the command name until another is set, so it covers both the tapered
  // and the path extrusion.
  host_cmd_refuse("_EXTRUDE");
  EXPECT_EQ(extrude_taper(c, 10, 0, made), RTERROR);
  EXPECT_EQ(extrude_path(c, ln, made), RTERROR);
  EXPECT_EQ(made[0], 7);
  host_cmd_refuse("_REVOLVE");
  EXPECT_EQ(revolve_360(c, made), RTERROR);
  host_cmd_refuse("");
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  // The circle is still the last entity, so the refused commands added nothing.
  EXPECT_EQ(handle(e), handle(c));
  EXPECT_EQ(host_journal_of("cmd-refused").size(), 3u);

  clear();
  // The table above uses the angle units 1 and 2 and the axes _X and _Y. Unit 3 and axis _Z are
  // turned down, like the unknown block, before a token is sent.
  EXPECT_EQ(rotate_ent(ln, o, 1, 3), RTERROR);
  EXPECT_EQ(rotate3d_ent(ln, ZT_T("_Z"), o, 1, 1), RTERROR);
  EXPECT_EQ(block_rename(ZT_T("NO_SUCH"), ZT_T("X")), RTERROR);
  EXPECT_TRUE(cmds().empty());
  // The copy's out argument is the host's last main entity.
  ASSERT_EQ(copy_ent(ln, o, p5, made), RTNORM);
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  EXPECT_EQ(handle(made), handle(e));
  EXPECT_NE(handle(made), handle(ln));
}

TEST_F(hcmd, solid_profile_in_a_layout_viewport) {
  const ads_point o = {0, 0, 0}, pc = {100, 80, 0};
  ads_name box;
  make_box(o, box);
  // A paper space viewport (67 is 1) on Layout1, 200 wide and 150 high, centred at pc. Its view
  // height of 300 on 150 of paper shows the model at 1:2.
  struct resbuf* vp = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 67, 1, 410, ZT_T("Layout1"), 10, pc, 40, 200.0, 41,
                                    150.0, 69, 2, 45, 300.0, 0);
  ASSERT_EQ(acdbEntMake(vp), RTNORM);
  acutRelRb(vp);
  // SOLPROF works only from model space inside a layout viewport. So the viewport is made first,
  // TILEMODE 0 then switches to the layout and _MSPACE steps into the viewport.
  set_short(ZT_T("TILEMODE"), 0);
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE), RTNORM);
  ads_name ss;
  one_set(box, ss);
  clear();
#if !ZT_HOST_EXACT_SOLIDS
  // Without the exact solid evaluator the host refuses SOLPROF, and the wrapper passes that on.
  EXPECT_EQ(solprof_ss(ss), RTERROR);
  // GTEST_SKIP returns from the test, so the set has to be released before it.
  acedSSFree(ss);
  GTEST_SKIP() << "the exact solid evaluator is not in this build: SOLPROF's tokens are not tested";
#endif
  ASSERT_EQ(solprof_ss(ss), RTNORM);
#if HCMD_ZWCAD
  // The ZWCAD dialect takes two answers and needs no closing call; the other one takes three.
  EXPECT_EQ(cmds_text(), "_SOLPROF <ss 1> \"\" _YES _YES");
#else
  // The extra call without tokens shows as an empty command line.
  EXPECT_EQ(cmds_text(), "_SOLPROF <ss 1> \"\" _YES _YES _YES | ");
#endif
  EXPECT_FALSE(host_cmd_pending());
  clear();
  host_cmd_refuse("_SOLPROF");
  EXPECT_EQ(solprof_ss(ss), RTERROR);
#if HCMD_ZWCAD
  // On a refusal only the ZWCAD build prints a line of its own; elsewhere the return code is the
  // only sign.
  EXPECT_EQ(host_transcript(), "\n***-cmd_solprof(): failed");
#else
  EXPECT_EQ(host_transcript(), "");
#endif
  host_cmd_refuse("");
  acedSSFree(ss);
}

TEST_F(hcmd, loft_between_two_circles_cleans_up_on_every_path) {
  set_short(ZT_T("DELOBJ"), 0);  // the host keeps the sections: the wrapper erases them
  clear();
  ads_name solid = {0, 0};
  // Radii 1 and 2, height 10, sideways offset 3: the second circle is centred at 3,0,10 in the
  // turned UCS.
  int rc = loft_circles(1, 2, 10, 3, solid);
  // The UCS is turned by 90 about Y first and by -90 last, around the drawing of the sections and
  // the loft. One dialect also draws a line between the centres and passes it as a guide with _G.
  const by_host want = {
      "_UCS _Y 90 | _CIRCLE 0,0,0 1 | _CIRCLE 3,0,10 2 | _LOFT <ent> <ent> \"\" \"\" | _UCS _Y -90",
      "_UCS _Y 90 | _CIRCLE 0,0,0 1 | _CIRCLE 3,0,10 2 | _LINE 0,0,0 3,0,10 \"\" | _LOFT <ent> <ent> \"\" _G <ent> "
      "\"\" | _UCS _Y -90",
      "_UCS _Y 90 | _CIRCLE 0,0,0 1 | _CIRCLE 3,0,10 2 | _LOFT <ent> <ent> \"\" \"\" | _UCS _Y -90", ""};
  // The builds for AutoCAD 2004-2012 have no loft: nothing is sent.
  EXPECT_EQ(no_ents(cmds_text()), HCMD_NO_LOFT ? std::string() : std::string(want.pick()));
#if HCMD_NO_LOFT
  EXPECT_EQ(rc, RTERROR);
  EXPECT_TRUE(live().empty());
#else
  const ads_point x = {1, 0, 0};
  ads_point w;
  ASSERT_EQ(rc, RTNORM);
  // Only the solid is left. As DELOBJ is 0 the host did not remove the sections, so the wrapper
  // must have erased them.
  EXPECT_EQ(live(), (std::vector<std::string>{handle(solid)}));
  EXPECT_EQ(group_text(solid, 0), "3DSOLID");
  // Transforms the X axis from the current UCS (1) to the world (0). With the UCS still turned by
  // 90 about Y its x would be 0 instead of 1.
  ASSERT_EQ(trans_vec(x, 1, 0, w), RTNORM);
  EXPECT_NEAR(w[0], 1, 1e-9);

  // The loft refused: RTERROR, the circles (and the guide line) erased, the
  // UCS turned back.
  ads_name keep;
  ASSERT_EQ(acdbEntLast(keep), RTNORM);
  clear();
  host_cmd_refuse("_LOFT");
  ads_name none = {5, 5};
  EXPECT_EQ(loft_circles(1, 2, 10, 3, none), RTERROR);
  EXPECT_EQ(none[0], 5);
  EXPECT_EQ(live(), (std::vector<std::string>{handle(solid)}));
  ASSERT_EQ(trans_vec(x, 1, 0, w), RTNORM);
  EXPECT_NEAR(w[0], 1, 1e-9);
  // The turn back must be the last command even though the loft before it failed; otherwise later
  // commands would draw in a turned UCS.
  std::vector<std::string> c = cmds();
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.back(), HCMD_ACAD_OLD ? "_UCS _N _Y -90" : "_UCS _Y -90");
  host_cmd_refuse("");

  // A second circle that cannot be drawn (radius 0): the first is erased.
  clear();
  // The failure comes after the UCS was turned and the first circle drawn, so both have to be
  // undone although no loft was tried.
  EXPECT_EQ(loft_circles(1, 0, 10, 3, none), RTERROR);
  EXPECT_EQ(live(), (std::vector<std::string>{handle(solid)}));
  ASSERT_EQ(trans_vec(x, 1, 0, w), RTNORM);
  EXPECT_NEAR(w[0], 1, 1e-9);
#endif
}
