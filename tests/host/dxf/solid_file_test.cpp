// Solids as lossless construction records (the new forms, booleans that
// keep both operands), and drawings with the commands' new entities saved:
// the independent reader audits them and our reader reads them back equal.
#include <algorithm>
#include <cmath>

#include "../cmd/doc_fixture.h"
#include "ezdxf_helpers.h"
#include "host/dxf.h"
#include "test_paths.h"

namespace {
// Two kinds of helpers serve the tests: massprop and record look at the last entity, so they must
// be called before anything else is drawn, while records_of_all and volumes walk the whole drawing
// through each_entity. Comparing their results before and after a file is written and read shows
// whether the solids survived.
class SolidFileTest : public CmdDocTest {
 protected:
  static void massprop(ads_point lo, ads_point hi, double* vol) {
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    ASSERT_EQ(host_solid_massprop(e, lo, hi, vol), RTNORM);
  }
  // The record's lines as the entity keeps them (groups 1).
  static std::vector<std::string> record() {
    ads_name e;
    std::vector<std::string> v;
    // Without an entity the list stays empty, and the tests' at(1) then throws instead of reading
    // past the end.
    if (acdbEntLast(e) != RTNORM) return v;
    resbuf* rb = acdbEntGet(e);
    for (const resbuf* r = rb; r; r = r->rbnext)
      if (r->restype == 1) v.push_back(zt_to_utf8(r->resval.rstring));
    acutRelRb(rb);
    return v;
  }
  // Every entity of the drawing in order, by its type.
  template <class F>
  static void each_entity(F f) {
    // The walk goes on from e after f has run, so f must not delete the entity. The list is
    // released right after the call, so f copies what it wants to keep. Entities without a list
    // are passed over.
    ads_name e, n;
    if (acdbEntNext(nullptr, e) != RTNORM) return;
    for (;;) {
      resbuf* rb = acdbEntGet(e);
      if (rb) f(e, rb_text(rb, 0), rb);
      acutRelRb(rb);
      if (acdbEntNext(e, n) != RTNORM) return;
      e[0] = n[0];
      e[1] = n[1];
    }
  }
  // The record lines (groups 1, and any 3) of every solid and surface.
  static std::vector<std::vector<std::string>> records_of_all() {
    std::vector<std::vector<std::string>> out;
    each_entity([&](const ads_name, const std::string& type, const resbuf* rb) {
      if (type != "3DSOLID" && type != "SURFACE") return;
      out.emplace_back();
      // The group code is put in front of each line, as in "1 KIND BOX", so a line that moved from
      // group 1 to group 3 counts as a difference too.
      for (const resbuf* r = rb; r; r = r->rbnext)
        if (r->restype == 1 || r->restype == 3)
          out.back().push_back(std::to_string(r->restype) + " " + zt_to_utf8(r->resval.rstring));
    });
    return out;
  }
  // The volume of every solid.
  static std::vector<double> volumes() {
    std::vector<double> out;
    each_entity([&](const ads_name e, const std::string& type, const resbuf*) {
      ads_point lo, hi;
      double v = 0;
      // The type is tested first, so surfaces are never asked for a volume. A solid whose volume
      // fails is left out, which makes the list shorter.
      if (type == "3DSOLID" && host_solid_massprop(e, lo, hi, &v) == RTNORM) out.push_back(v);
    });
    return out;
  }
  static int count_of(const std::vector<std::string>& v, const std::string& prefix) {
    // rfind from position 0 can match only at the start, so this is a prefix test. "KIND " alone
    // counts every form in a record, operands included.
    return (int)std::count_if(v.begin(), v.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};
}  // namespace

TEST_F(SolidFileTest, NewFormsKeepTheirParametersWithExactExtentsAndVolumes) {
  // One command as a token list with what its solid must show: the kind line, the two corners of
  // the extents and the volume.
  struct form {
    const char* what;
    std::vector<T> toks;
    const char* kind;
    double lo[3], hi[3], vol;
  };
  const double pi = M_PI;
  // The volumes follow from the tokens: the box is 4 * 5 * 6 = 120, and a cone is a third of base
  // times height, with pi times both half axes as the base. The last cone gets its axis by the
  // ends -3 and 3, so that half axis is 3; the other is 1 and the height 3.
  std::vector<form> forms = {
      {"box by corner and lengths", {"_BOX", T::pt(1, 2, 3), "_L", 4.0, 5.0, 6.0}, "KIND BOX", {1, 2, 3}, {5, 7, 9}, 120},
      {"elliptic cone by centre", {"_CONE", "_E", "_C", T::pt(0, 0, 0), T::pt(3, 0, 0), 2.0, 6.0}, "KIND ECONE",
       {-3, -2, 0}, {3, 2, 6}, pi * 3 * 2 * 6 / 3},
      {"elliptic cone by axis ends", {"_CONE", "_E", T::pt(-3, 0, 0), T::pt(3, 0, 0), T::pt(0, 1, 0), 3.0},
       "KIND ECONE", {-3, -1, 0}, {3, 1, 3}, pi * 3 * 1 * 3 / 3},
  };
  for (const form& f : forms) {
    SCOPED_TRACE(f.what);
    resbuf* list = nullptr;
    resbuf* tail = nullptr;
    // The tokens are held in a vector, so the argument chain is built by hand; tail keeps them in
    // the order of the prompts.
    for (const T& t : f.toks) {
      resbuf* rb = acutNewRb(t.type);
      // The string is duplicated because acutRelRb frees the strings of the list, while the token
      // goes on owning its own.
      if (t.type == RTSTR) rb->resval.rstring = acad_strdup(t.s.c_str());
      else if (t.type == RTREAL) rb->resval.rreal = t.v[0];
      else
        for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i];
      if (tail) tail->rbnext = rb;
      else list = rb;
      tail = rb;
    }
    ASSERT_EQ(acedCmdS(list), RTNORM);
    acutRelRb(list);
    EXPECT_EQ(record().at(1), f.kind);
    ads_point lo, hi;
    double vol = 0;
    massprop(lo, hi, &vol);
    expect_pt(lo, f.lo[0], f.lo[1], f.lo[2], "low");
    expect_pt(hi, f.hi[0], f.hi[1], f.hi[2], "high");
    EXPECT_NEAR(vol, f.vol, 1e-9);
  }
  // With DELOBJ 0 the profile outlives the command. The one circle is used again for the sweep,
  // the loft and the refused taper.
  ASSERT_EQ(set_int_var("DELOBJ", 0), RTNORM);
  // A circle extruded with a taper: the far end narrower, a frustum.
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 0), 2.0}), RTNORM);
  ads_name circ;
  last(circ);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  // These hosts ask for the height first and the taper after it.
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", 4.0, 14.036243467926479}), RTNORM);
#else
  // Here the taper is an option that comes before the height. The angle's tangent is 1/4, so over
  // a height of 4 the radius shrinks by 1, from 2 to 1.
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", "_T", 14.036243467926479, 4.0}), RTNORM);
#endif
  ads_point lo, hi;
  double vol = 0;
  massprop(lo, hi, &vol);
  expect_pt(lo, -2, -2, 0, "taper low");
  expect_pt(hi, 2, 2, 4, "taper high");
  EXPECT_NEAR(vol, pi * 4 * (4 + 2 * 1 + 1) / 3, 1e-9);  // radii 2 and 1 (tan = 1/4)
  // The same circle swept along a quarter arc: a quarter torus.
  ASSERT_EQ(cmd({"_ARC", "_C", T::pt(10, 0, 0), T::pt(20, 0, 0), T::pt(10, 10, 0)}), RTNORM);
  ads_name arc;
  last(arc);
