// Bends drawn from their connection points: the bend in its plane as arcs,
// polylines or faces, its legs seen along X and Y, flanged ends and the
// component's own system before the drawing.
#include <algorithm>
#include <cmath>

#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/spec.h"
#include "records/globals.h"
#include "sym_prim_fixture.h"

using namespace sym_test_ns;

namespace {

class sym_elbow_test : public sym_prim_fixture {
 protected:
  obj_par ob{};
  void SetUp() override {
    sym_prim_fixture::SetUp();
    obj_par_reset(&ob, &v);
    // A 90-degree elbow: ends at (300,0,0) and (0,300,0), radius 50.
    elbow("90A", 0, 1, 90, {300, 0, 0}, {0, 300, 0}, 50, 50);
  }
  void elbow(const char* key, double segs, int dia_n, double ang, std::array<double, 3> p1, std::array<double, 3> p2,
             double r1, double r2) {
    zt_strcpy_s(c.cod_key, 5, zs(key).c_str());
    c.param[2] = segs;
    c.dia_n = dia_n;
    c.ang = ang;
    for (int k = 0; k < 3; k++) c.pt[1][k] = p1[k], c.pt[2][k] = p2[k];
    c.rad[1] = r1, c.rad[2] = r2;
  }
  int draw_elbow(int axis, int opaque) {
    new_set();
    host_journal_clear();
    return elbow_sym_draw(axis, &c, &p, &ob, out, opaque);
  }
  static std::vector<std::string> words(const std::string& l) {
    std::istringstream s(l);
    std::vector<std::string> t;
    for (std::string w; s >> w;) t.push_back(w);
    return t;
  }
  // The points of a command line.
  static int points_in(const std::string& l) { return (int)std::count(l.begin(), l.end(), ',') / 2; }
  // The inserts of the output set: block name, point in WCS, scales.
  struct ins_seen {
    std::string name;
    std::array<double, 3> at;
    double xs, ys, zs;
  };
  std::vector<ins_seen> drawn_inserts() const {
    std::vector<ins_seen> r;
    for (int32_t i = 0; i < drawn(); i++) {
      ads_name e;
      if (acedSSName(out, i, e) != RTNORM || grp_text(e, 0) != "INSERT") continue;
      ads_point at;
      EXPECT_EQ(ent_pt_wcs(e, 10, at), RTNORM);
      struct resbuf* d = acdbEntGet(e);
      auto real = [&](int code) {
        struct resbuf* f = rb_find(code, d);
        return f ? f->resval.rreal : 1.0;
      };
      r.push_back({grp_text(e, 2), {at[0], at[1], at[2]}, real(41), real(42), real(43)});
      acutRelRb(d);
    }
    return r;
  }
  // "PL_UCS_EN" as the system of a component inserted at the point.
  void component_at(const ads_point at) {
    ASSERT_EQ(ucs_entity(at, up, 0, 0, 1), RTNORM);
    ASSERT_EQ(ucs_save(ZT_T("PL_UCS_EN")), RTNORM);
    for (int k = 0; k < 3; k++) ob.ins_pt[k] = at[k];
  }
};

bool near3(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::fabs(a[0] - b[0]) < 1e-6 && std::fabs(a[1] - b[1]) < 1e-6 && std::fabs(a[2] - b[2]) < 1e-6;
}

// Seen onto its plane: two arcs about the centre (300,300,0) and the end
// lines when transparent; a strip of faces when opaque, as many as the code
// key's segment count or 6.
TEST_F(sym_elbow_test, plan_view) {
  ASSERT_EQ(draw_elbow(3, 0), RTNORM) << journal_text();
  std::vector<std::string> arcs = cmds_of("_ARC"), lines = cmds_of("_LINE");
  ASSERT_EQ(arcs.size(), 2u) << journal_text();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(same_cmd(arcs[0], "_ARC -50,300,0 _C 300,300,0 300,-50,0")) << arcs[0];
  EXPECT_TRUE(same_cmd(arcs[1], "_ARC 50,300,0 _C 300,300,0 300,50,0")) << arcs[1];
  EXPECT_TRUE(same_cmd(lines[0], "_LINE -50,300,0 50,300,0 \"\"")) << lines[0];
  EXPECT_TRUE(same_cmd(lines[1], "_LINE 300,-50,0 300,50,0 \"\"")) << lines[1];
  EXPECT_EQ(drawn(), 4);

  ASSERT_EQ(draw_elbow(3, 1), RTNORM);
  std::vector<std::string> faces = cmds_of("_3DFACE");
  ASSERT_EQ(faces.size(), 6u);
  EXPECT_EQ(drawn(), 6);
  // The first face holds end 1 visible, the last end 2.
  EXPECT_TRUE(same_cmd(faces[0].substr(0, faces[0].find(" _I")), "_3DFACE 300,50,0 300,-50,0")) << faces[0];
  std::vector<std::string> t = words(faces[5]);
  EXPECT_TRUE(same_cmd(t[t.size() - 3] + " " + t[t.size() - 2], "-50,300,0 50,300,0")) << faces[5];
  EXPECT_EQ(std::count(faces[5].begin(), faces[5].end(), 'I'), 1) << faces[5];
  EXPECT_EQ(std::count(faces[2].begin(), faces[2].end(), 'I'), 2) << faces[2];

  elbow("90G", 4, 1, 90, {300, 0, 0}, {0, 300, 0}, 50, 50);
  ASSERT_EQ(draw_elbow(3, 1), RTNORM);
  EXPECT_EQ(cmds_of("_3DFACE").size(), 4u);
}

// A return with a segment count is two polylines across its ends, without
// one two arcs and two lines.
TEST_F(sym_elbow_test, returns) {
  elbow("18G", 8, 1, 180, {300, 0, 0}, {300, 600, 0}, 50, 50);
  ASSERT_EQ(draw_elbow(3, 0), RTNORM) << journal_text();
  std::vector<std::string> pl = cmds_of("_PLINE");
  ASSERT_EQ(pl.size(), 2u) << journal_text();
  EXPECT_EQ(points_in(pl[0]), 11) << "end 1, 8 points of the outer arc, end 2: " << pl[0];
  EXPECT_EQ(points_in(pl[1]), 9) << pl[1];
  EXPECT_TRUE(same_cmd(pl[0].substr(0, pl[0].find(" _W")), "_PLINE 300,50,0"));
  // The outer arc ends at (300, 650): half round about (300, 300).
  std::vector<std::string> t = words(pl[0]);
  EXPECT_TRUE(same_cmd(t[t.size() - 3] + " " + t[t.size() - 2], "300,650,0 300,550,0")) << pl[0];
  EXPECT_TRUE(cmds_of("_ARC").empty());

  elbow("18A", 8, 1, 180, {300, 0, 0}, {300, 600, 0}, 50, 50);
  ASSERT_EQ(draw_elbow(3, 0), RTNORM);
  EXPECT_EQ(cmds_of("_ARC").size(), 2u);
  EXPECT_EQ(cmds_of("_LINE").size(), 2u);
  EXPECT_TRUE(cmds_of("_PLINE").empty());
}

// Along X: end 1's circle and the side symbol of the leg turned 90; a
// reducing elbow along Y: the leg's outline narrowing from R1 to R2 and
// end 2's circle.
TEST_F(sym_elbow_test, views_along_x_and_y) {
  ASSERT_EQ(draw_elbow(1, 1), RTNORM) << journal_text();
  std::vector<std::string> ins = inserts();
  ASSERT_EQ(ins.size(), 2u);
  EXPECT_EQ(ins[0], "CYLX 300,0,0 50 50 50 0");
  EXPECT_EQ(ins[1], "ELBY 0,0,0 300 1 50 90");
  ASSERT_EQ(draw_elbow(1, 0), RTNORM);
  EXPECT_EQ(inserts(), std::vector<std::string>{"CYLX2 300,0,0 50 50 50 0"});
  ASSERT_EQ(cmds_of("_PLINE").size(), 1u) << "the open side outline";
  EXPECT_EQ(cmds_of("_PLINE")[0].substr(cmds_of("_PLINE")[0].size() - 2), "\"\"");

  elbow("90A", 0, 2, 90, {300, 0, 0}, {0, 0, 300}, 50, 25);
  ASSERT_EQ(draw_elbow(2, 0), RTNORM) << journal_text();
  std::vector<std::string> pl = cmds_of("_PLINE");
  ASSERT_EQ(pl.size(), 1u);
  // In the UCS turned about X: half-width 25 at the origin, 50 at end 1.
  EXPECT_TRUE(same_cmd(pl[0], "_PLINE 0,-25,0 _W 0 0 300,-50,0 300,50,0 0,25,0 \"\"")) << pl[0];
  EXPECT_EQ(inserts(), std::vector<std::string>{"CYLX2 0,0,300 25 25 25 90"});
  EXPECT_EQ(drawn(), 2);
}

// Flanged ends move inwards by the flanges' lengths, and the moved points
// stay in the record; a single flange leaves the ends; the drawing takes
// its points in "PL_UCS_EN" even after a tilted primitive.
TEST_F(sym_elbow_test, flanged_ends) {
  const ads_point f1 = {350, 0, 0}, f2 = {0, 350, 0}, side = {1, 0, 0};
  flg(f1, 20, 60);
  flg(f2, 20, 60);
  ASSERT_EQ(draw_elbow(1, 1), RTNORM);
  EXPECT_EQ(inserts()[0], "CYLX 330,0,0 50 50 50 0");
  EXPECT_NEAR(c.pt[1][0], 330, 1e-9);
  EXPECT_NEAR(c.pt[2][0], 0, 1e-9);
  EXPECT_NEAR(c.pt[2][1], 330, 1e-9);

  prim_rec_clear(&p);
  elbow("90A", 0, 1, 90, {300, 0, 0}, {0, 300, 0}, 50, 50);
  flg(f1, 20, 60, side);
  ASSERT_EQ(draw(1, 1), RTNORM);  // leaves the flange's own system current
  ASSERT_EQ(draw_elbow(1, 1), RTNORM);
  EXPECT_EQ(inserts()[0], "CYLX 300,0,0 50 50 50 0") << journal_text();
  EXPECT_EQ(c.pt[1][0], 300);
  EXPECT_EQ(c.pt[2][1], 300);
}

// The code key "90L" puts the end-2 edge through end 2's point, across
// the leg, in place of the edge found from the bend's centre.
TEST_F(sym_elbow_test, the_90l_key_ends_at_end_2) {
  for (const char* key : {"90L", "90A"}) {
    SCOPED_TRACE(key);
    elbow(key, 0, 1, 90, {300, 0, 0}, {0, 450, 0}, 50, 50);
    ASSERT_EQ(draw_elbow(3, 0), RTNORM) << journal_text();
    std::vector<std::string> arcs = cmds_of("_ARC"), lines = cmds_of("_LINE");
    ASSERT_EQ(arcs.size(), 2u) << journal_text();
    ASSERT_EQ(lines.size(), 2u);
    bool l = std::string(key) == "90L";
    EXPECT_TRUE(same_cmd(lines[0], l ? "_LINE -50,450,0 50,450,0 \"\"" : "_LINE -50,300,0 50,300,0 \"\"")) << lines[0];
    EXPECT_TRUE(same_cmd(arcs[0], l ? "_ARC -50,450,0 _C 300,300,0 300,-50,0" : "_ARC -50,300,0 _C 300,300,0 300,-50,0"))
        << arcs[0];
    EXPECT_TRUE(same_cmd(lines[1], "_LINE 300,-50,0 300,50,0 \"\"")) << lines[1];
  }
}

// End 2 off the plane x = 0 of a view along X or Y: the leg is drawn in a
// system from the component's insertion point towards end 2, the far
// circle its length on; then the component's system is current again.
TEST_F(sym_elbow_test, a_leg_off_the_plane_in_views_along_x_and_y) {
  const ads_point w = {1000, 500, 0};
  struct {
    int axis;
    double r;  // the leg's radius
    const char* other;  // the symbol besides the leg
    std::array<double, 3> other_at;
  } rows[] = {{1, 50, "CYLX", {1300, 500, 0}}, {2, 40, "ELBY", {1000, 500, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE("axis " + std::to_string(row.axis));
    component_at(w);
    elbow("90A", 0, 1, 90, {1300, 500, 0}, {1002, 800, 0}, 50, 40);
    ASSERT_EQ(draw_elbow(row.axis, 1), RTNORM) << journal_text();
    std::vector<ins_seen> ins = drawn_inserts();
    ASSERT_EQ(ins.size(), 3u) << journal_text();
    double len = std::hypot(2.0, 300.0), far = 300 + gen_def.to_dim;
    EXPECT_EQ(ins[0].name, "CYL2D");
    EXPECT_TRUE(near3(ins[0].at, {1000, 500, 0})) << ins[0].at[0] << "," << ins[0].at[1];
    EXPECT_EQ(ins[0].xs, 300);
    EXPECT_EQ(ins[0].ys, row.r);
    EXPECT_EQ(ins[1].name, "CYLX");
    EXPECT_TRUE(near3(ins[1].at, {1000 + far * 2 / len, 500 + far * 300 / len, 0}))
        << ins[1].at[0] << "," << ins[1].at[1];
    EXPECT_EQ(ins[1].xs, row.r);
    EXPECT_EQ(ins[2].name, row.other);
    EXPECT_TRUE(near3(ins[2].at, row.other_at)) << ins[2].at[0] << "," << ins[2].at[1];
    ads_point here;
    ASSERT_EQ(trans_pt(o, 1, 0, here), RTNORM);
    EXPECT_TRUE(near3({here[0], here[1], here[2]}, {1000, 500, 0})) << "the component's system again";
  }
}

// Seen obliquely the bend is the component's 3D block, rebuilt from its
// insert as the "ES" form at the component's system; the record's moved
// ends stay.
TEST_F(sym_elbow_test, an_oblique_view_inserts_the_3d_block) {
  cmp_p placed{};
  cmp_init(&placed);
  zt_strcpy_s(placed.cod, 8, ZT_T("ELB"));
  ASSERT_EQ(cod_lookup(&placed), RTNORM) << host_transcript();
  zt_strcpy_s(placed.line, 40, ZT_T("24001-CW-80-B1A"));
  zt_strcpy_s(placed.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(placed.lycm, 33, ZT_T("CLR1"));
  placed.color = 3;
  for (int k = 1; k <= 9; k++) zt_strcpy_s(placed.diam[k], 20, ZT_T("80    "));
  ASSERT_EQ(spec_lookup(&placed, ZT_T("80    "), ZT_T("      "), SPEC_MODE_PRINT), RTNORM) << host_transcript();
  ASSERT_EQ(cmp_block_3d(&placed, 0, 0, ZT_T("C"), ZT_T(""), ZT_T("20241007.0930")), RTNORM) << host_transcript() << journal_text();
  ASSERT_EQ(ent_last(ob.ename), RTNORM);
  std::string block = grp_text(ob.ename, 2);

  const ads_point w = {2000, 100, 300};
  component_at(w);
  c = placed;
  const ads_point moved1 = {1, 2, 3}, moved2 = {4, 5, 6};
  for (int k = 0; k < 3; k++) c.pt[1][k] = moved1[k], c.pt[2][k] = moved2[k];
  ASSERT_EQ(draw_elbow(0, 1), RTNORM) << host_transcript() << journal_text();
  std::vector<ins_seen> ins = drawn_inserts();
  ASSERT_EQ(ins.size(), 1u);
  EXPECT_NE(ins[0].name, block);
  EXPECT_EQ(ins[0].name.substr(ins[0].name.size() - 2), "ES") << ins[0].name;
  EXPECT_TRUE(near3(ins[0].at, {2000, 100, 300})) << ins[0].at[0] << "," << ins[0].at[1] << "," << ins[0].at[2];
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(c.pt[1][k], moved1[k]);
    EXPECT_EQ(c.pt[2][k], moved2[k]);
  }
}

}  // namespace
