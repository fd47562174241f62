// View commands on a known view (zoom by a factor, pan, preset directions),
// regenerations that clear the highlights and temporary vectors, viewports
// switched on and off, and USERS1 to USERS5, through save and open with
// the files audited by an independent reader.
#include <algorithm>
#include <cmath>

#include "../dxf/ezdxf_helpers.h"
#include "doc_fixture.h"
#include "test_paths.h"

namespace {
// The tests drive the view through commands and read the result back from system variables such as
// VIEWCTR, VIEWSIZE and VIEWDIR, using the small helpers below. Highlights and temporary vectors
// are read from the host's own counters instead. The view is state that carries over from one
// command to the next, so each test first sets a known centre and height, and the rows of a table
// build on each other. The last test closes the drawing and opens it again, and finds its viewport
// by handle.
class ViewTest : public CmdDocTest {};

// It returns through an out parameter because the ASSERT macros only work in functions returning
// void. A failed ASSERT leaves just this helper; the calling test goes on.
void var_pt(const char* name, double out[3]) {
  resbuf rb;
  ASSERT_EQ(acedGetVar(zt_from_utf8(name).c_str(), &rb), RTNORM) << name;
  for (int k = 0; k < 3; k++) out[k] = rb.resval.rpoint[k];
}
// EXPECT is used because ASSERT cannot return from a function that has a value to give back.
double var_real(const char* name) {
  resbuf rb;
  EXPECT_EQ(acedGetVar(zt_from_utf8(name).c_str(), &rb), RTNORM) << name;
  return rb.resval.rreal;
}
std::string var_text(const char* name) {
  resbuf rb;
  if (acedGetVar(zt_from_utf8(name).c_str(), &rb) != RTNORM || rb.restype != RTSTR) return "<none>";
  std::string s = zt_to_utf8(rb.resval.rstring);
  acad_free(rb.resval.rstring);
  return s;
}
int set_text_var(const char* name, const char* v) {
  // z has to outlive the acedSetVar call, since rb only points into it.
  std::basic_string<zt_char> z = zt_from_utf8(v);
  resbuf rb;
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<zt_char*>(z.c_str());
  return acedSetVar(zt_from_utf8(name).c_str(), &rb);
}

}  // namespace

