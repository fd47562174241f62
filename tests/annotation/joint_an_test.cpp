// The joint codes of the sample's isometric sheet J24001 written by
// JOINT_AN: all joints or one kind's, blocks with leaders and links or
// blocks alone, ends that give their joint up, the old annotations, and the
// refusals.
#include "annotation/annotation.h"
#include "annotation/joint.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "routing/pick_fixture.h"

using namespace pick_test;

namespace {

// Runs JOINT_AN on an isometric sheet and walks the whole drawing afterwards to see which joint
// blocks, leaders and old texts are there. The set-up opens the sample sheet, checks that it
// started up as kind 2 and then empties the journal and transcript, so that only the command's own
// output is compared. The tests queue dialog answers, run the command and match each block with
// its leader through the stored handle. The global settings are copied at set-up and put back at
// tear-down, because a test changes them.
class joint_an : public pick_fixture {
 protected:
  gen_def_rec kept_gen;
  void SetUp() override {
    sample_test::SetUp();
    open(PRJ "\\ISOE\\J24001.dwg");
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1) << host_transcript();
    ASSERT_EQ(rec()->kind, 2);
    messages_in_memory();
    kept_gen = gen_def;
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    gen_def = kept_gen;
    pick_fixture::TearDown();
  }
  struct seen {
    std::string code, at, layer, ann_code, ref;
  };
  // The joint blocks of the drawing, in order.
  static std::vector<seen> blocks() {
    std::vector<seen> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      zt_char b[40];
      // In a do-while loop continue goes on to the condition, so the walk still steps to the next
      // entity.
      if (ins_blk_name(e, b, 40) != RTNORM || u8(b) != "JNT") continue;
      seen s;
      zt_char t[100];
      if (att_get(e, ZT_T("ANNO"), t, 100, 0) == RTNORM) s.code = u8(t);
      ads_point p;
      ent_pt_wcs(e, 10, p);
      char buf[80];
      std::snprintf(buf, 80, "%g,%g", p[0], p[1]);
      s.at = buf;
      ent_layer(e, t, 100);
      s.layer = u8(t);
      if (xdata_get(e, app_zt, ZT_T("ANN_CODE"), 1000, t, 100) == RTNORM) s.ann_code = u8(t);
      if (xdata_get_pt(e, app_zt, ZT_T("ANN_CODE"), 1011, p) == RTNORM) {
        std::snprintf(buf, 80, "%g,%g", p[0], p[1]);
        // The code and the joint's point are joined into one string, such as "JNT 50,50". Both
        // stay empty when the block carries no such data.
        s.ann_code += " " + std::string(buf);
      }
      if (xdata_get(e, app_zt, ZT_T("REF_HNDL"), 1005, t, 100) == RTNORM) s.ref = u8(t);
      v.push_back(s);
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  // The lines on a layer as "x1,y1-x2,y2" with their handles.
  static std::vector<std::pair<std::string, std::string>> lines(const char* layer) {
    std::vector<std::pair<std::string, std::string>> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string t, ly;
      double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) ly = u8(r->resval.rstring);
        if (r->restype == 10) std::copy(r->resval.rpoint, r->resval.rpoint + 3, a);
        if (r->restype == 11) std::copy(r->resval.rpoint, r->resval.rpoint + 3, b);
      }
      // The list is released before the filter, so that skipped entities free theirs too.
      acutRelRb(d);
      if (t != "LINE" || ly != layer) continue;
      char buf[120];
      std::snprintf(buf, 120, "%g,%g-%g,%g", a[0], a[1], b[0], b[1]);
      v.push_back({buf, host_db_handle(e)});
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  static std::string tile_of(const std::string& key) {
    std::string v, head = "joint_anno set " + key + "=";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) v = l.substr(head.size());
    return v;
  }
  static size_t ents_of_layer(const char* layer, const char* type) {
    size_t n = 0;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return 0;
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string t, ly;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) ly = u8(r->resval.rstring);
      }
      acutRelRb(d);
      n += t == type && ly == layer;
    } while (acdbEntNext(e, e) == RTNORM);
    return n;
  }
  static std::string dialog(const std::string& rc, const std::string& dx, const std::string& dy) {
    return "dialog joint_anno\n  set rc_code " + rc + "\n  set delta_x " + dx + "\n  set delta_y " + dy +
           "\n  press accept\n";
  }
};

}  // namespace

