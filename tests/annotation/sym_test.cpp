// Cut and insulation symbols on plan objects, and the cylinder split.
#include <gtest/gtest.h>

#include "ann_fixture.h"
#include "annotation/ann_sym.h"
#include "base/dbft.h"
#include "catalogue/cat_lookup.h"

namespace ann_test {
namespace {

// The tests draw a pipe as a line, a cylinder insert, a circle or a polyline, queue the points and
// picks, and call cut_symbol or cyl_split directly. Results are read back as formatted text from
// the drawing, and the journal shows which commands and boxes were used. The pipe table supplies
// the radius, which is also the expected scale of most symbols.
class sym_test : public ann_fixture {
 protected:
  zstr blk;
  double r = 0;
  std::string d1;

  void SetUp() override {
    ann_fixture::SetUp();
    blk = u8_path(path_p2d) + ZT_T("\\ANN_EQU.DWG");
    zt_char diam[20];
    ASSERT_EQ(dbft_field(ZT_T("DIAM"), tpip, diam, 20), RTNORM);
    double d = 0;
    ASSERT_EQ(diam_val(diam, &d), RTNORM);
    // Half the table diameter serves both as the cylinder's y scale and as the scale expected of
    // the cut symbols.
    r = d / 2;
    d1 = u8(diam) + "BW  1";
  }
  static zstr u8_path(const zt_char* p) { return zstr(p); }
  // A pipe drawn as a line with its component data.
  void pipe_line(ads_name e, double x1, double y1, double x2, double y2) {
    line("P1_CLR1", x1, y1, x2, y2, e);
    // D1 carries the diameter text built in SetUp; an object without this data is refused, as the
    // refusals test shows.
    xdata(e, {{"LCC", {{1000, "LCC", {}}}}, {"D1", {{1000, d1, {}}}}});
  }
  void cyl(ads_name e, const char* block, double len) {
    zstr b = z(block);
    // A definition already in the drawing is reused, and the search result then only has to be
    // released.
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), b.c_str(), 0);
    if (rec) {
      acutRelRb(rec);
    } else {
      const ads_point o = {0, 0, 0};
      struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, b.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
      struct resbuf* en = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
      // BLOCK opens the definition and ENDBLK closes it, so the two must be made in this order
      // before an insert can refer to the name.
      EXPECT_EQ(acdbEntMake(bl), RTNORM);
      EXPECT_EQ(acdbEntMake(en), RTNORM);
      acutRelRb(bl);
      acutRelRb(en);
    }
    const ads_point o = {0, 0, 0};
    // The length is carried by the x scale: with len 1000 the cylinder runs from x 0 to 1000, and
    // its y scale is the radius.
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("P1_CLR1"), 2, b.c_str(), 10, o, 41, len, 42, r, 43, 1.0, 0), e);
    // The extra H entry, a handle, gives the split a second kind of data to carry over to the
    // pieces.
    xdata(e, {{"LCC", {{1000, "LCC", {}}}}, {"D1", {{1000, d1, {}}}}, {"H", {{1005, "1A", {}}}}});
  }
  int sym(const char* type, double x, double y, const ads_name picked, const ads_name annotated, ads_name ss) {
    ads_point p = {x, y, 0};
    return cut_symbol(z(type).c_str(), p, picked, annotated, blk.c_str(), ss, gen_def.std);
  }
  static bool host_lacks(const std::string& cmd) {
    // The answer comes from the journal, so ask after the symbol call and before the next clear.
    return journal_has("cmd-error", "unknown command " + cmd);
  }
  static int32_t count(const ads_name ss) {
    int32_t n = 0;
    // A name that is no selection set, such as the initial {0, 0}, counts as 0, so this can also
    // be asked after a refusal.
    if (acedSSLength(ss, &n) != RTNORM) return 0;
    return n;
  }
  // Inserts of a block path ending, as "x,y,z|rot|xs|ys".
  static std::vector<std::string> inserts_of(const std::string& block_end) {
    // The layer follows as a fifth part. Matching on the ending lets CYL2D find both a plain block
    // name and one that keeps its folder path.
    std::vector<std::string> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string t, b, ly;
      // These defaults stand when an insert's data lacks the group: no rotation and scale 1.
      double p[3] = {0, 0, 0}, rot = 0, xs = 1, ys = 1;
      for (struct resbuf* q = d; q; q = q->rbnext) {
        if (q->restype == 0) t = u8(q->resval.rstring);
        if (q->restype == 2) b = u8(q->resval.rstring);
        if (q->restype == 8) ly = u8(q->resval.rstring);
        if (q->restype == 10) std::copy(q->resval.rpoint, q->resval.rpoint + 3, p);
        if (q->restype == 50) rot = q->resval.rreal;
        if (q->restype == 41) xs = q->resval.rreal;
        if (q->restype == 42) ys = q->resval.rreal;
      }
      acutRelRb(d);
      // The length is checked first, because the unsigned subtraction would wrap for a name
      // shorter than the ending.
      if (t == "INSERT" && b.size() >= block_end.size() && b.compare(b.size() - block_end.size(), block_end.size(), block_end) == 0) {
        char buf[200];
        // Rotation is stored in radians and turned into degrees, and %g rounds to six significant
        // digits, so small rounding errors don't upset the text comparison.
        std::snprintf(buf, sizeof buf, "%g,%g,%g|%g|%g|%g|%s", p[0], p[1], p[2], rot * 180 / 3.14159265358979, xs, ys,
                      ly.c_str());
        v.push_back(buf);
      }
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  static std::string last_sym() {
    // The walk follows drawing order, so the last match is the symbol inserted most recently.
    std::vector<std::string> v = inserts_of("ANN_EQU");
    return v.empty() ? "" : v.back();
  }
  std::string rs() const {
    char buf[40];
    // The same %g format as in inserts_of makes the radius compare equal as text.
    std::snprintf(buf, sizeof buf, "%g", r);
    return buf;
  }
};

