// Undo marks: everything changed since "_UNDO" "_M" (entities made, changed,
// moved, erased; layer records) comes back exactly with "_UNDO" "_B";
// marks nest; going back without a mark is refused and changes nothing.
#include "doc_fixture.h"
#include "host/dxf.h"

namespace {
// Each test sets up a small drawing through commands, marks it, changes it and goes back, then
// compares the state after the back with the state at the mark. The whole drawing is compared as
// DXF text, so a difference in an entity or a layer record shows up without a check of its own.
// The marks behave as a stack: a back takes the newest mark and uses it up, so the order of marks
// and backs in a test matters.
class UndoTest : public CmdDocTest {
 protected:
  // The drawing as its file would hold it, without the handle seed (handles
  // given out stay given out).
  static std::string drawing() {
    std::string text, err;
    EXPECT_EQ(host_dxf_write_text(host_db_current(), &text, &err), 0) << err;
    size_t p = text.find("$HANDSEED");
    if (p != std::string::npos) {
      // The variable takes three lines: its name, a group code and the value. The inner find ends
      // the name line, v ends the code line, and the erase runs to the end of the value line. That
      // last newline stays, which does no harm because both snapshots of a comparison are cut the
      // same way.
      size_t v = text.find('\n', text.find('\n', p) + 1);
      text.erase(p, text.find('\n', v + 1) - p);
    }
    return text;
  }
  static std::string layer_of(const ads_name e) {
    resbuf* rb = acdbEntGet(e);
    std::string l = rb_text(rb, 8);
    acutRelRb(rb);
    return l;
  }
};
}  // namespace

TEST_F(UndoTest, ASetMovedToLayerZeroIsBackOnItsLayers) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "LR1,CLR1", ""}), RTNORM);
  ads_name a, b;
  ads_point p = {0, 0, 0}, q = {5, 0, 0};
  ASSERT_EQ(make_line(p, q, ZT_T("LR1")), RTNORM);
  last(a);
  ASSERT_EQ(make_line(q, p, ZT_T("CLR1")), RTNORM);
  last(b);
  // The mark comes after both lines are made, so going back undoes the layer changes but keeps the
  // lines.
  ASSERT_EQ(cmd({"_UNDO", "_M"}), RTNORM);
  for (const ads_name* e : {&a, &b}) {
    resbuf* rb = acdbEntGet(*e);
    for (resbuf* r = rb; r; r = r->rbnext)
      if (r->restype == 8) {
        // The list owns its strings and acutRelRb frees them, so the old text is freed and the new
        // one has to come from acad_strdup; a literal here would be freed later.
        acad_free(r->resval.rstring);
        r->resval.rstring = acad_strdup(ZT_T("0"));
      }
    ASSERT_EQ(acdbEntMod(rb), RTNORM);
    acutRelRb(rb);
  }
  EXPECT_EQ(layer_of(a), "0");
  ASSERT_EQ(cmd({"_UNDO", "_B"}), RTNORM);
  EXPECT_EQ(layer_of(a), "LR1");
  EXPECT_EQ(layer_of(b), "CLR1");
  // The mark is used up: a second back is refused and changes nothing.
  std::string before = drawing();
  // Clearing the journal first makes the count of one belong to this refusal alone.
  host_journal_clear();
  EXPECT_EQ(cmd({"_UNDO", "_B"}), RTERROR);
  EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
  EXPECT_EQ(drawing(), before);
  EXPECT_EQ(cmd({"_UNDO", "_X"}), RTERROR);
  EXPECT_EQ(cmd({"_UNDO", 3}), RTERROR);
}

TEST_F(UndoTest, BackPutsMadeChangedErasedAndLayerRecordsBackExactly) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "A,B", "_C", 3, "A", ""}), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(4, 0), ""}), RTNORM);
  ads_name line, circ;
  last(line);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(10, 0), 2.0}), RTNORM);
  last(circ);
  std::string at_mark = drawing();
  ASSERT_EQ(cmd({"_UNDO", "_M"}), RTNORM);
  ASSERT_EQ(cmd({"_MOVE", T::ent(line), "", T::pt(0, 0), T::pt(1, 1)}), RTNORM);
  ASSERT_EQ(cmd({"_ERASE", T::ent(circ), ""}), RTNORM);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(20, 0), 1.0}), RTNORM);
  ads_name made;
  last(made);
  ASSERT_EQ(cmd({"_-LAYER", "_M", "NEWL", "_C", 5, "A", "_OFF", "B", "_F", "B", ""}), RTNORM);
  ASSERT_EQ(cmd({"_CHPROP", T::ent(line), "", "_LA", "B", "_C", 4, ""}), RTNORM);
  ASSERT_EQ(cmd({"_ZOOM", "_S", "2x"}), RTNORM);
  // Without this check the comparison after the back would also pass if the commands had changed
  // nothing.
  EXPECT_NE(drawing(), at_mark);
  ASSERT_EQ(cmd({"_UNDO", "_B"}), RTNORM);
  EXPECT_EQ(drawing(), at_mark);
  // The circle made after the mark must be gone, so its old name gives no list.
  resbuf* gone = acdbEntGet(made);
  EXPECT_EQ(gone, nullptr);
  acutRelRb(gone);
  EXPECT_EQ(acdbTblSearch(ZT_T("LAYER"), ZT_T("NEWL"), 0), nullptr);
  // Making NEWL with "_M" also made it the current layer, so the back has to restore CLAYER as
  // well as remove the record.
  resbuf cl;
  ASSERT_EQ(acedGetVar(ZT_T("CLAYER"), &cl), RTNORM);
  EXPECT_EQ(zt_to_utf8(cl.resval.rstring), "0");
  acad_free(cl.resval.rstring);
}

TEST_F(UndoTest, MarksNestAndEachBackGoesToItsOwnMark) {
  ads_name l;
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 0), ""}), RTNORM);
  last(l);
  std::string s0 = drawing();
  ASSERT_EQ(cmd({"_UNDO", "_M"}), RTNORM);
  ASSERT_EQ(cmd({"_MOVE", T::ent(l), "", T::pt(0, 0), T::pt(0, 5)}), RTNORM);
  // s1 lies between the two marks, with the line at y 5. The first back must stop there, and only
  // the second may reach s0 with the line at y 0.
  std::string s1 = drawing();
  ASSERT_EQ(cmd({"_UNDO", "_MARK"}), RTNORM);
  ASSERT_EQ(cmd({"_MOVE", T::ent(l), "", T::pt(0, 0), T::pt(3, 0)}), RTNORM);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(9, 9), 1.0}), RTNORM);
  ASSERT_EQ(cmd({"_UNDO", "_BACK"}), RTNORM);
  EXPECT_EQ(drawing(), s1);
  ASSERT_EQ(cmd({"_UNDO", "_B"}), RTNORM);
  EXPECT_EQ(drawing(), s0);
  EXPECT_EQ(cmd({"_UNDO", "_B"}), RTERROR);
}
