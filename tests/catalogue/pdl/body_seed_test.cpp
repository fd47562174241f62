// The seed blocks in their surface and solid forms, the mesh density by
// the outside diameter and the rebuild of truncated cones from their names.
#include <cmath>
#include <functional>

#include "body_fixture.h"
#include "catalogue/pdl/pdl_seed.h"
#include "records/cat_tab.h"
#include "records/globals.h"

using namespace body_test;

namespace {
// The tapered extrusion of the truncated cone in the build's host form.
#if HCMD_ACAD_OLD
#define TAPER_10_5_100 "_EXTRUDE <ent> \"\" 100 2.86240522611175"
#else
#define TAPER_10_5_100 "_EXTRUDE <ent> \"\" _T 2.86240522611175 100"
#endif
// The unit cube in the build's host form.
#if HCMD_ZWCAD_NEW
#define CUBE_1 "_BOX _CE 0,0,0.5 _L 1 1 1"
#else
#define CUBE_1 "_BOX _CE 0,0,0.5 _CU 1"
#endif
// Cylinders and cones by their end point and the loft along a guide line
// on the hosts that take those forms.
#if HCMD_ZWCAD_2020
#define CYL_1000_1 "_CYLINDER 0,0,0 1000 _A 0,0,1"
#define CONE_1_1 "_CONE 0,0,0 1 _A 0,0,1"
#define LOFT_TRCN1 "_LINE 0,0,0 0.2,0,100 \"\" | _LOFT <ent> <ent> \"\" _G <ent> \"\""
#else
#define CYL_1000_1 "_CYLINDER 0,0,0 1000 1"
#define CONE_1_1 "_CONE 0,0,0 1 1"
#define LOFT_TRCN1 "_LOFT <ent> <ent> \"\" \"\""
#endif
class seed : public body_fixture {
 protected:
  static bool sent(const std::string& part) { return cmds().find(part) != std::string::npos; }
};
}  // namespace

TEST_F(seed, each_seed_takes_the_form_of_the_mesh_setting) {
  struct row {
    int mesh;
    const char* block;
    std::function<int()> make;
    const char* command;  // the drawing command that makes the body
    const char* first;    // the first entity type of the block
  } rows[] = {
      {1, "CYL", [] { return seed_cyl(ZT_T("CYL")); }, "_UCS _Y 90 | _CIRCLE 0,0,0 1000 | _UCS _PREVIOUS", "CIRCLE"},
      {0, "CYL", [] { return seed_cyl(ZT_T("CYL")); }, "_UCS _Y 90 | " CYL_1000_1 " | _UCS _PREVIOUS",
       "3DSOLID"},
      {1, "FLG", [] { return seed_cyl(ZT_T("FLG")); }, "_CIRCLE 0,0,0 1000", "CIRCLE"},
      {2, "SOC", [] { return seed_cyl(ZT_T("SOC")); }, CYL_1000_1, "3DSOLID"},
      {1, "BOX", [] { return seed_box(); },
       "_3DFACE -0.5,-0.5,0 0.5,-0.5,0 0.5,0.5,0 -0.5,0.5,0 \"\" | _COPY <ent> \"\" 0,0,0 0,0,1 | _-BLOCK BOX 0,0,0 "
       "<ss",
       "LINE"},
      {0, "BOX", [] { return seed_box(); }, CUBE_1 " | _-BLOCK BOX _Y 0,0,0 <ent>", "3DSOLID"},
      {1, "CONE_8", [] { return seed_rulesurf(ZT_T("CONE_8")); },
       "_CIRCLE 0,0,0 1 | _POINT 0,0,1 | _RULESURF <ent> <ent> | _UCS _PREVIOUS | _-BLOCK CONE_8 1,0,0", "POLYLINE"},
      {0, "CONE_8", [] { return seed_rulesurf(ZT_T("CONE_8")); }, CONE_1_1 " | _UCS _PREVIOUS | _-BLOCK CONE_8 _Y 1,0,0",
       "3DSOLID"},
      {1, "HESPH_8", [] { return seed_hesph(ZT_T("HESPH_8")); },
       "_ARC _C 0,0,0 0,-1,0 1,0,0 | _LINE 0,0,0 1,0,0 \"\" | _REVSURF <ent> <ent> 0 360 | _-BLOCK HESPH_8 0,0,0",
       "POLYLINE"},
#if !HCMD_ACAD_OLD
      // The revolved open arc: a surface on the hosts that make them.
      {0, "HESPH_8", [] { return seed_hesph(ZT_T("HESPH_8")); },
       "_ARC _C 0,0,0 0,-1,0 1,0,0 | _REVOLVE <ent> \"\" _X 360 | _-BLOCK HESPH_8 _Y 0,0,0", "SURFACE"},
#endif
      {1, "TRCN1", [] { return seed_trcn(ZT_T("TRCN1"), 10, 5, 100, 0.2, 16, ZT_T("")); },
       "_UCS _Y 90 | _CIRCLE 0,0,0 10 | _CIRCLE 0.2,0,100 5 | _RULESURF <ent> <ent> | _UCS _Y -90", "POLYLINE"},
      {0, "TRCN1", [] { return seed_trcn(ZT_T("TRCN1"), 10, 5, 100, 0.2, 16, ZT_T("")); },
       "_CIRCLE 0,0,0 10 | " TAPER_10_5_100 " | _UCS _Y -90", "3DSOLID"},
      // MESH_SOLID 2: a small offset is still a tapered extrusion, a larger
      // one a loft between the two circles.
      {2, "TRCN1", [] { return seed_trcn(ZT_T("TRCN1"), 10, 5, 100, 0.05, 16, ZT_T("")); },
       TAPER_10_5_100, "3DSOLID"},
#if !HCMD_NO_LOFT
      {2, "TRCN1", [] { return seed_trcn(ZT_T("TRCN1"), 10, 5, 100, 0.2, 16, ZT_T("")); },
       "_CIRCLE 0.2,0,100 5 | " LOFT_TRCN1 " | _UCS _Y -90", "3DSOLID"},
#endif
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.block) + " mesh " + std::to_string(r.mesh));
    gen_def.mesh_solid = (short)r.mesh;
    set_real("THICKNESS", 0);
    clear();
    int before = live_count();
    ASSERT_EQ(r.make(), RTNORM) << cmds() << host_transcript();
    EXPECT_TRUE(sent(r.command)) << cmds();
    std::vector<std::string> types = block_types(r.block);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types[0], r.first);
    // Everything drawn went into the block: the model is as it was.
    EXPECT_EQ(live_count(), before);
    EXPECT_EQ(sysvar_real("THICKNESS"), 0.0);
  }