TEST_F(joint_an, every_joint_gets_its_code_beside_it_with_a_leader_and_the_link) {
  // The old annotation is kept (the erasure declined); the pipe's "0" end
  // and the elbow's unnumbered ends get nothing.
  answers("dialog joint_anno\n  press accept\ndialog yes_no_1\n  press cancel\n");
  ASSERT_EQ(joint_an_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"yes_no_1{M448|M325 ISO_ANN M189 1 M326}"});
  EXPECT_EQ(tile_of("delta_x"), "   1.00");
  std::vector<seen> b = blocks();
  std::vector<std::pair<std::string, std::string>> l = lines("ANN_LEADER");
  ASSERT_EQ(b.size(), 3u);
  ASSERT_EQ(l.size(), 3u);
  const char* codes[] = {"F001", "W002", "S003"};
  const char* at[] = {"51,52", "53,53", "121,87"};
  const char* pts[] = {"50,50", "52,51", "120,85"};
  // Each block stands at its joint plus the offset 1,2: the joint at 50,50 gives 51,52, and 120,85
  // gives 121,87. The leader runs from the block to the joint, and the block's REF_HNDL must be
  // the handle of that very line. Blocks and leaders are paired by their order in the drawing.
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b[i].code, codes[i]);
    EXPECT_EQ(b[i].at, at[i]);
    EXPECT_EQ(b[i].layer, "ISO_ANN");
    EXPECT_EQ(b[i].ann_code, std::string("JNT ") + pts[i]);
    EXPECT_EQ(l[i].first, std::string(at[i]) + "-" + pts[i]);
    EXPECT_EQ(b[i].ref, l[i].second);
  }
  EXPECT_EQ(ents_of_layer("ISO_ANN", "TEXT"), 1u);
}


TEST_F(joint_an, one_kind_only_and_blocks_alone_without_offsets) {
  // rc6: only the joints of JOINT_W's letter; offsets 0: blocks only, no
  // leader and no link; the old annotation erased on request.
  const struct {
    const char* rc;
    const char* dx;
    const char* dy;
    std::vector<std::string> codes;
    size_t leaders;
    const char* erase;
  } cases[] = {
      {"rc6", "0", "0", {"W002"}, 0, "accept"},
      {"rc3", "5", "0", {"S003"}, 1, "cancel"},
      {"rc7", "1", "1", {}, 0, "cancel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rc);
    // Every case needs a fresh sheet, since the blocks written and the text erased by one case
    // would change the counts of the next.
    TearDown();
    SetUp();
    answers(dialog(c.rc, c.dx, c.dy) + "dialog yes_no_1\n  press " + c.erase + "\n");
    ASSERT_EQ(joint_an_cmd(), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    std::vector<std::string> got;
    for (const seen& b : blocks()) {
      got.push_back(b.code);
      EXPECT_EQ(b.ann_code.empty(), c.leaders == 0);
      EXPECT_EQ(b.ref.empty(), c.leaders == 0);
    }
    EXPECT_EQ(got, c.codes);
    EXPECT_EQ(lines("ANN_LEADER").size(), c.leaders);
    EXPECT_EQ(ents_of_layer("ISO_ANN", "TEXT"), std::string(c.erase) == "accept" ? 0u : 1u);
  }
}

TEST_F(joint_an, a_sheet_without_joint_codes_gets_nothing) {
  // The end codes have 14 characters and so never reach columns 21-24, where a joint code stands.
  // The sheet has no old annotation either, so no answer is queued for the erasure question.
  make_drawing(prj_file("ISOE/J24002.dxf"),
               "(zt-standard-blocks)\n"
               "(entmake (list '(0 . \"LINE\") '(8 . \"ISO_PIPE\") '(10 0.0 0.0 0.0) '(11 9.0 0.0 0.0)\n"
               "  (zt-sheet-data (zt-sheet-lcc \"L-1\" \"B1A\" \"PIP\" \"\") '(0.0 0.0 0.0)\n"
               "    '((\"150   BW  1B1A\" (0.0 0.0 0.0) (0.0 0.0 0.0) 0.0)"
               " (\"150   BW  1B1A\" (9.0 0.0 0.0) (9.0 0.0 0.0) 0.0)))))\n");
  open(PRJ "\\ISOE\\J24002.dwg");
  zt_ini();
  ASSERT_EQ(rec()->kind, 2);
  host_journal_clear();
  answers("dialog joint_anno\n  press accept\n");
  EXPECT_EQ(joint_an_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_TRUE(blocks().empty());
}

TEST_F(joint_an, refusals_write_nothing) {
  // Joints off; the dialog cancelled; the block file missing; a value that
  // is no number keeps the offset.
  gen_def.fl_joint = 0;
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(joint_an_cmd(), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M448|M581}"});
  gen_def.fl_joint = 1;
  answers("dialog joint_anno\n  set delta_x abc\n  dialog ok_1\n    press accept\n  press cancel\n");
  // Without this the box of the first refusal would still be in the list compared below.
  host_journal_clear();
  EXPECT_EQ(joint_an_cmd(), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M466|abc M424}"});
  // The dialog is accepted this time, so the run gets as far as needing the block. The missing
  // file must end it before the old annotation is touched: the one TEXT is still there and no
  // erasure question is answered.
  std::filesystem::remove(inst_file("ISO/ISO_DIN/JNT.dxf"));
  answers("dialog joint_anno\n  press accept\n");
  host_transcript_clear();
  EXPECT_EQ(joint_an_cmd(), RTERROR);
  EXPECT_TRUE(printed("M447 M23 ")) << host_transcript();
  EXPECT_EQ(ents_of_layer("ISO_ANN", "TEXT"), 1u);
  EXPECT_TRUE(blocks().empty());
}