TEST_F(sym_test, a_cylinder_cut_at_300_and_500_leaves_two_pieces) {
  ads_name c;
  cyl(c, "CYL2D", 1000);
  std::string h = handle_of(c);
  std::vector<std::string> data = xdata_lines(c);
  ads_point a = {300, 0, 0}, b = {500, 5, 0};
  // The points go in with the far one first, and b lies 5 off the axis; neither may affect the
  // result.
  ASSERT_EQ(cyl_split(c, ZT_T("CYL2D"), b, a), RTNORM) << journal_text();
  std::vector<std::string> pieces = inserts_of("CYL2D");
  // The first piece runs from 0 with length 300. The second starts at 500 with length 1000 - 500 =
  // 500, and its y stays 0 although the point had y 5.
  EXPECT_EQ(pieces, (std::vector<std::string>{"0,0,0|0|300|" + rs() + "|P1_CLR1", "500,0,0|0|500|" + rs() + "|P1_CLR1"}));
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  // The pieces must carry all the component data of the cylinder they replace.
  EXPECT_EQ(xdata_lines(last), data);
  struct resbuf* gone = acdbEntGet(c);
  EXPECT_EQ(gone, nullptr) << "the cut insert is deleted";
  acutRelRb(gone);
  EXPECT_TRUE(journal_begins("cmd", "_-INSERT CYL2D ")) << journal_text();
}

TEST_F(sym_test, the_pieces_come_from_the_system_folder_in_a_drawing_without_the_block) {
  ads_name c;
  cyl(c, "CYLZ", 1000);
  ads_point a = {300, 0, 0}, b = {500, 0, 0};
  ASSERT_EQ(cyl_split(c, ZT_T("CYLZ"), a, b), RTNORM) << journal_text();
  // Only CYLZ is defined in this drawing, so CYL2D has to be inserted by its path in the system
  // folder.
  EXPECT_TRUE(journal_begins("cmd", "_-INSERT " + u8(path_p2d_sys) + "\\CYL2D ")) << journal_text();
  EXPECT_EQ(inserts_of("CYL2D").size(), 2u);
  EXPECT_EQ(inserts_of("CYLZ").size(), 0u);
}