#if HCMD_NO_LOFT
  // Hosts without lofts cannot make the offset form.
  gen_def.mesh_solid = 2;
  EXPECT_EQ(seed_trcn(ZT_T("TRCN1"), 10, 5, 100, 0.2, 16, ZT_T("")), RTERROR);
#endif
  // The cylinder's surface has the thickness 1; the three names give one shape.
  gen_def.mesh_solid = 1;
  ASSERT_EQ(seed_cyl(ZT_T("SOC")), RTNORM);
  ASSERT_EQ(seed_cyl(ZT_T("CYL")), RTNORM);
  EXPECT_EQ(block_types("SOC"), block_types("CYL"));
  // A seed defined again answers the redefinition question.
  clear();
  ASSERT_EQ(seed_box(), RTNORM);
  EXPECT_TRUE(sent("_-BLOCK BOX _Y 0,0,0 <ss")) << cmds();
  EXPECT_EQ(block_types("BOX"), (std::vector<std::string>{"LINE", "LINE", "LINE", "LINE", "3DFACE", "3DFACE"}));
}

TEST_F(seed, seeds_that_cannot_be_made_send_nothing) {
  gen_def.mesh_solid = 1;
  clear();
  EXPECT_EQ(seed_cyl(ZT_T("PIPE")), RTERROR);
  EXPECT_EQ(seed_hesph(ZT_T("HESPH_X")), RTERROR);
  EXPECT_EQ(seed_hesph(ZT_T("HESPH")), RTERROR);
  EXPECT_EQ(cmds(), "");
  // In the solid form the density of the name is not read.
  gen_def.mesh_solid = 0;
  seed_hesph(ZT_T("HESPH_X"));
  EXPECT_TRUE(sent("_ARC _C 0,0,0 0,-1,0 1,0,0 | _REVOLVE <ent>")) << cmds();
}