TEST_F(ViewTest, FactorsPanAndPresetsOnAKnownView) {
  // dir and target carry the direction and centre from one row to the next, so that a preset row
  // can rebuild the view it starts from.
  double dir[3] = {0, 0, 1}, target[3] = {0, 0, 0};
  ASSERT_EQ(host_db_set_view(host_db_current(), dir, target, 30), RTNORM);
  ASSERT_EQ(cmd({"_VPOINT", T::pt(0, 0, 1)}), RTNORM);  // twist back to 0 for the first rows
  ASSERT_EQ(cmd({"_ZOOM", "_C", T::pt(50, 20), 100.0}), RTNORM);
  ucs_now before = current_ucs();
  struct row {
    std::vector<T> toks;
    double cx, cy, cz, height, dx, dy, dz;
  };
  const double s3 = 1 / std::sqrt(3.0);
  // Each row starts from the view the row before left, so rows cannot be reordered or removed on
  // their own. Heights go 100 / 2 = 50, 50 / .5 = 100, 100 / 4 = 25 and 25 / .25 = 100. The pan
  // moves the drawing 100 to the right, so the centre goes from x 50 to -50. "_SEISO" looks from
  // (1, -1, 1), whose unit vector has components of 1 / sqrt(3).
  const row rows[] = {
      {{"_ZOOM", "_S", "2x"}, 50, 20, 0, 50, 0, 0, 1},
      {{"_ZOOM", "_S", ".5x"}, 50, 20, 0, 100, 0, 0, 1},
      {{"_ZOOM", "_S", "4X"}, 50, 20, 0, 25, 0, 0, 1},
      {{"_ZOOM", "_S", ".25x"}, 50, 20, 0, 100, 0, 0, 1},
      {{"_-PAN", T::pt(0, 0), T::pt(100, 0)}, -50, 20, 0, 100, 0, 0, 1},
      {{"_-VIEW", "_TOP"}, -50, 20, 0, 100, 0, 0, 1},
      {{"_-VIEW", "_LEFT"}, -50, 20, 0, 100, -1, 0, 0},
      {{"_-VIEW", "_FRONT"}, -50, 20, 0, 100, 0, -1, 0},
      {{"_-VIEW", "_SEISO"}, -50, 20, 0, 100, s3, -s3, s3},
      {{"_-VIEW", "_TOP"}, -50, 20, 0, 100, 0, 0, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(zt_to_utf8(r.toks[0].s.c_str()) + " " + zt_to_utf8(r.toks[1].s.c_str()));
    // A preset after a twisted view: the twist goes back to 0.
    if (r.toks[0].s == ZT_T("_-VIEW")) {
      // The view is twisted by 30 on purpose; otherwise the check for a twist of 0 would prove
      // nothing about the preset.
      ASSERT_EQ(host_db_set_view(host_db_current(), dir, target, 30), RTNORM);
      // This puts the centre back on target with a height of 100, the values the preset rows
      // expect to find unchanged.
      ASSERT_EQ(cmd({"_ZOOM", "_C", T::pt(target[0], target[1], target[2]), 100.0}), RTNORM);
    }
    // cmd takes its tokens as a braced list, which a vector cannot be spread into, so each length
    // is written out.
    int rc = r.toks.size() == 2 ? cmd({r.toks[0], r.toks[1]}) : cmd({r.toks[0], r.toks[1], r.toks[2]});
    ASSERT_EQ(rc, RTNORM);
    double c[3], d[3];
    var_pt("VIEWCTR", c);
    var_pt("VIEWDIR", d);
    double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    expect_pt(c, r.cx, r.cy, r.cz, "centre", 1e-9);
    EXPECT_NEAR(var_real("VIEWSIZE"), r.height, 1e-9);
    // VIEWDIR need not be a unit vector. The expected direction is scaled by its length, so only
    // where it points is compared.
    expect_pt(d, r.dx * l, r.dy * l, r.dz * l, "direction", 1e-9);
    EXPECT_NEAR(var_real("VIEWTWIST"), 0, 1e-12);
    // dir is the direction set before the preset; restore it for the next
    // row from what the view now has.
    for (int k = 0; k < 3; k++) dir[k] = d[k] / l;
    for (int k = 0; k < 3; k++) target[k] = c[k];
  }
  // Neither zooms, pans nor presets may move the UCS, so it is compared with the one read before
  // the rows.
  ucs_now after = current_ucs();
  expect_pt(after.org, before.org[0], before.org[1], before.org[2], "UCS origin unchanged");
  expect_pt(after.x, before.x[0], before.x[1], before.x[2], "UCS X unchanged");
  // The previous view comes back after a factor.
  ASSERT_EQ(cmd({"_ZOOM", "_S", "2x"}), RTNORM);
  // The factor halves the height from 100 to 50, and the previous view brings back 100.
  ASSERT_EQ(cmd({"_ZOOM", "_P"}), RTNORM);
  EXPECT_NEAR(var_real("VIEWSIZE"), 100, 1e-9);
}

TEST_F(ViewTest, MalformedViewCommandsAreRefusedAndChangeNothing) {
  // Centre (5, 5) and height 10 are the reference values checked again after each refusal.
  ASSERT_EQ(cmd({"_ZOOM", "_C", T::pt(5, 5), 10.0}), RTNORM);
  // The factors are zero, negative, without a number and with a letter too many; then come an
  // unknown preset and a pan whose second point is text.
  const std::vector<std::vector<T>> bad = {
      {"_ZOOM", "_S", "0x"}, {"_ZOOM", "_S", "-2x"}, {"_ZOOM", "_S", "x"},
      {"_ZOOM", "_S", "2xp"}, {"_-VIEW", "_ISO"}, {"_-PAN", T::pt(0, 0), "here"},
  };
  for (const auto& b : bad) {
    host_journal_clear();
    int rc = b.size() == 2 ? cmd({b[0], b[1]}) : cmd({b[0], b[1], b[2]});
    EXPECT_EQ(rc, RTERROR) << zt_to_utf8(b[0].s.c_str());
    EXPECT_EQ(host_journal_of("cmd-error").size(), 1u) << zt_to_utf8(b[0].s.c_str());
    double c[3];
    var_pt("VIEWCTR", c);
    expect_pt(c, 5, 5, 0, "centre unchanged");
    EXPECT_NEAR(var_real("VIEWSIZE"), 10, 1e-12);
  }
}

TEST_F(ViewTest, HighlightsAndTemporaryVectorsUntilARegeneration) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(4, 0), ""}), RTNORM);
  ads_name a, b;
  last(a);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(10, 0), 1.0}), RTNORM);
  last(b);
  std::string ha = host_db_handle(a), hb = host_db_handle(b);
  EXPECT_TRUE(host_db_highlighted().empty());
  // Mode 3 highlights one entity and mode 4 takes its highlight away again.
  ASSERT_EQ(acedRedraw(a, 3), RTNORM);
  ASSERT_EQ(acedRedraw(b, 3), RTNORM);
  EXPECT_EQ(host_db_highlighted(), (std::vector<std::string>{ha, hb}));
  ASSERT_EQ(acedRedraw(a, 4), RTNORM);
  EXPECT_EQ(host_db_highlighted(), (std::vector<std::string>{hb}));
  ads_point p = {0, 0, 0}, q = {1, 1, 0};
  ASSERT_EQ(acedGrDraw(p, q, 7, 0), RTNORM);
  ASSERT_EQ(acedGrDraw(q, p, 7, 0), RTNORM);
  // The same segment drawn in both directions counts as two vectors; they are not merged.
  EXPECT_EQ(host_db_temp_vectors(), 2);
  // A redraw of the whole drawing takes the vectors away, not the highlight.
  ASSERT_EQ(acedRedraw(nullptr, 1), RTNORM);
  EXPECT_EQ(host_db_temp_vectors(), 0);
  EXPECT_EQ(host_db_highlighted(), (std::vector<std::string>{hb}));
  for (const char* regen : {"_REGEN", "_HIDE"}) {
    SCOPED_TRACE(regen);
    ASSERT_EQ(acedRedraw(a, 3), RTNORM);
    ASSERT_EQ(acedGrDraw(p, q, 1, 1), RTNORM);
    // The handles before and after must match, because a regeneration clears what is shown without
    // making or erasing entities.
    std::vector<std::string> before = host_db_handles(host_db_current());
    ASSERT_EQ(cmd({regen}), RTNORM);
    EXPECT_TRUE(host_db_highlighted().empty());
    EXPECT_EQ(host_db_temp_vectors(), 0);
    EXPECT_EQ(host_db_handles(host_db_current()), before);
    resbuf* rb = acdbEntGet(a);
    EXPECT_DOUBLE_EQ(rb_find(rb, 11)->resval.rpoint[0], 4);
    acutRelRb(rb);
  }
  // An erased entity is no longer shown highlighted.
  ASSERT_EQ(acedRedraw(b, 3), RTNORM);
  ASSERT_EQ(acdbEntDel(b), RTNORM);
  EXPECT_TRUE(host_db_highlighted().empty());
}

