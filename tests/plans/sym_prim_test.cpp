// The primitives of components as the symbolic engine reads and draws them:
// the readers' entries, the symbol chosen per axis and angle, the pipe's
// stretch, the transparent outlines and the wire box.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/list.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "records/globals.h"
#include "sym_prim_fixture.h"

using namespace sym_test_ns;

namespace {
// "PL_UCS_EN" restored, in either of the host's command forms.
bool is_restore(const std::string& c) { return c == "_UCS _NAME _RESTORE PL_UCS_EN" || c == "_UCS _R PL_UCS_EN"; }
}  // namespace

namespace {

// The sub-list of the list's i-th entry.
const list_cell* nth_entry(const list_cell* l, int i) {
  for (; l && i > 0; i--) l = l->cdr;
  return l ? l->car : nullptr;
}
const list_cell* nth_cell(const list_cell* e, int i) {
  for (; e && i > 0; i--) e = e->cdr;
  return e;
}
std::string pt_s(const list_cell* c) {
  std::ostringstream s;
  s << c->resval.rpoint[0] << "," << c->resval.rpoint[1] << "," << c->resval.rpoint[2];
  return s.str();
}

class sym_prim_test : public sym_prim_fixture {};

// Cylinders thinner than the limit become lines; boxes below twice the
// limit become their centre line; a truncated cone's sizes come from its
// name.
TEST_F(sym_prim_test, readers) {
  struct resbuf* d = ins_data(300, 0.0625);
  for (double limit : {100.0, 62.5}) ASSERT_EQ(prim_cyl_read(d, 0, o, up, 0, 1, limit, 0, &p), RTNORM);
  rb_release(d);
  ASSERT_TRUE(p.has_line && p.has_cyl);
  EXPECT_EQ(pt_s(nth_cell(nth_entry(p.line_list, 0), 1)), "300,0,0");
  EXPECT_DOUBLE_EQ(nth_cell(nth_entry(p.cyl_list, 0), 2)->resval.rreal, 62.5);
  EXPECT_EQ(nth_entry(p.cyl_list, 1), nullptr);
  prim_rec_clear(&p);

  struct {
    double x, y, z;
    const char *from, *to;  // "" for a box entry
  } boxes[] = {{10, 2, 3, "-5,0,1.5", "5,0,1.5"},
               {2, 10, 3, "0,-5,1.5", "0,5,1.5"},
               {2, 3, 10, "0,0,0", "0,0,10"},
               {12, 1, 1, "", ""},
               {1, 1, 12, "", ""}};
  for (const auto& b : boxes) {
    prim_rec_clear(&p);
    d = ins_data(b.x, b.y, b.z);
    ASSERT_EQ(prim_box_read(d, 0, o, up, 0, 1, 6, &p), RTNORM);
    rb_release(d);
    SCOPED_TRACE(std::to_string(b.x) + "x" + std::to_string(b.y) + "x" + std::to_string(b.z));
    if (!*b.from) {
      EXPECT_TRUE(p.has_box && !p.has_line);
      continue;
    }
    ASSERT_TRUE(p.has_line && !p.has_box);
    EXPECT_EQ(pt_s(nth_cell(nth_entry(p.line_list, 0), 0)), b.from);
    EXPECT_EQ(pt_s(nth_cell(nth_entry(p.line_list, 0), 1)), b.to);
  }
  prim_rec_clear(&p);

  ads_name none = {0, 0};
  struct {
    const char* name;
    int rc;
  } trcn[] = {{"M1|TRCN50-0-100-10", RTNORM},
              {"M1|TRCN50-25-100-", RTERROR},
              {"M1|TRCN50-25-100", RTERROR},
              {"M1|TRCN-5-100-10", RTNORM}};
  for (const auto& t : trcn) EXPECT_EQ(prim_trcn_read(nullptr, 0, o, up, 0, zs(t.name).c_str(), none, &p), t.rc) << t.name;
  ASSERT_TRUE(p.has_trcn);
  const list_cell* e = nth_entry(p.trcn_list, 0);
  double want[] = {50, 0.1, 100, 10};
  for (int i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(nth_cell(e, i + 1)->resval.rreal, want[i]);
  // A field is read on its own: an empty one is 0, a sign behind it does not
  // belong to it.
  e = nth_entry(p.trcn_list, 1);
  double want2[] = {0, 5, 100, 10};
  for (int i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(nth_cell(e, i + 1)->resval.rreal, want2[i]);
  EXPECT_EQ(nth_entry(p.trcn_list, 2), nullptr);
}

// The symbol of each kind by the view's axis and the primitive's angle, in
// an opaque view: name, scales and rotation of the first insert.
TEST_F(sym_prim_test, symbol_choice) {
  struct {
    int axis;
    double ang;
    const char *cyl, *flg, *cone, *hesph;
  } rows[] = {
      {1, 0, "CYLX", "CYLX", "CYLX", "CYLX"},      {1, 180, "CYLX", "CYLX", "CYLX", "CYLX"},
      {1, -180, "CYLX", "CYLX", "CYLX", "CYLX"},   {1, 90, "CYLY", "FLGY", "CONEY", "ELLY"},
      {1, 270, "CYLY", "FLGY", "CONEY", "ELLY"},   {1, -90, "CYLY", "FLGY", "CONEY", "ELLY"},
      {2, 0, "CYLY", "FLGY", "CONEY", "ELLY"},     {2, -180, "CYLY", "FLGY", "CONEY", "ELLY"},
      {2, 90, "CYLX", "CYLX", "CYLX", "CYLX"},     {2, -90, "CYLX", "CYLX", "CYLX", "CYLX"},
      {3, 0, "CYLZ", "FLGZ", "CONEZ", "ELLZ"},     {3, 45, "CYLZ", "FLGZ", "CONEZ", "ELLZ"},
      {3, -90, "CYLZ", "FLGZ", "CONEZ", "ELLZ"},   {1, 45, "CYLX", "CYLX", "CONE2D", ""},
      {2, 45, "CYLX", "CYLX", "CONE2D", ""},       {0, 0, "CYLX", "CYLX", "CONE2D", ""},
  };
  const ads_point at = {10, 20, 30};
  for (const auto& r : rows) {
    SCOPED_TRACE("axis " + std::to_string(r.axis) + " angle " + std::to_string(r.ang));
    bool general = !*r.hesph;
    std::ostringstream rot;
    rot << (general ? 0 : r.ang);
    for (int kind = 0; kind < (general ? 4 : 5); kind++) {
      prim_rec_clear(&p);
      ASSERT_EQ(ucs_restore(ZT_T("PL_UCS_EN")), RTNORM);
      struct resbuf* d = ins_data(100, kind >= 3 ? 62.5 : 0.0625);
      std::string want, scales = general ? "62.5 62.5 62.5" : "100 62.5 62.5";
      switch (kind) {
        case 0: prim_cyl_read(d, 0, at, up, r.ang, 0, 1, 0, &p), want = r.cyl; break;
        case 1: prim_flg_read(d, 0, at, up, r.ang, &p), want = r.flg; break;
        case 2: prim_soc_read(d, 0, at, up, r.ang, &p), want = r.flg; break;
        case 3: prim_cone_read(d, 0, at, up, r.ang, &p), want = r.cone; break;
        default:
          prim_hesph_read(d, 0, at, up, r.ang, ZT_T("M1|HESPH1"), out, &p), want = r.hesph;
          if (want == "CYLX") scales = "62.5 62.5 62.5";
      }
      rb_release(d);
      if (want == "CONE2D") scales = "100 62.5 1";
      host_journal_clear();
      ASSERT_EQ(draw(r.axis, 1), RTNORM) << journal_text();
      std::vector<std::string> ins = inserts();
      ASSERT_FALSE(ins.empty()) << kind;
      EXPECT_EQ(ins[0].substr(0, ins[0].find(' ')), want) << kind;
      EXPECT_EQ(ins[0].substr(ins[0].find(' ', ins[0].find(' ') + 1) + 1), scales + " " + rot.str())
          << kind << ": " << ins[0];
      if (kind == 3 && want == "CYLX") {
        // A cone's end view shows its base, the length back from the apex.
        double t = (r.ang + 180) * M_PI / 180;
        std::array<double, 3> b = ins_pt(ins[0]);
        EXPECT_NEAR(b[0], 10 + 100 * std::cos(t), 1e-9);
        EXPECT_NEAR(b[1], 20 + 100 * std::sin(t), 1e-9);
        EXPECT_NEAR(b[2], 30, 1e-9);
      }
      if (general && kind < 3) {
        // Two end circles L + TO_DIM apart in the axis system, the side between.
        ASSERT_EQ(ins.size(), 3u);
        std::array<double, 3> a = ins_pt(ins[0]), b = ins_pt(ins[1]);
        EXPECT_EQ(ins[1].substr(0, 5), "CYLX ");
        EXPECT_NEAR(b[0] - a[0], 100 + gen_def.to_dim, 1e-9);
        EXPECT_NEAR(b[1] - a[1], 0, 1e-9);
        EXPECT_NEAR(b[2] - a[2], 0, 1e-9);
        EXPECT_EQ(ins[2].substr(0, ins[2].find(' ')), "CYL2D");
      }
      if (out[0] || out[1]) acedSSFree(out);
      out[0] = out[1] = 0;
    }
  }
}

// A pipe's cylinder lies about the insert's origin and takes the pipe's X
// scale; a normal of (0,0,-1) is drawn in the component's system; a tilted
// normal makes the primitive's own system current until the next entry.
TEST_F(sym_prim_test, pipe_stretch_and_normals) {
  const ads_point half = {-0.5, 0, 0}, down = {0, 0, -1}, side = {1, 0, 0};
  cyl(half, 1, 62.5, 0, down);
  c.cls[0] = 0;
  zt_strcpy_s(c.cls, 7, ZT_T("PIPE  "));
  struct resbuf* d = ins_data(2500, 1);
  ASSERT_EQ(draw(3, 1, 0, d), RTNORM);
  std::vector<std::string> ins = inserts();
  ASSERT_EQ(ins.size(), 1u);
  EXPECT_EQ(ins[0], "CYLZ -1250,0,0 2500 62.5 62.5 0");
  for (const std::string& l : cmds()) EXPECT_NE(l.rfind("_UCS", 0), 0u) << l;
  struct resbuf* no41 = build_rb_list(42, 1.0, 0);
  EXPECT_EQ(draw(3, 1, 0, no41), RTERROR) << "a pipe without its X scale";
  rb_release(no41);
  rb_release(d);

  prim_rec_clear(&p);
  zt_strcpy_s(c.cls, 7, ZT_T("VALVE "));
  host_journal_clear();
  cyl(o, 100, 50, 0, side);
  cyl(o, 100, 50, 0);
  ASSERT_EQ(draw(3, 1), RTNORM);
  ins = inserts();
  ASSERT_EQ(ins.size(), 2u);
  // Along (1,0,0) the plan's direction is the primitive's Y axis.
  EXPECT_EQ(ins[0].substr(0, 4), "CYLY");
  EXPECT_EQ(ins[1].substr(0, 4), "CYLZ");
  std::vector<std::string> cm = cmds();
  size_t first = 0, restore = 0;
  for (size_t i = 0; i < cm.size(); i++) {
    if (cm[i].rfind("_-INSERT", 0) == 0 && !first) first = i;
    if (is_restore(cm[i]) && first) restore = i;
  }
  EXPECT_GT(restore, first) << journal_text();
}

// With by_script only flanges and sockets come from the primitives; none of
// them is a failure. A box is one insert of BOX when opaque.
TEST_F(sym_prim_test, by_script_and_the_box) {
  cyl(o, 100, 50, 0);
  EXPECT_EQ(draw(3, 1, 1), RTERROR);
  EXPECT_TRUE(inserts().empty());
  struct resbuf* d = ins_data(10, 0.0625);
  ASSERT_EQ(prim_soc_read(d, 0, o, up, 0, &p), RTNORM);
  rb_release(d);
  ASSERT_EQ(draw(3, 1, 1), RTNORM);
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_EQ(inserts()[0], "FLGZ 0,0,0 10 62.5 62.5 0");

  prim_rec_clear(&p);
  d = ins_data(10, 4, 2);
  ASSERT_EQ(prim_box_read(d, 0, o, up, 30, 0, 1, &p), RTNORM);
  rb_release(d);
  host_journal_clear();
  acedSSFree(out);
  out[0] = out[1] = 0;
  ASSERT_EQ(draw(3, 1), RTNORM);
  ASSERT_EQ(inserts().size(), 1u);
  EXPECT_EQ(inserts()[0], "BOX 0,0,0 10 4 2 30");
  EXPECT_EQ(drawn(), 1);
}

// Transparent views draw outlines: their polylines by their vertices, the
// turn by the angle about the primitive's point, and the box as four closed
// polylines.
TEST_F(sym_prim_test, transparent_outlines) {
  const ads_point at = {10, 20, 0};
  struct {
    const char* sym;
    double ang;
    const char* pline;  // the first polyline
  } rows[] = {
      {"CYLZ", 0, "_PLINE 10,25,0 _W 0 0 110,25,0 110,15,0 10,15,0 _C"},
      {"FLGZ", 30, "_PLINE 10,25,0 _W 0 0 110,25,0 110,15,0 10,15,0 _C"},
      {"CYLY", 30, "_PLINE 10,5,-20 _W 0 0 110,5,-20 110,-5,-20 10,-5,-20 _C"},
      {"CONEY", 0, "_PLINE 10,0,-20 _W 0 0 -90,-5,-20 -90,5,-20 _C"},
      {"CONEZ", 0, "_PLINE 10,20,0 _W 0 0 -90,15,0 -90,25,0 _C"},
      {"CONE2D", 0, "_PLINE -90,15,0 _W 0 0 10,20,0 -90,25,0 \"\""},
      {"ELBY", 0, "_PLINE 10,5,-20 _W 0 0 110,5,-20 110,-5,-20 10,-5,-20 \"\""},
      {"CYL2D", 0, "_LINE 10,25,0 110,25,0 \"\""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sym);
    host_journal_clear();
    ASSERT_EQ(sym_outline_draw(zs(r.sym).c_str(), at, 100, 5, r.ang, out), RTNORM) << journal_text();
    std::vector<std::string> cm = cmds();
    ASSERT_FALSE(cm.empty());
    auto it = std::find_if(cm.begin(), cm.end(), [](const std::string& l) { return l.rfind("_UCS", 0) != 0; });
    ASSERT_NE(it, cm.end());
    EXPECT_EQ(*it, r.pline);
    bool turned = false;
    for (const std::string& l : cm) turned = turned || (l.rfind("_ROTATE ", 0) == 0 && l.find(" 10,20,0 30") != l.npos);
    EXPECT_EQ(turned, r.ang != 0) << journal_text();
  }
  EXPECT_EQ(sym_outline_draw(ZT_T("ELLZ"), at, 100, 5, 0, out), RTERROR);

  if (out[0] || out[1]) acedSSFree(out);
  out[0] = out[1] = 0;
  struct resbuf* d = ins_data(10, 4, 2);
  ASSERT_EQ(prim_box_read(d, 0, o, up, 0, 0, 1, &p), RTNORM);
  rb_release(d);
  host_journal_clear();
  ASSERT_EQ(draw(3, 0), RTNORM);
  EXPECT_EQ(drawn(), 4);
  std::vector<std::string> want = {"_PLINE 5,2,0 _W 0 0 -5,2,0 -5,-2,0 5,-2,0 _C",
                                   "_PLINE 5,0,0 _W 0 0 5,2,0 -5,2,0 -5,0,0 _C"};
  int plines = 0, copies = 0;
  for (const std::string& l : cmds()) {
    if (l.rfind("_PLINE", 0) == 0) {
      EXPECT_EQ(l, want[plines++ % 2]);
    }
    if (l.rfind("_COPY", 0) == 0) copies++;
  }
  EXPECT_EQ(plines, 2);
  EXPECT_EQ(copies, 2);
  EXPECT_NE(journal_text().find("5,2,0 5,2,2"), std::string::npos) << "the top";
  EXPECT_NE(journal_text().find("5,0,0 5,0,4"), std::string::npos) << "the opposite side";
  EXPECT_EQ(cmds().back(), "_UCS _PREVIOUS");
}

// A truncated cone: its side as one face in a plan view, its two end
// circles seen along its axis, and in its axis system when oblique the
// side lines, the end edges and the circles L apart.
TEST_F(sym_prim_test, truncated_cones) {
  ads_name none = {0, 0};
  auto one = [&](double ang) {
    prim_rec_clear(&p);
    ASSERT_EQ(ucs_restore(ZT_T("PL_UCS_EN")), RTNORM);
    ASSERT_EQ(prim_trcn_read(nullptr, 0, o, up, ang, ZT_T("M1|TRCN50-10-100-10"), none, &p), RTNORM);
    new_set();
    host_journal_clear();
  };
  one(0);
  ASSERT_EQ(draw(3, 1), RTNORM);
  ASSERT_EQ(cmds_of("_3DFACE").size(), 1u);
  EXPECT_TRUE(same_cmd(cmds_of("_3DFACE")[0], "_3DFACE 0,-50,0 0,50,0 100,10,-10 100,-10,-10 \"\""))
      << cmds_of("_3DFACE")[0];
  one(0);
  ASSERT_EQ(draw(3, 0), RTNORM);
  EXPECT_EQ(cmds_of("_LINE").size(), 2u);

  one(0);
  ASSERT_EQ(draw(1, 1), RTNORM);
  EXPECT_EQ(inserts(), (std::vector<std::string>{"CYLX 0,0,0 50 50 50 0", "CYLX 100,0,-10 10 10 10 0"}));
  EXPECT_TRUE(is_restore(cmds().back())) << cmds().back();

  one(45);
  ASSERT_EQ(draw(1, 0), RTNORM) << journal_text();
  std::vector<std::string> lines = cmds_of("_LINE"), ins = inserts();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(same_cmd(lines[0], "_LINE 0,-50,0 100,-10,-10 \"\"")) << lines[0];
  ASSERT_EQ(ins.size(), 2u);
  EXPECT_TRUE(same_cmd(ins[0], "CYLX1 0,0,0 50 50 50 0")) << ins[0];
  EXPECT_TRUE(same_cmd(ins[1], "CYLX1 100,0,-10 10 10 10 0")) << ins[1];
  EXPECT_EQ(drawn(), 6);
}

// An oblique hemisphere is its own block, copied from the attached
// drawing once, at its point with its scales; a tilted one is turned to its
// normal and angle.
TEST_F(sym_prim_test, an_oblique_hemisphere_is_its_block_copied) {
  model("M1", [&] {
    ads_name e;
    insert("0", "HESPH1", {0, 0, 0}, e);
  });
  struct resbuf* src = acdbTblSearch(ZT_T("BLOCK"), ZT_T("M1|HESPH1"), 0);
  ASSERT_NE(src, nullptr);
  acutRelRb(src);
  // The component's system at (100,0,0).
  const ads_point at = {10, 20, 30}, side = {1, 0, 0}, cmp_at = {100, 0, 0};
  ASSERT_EQ(ucs_entity(cmp_at, up, 0, 0, 1), RTNORM);
  ASSERT_EQ(ucs_save(ZT_T("PL_UCS_EN")), RTNORM);
  struct resbuf* d = ins_data(-40, 60);
  ASSERT_EQ(prim_hesph_read(d, 0, at, up, 45, ZT_T("M1|HESPH1"), out, &p), RTNORM);
  ASSERT_EQ(prim_hesph_read(d, 0, at, side, 45, ZT_T("M1|HESPH1"), out, &p), RTNORM);
  rb_release(d);
  host_journal_clear();
  ASSERT_EQ(draw(1, 1), RTNORM) << host_transcript() << journal_text();
  ASSERT_EQ(drawn(), 2);
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), ZT_T("HESPH1"), 0);
  ASSERT_NE(rec, nullptr) << "the local copy";
  acutRelRb(rec);
  for (int32_t i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    ads_name e;
    ASSERT_EQ(acedSSName(out, i, e), RTNORM);
    EXPECT_EQ(grp_text(e, 2), "HESPH1");
    struct resbuf* g = acdbEntGet(e);
    auto real = [&](int code) { return rb_find(code, g) ? rb_find(code, g)->resval.rreal : 0.0; };
    const double* n = rb_find(210, g)->resval.rpoint;
    const double* q = rb_find(10, g)->resval.rpoint;
    EXPECT_EQ(real(41), 40);
    EXPECT_EQ(real(42), 60);
    EXPECT_EQ(real(43), 60);
    if (i == 0) {
      EXPECT_NEAR(real(50), 0, 1e-12);
      EXPECT_TRUE(n[0] == 0 && n[1] == 0 && n[2] == 1);
      EXPECT_TRUE(q[0] == 110 && q[1] == 20 && q[2] == 30) << q[0] << "," << q[1] << "," << q[2];
    } else {
      // Turned to (1,0,0) and 45 degrees: its point (130,10,20) in the
      // world, taken into its own system (X (0,1,0), Y (0,0,1)) with X := 0.
      EXPECT_NEAR(real(50), M_PI / 4, 1e-12);
      EXPECT_TRUE(n[0] == 1 && n[1] == 0 && n[2] == 0) << n[0] << "," << n[1] << "," << n[2];
      EXPECT_NEAR(q[0], 0, 1e-9);
      EXPECT_NEAR(q[1], 20, 1e-9);
      EXPECT_NEAR(q[2], 130, 1e-9);
    }
    acutRelRb(g);
  }
}

}  // namespace