TEST_F(seed, the_density_pair_follows_the_outside_diameter) {
  use(&tpip, make_tab("PIP.DBF", {"DIAM", "VAL", "DD"},
                      {{"A     ", "100", "100"}, {"B     ", "115", "115"}, {"C     ", "200", "200"}, {"D     ", "275", "275"},
                       {"E     ", "275.1", "276"}, {"F     ", "400", "400"}}));
  gen_def.std_1 = 12, gen_def.ste_1 = 0;  // both must be at least 1
  gen_def.std_2 = 9, gen_def.ste_2 = 7;
  gen_def.std_3 = 0, gen_def.ste_3 = 3;
  struct row {
    const char* diam;
    int first, second;
  } rows[] = {{"A", 6, 6}, {"B", 6, 6}, {"C", 9, 7}, {"D", 9, 7}, {"E", 10, 8}, {"F", 10, 8}};
  set_int("SURFTAB1", 6);
  int32_t expect_old = 6;
  for (const row& r : rows) {
    SCOPED_TRACE(r.diam);
    int32_t old = -1, first = 0, second = 0;
    ASSERT_EQ(surftab_by_diam(zs(r.diam).c_str(), 1, &old, &first, &second), RTNORM);
    EXPECT_EQ(first, r.first);
    EXPECT_EQ(second, r.second);
    EXPECT_EQ(old, expect_old);
    EXPECT_EQ(sysvar_int("SURFTAB1"), r.first);
    expect_old = r.first;
  }
  // Without the table the pair is taken as given; an unknown diameter
  // changes nothing.
  int32_t old = 0, first = 14, second = 3;
  ASSERT_EQ(surftab_by_diam(ZT_T("A"), 0, &old, &first, &second), RTNORM);
  EXPECT_EQ(sysvar_int("SURFTAB1"), 14);
  EXPECT_EQ(second, 3);
  first = 0;
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(surftab_by_diam(ZT_T("Z"), 1, &old, &first, &second), RTERROR);
  used_all();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(sysvar_int("SURFTAB1"), 14);
}

TEST_F(seed, truncated_cones_are_rebuilt_from_their_names) {
  gen_def.mesh_solid = 1;
  set_int("SURFTAB1", 6);
  clear();
  ASSERT_EQ(prim_blk_from_name(ZT_T("TRCN100.0-50.0-200.0-0.0")), RTNORM);
  EXPECT_EQ(cmds(),
            "_UCS _Y 90 | _CIRCLE 0,0,0 100 | _CIRCLE 0,0,200 50 | _RULESURF <ent> <ent> | _UCS _Y -90 | "
            "_-BLOCK TRCN100.0-50.0-200.0-0.0 0,0,0 <ent> \"\"");
  EXPECT_EQ(block_types("TRCN100.0-50.0-200.0-0.0").size(), 24u * 2 + 2);  // 24 segments: two rows of 24 vertices
  EXPECT_EQ(sysvar_int("SURFTAB1"), 6);
  // A negative offset reads as such.
  clear();
  ASSERT_EQ(prim_blk_from_name(ZT_T("TRCN10.0-5.0-100.0--2.5")), RTNORM);
  EXPECT_TRUE(sent("_CIRCLE -2.5,0,100 5")) << cmds();
  // A zero or missing size builds nothing and succeeds.
  clear();
  EXPECT_EQ(prim_blk_from_name(ZT_T("TRCN0.0-50.0-200.0-0.0")), RTNORM);
  EXPECT_EQ(prim_blk_from_name(ZT_T("TRCN100.0-50.0")), RTNORM);
  EXPECT_EQ(cmds(), "");
}

TEST_F(seed, an_eccentric_truncated_cone_is_a_cone_cut_by_a_box) {
  clear();
  int before = live_count();
  ads_name solid = {0, 0};
  ASSERT_EQ(trnc_sol_build(10, 5, 100, 2.5, solid), RTNORM) << host_transcript() << cmds();
  std::string c = rounded(cmds());
  // The elliptic cone in a UCS at its base point turned about Y, then the
  // box that cuts it to the length.
  EXPECT_NE(c.find("| _UCS _Y 91.4285 | _CONE _E _C 0,0,0 10.0218,0,0 10.0249 200.561 | _UCS _PREVIOUS | _UCS _PREVIOUS | "
                   "_BOX 0,-15,-25 _L 100 30 50 | _INTERSECT <ent> <ent> \"\""),
            std::string::npos)
      << c;
  struct resbuf* d = acdbEntGet(solid);
  ASSERT_NE(d, nullptr);
  std::string type;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 0) type = u8(r->resval.rstring);
  EXPECT_EQ(type, "3DSOLID");
  acutRelRb(d);
  EXPECT_EQ(live_count(), before + 1);
  // Sizes of 0 or below build nothing.
  clear();
  EXPECT_EQ(trnc_sol_build(10, 5, 100, 0, solid), RTERROR);
  EXPECT_EQ(cmds(), "");
}