TEST_F(ViewTest, ViewportStateAndUserTextsSurviveSaveAndOpen) {
  ads_point pc = {100, 80, 0};
  resbuf* vp = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 67, 1, 410, ZT_T("Layout1"), 10, pc, 40, 200.0, 41, 150.0,
                             69, 2, 45, 300.0, 0);
  ASSERT_EQ(acdbEntMake(vp), RTNORM);
  acutRelRb(vp);
  ads_name v;
  last(v);
  // The handle is kept as text because entity names do not survive closing the drawing; the
  // viewport is looked up by it after opening.
  std::string hv = host_db_handle(v);
  // Not in the Model tab.
  EXPECT_EQ(cmd({"_-VPORTS", "_ON", T::ent(v), ""}), RTERROR);
  // With TILEMODE at 0 the Model tab is left, which the viewport commands need. The next refusal
  // therefore comes from the unknown option, not from the tab.
  ASSERT_EQ(set_int_var("TILEMODE", 0), RTNORM);
  EXPECT_EQ(cmd({"_-VPORTS", "_NOPE", T::ent(v), ""}), RTERROR);
  ASSERT_EQ(cmd({"_-VPORTS", "_OFF", T::ent(v), ""}), RTNORM);
  EXPECT_EQ(cmd({"_MSPACE"}), RTERROR);  // no viewport on
  ASSERT_EQ(cmd({"_-VPORTS", "_ON", T::ent(v), ""}), RTNORM);
  ASSERT_EQ(cmd({"_MSPACE"}), RTNORM);
  ASSERT_EQ(cmd({"_PSPACE"}), RTNORM);
  // The viewport is switched off again just before saving, so that the file has to carry the off
  // state.
  ASSERT_EQ(cmd({"_-VPORTS", "_OFF", T::ent(v), ""}), RTNORM);
  const char* texts[] = {"20240131", "two words", "", "D\xc3\xa9j\xc3\xa0", "five"};
  for (int i = 0; i < 5; i++)
    ASSERT_EQ(set_text_var(("USERS" + std::to_string(i + 1)).c_str(), texts[i]), RTNORM);
  std::string dir = zt_test_temp_dir("view");
  ASSERT_FALSE(dir.empty());
  std::string err;
  ASSERT_EQ(host_doc_save(doc, zt_test_win_path(dir + "/PLAN.dwg"), &err), RTNORM) << err;
  // The file's path is read while the document is still open, since closing ends the life of doc.
  std::string file = host_doc_file(doc);
  host_doc_close_all();
  doc = host_doc_open(zt_test_win_path(dir + "/PLAN.dwg"), &err);
  ASSERT_NE(doc, nullptr) << err;
  for (int i = 0; i < 5; i++) EXPECT_EQ(var_text(("USERS" + std::to_string(i + 1)).c_str()), texts[i]) << i;
  ads_name back;
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(hv).c_str(), back), RTNORM);
  resbuf* rb = acdbEntGet(back);
  EXPECT_EQ(rb_find(rb, 68)->resval.rint, 0);
  // The mask looks at this one bit, so other flags in the group may be set or not.
  EXPECT_EQ(rb_find(rb, 90)->resval.rlong & 131072, 131072);
  acutRelRb(rb);
  ASSERT_EQ(set_int_var("TILEMODE", 0), RTNORM);
  EXPECT_EQ(cmd({"_MSPACE"}), RTERROR);  // still off
  ASSERT_EQ(cmd({"_-VPORTS", "_ON", T::ent(back), ""}), RTNORM);
  ASSERT_EQ(cmd({"_MSPACE"}), RTNORM);
  // The skip stands after the checks that need no outside reader, so those run even where ezdxf is
  // absent.
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  std::vector<std::string> out = ezdxf_read(file);
  std::string all;
  for (const std::string& l : out) all += l + "\n";
  EXPECT_NE(std::find(out.begin(), out.end(), "audit-errors 0"), out.end()) << all;
  EXPECT_NE(std::find(out.begin(), out.end(), "audit-fixes 0"), out.end()) << all;
}
