// LINE_N on the sample drawing AREA100: the members of the line of a picked
// route line or component highlighted during the dialog, equipment and
// unknown line layers refused, and a line of the attached drawing UNIT1
// recoloured while its data are shown.
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "pick_fixture.h"
#include "routing/line_members.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class line_members_test : public pick_fixture {
 protected:
  // The first entity of the drawing of the type on the layer.
  static std::string find(const std::string& type, const std::string& layer) {
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return "";
    for (;;) {
      struct resbuf* d = acdbEntGet(e);
      std::string t, l;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) l = u8(r->resval.rstring);
      }
      acutRelRb(d);
      if (t == type && l == layer) return handle_of(e);
      ads_name n;
      if (acdbEntNext(e, n) != RTNORM) return "";
      e[0] = n[0], e[1] = n[1];
    }
  }
  // The first entity of a block definition of the type on the layer (an
  // empty type: the first one).
  static std::string in_block(const std::string& blk, const std::string& type, const std::string& layer) {
    zstr n = zs(blk);
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    ads_name e = {0, 0};
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == -2) e[0] = r->resval.rlname[0], e[1] = r->resval.rlname[1];
    acutRelRb(rec);
    while (e[0] || e[1]) {
      struct resbuf* d = acdbEntGet(e);
      std::string t, l;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) l = u8(r->resval.rstring);
      }
      acutRelRb(d);
      if (type.empty() || (t == type && l == layer)) return handle_of(e);
      ads_name nx;
      if (acdbEntNext(e, nx) != RTNORM) break;
      e[0] = nx[0], e[1] = nx[1];
    }
    return "";
  }
  void run(const std::string& ans) {
    answers(ans);
    EXPECT_EQ(line_n_cmd(), RTNORM);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
  }
  static std::string texts() {
    std::string s;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind("line_name set line_t", 0) == 0) s += l.substr(19) + "\n";
    return s;
  }
  static int redraws(const std::string& mode) {
    int n = 0;
    for (const std::string& l : host_journal_of("redraw"))
      if (l.size() > mode.size() && l.compare(l.size() - mode.size() - 1, std::string::npos, " " + mode) == 0) n++;
    return n;
  }
};

TEST_F(line_members_test, a_route_line_or_a_component_old_or_new_shows_its_line_and_highlights_its_members) {
  // An old component of the line beside the placed ones.
  ads_name old, comp;
  insert("XLR1", "CMP", {0, -3000, 0}, old);
  insert("CLR1", "CMP", {0, -2000, 0}, comp);
  const std::string route = find("LINE", "LR1");
  ASSERT_FALSE(route.empty());
  struct pick_case {
    std::string pick;
  } const cases[] = {{"pick " + route + "\n"},
                     {"pick " + in_block("CMP", "", "") + " in " + handle_of(comp) + "\n"},
                     {"pick " + in_block("CMP", "LINE", "0") + " in " + handle_of(old) + "\n"}};
  for (const pick_case& c : cases) {
    SCOPED_TRACE(c.pick);
    host_journal_clear();
    host_transcript_clear();
    run(c.pick + "dialog line_name\n  press accept\n");
    EXPECT_EQ(texts(),
              "t1=M66 24001-CW-150-B1A\nt2=M84 150   \nt3=M132 B1A       - M175       \nt4=\n")
        << journal_text();
    // Two route lines on LR1, six components on CLR1 and the one on XLR1,
    // highlighted and then unhighlighted; nothing of LR2.
    EXPECT_EQ(redraws("3"), redraws("4"));
    EXPECT_EQ(redraws("3"), 9) << journal_text();
    EXPECT_TRUE(printed("\n\nM66 24001-CW-150-B1A\nM84 150   \nM132 B1A       - M175       ")) << host_transcript();
    // The sample's LINK folder holds the line's data sheet.
    EXPECT_FALSE(journal_has("dialog", "line_name mode edata 1")) << journal_text();
  }
}

TEST_F(line_members_test, equipment_and_layers_outside_the_line_list_are_refused) {
  run("pick " + find("LINE", "EE1") + "\n");
  EXPECT_TRUE(printed("\nM78")) << host_transcript();
  host_transcript_clear();
  ads_name l;
  line("LR7", {0, 0, 0}, {10, 0, 0}, l);
  run("pick " + handle_of(l) + "\n");
  EXPECT_TRUE(printed("M41 LR7")) << host_transcript();
  EXPECT_TRUE(dialogs().empty());
  // A cancelled pick ends quietly.
  run("cancel\n");
}

TEST_F(line_members_test, a_pick_the_host_cannot_answer_for_lack_of_memory_says_so) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  ads_name comp;
  insert("CLR1", "CMP", {0, -2000, 0}, comp);
  const std::string pick = "pick " + in_block("CMP", "", "") + " in " + handle_of(comp) + "\n";
  // The nth allocation from the command's start fails, for each n up to
  // the last one: a failure is never told as a missed pick, and the pick
  // (its list of containers) is among them.
  bool picked = false;
  for (long n = 1; n <= 400; n++) {
    answers(pick);
    host_transcript_clear();
    const long before = host_alloc_refused();
    host_alloc_fail_after(n);
    line_n_cmd();
    host_alloc_fail_after(0);
    if (host_alloc_refused() == before) break;
    EXPECT_FALSE(printed("M337")) << n << host_transcript();
    EXPECT_FALSE(printed("M78")) << n << host_transcript();
    if (host_answers_left() == 0 && dialogs().empty() &&
        host_transcript().find("Out of memory") != std::string::npos)
      picked = true;
  }
  // A failure before the pick leaves its answer unused.
  host_input_failures_clear();
  EXPECT_TRUE(picked);
#endif
}

TEST_F(line_members_test, a_line_of_an_attached_drawing_is_recoloured_during_the_dialog) {
  const ads_point o = {0, 0, 0};
  ASSERT_EQ(xref_attach(ZT_T(PRJ "\\XREF\\UNIT1"), o, 1, 1, 1, 0), RTNORM) << host_transcript();
  ads_name x;
  ASSERT_EQ(acdbEntLast(x), RTNORM);
  const std::string inner = in_block("UNIT1", "LINE", "UNIT1|LR1");
  ASSERT_FALSE(inner.empty());
  int before = 0;
  ASSERT_EQ(layer_color_get(ZT_T("UNIT1|LR1"), &before), RTNORM);
  host_journal_clear();
  run("pick " + inner + " in " + handle_of(x) + "\ndialog line_name\n  press accept\n");
  EXPECT_EQ(texts(), "t1=M66 24021-CW-50-B1A\nt2=M84 50    \nt3=M132 B1A       - M175       \nt4=M339 UNIT1\n")
      << journal_text();
  int after = 0;
  ASSERT_EQ(layer_color_get(ZT_T("UNIT1|LR1"), &after), RTNORM);
  EXPECT_EQ(after, before);
  // The line layer got the attached-drawing colour before the dialog and
  // its own back after it (UNIT1 has no component layers of the line).
  std::vector<std::string> cmds = host_journal_of("cmd");
  auto at = [&](const std::string& c) { return std::find(cmds.begin(), cmds.end(), c) - cmds.begin(); };
  const std::string to = "_-LAYER _CO " + std::to_string(gen_def.xref_co) + " UNIT1|LR1 \"\"";
  const std::string back = "_-LAYER _CO " + std::to_string(before) + " UNIT1|LR1 \"\"";
  EXPECT_LT(at(to), at(back)) << journal_text();
  EXPECT_LT(at(back), (long)cmds.size());
}

}  // namespace