TEST_F(sym_test, a_cut_outside_the_cylinder_or_of_another_block_changes_nothing) {
  ads_name c;
  cyl(c, "CYLZ", 1000);
  // Both cuts must lie strictly inside the cylinder: 0 and 1000 are its ends and are refused, as
  // are -10 and two equal cuts. The last case has valid cuts but names a block the insert doesn't
  // use.
  struct {
    double x1, x2;
    const char* block;
  } cases[] = {{0, 500, "CYLZ"}, {300, 1000, "CYLZ"}, {-10, 500, "CYLZ"}, {400, 400, "CYLZ"}, {300, 500, "BOX"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.x1) + " " + std::to_string(k.x2) + " " + k.block);
    host_journal_clear();
    ads_point a = {k.x1, 0, 0}, b = {k.x2, 0, 0};
    EXPECT_EQ(cyl_split(c, z(k.block).c_str(), a, b), RTERROR);
    EXPECT_TRUE(host_journal_of("cmd").empty()) << journal_text();
  }
  // One cylinder serves all the cases, which works only because none of them may alter it.
  EXPECT_EQ(inserts_of("CYLZ").size(), 1u);
}

TEST_F(sym_test, the_pipe_cut_of_a_line_breaks_it_and_faces_the_symbols) {
  // The second case picks the same two places in reverse order, so the symbols must turn round
  // while the pipe keeps the same parts.
  struct {
    double x1, x2, rot;
  } cases[] = {{300, 500, 0}, {500, 300, 180}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.x1);
    ads_name e, ss = {0, 0};
    pipe_line(e, 0, 0, 1000, 0);
    // The second point is 40 off the pipe, yet its symbol is expected on the pipe at y 0.
    answers("point " + std::to_string(k.x2) + ",40\n");
    host_journal_clear();
    int rc = sym("3D_CUTH", k.x1, 0, e, e, ss);
    // The skip comes before the check of rc, since without _TRIM the cut can't succeed on this
    // host.
    if (host_lacks("_TRIM")) GTEST_SKIP() << "the host substitute has no fence trim yet";
    ASSERT_EQ(rc, RTNORM) << journal_text();
    EXPECT_EQ(count(ss), 2);
    acedSSFree(ss);
    std::vector<std::string> s = inserts_of("ANN_EQU");
    ASSERT_GE(s.size(), 2u);
    char w1[120], w2[120];
    std::snprintf(w1, sizeof w1, "%g,0,0|%g|%s|%s|0", k.x1, k.rot, rs().c_str(), rs().c_str());
    // The second symbol faces the first. In the reversed case that is 180 + 180, and the text
    // expects 360, not 0.
    std::snprintf(w2, sizeof w2, "%g,0,0|%g|%s|%s|0", k.x2, k.rot + 180, rs().c_str(), rs().c_str());
    // Symbols from the earlier pass are still in the drawing, so only the last two belong to this
    // one.
    EXPECT_EQ(s[s.size() - 2], w1);
    EXPECT_EQ(s[s.size() - 1], w2);
    // The line keeps its parts outside the cut: the first in the line itself,
    // the second in the last line made (the fence also trims the sample's
    // route line that lies under it in the UCS projection, before the pipe,
    // as the host does); the cut lines are gone.
    std::vector<std::string> starts = last_of("LINE", 10, 1), ends = last_of("LINE", 11, 1);
    struct resbuf* first = acdbEntGet(e);
    ASSERT_NE(first, nullptr);
    for (struct resbuf* q = first; q; q = q->rbnext) {
      if (q->restype != 10 && q->restype != 11) continue;
      char buf[120];
      std::snprintf(buf, sizeof buf, "%g,%g,%g", q->resval.rpoint[0], q->resval.rpoint[1], q->resval.rpoint[2]);
      // The original line keeps 0 to 300 in both cases, whichever end was picked first.
      EXPECT_STREQ(buf, q->restype == 10 ? "0,0,0" : "300,0,0");
    }
    acutRelRb(first);
    EXPECT_EQ(starts[0], "500,0,0");
    EXPECT_EQ(ends[0], "1000,0,0");
  }
}

TEST_F(sym_test, the_pipe_cut_of_a_cylinder_splits_it) {
  ads_name c, ss = {0, 0};
  cyl(c, "CYL2D", 1000);
  answers("point 500,0\n");
  // The same symbol type as for a line; here the cylinder must be replaced by two inserts instead
  // of being trimmed.
  int rc = sym("3D_CUTH", 300, 0, c, c, ss);
  if (host_lacks("_TRIM")) GTEST_SKIP() << "the host substitute has no fence trim yet";
  ASSERT_EQ(rc, RTNORM) << journal_text();
  EXPECT_EQ(inserts_of("CYL2D").size(), 2u);
  EXPECT_EQ(count(ss), 2);
  acedSSFree(ss);
}

