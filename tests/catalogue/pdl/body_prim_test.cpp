// The drawing lines of a section run alone: each primitive's host commands,
// its refusals with their messages, the entities the section takes, and the
// transforms with the UCS they leave for the lines that follow.
#include <cmath>

#include "body_fixture.h"
#include "catalogue/pdl/pdl_draw.h"
#include "records/cat_tab.h"
#include "records/globals.h"

using namespace body_test;

namespace {
class prim : public body_fixture {
 protected:
  void SetUp() override {
    body_fixture::SetUp();
    point(1, 1, 0, 0);
    point(2, 0, 1, 0);
    point(3, 2, 2, 0);
    point(4, 3, 1, 0);
    point(5, 4, 0, 0);
    point(6, 0, 0, 0);
    ctx.s[1] = 5;
    ctx.an[1] = 90;
  }
  // The data list value of a group of an entity.
  static void group_pt(const ads_name e, int code, double out[3]) {
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code)
        for (int k = 0; k < 3; k++) out[k] = r->resval.rpoint[k];
    acutRelRb(d);
  }
  static int group_int(const ads_name e, int code) {
    int v = -1;
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code) v = r->resval.rint;
    acutRelRb(d);
    return v;
  }
};
}  // namespace

TEST_F(prim, each_simple_primitive_sends_its_command) {
  struct row {
    const char* line;
    const char* sent;
  } rows[] = {
      {"LINE PT1 PT2", "_LINE 1,0,0 0,1,0 \"\""},
      {"CIRCLE PT6 S1", "_CIRCLE 0,0,0 5"},
      {"ARC SCE PT1 PT6 PT2", "_ARC 1,0,0 _C 0,0,0 0,1,0"},
      {"ARC SER PT1 PT2 S1", "_ARC 1,0,0 _E 0,1,0 _R 5"},
      {"PLINE PT1 PT2 ARC PT3 PT4 LINE PT5 C", "_PLINE 1,0,0 _W 0 0 0,1,0 _A 2,2,0 3,1,0 _L 4,0,0 _C"},
      {"PLINE PT1 PT2", "_PLINE 1,0,0 _W 0 0 0,1,0 \"\""},
      {"INSERT CYL PT1 SC1 AN1", "_-INSERT CYL 1,0,0 " INSERT_SCALES " 1 1 1 90"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    clear();
    ASSERT_EQ(section({r.line}), RTNORM) << host_transcript() << cmds();
    std::string c = cmds();
    EXPECT_NE(c.find(r.sent), std::string::npos) << c;
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ss_len(), 1);
  }
}