#if !(ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006)
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", "_P", T::ent(arc)}), RTNORM);
#else
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", "_P", T::ent(arc)}), RTNORM);
#endif
  EXPECT_EQ(record().at(1), "KIND SWEEP");
  massprop(lo, hi, &vol);
  // The tube's exact bounds: at each end the section's plane is the bound.
  expect_pt(lo, 10, 0, -2, "sweep low");
  expect_pt(hi, 20 + 2, 10 + 2, 2, "sweep high");
  // Volume as section area times the length of the centre path: 4 pi times 10 * pi / 2.
  EXPECT_NEAR(vol, pi * 4 * 10 * pi / 2, 1e-9);
  // Two circles lofted: an oblique frustum, its extents those of the circles.
#if !(ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006)
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(5, 0, 10), 1.0}), RTNORM);
  ads_name top;
  last(top);
  ASSERT_EQ(cmd({"_LOFT", T::ent(circ), T::ent(top), "", ""}), RTNORM);
  EXPECT_EQ(record().at(1), "KIND LOFT");
  massprop(lo, hi, &vol);
  expect_pt(lo, -2, -2, 0, "loft low");
  // The upper circle has radius 1 about x = 5, so it reaches 6 and sets the high x, while the
  // lower one sets the low x and both y bounds.
  expect_pt(hi, 6, 2, 10, "loft high");
  // The sideways shift of the upper circle does not change the volume: it is that of a straight
  // frustum with radii 2 and 1 and height 10.
  EXPECT_NEAR(vol, pi * 10 * (4 + 2 + 1) / 3, 1e-9);