TEST_F(sym_test, refusals_of_the_symbols) {
  ads_name e, ss = {0, 0};
  pipe_line(e, 0, 0, 1000, 0);
  // No centre for an end-on cut.
  answers("nosnap\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(sym("3D_CUTV", 300, 0, e, e, ss), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(780))) << journal_text();
  // A circle for the two-line insulation mark.
  ads_name ci;
  ads_point cp = {0, 0, 0};
  make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("P1_CLR1"), 10, cp, 40, 50.0, 0), ci);
  // The circle does have D1 data, so it is refused for its shape and not for missing data.
  xdata(ci, {{"D1", {{1000, d1, {}}}}});
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(sym("3D_2INS", 50, 0, ci, ci, ss), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(1526))) << journal_text();
  // No connection data on the annotated object.
  ads_name bare;
  line("P1_CLR1", 0, 100, 100, 100, bare);
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(sym("3D_CUTH", 50, 100, bare, bare, ss), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(91))) << journal_text();
  // A pipe cut on a circle is refused with its help key.
  host_journal_clear();
  // The second point is answered here before the refusal, so it has to be queued ahead of the box.
  answers("point 60,0\n" + with_help("ok_help_1"));
  EXPECT_EQ(sym("3D_CUTH", 40, 0, ci, ci, ss), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + msg(781))) << journal_text();
  EXPECT_EQ(help_rows(), help_source_rows("3d_cutv_er"));
  // The same ss went through every refused call and must still hold nothing.
  EXPECT_EQ(count(ss), 0);
}

TEST_F(sym_test, a_cancelled_second_point_leaves_the_polyline_whole) {
  ads_name pl, ss = {0, 0};
  ads_point a = {0, 0, 0}, b = {1000, 0, 0};
  // Group 90 gives the number of vertices, and each further group 10 is one vertex.
  make(acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, ZT_T("P1_CLR1"), 90, 2, 10, a, 10, b, 0), pl);
  xdata(pl, {{"D1", {{1000, d1, {}}}}});
  answers("cancel\n");
  EXPECT_EQ(sym("3D_CUTH", 300, 0, pl, pl, ss), RTERROR);
  struct resbuf* d = acdbEntGet(pl);
  EXPECT_NE(d, nullptr);
  acutRelRb(d);
  // Exploding replaces the polyline with separate entities, so it must not happen until the second
  // point is known.
  EXPECT_FALSE(journal_begins("cmd", "_EXPLODE")) << journal_text();
}

TEST_F(sym_test, end_on_cut_two_line_and_sheet_marks) {
  ads_name e, ss = {0, 0};
  pipe_line(e, 0, 0, 1000, 0);
  // The end-on cut at the snapped centre, in the view's UCS.
  answers("snap 200,0,0\n");
  ASSERT_EQ(sym("3D_CUTV", 210, 0, e, e, ss), RTNORM) << journal_text();
  EXPECT_EQ(last_sym(), "200,0,0|0|" + rs() + "|" + rs() + "|0");
  // The two-line insulation mark halfway between the picks.
  ads_name e2;
  pipe_line(e2, 0, 100, 1000, 100);
  answers("pick " + handle_of(e2) + " at 400,100\n");
  ASSERT_EQ(sym("3D_2INS", 200, 0, e, e, ss), RTNORM) << journal_text();
  // The picks 200,0 and 400,100 have their midpoint at 300,50. Only the position is compared here,
  // not rotation or scale.
  EXPECT_EQ(last_sym().substr(0, 8), "300,50,0");
  // The insulation mark of a sheet at the pick, scale 1.
  ASSERT_EQ(sym("ISO_INS", 7, 8, e, e, ss), RTNORM);
  EXPECT_EQ(last_sym(), "7,8,0|0|1|1|0");
  // The diameter mark on the pick in the object's UCS.
  ASSERT_EQ(sym("3D_DIA1", 600, 0, e, e, ss), RTNORM) << journal_text();
  EXPECT_EQ(last_sym(), "600,0,0|0|" + rs() + "|" + rs() + "|0");
  // Each of the four calls adds its symbol to the same ss, so the set is counted and freed once at
  // the end.
  EXPECT_EQ(count(ss), 4);
  acedSSFree(ss);
}

}  // namespace
}  // namespace ann_test