TEST_F(prim, malformed_lines_are_refused_with_their_messages) {
  struct row {
    const char* line;
    std::string said;
  } rows[] = {
      {"PLINE PT1 LINE PT2", m(402) + " LINE PT2"},
      {"PLINE PT1 ARC PT2 ARC PT3", m(402) + " ARC PT3"},
      {"PLINE PT1 PTX", m(402) + " PTX"},
      {"PLINE PT1 PT41", m(445) + " PTi i > 40"},
      {"3DFACE PT1 PT2 PT3 PT4 PT5", m(402) + " PT5"},
      {"3DFACE PT1 PT2", m(402) + " 3DFACE PT1 PT2"},
      {"ARC SXX PT1 PT2 PT3", m(395) + " ARC SXX PT1 PT2 PT3"},
      {"CIRC_SEG PT6 S1 S2 AN1 AN2 1 1 S3", m(395) + " CIRC_SEG PT6 S1 S2 AN1 AN2 1 1 S3" + m(445) + " " + m(614)},
      {"CIRC_SEG PT6 S1 S2 AN1 AN2 1 1 S4", m(445) + " " + m(614)},
      {"CIRC_SEG PT6 S1 S2 AN1 AN2 2 1 S5", m(395) + " CIRC_SEG PT6 S1 S2 AN1 AN2 2 1 S5"},
      {"COPY_MOVE PT1 PT2", m(445) + " " + m(613) + " COPY_MOVE "},
      {"COPY_ROTATE PT1 PT2 AN1", m(445) + " " + m(613) + " COPY_ROTATE "},
      {"MOVE PT1 PT2", "\n" + m(445) + " " + m(613) + " MOVE "},
      {"ROTATE PT1 AN1", m(445) + " " + m(613) + " ROTATE "},
      {"ROTATE_X PT1 AN1", m(445) + " " + m(613) + " ROTATE_X "},
      {"UCS W", m(395) + " UCS W"},
      {"INSERT NOSUCH PT1 SC1 AN1", m(445) + " " + m(23)},
  };
  ctx.s[3] = 0;   // no faces
  ctx.s[4] = 21;  // too many
  ctx.s[5] = 4;
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    clear();
    EXPECT_EQ(section({r.line}), RTERROR);
    EXPECT_NE(host_transcript().find(r.said), std::string::npos) << host_transcript();
    EXPECT_EQ(ss_len(), 0);
  }
  // A copy or move after only a faceted primitive: it took no entity.
  clear();
  ctx.s[2] = 8;
  ctx.s[5] = 2;
  ctx.an[2] = 180;
  EXPECT_EQ(section({"CIRC_SEG PT6 S1 S2 AN1 AN2 1 1 S5", "COPY_MOVE PT1 PT2"}), RTERROR);
  EXPECT_NE(host_transcript().find(m(445) + " " + m(613) + " COPY_MOVE "), std::string::npos) << host_transcript();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ss_len(), 2);  // the faces it collected itself
}

TEST_F(prim, faces_carry_their_corners_and_invisible_edges) {
  clear();
  ASSERT_EQ(section({"3DFACE PT1 PT2 PT3"}), RTNORM) << host_transcript();
  double c2[3], c3[3];
  group_pt(first, 12, c2);
  group_pt(first, 13, c3);
  EXPECT_EQ(std::vector<double>(c3, c3 + 3), std::vector<double>(c2, c2 + 3));
  EXPECT_EQ(group_int(first, 70), 0);
  EXPECT_EQ(cmds(), "");  // made as an entity, not by command
  struct row {
    const char* line;
    int flags;
  } rows[] = {{"3DFACE I PT1 PT2 PT3 PT4", 1}, {"3DFACE PT1 I PT2 PT3 I PT4", 10}, {"3DFACE PT1 PT2 PT3 I PT4", 8}};
  for (const row& r : rows) {
    ASSERT_EQ(section({r.line}), RTNORM) << r.line;
    EXPECT_EQ(group_int(first, 70), r.flags) << r.line;
  }
  // Corners are stored in world coordinates.
  ASSERT_EQ(section({"UCS Z AN1", "3DFACE PT1 PT2 PT3"}), RTNORM);
  double c0[3];
  group_pt(first, 10, c0);
  EXPECT_NEAR(c0[0], 0, 1e-9);
  EXPECT_NEAR(c0[1], 1, 1e-9);
}