#endif
  // A taper that closes the circle is refused.
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  EXPECT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", 10.0, 45.0}), RTERROR);
#else
  // At 45 degrees the radius 2 is used up at height 2, long before the height 10 that is asked
  // for.
  EXPECT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", "_T", 45.0, 10.0}), RTERROR);
#endif
}

TEST_F(SolidFileTest, BooleansKeepBothOperands) {
  ASSERT_EQ(cmd({"_BOX", T::pt(0, 0, 0), "_L", 10.0, 10.0, 10.0}), RTNORM);
  ads_name a, b, c;
  // The name is kept because each later boolean writes its result into this same entity, which the
  // test goes on using as a.
  last(a);
  // The cylinder runs from z -1 to 11 and so sticks out at both faces of the box. The cut goes
  // right through, and 10 of its 12 units of length count in the volume.
  ASSERT_EQ(cmd({"_CYLINDER", T::pt(5, 5, -1), 2.0, 12.0}), RTNORM);
  last(b);
  ASSERT_EQ(cmd({"_SUBTRACT", T::ent(a), "", T::ent(b), ""}), RTNORM);
  std::vector<std::string> r = record();
  ads_name now;
  last(now);
  EXPECT_EQ(now[0], a[0]) << "the first solid holds the result";
  EXPECT_EQ(r.at(1), "KIND SUBTRACT");
  EXPECT_EQ(count_of(r, "OPS 2"), 1);
  EXPECT_EQ(count_of(r, "KIND BOX"), 1);
  EXPECT_EQ(count_of(r, "KIND CYLINDER"), 1);
  // The second operand is gone as an entity of its own; it lives on only inside the record of the
  // result.
  EXPECT_EQ(acdbEntGet(b), nullptr);
  ads_point lo, hi;
  double vol = 0;
#if ZT_HOST_EXACT_SOLIDS
  massprop(lo, hi, &vol);
  expect_pt(hi, 10, 10, 10, "the base's extents");
  EXPECT_NEAR(vol, 1000 - M_PI * 4 * 10, 1e-6) << "the box less the cylinder's part inside it";
#else
  // Without the evaluator a boolean has no volume: refused and said so.
  host_journal_clear();
  EXPECT_EQ(host_solid_massprop(a, lo, hi, &vol), RTERROR);
  // The journal was cleared just before, so the list must hold this one message and nothing else.
  EXPECT_EQ(host_journal_of("cmd-error"),
            std::vector<std::string>{"solid volume: the exact solid evaluator is not in this build"});
  std::printf("skipped without the exact solid evaluator: the volume of a boolean\n");
#endif
  // Intersection of the result with a box; then a union with another.
  ASSERT_EQ(cmd({"_BOX", T::pt(5, 5, 5), "_L", 10.0, 10.0, 10.0}), RTNORM);
  last(c);
  ASSERT_EQ(cmd({"_INTERSECT", T::ent(a), T::ent(c), ""}), RTNORM);
  r = record();
  EXPECT_EQ(r.at(1), "KIND INTERSECT");
  // The earlier result goes in whole as an operand: its SUBTRACT is still there, and its box and
  // the new one make two.
  EXPECT_EQ(count_of(r, "KIND SUBTRACT"), 1);
  EXPECT_EQ(count_of(r, "KIND BOX"), 2);
  // The extents are asked without the volume because this part runs in builds without the
  // evaluator too. The boxes 0 to 10 and 5 to 15 overlap from 5 to 10.
  ASSERT_EQ(host_ent_extents(a, lo, hi), RTNORM);
  expect_pt(lo, 5, 5, 5, "intersection low");
  expect_pt(hi, 10, 10, 10, "intersection high");
  ASSERT_EQ(cmd({"_BOX", T::pt(20, 0, 0), "_L", 1.0, 1.0, 1.0}), RTNORM);
  last(c);
  ASSERT_EQ(cmd({"_UNION", T::ent(a), T::ent(c), ""}), RTNORM);
  r = record();
  EXPECT_EQ(r.at(1), "KIND UNION");
  // Seven forms: UNION, INTERSECT and SUBTRACT, the three boxes and the cylinder.
  EXPECT_EQ(count_of(r, "KIND "), 7);
  ASSERT_EQ(host_ent_extents(a, lo, hi), RTNORM);
  expect_pt(hi, 21, 10, 10, "union high");
  // Disjoint solids intersect to nothing: the host deletes both.
  ASSERT_EQ(cmd({"_BOX", T::pt(100, 0, 0), "_L", 1.0, 1.0, 1.0}), RTNORM);
  last(c);
  ASSERT_EQ(cmd({"_INTERSECT", T::ent(a), T::ent(c), ""}), RTNORM);
  // The union reaches only to x = 21 and the new box starts at 100. Both operands are deleted,
  // which leaves the drawing empty.
  EXPECT_EQ(ent_count(), 0u);
  // A single solid is no union; a line is no solid.
  ASSERT_EQ(cmd({"_BOX", T::pt(0, 0, 0), "_L", 1.0, 1.0, 1.0}), RTNORM);
  last(a);
  EXPECT_EQ(cmd({"_UNION", T::ent(a), ""}), RTERROR);
}

TEST_F(SolidFileTest, SavedDrawingWithTheNewEntitiesPassesTheAuditAndReadsBackEqual) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  // The thickness is set only for the circle and the point, so that both are saved with one, and
  // goes back to 0 before the other entities are drawn.
  ASSERT_EQ(set_real_var("THICKNESS", 1.5), RTNORM);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 0), 2.0}), RTNORM);
  ASSERT_EQ(cmd({"_POINT", T::pt(1, 1, 0)}), RTNORM);
  ASSERT_EQ(set_real_var("THICKNESS", 0), RTNORM);
  // One polyline with changing width, an arc segment and a closing segment, so that the saved
  // vertices carry widths and a bulge.
  ASSERT_EQ(cmd({"_PLINE", T::pt(0, 0), "_W", 0.5, 1.0, T::pt(10, 0), "_A", T::pt(10, 10), "_L", T::pt(0, 10), "_C"}),
            RTNORM);
  ASSERT_EQ(cmd({"_3DFACE", "_I", T::pt(0, 0), T::pt(1, 0), "_I", T::pt(1, 1), T::pt(0, 1), ""}), RTNORM);
  ASSERT_EQ(cmd({"_ELLIPSE", "_C", T::pt(0, 0), T::pt(3, 0), 1.0}), RTNORM);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 5), 1.0}), RTNORM);
  ASSERT_EQ(cmd({"_RULESURF", T::pt(2, 0, 0), T::pt(1, 0, 5)}), RTNORM);
  ASSERT_EQ(cmd({"_BOX", T::pt(0, 0, 0), "_L", 10.0, 10.0, 10.0}), RTNORM);
  ads_name a, b;
  last(a);
  ASSERT_EQ(cmd({"_CONE", "_E", "_C", T::pt(5, 5, 0), T::pt(8, 5, 0), 2.0, 6.0}), RTNORM);
  last(b);
  ASSERT_EQ(cmd({"_SUBTRACT", T::ent(a), "", T::ent(b), ""}), RTNORM);
  host_db* db = host_db_of_doc(doc);
  std::string path = zt_test_temp_dir("solidfile") + "/new_entities.dxf";
  std::string err;
  ASSERT_EQ(host_dxf_write(db, path, &err), 0) << err;
  std::vector<std::string> out = ezdxf_read(path);
  std::string all;
  for (auto& l : out) all += l + "\n";
  auto has = [&](const std::string& l) { return std::find(out.begin(), out.end(), l) != out.end(); };
  EXPECT_TRUE(has("audit-errors 0")) << all;
  // Fixes are checked besides errors: a file that the independent reader had to repair does not
  // pass either.
  EXPECT_TRUE(has("audit-fixes 0")) << all;
  for (const char* t : {"entity CIRCLE 0", "entity POINT 0", "entity LWPOLYLINE 0", "entity 3DFACE 0",
                        "entity ELLIPSE 0", "entity POLYLINE 0", "entity 3DSOLID 0"})
    EXPECT_TRUE(has(t)) << t << "\n" << all;
  // Read back by our reader: written again, the same file.
  std::string first, again;
  // The reference text comes from the drawing itself and the other one from the file read into a
  // second database, so a loss in writing or in reading shows as a difference.
  ASSERT_EQ(host_dxf_write_text(db, &first, &err), 0) << err;
  host_db* back = host_db_new();
  ASSERT_EQ(host_dxf_read(back, path, &err), 0) << err;
  ASSERT_EQ(host_dxf_write_text(back, &again, &err), 0) << err;
  // Equal handles mean that the reader took them from the file and did not number the entities
  // anew.
  EXPECT_EQ(host_db_handles(back), host_db_handles(db));
  EXPECT_EQ(again, first);
  host_db_free(back);
}