TEST_F(prim, faceted_segments_hide_the_edges_between_their_faces) {
  ctx.s[2] = 8;
  ctx.s[3] = 1;
  ctx.s[4] = 3;
  ctx.an[2] = 180;
  clear();
  // One face with both flags: only the first-face rule applies.
  ASSERT_EQ(section({"CIRC_SEG PT6 S1 S2 AN1 AN2 1 1 S3"}), RTNORM) << host_transcript();
  EXPECT_EQ(rounded(cmds()), "_3DFACE 0,5,0 0,8,0 _I -8,0,0 -5,0,0 \"\"");
  EXPECT_EQ(ss_len(), 1);
  EXPECT_EQ(first[0] != 0 || first[1] != 0, true);
  struct row {
    const char* line;
    std::vector<std::string> faces;
  } rows[] = {
      {"CIRC_SEG PT6 S1 S2 AN1 AN2 0 1 S4",
       {"_I E _ _I _ _", "_I _ _ _I _ _", "_I _ _ _ _"}},
      {"ARC_SEG PT6 S1 S2 AN1 AN2 1 0 S4", {"_I _ _ _ _", "_I _ _ _I _ _", "_I _ _ _I _ _"}},
      {"CIRC_INV PT6 S1 AN1 AN2 1 1 S4", {"_ _ _I _", "_I _ _ _I _", "_I _ _ _"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    clear();
    ASSERT_EQ(section({r.line}), RTNORM) << host_transcript();
    std::vector<std::string> got = host_journal_of("cmd");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(ss_len(), 3);
    for (size_t i = 0; i < got.size(); i++) {
      // The pattern of the marks: "_" for each point, "_I" for each mark.
      std::string pat;
      std::istringstream in(got[i]);
      std::string tok;
      in >> tok;  // _3DFACE
      while (in >> tok)
        if (tok == "\"\"") continue;
        else pat += (pat.empty() ? "" : " ") + std::string(tok == "_I" ? "_I" : "_");
      std::string want = r.faces[i];
      for (size_t at = want.find('E'); at != std::string::npos; at = want.find('E')) want[at] = '_';
      EXPECT_EQ(pat, want) << got[i];
    }
  }
  // ARC_SEG rises by its height from the Z of the centre.
  clear();
  point(7, 0, 0, 10);
  ASSERT_EQ(section({"ARC_SEG PT7 S1 S2 AN1 AN2 1 1 S3"}), RTNORM);
  EXPECT_EQ(rounded(cmds()), "_3DFACE _I 0,5,10 0,5,18 -5,0,18 -5,0,10 \"\"");
}

// The elbow's body lies between its two connection points: the section
// stands at the end of the arc path, the bend's centre is PT1 and the body
// runs from the origin back along the arc; the tube reaches its radius
// across the ends' planes only.
TEST_F(prim, a_torus_segment_solid_lies_between_its_connection_points) {
  const double r = 10, R = 100;
  ctx.s[1] = r;
  ctx.s[2] = R;
  ctx.s[3] = 4;
  ctx.s[4] = 4;
  ctx.mesh_solid = 0;
  point(1, 0, R, 0);
  for (double deg : {90.0, 45.0}) {
    SCOPED_TRACE(deg);
    double a = deg * M_PI / 180;
    ctx.an[1] = a;
    clear();
    ASSERT_EQ(section({"TORUS_SEG S1 S1 S2 PT1 AN1 S3 S4 0"}), RTNORM) << host_transcript() << cmds();
    ASSERT_EQ(ss_len(), 1);
    ads_name body;
    ASSERT_EQ(acedSSName(ss, 0, body), RTNORM);
    ads_point lo, hi;
    ASSERT_EQ(host_ent_extents(body, lo, hi), RTNORM);
    // The far connection point and the section's half width there across X
    // and Y (its plane is normal to the arc's tangent (cos a, -sin a)).
    double fx = -R * std::sin(a), fy = R * (1 - std::cos(a));
    double want_lo[3] = {fx - r * std::sin(a), -r, -r}, want_hi[3] = {0, fy + r * std::cos(a), r};
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(lo[k], want_lo[k], 1e-6) << k;
      EXPECT_NEAR(hi[k], want_hi[k], 1e-6) << k;
    }
  }
}

TEST_F(prim, a_torus_segment_sweeps_a_quarter_turn_in_both_forms) {
  ctx.s[1] = 10;   // tube radius at both ends
  ctx.s[2] = 100;  // bend radius
  ctx.s[3] = 4;    // density across
  ctx.s[4] = 4;    // steps along the bend
  ctx.an[1] = 1.5708;
  point(1, 0, 100, 0);
  set_int("SURFTAB1", 6);
  for (int form : {1, 0}) {
    SCOPED_TRACE(form ? "surface" : "solid");
    ctx.mesh_solid = (int16_t)(form ? 1 : 0);
    clear();
    int before = live_count();
    ASSERT_EQ(section({"TORUS_SEG S1 S1 S2 PT1 AN1 S3 S4 0"}), RTNORM) << host_transcript() << cmds();
    std::string c = rounded(cmds());
    EXPECT_EQ(c.rfind("_UCS _Y 90 | _ELLIPSE _C 0,0,0 0,10,0 0,0,10 | _UCS _PREVIOUS", 0), 0u) << c;
    if (form) {
      // Four ruled surfaces; the last section lies a quarter turn on.
      EXPECT_EQ(ss_len(), 4);
      EXPECT_NE(c.find("_COPY <ent> \"\" 0,0,0 -100,100,0"), std::string::npos) << c;
      EXPECT_NE(c.find("_ROTATE <ent> \"\" -100,100,0 -90.0002"),
                std::string::npos)
          << c;
      EXPECT_EQ(sysvar_int("SURFTAB1"), 6);
    } else {
      EXPECT_EQ(ss_len(), 1);
      EXPECT_NE(c.find("_ARC _CE 0,100,0 -100,100,0 _A 90.0002"),
                std::string::npos)
          << c;
      EXPECT_NE(c.find("_EXTRUDE <ent> \"\" _PATH <ent>"), std::string::npos) << c;
    }
    // Only the body stays: the sections and the path are gone.
    EXPECT_EQ(live_count(), before + ss_len());
  }
  // A step count beyond the host's largest mesh is refused before drawing.
  ctx.mesh_solid = 1;
  ctx.s[4] = 1e9;
  clear();
  EXPECT_EQ(section({"TORUS_SEG S1 S1 S2 PT1 AN1 S3 S4 0"}), RTERROR);
  EXPECT_NE(host_transcript().find(m(395) + " TORUS_SEG S1 S1 S2 PT1 AN1 S3 S4 0"), std::string::npos)
      << host_transcript();
  EXPECT_EQ(cmds(), "");
  EXPECT_EQ(sysvar_int("SURFTAB1"), 6);
}

TEST_F(prim, cones_and_truncated_cones_are_named_by_their_sizes) {
  // A truncated cone's block name, and its cut at 29 characters.
  ctx.s[1] = 100, ctx.s[2] = 50, ctx.s[3] = 200, ctx.s[4] = 0, ctx.s[5] = 16;
  clear();
  ASSERT_EQ(section({"TRC_CONE S1 S2 S3 S4 PT1 AN1 S5"}), RTNORM) << host_transcript();
  EXPECT_TRUE(has_block("TRCN100.0-50.0-200.0-0.0"));
  EXPECT_NE(cmds().find("_-INSERT TRCN100.0-50.0-200.0-0.0 1,0,0 " INSERT_SCALES " 1 1 1 90"), std::string::npos)
      << cmds();
  // The same cone again reuses the block.
  clear();
  ASSERT_EQ(section({"TRC_CONE S1 S2 S3 S4 PT1 AN1 S5"}), RTNORM);
  EXPECT_EQ(cmds(), "_-INSERT TRCN100.0-50.0-200.0-0.0 1,0,0 " INSERT_SCALES " 1 1 1 90");
  ctx.s[1] = 12345.6, ctx.s[2] = 1234.5, ctx.s[3] = 12345.6, ctx.s[4] = 123.4;
  ASSERT_EQ(section({"TRC_CONE S1 S2 S3 S4 PT1 AN1 S5"}), RTNORM);
  EXPECT_TRUE(has_block("TRCN12345.6-1234.5-12345.6-12"));
  // INSERT CONE takes its density from the first diameter: an outside
  // diameter of 200 without the second pair of settings gives CONE_8.
  use(&tpip, make_tab("PIP.DBF", {"DIAM", "VAL", "DD"}, {{"200   ", "200", "200"}}));
  gen_def.std_2 = 0;
  cmp_p c{};
  cmp_init(&c);
  c.ord[0] = ZT_T('2');
  CAT_SET(c.diam[1], "200   ");
  clear();
  ASSERT_EQ(section({"INSERT CONE PT1 SC1 AN1"}, PDL_RUN_2D, &c), RTNORM) << host_transcript();
  EXPECT_TRUE(has_block("CONE_8"));
  EXPECT_NE(cmds().find("_-INSERT CONE_8 1,0,0 " INSERT_SCALES " 1 1 1 90"), std::string::npos) << cmds();
  // A numbered cone below 3 keeps its name and gets the density 3.
  set_int("SURFTAB1", 6);
  clear();
  ASSERT_EQ(section({"INSERT CONE_2 PT1 SC1 AN1"}), RTNORM) << host_transcript();
  EXPECT_TRUE(has_block("CONE_2"));
  EXPECT_TRUE(journal_has("setvar", "SURFTAB1 3")) << journal_text();
  EXPECT_EQ(sysvar_int("SURFTAB1"), 6);
  // An existing numbered cone leaves SURFTAB1 at its number.
  ASSERT_EQ(section({"INSERT CONE_5 PT1 SC1 AN1"}), RTNORM);
  ASSERT_EQ(section({"INSERT CONE_5 PT1 SC1 AN1"}), RTNORM);
  EXPECT_EQ(sysvar_int("SURFTAB1"), 5);
}

TEST_F(prim, insexp_takes_the_exploded_entities) {
  gen_def.mesh_solid = 1;
  clear();
  ASSERT_EQ(section({"LINE PT1 PT2", "INSEXP BOX PT6 SC1 AN1"}), RTNORM) << host_transcript() << cmds();
  EXPECT_NE(cmds().find("_-INSERT BOX 0,0,0 " INSERT_SCALES " 1 1 1 90 | _EXPLODE <ent>"), std::string::npos) << cmds();
  EXPECT_EQ(ss_len(), 7);  // the line and the six entities of the box
}

TEST_F(prim, copies_and_transforms_act_on_the_last_entity_taken) {
  clear();
  ASSERT_EQ(section({"LINE PT6 PT1", "COPY_MOVE PT6 PT2", "MOVE PT6 PT3", "ROTATE PT6 AN1", "ROTATE_Y PT6 AN1"}),
            RTNORM)
      << host_transcript();
  EXPECT_EQ(cmds(),
            "_LINE 0,0,0 1,0,0 \"\" | _COPY <ent> \"\" 0,0,0 0,1,0 | _MOVE <ent> \"\" 0,0,0 2,2,0 | "
            "_ROTATE <ent> \"\" 0,0,0 90 | _ROTATE3D <ent> \"\" 0,1000,0 0,0,0 90");
  EXPECT_EQ(ss_len(), 2);
  // Points closer than TO_DIM, or a turn that small, are refused.
  point(7, 0.2, 0.2, 0);
  ctx.an[2] = 0.3;
  clear();
  EXPECT_EQ(section({"LINE PT6 PT1", "COPY_MOVE PT6 PT7"}), RTERROR);
  EXPECT_NE(host_transcript().find("\n" + m(445) + " " + m(615)), std::string::npos) << host_transcript();
  clear();
  EXPECT_EQ(section({"LINE PT6 PT1", "COPY_ROTATE PT6 PT2 AN2"}), RTERROR);
  EXPECT_NE(host_transcript().find(m(445) + " " + m(616)), std::string::npos) << host_transcript();
}

TEST_F(prim, a_turned_ucs_holds_for_the_lines_that_follow) {
  clear();
  ASSERT_EQ(section({"UCS Z AN1", "LINE PT6 PT1"}), RTNORM) << host_transcript();
  double a[3], b[3];
  group_pt(first, 10, a);
  group_pt(first, 11, b);
  EXPECT_NEAR(b[0], 0, 1e-9);
  EXPECT_NEAR(b[1], 1, 1e-9);
  // The UCS stays turned after the section; UCS O and UCS 3 set it anew.
  ASSERT_EQ(section({"UCS O PT1", "LINE PT6 PT1"}), RTNORM);
  group_pt(first, 10, a);
  EXPECT_NEAR(a[0], 0, 1e-9);
  EXPECT_NEAR(a[1], 1, 1e-9);
  ASSERT_EQ(section({"UCS 3 PT6 PT1 PT2", "LINE PT6 PT1"}), RTNORM);
  group_pt(first, 11, b);
  EXPECT_NEAR(b[0], 0, 1e-9);
  EXPECT_NEAR(b[1], 2, 1e-9);
  EXPECT_NE(cmds().find("_UCS _Z 90"), std::string::npos) << cmds();
}

TEST_F(prim, trace_lines_name_the_operands) {
  trace = 1;
  clear();
  ASSERT_EQ(section({"LINE PT1 PT2", "MOVE PT1 PT2", "UCS Z AN1", "CIRCLE PT1 S1"}), RTNORM);
  const std::string& t = host_transcript();
  for (const std::string& want : {m(400) + " LINE PT1 PT2", m(400) + " MOVE PT1 PT2", m(400) + " UCS Z AN1",
                                  m(400) + " CIRCLE PT1 S1", m(400) + " STOP_3D"})
    EXPECT_NE(t.find(want), std::string::npos) << want << " in " << t;
}

TEST_F(prim, conditions_skip_the_next_line_whatever_it_holds) {
  ASSERT_EQ(pdl_var_add(&ctx, ZT_T("E1"), 0, ZT_T("BW")), RTNORM);
  clear();
  // A false IF= before the stop key skips it: the run goes on past it.
  ASSERT_EQ(section({"S2=0", "LINE PT1 PT2", "IF=S2", "STOP_3D", "CIRCLE PT6 S1"}), RTNORM) << host_transcript();
  EXPECT_NE(cmds().find("_CIRCLE 0,0,0 5"), std::string::npos) << cmds();
  EXPECT_EQ(ss_len(), 2);
  // A true condition runs the line; IFE compares the variable's text.
  ASSERT_EQ(section({"IF=S1", "LINE PT1 PT2", "IFE E1 RF", "CIRCLE PT6 S1", "IFE E1 BW", "LINE PT2 PT3"},
                    PDL_RUN_ISO),
            RTNORM)
      << host_transcript();
  EXPECT_EQ(ss_len(), 2);
  // IFE is no statement of the 2D runs; an unknown variable is refused.
  clear();
  EXPECT_EQ(section({"IFE E1 BW", "LINE PT1 PT2"}, PDL_RUN_2D), RTERROR);
  EXPECT_NE(host_transcript().find(m(395) + " IFE E1 BW"), std::string::npos) << host_transcript();
  clear();
  EXPECT_EQ(section({"IFE X9 BW", "LINE PT1 PT2"}, PDL_RUN_ISO), RTERROR);
  EXPECT_NE(host_transcript().find(m(395) + ": IFE X9 BW"), std::string::npos) << host_transcript();
  // A skipped line at the end of the file.
  clear();
  EXPECT_EQ(section({"IF=S2"}), RTERROR);  // the stop key is skipped, the file ends
  EXPECT_NE(host_transcript().find(m(393) + " STOP_3D"), std::string::npos) << host_transcript();
}

TEST_F(prim, pending_attributes_go_to_the_next_entity_taken) {
  clear();
  ASSERT_EQ(section({"LAYER=BODY", "COLOR=3", "LINE PT1 PT2", "LINE PT2 PT3"}), RTNORM) << host_transcript();
  ads_name second;
  ASSERT_EQ(acdbEntLast(second), RTNORM);
  zt_char layer[40];
  ASSERT_EQ(ent_layer(first, layer, 40), RTNORM);
  EXPECT_EQ(u8(layer), "BODY");
  EXPECT_EQ(group_int(first, 62), 3);
  ASSERT_EQ(ent_layer(second, layer, 40), RTNORM);
  EXPECT_EQ(u8(layer), "0");
  EXPECT_EQ(group_int(second, 62), -1);
}

TEST_F(prim, the_end_checks_of_a_body_section) {
  cmp_p c{};
  cmp_init(&c);
  c.ord[0] = ZT_T('2');
  c.ncp = 2;
  clear();
  // No INTERF=.
  EXPECT_EQ(section({"CP1=0,0,0", "CP2=1,0,0", "LINE PT1 PT2"}, PDL_RUN_3D, &c), RTERROR);
  EXPECT_NE(host_transcript().find(m(393) + " " + m(94) + " SECTION.PDL INTERF="), std::string::npos)
      << host_transcript();
  // Fewer connection points than the component has.
  clear();
  EXPECT_EQ(section({"CP1=0,0,0", "INTERF=0,1,0,1,0,1", "LINE PT1 PT2"}, PDL_RUN_3D, &c), RTERROR);
  EXPECT_NE(host_transcript().find(m(397) + " 1"), std::string::npos) << host_transcript();
  ASSERT_EQ(section({"CP1=0,0,0", "CP2=1,0,0", "INTERF=0,1,0,1,0,1", "LINE PT1 PT2"}, PDL_RUN_3D, &c), RTNORM)
      << host_transcript();
  // Face points: as many as connections, each apart from its point.
  c.face = 1;
  clear();
  EXPECT_EQ(section({"CP1=0,0,0", "CP2=1,0,0", "OP1=1,0,0", "INTERF=0,1,0,1,0,1", "LINE PT1 PT2"}, PDL_RUN_3D, &c),
            RTERROR);
  EXPECT_NE(host_transcript().find(m(211) + " 1 " + m(94) + " SECTION.PDL"), std::string::npos) << host_transcript();
  clear();
  EXPECT_EQ(section({"CP1=0,0,0", "CP2=1,0,0", "OP1=1,0,0", "OP2=1,0,0.005", "INTERF=0,1,0,1,0,1", "LINE PT1 PT2"},
                    PDL_RUN_3D, &c),
            RTERROR);
  EXPECT_NE(host_transcript().find("\n" + m(445) + " " + m(634) + " 2"), std::string::npos) << host_transcript();
  // A component without connection points must define none.
  c.face = 0;
  c.ord[0] = ZT_T('A');
  clear();
  EXPECT_EQ(section({"CP1=0,0,0", "INTERF=0,1,0,1,0,1", "LINE PT1 PT2"}, PDL_RUN_3D, &c), RTERROR);
  EXPECT_NE(host_transcript().find(m(645)), std::string::npos) << host_transcript();
  EXPECT_EQ(section({"INTERF=0,1,0,1,0,1", "LINE PT1 PT2"}, PDL_RUN_3D, &c), RTNORM) << host_transcript();
  // The start key must be there.
  clear();
  std::ofstream(dir / "SECTION.PDL", std::ios::trunc) << "T\nSTOP_3D\n";
  FILE* f = std::fopen((dir / "SECTION.PDL").string().c_str(), "rb");
  zt_char stop[PDL_KEY_CAP] = ZT_T("STOP_3D");
  ctx.run_mode = PDL_RUN_3D;
  EXPECT_EQ(pdl_run_section(&c, &ctx, ZT_T("START_3D"), stop, ss, first, f, ZT_T("S"), 0, &done), RTERROR);
  std::fclose(f);
  EXPECT_NE(host_transcript().find("\n" + m(393) + " START_3D"), std::string::npos) << host_transcript();
}