#if !(ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006)
TEST_F(SolidFileTest, RevolvedOpenProfileIsASurfaceThatKeepsItsProfile) {
  // The quarter arc of a half sphere: centre at the origin, from (0,-1,0)
  // to (1,0,0), turned about X.
  ASSERT_EQ(cmd({"_ARC", "_C", T::pt(0, 0, 0), T::pt(0, -1, 0), T::pt(1, 0, 0)}), RTNORM);
  ads_name arc, s;
  last(arc);
  ASSERT_EQ(cmd({"_REVOLVE", T::ent(arc), "", "_X", 360.0}), RTNORM);
  last(s);
  resbuf* rb = acdbEntGet(s);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb_text(rb, 0), "SURFACE");
  acutRelRb(rb);
  std::vector<std::string> r = record();
  // The lines are indexed directly below, so a record that is too short has to stop the test here.
  ASSERT_GE(r.size(), 10u);
  EXPECT_EQ(r[1], "KIND REVOLUTION");
  EXPECT_EQ(r[2], "PAR 0 360");
  // One operand follows the surface's own lines: its kind, its parameters and its matrix, in r[6]
  // to r[8].
  EXPECT_EQ(r[5], "OPS 1");
  EXPECT_EQ(r[6], "KIND ARC");
  EXPECT_EQ(r[7], "PAR 1 4.7123889803846897 0");  // radius, start and end angle
  // The arc's frame: its centre, in the world frame of the surface.
  EXPECT_EQ(r[8], "M 1 0 0 0 0 1 0 0 0 0 1 0");
  EXPECT_EQ(acdbEntGet(arc), nullptr) << "DELOBJ takes the profile";
  ads_point lo, hi;
  ASSERT_EQ(host_ent_extents(s, lo, hi), RTNORM);
  expect_pt(lo, 0, -1, -1, "low");
  expect_pt(hi, 1, 1, 1, "high");
  double vol = 0;
  // RTREJ tells an entity of the wrong kind from a solid whose volume cannot be computed, which
  // gives RTERROR.
  EXPECT_EQ(host_solid_massprop(s, lo, hi, &vol), RTREJ) << "a surface is no solid";
  // Moved, the surface takes its profile with it.
  ASSERT_EQ(cmd({"_MOVE", T::ent(s), "", T::pt(0, 0, 0), T::pt(5, 0, 0)}), RTNORM);
  r = record();
  // The matrix is written as three rows of four with the shift last in each row, so the move by 5
  // along x appears as the fourth number. The profile's matrix is relative to the surface and
  // stays as it was.
  EXPECT_EQ(r.at(3), "M 1 0 0 5 0 1 0 0 0 0 1 0");
  EXPECT_EQ(r.at(8), "M 1 0 0 0 0 1 0 0 0 0 1 0");
  // A closed profile still makes a solid, its circle kept; text is no profile.
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 3, 0), 1.0}), RTNORM);
  ads_name circ;
  last(circ);
  ASSERT_EQ(cmd({"_REVOLVE", T::ent(circ), "", "_X", 180.0}), RTNORM);
  last(s);
  rb = acdbEntGet(s);
  EXPECT_EQ(rb_text(rb, 0), "3DSOLID");
  acutRelRb(rb);
  r = record();
  EXPECT_EQ(r.at(6), "KIND CIRCLE");
  // The circle's centre (0,3,0) shows as the 3 that ends the second row.
  EXPECT_EQ(r.at(8), "M 1 0 0 0 0 1 0 3 0 0 1 0");
  size_t n = ent_count();
  ASSERT_EQ(cmd({"_TEXT", T::pt(0, 0, 0), 1.0, 0.0, "T"}), RTNORM);
  ads_name txt;
  last(txt);
  ASSERT_EQ(cmd({"_REVOLVE", T::ent(txt), ""}), RTNORM);
  // The one entity more is the text itself. The command returns normally although it takes no
  // profile.
  EXPECT_EQ(ent_count(), n + 1) << "nothing made of a text";
}
#else
// The command ends normally here as well, so the refusal can be seen only in the arc still being
// the last entity.
TEST_F(SolidFileTest, OlderHostsRefuseAnOpenProfile) {
  ASSERT_EQ(cmd({"_ARC", "_C", T::pt(0, 0, 0), T::pt(0, -1, 0), T::pt(1, 0, 0)}), RTNORM);
  ads_name arc, s;
  last(arc);
  ASSERT_EQ(cmd({"_REVOLVE", T::ent(arc), ""}), RTNORM);
  last(s);
  EXPECT_EQ(s[0], arc[0]) << "nothing made";
}
#endif

// Record lines of a solid in a turned UCS are longer than a group holds:
// the file carries them on in groups 3 and the reader joins them again.
TEST_F(SolidFileTest, LongRecordLinesComeBackWholeFromTheFile) {
  // Three skew points turn the frame about all axes, so the matrix numbers of the solids need many
  // digits and their lines grow long.
  ASSERT_EQ(ucs_3pt(1.1, 2.3, 0.7, 1.7, 3.0, 1.0, 0.37, 9.1, 4.3), RTNORM);
  ASSERT_EQ(cmd({"_BOX", T::pt(0.1, 0.2, 0.3), "_L", 1.1, 2.2, 3.3}), RTNORM);
  ASSERT_EQ(cmd({"_CONE", "_E", "_C", T::pt(0.7, 0, 0), T::pt(2.9, 0.3, 0), 1.3, 6.1}), RTNORM);
#if !(ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006)
  ASSERT_EQ(cmd({"_ARC", "_C", T::pt(0.3, 0, 0), T::pt(1.7, 0.1, 0), T::pt(0.3, 1.9, 0)}), RTNORM);
  ads_name arc;
  last(arc);
  ASSERT_EQ(cmd({"_REVOLVE", T::ent(arc), "", "_Y", 90.0}), RTNORM);
#endif
  // A closed polyline revolved: its vertices make the longest line.
  auto v = [](int i) { return T::pt(3 + std::cos(i * M_PI / 4) / 3, 1 + std::sin(i * M_PI / 4) / 3); };
  // Eight corners in steps of 45 degrees on a circle of radius 1/3 about (3,1). Coordinates such
  // as 3 + 1/3 have no short decimal form, which makes each vertex long.
  ASSERT_EQ(cmd({"_PLINE", v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), "_C"}), RTNORM);
  ads_name pl;
  last(pl);
  ASSERT_EQ(cmd({"_REVOLVE", T::ent(pl), "", "_Y", 270.0}), RTNORM);
  std::vector<std::vector<std::string>> before = records_of_all();
  // The box, the cone and the revolved polyline make three; hosts that turn the open arc into a
  // surface have a fourth.
  ASSERT_EQ(before.size(), (ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006) ? 3u : 4u);
  size_t longest = 0;
  for (const auto& r : before)
    for (const std::string& l : r) longest = std::max(longest, l.size());
  // Guards the test itself: were all the lines short enough for one group, the comparison below
  // would pass without any line having been carried on.
  EXPECT_GT(longest, 255u) << "the case needs a line longer than a group";
  std::vector<double> vols = volumes();
  std::string path = zt_test_temp_dir("solidlong") + "/long.dxf";
  std::string err;
  host_db* db = host_db_of_doc(doc);
  ASSERT_EQ(host_dxf_write(db, path, &err), 0) << err;
  if (have_ezdxf()) {
    std::vector<std::string> out = ezdxf_read(path);
    std::string all;
    for (auto& l : out) all += l + "\n";
    EXPECT_NE(std::find(out.begin(), out.end(), "audit-errors 0"), out.end()) << all;
#if !(ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006)
    EXPECT_NE(std::find(out.begin(), out.end(), "entity SURFACE 0"), out.end()) << all;
#endif
  }
  // Read back into the document's own database, so that records_of_all and volumes, which walk the
  // current drawing, see what came from the file.
  ASSERT_EQ(host_dxf_read(db, path, &err), 0) << err;
  EXPECT_EQ(records_of_all(), before);
  // Compared without a tolerance: the volumes must come out the same to the last digit after the
  // way through the file.
  EXPECT_EQ(volumes(), vols);
}
