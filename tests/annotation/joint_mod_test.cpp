// Weld-joint modification: the joint_mod dialog on the numbered fixture
// line: the protection toggle, the letter and number written into the
// picked connection, the highest numbers of the line, and a pick on an end
// that gives its joint up.
#include "annotation/annotation.h"
#include "annotation/joint.h"
#include "base/dbf_typed.h"
#include "catalogue/connect.h"
#include "joint_fixture.h"

using namespace joint_test;

namespace {

class joint_mod : public joint_fixture {
 protected:
  void SetUp() override {
    joint_fixture::SetUp();
    build_line(false);
    dbf* tcnpt = dbf_new();
    dbf* tpipe = dbf_new();
    ASSERT_EQ(zt_cnpt_all(tcnpt, tpipe, 0, nullptr, nullptr), RTNORM);
    int32_t cnt[JNT_KINDS] = {0, 0, 0, 0, 0};
    ASSERT_EQ(joint_number_line(ZT_T("CLR90"), ZT_T("XLR90"), ZT_T("L-90"), tcnpt, tpipe, cnt), RTNORM);
    dbf_free(tcnpt);
    dbf_free(tpipe);
    host_journal_clear();
    host_transcript_clear();
  }
  // The nested pick of a fixture component's block primitive at a point of the
  // block (its insertion point is the first connection).
  std::string pick(const std::string& name, const p3& at) {
    zstr n = zs("J_" + name.substr(0, 0) + cod_of(name));
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    ads_name prim = {0, 0};
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == -2) prim[0] = r->resval.rlname[0], prim[1] = r->resval.rlname[1];
    acutRelRb(rec);
    ads_name e = {ents[name][0], ents[name][1]};
    char b[100];
    snprintf(b, 100, "%g,%g,%g", at[0], at[1], at[2]);
    // The snap reports the point it took in a box.
    return "pick " + handle_of(prim) + " at " + b + " in " + handle_of(e) + "\ndialog ok_1\n  press accept\n";
  }
  static std::string cod_of(const std::string& name) { return name == "V1" ? "FLG" : "PIP"; }
  static std::vector<std::string> dlg_lines(const std::string& start) {
    std::vector<std::string> v;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(start, 0) == 0) v.push_back(l);
    return v;
  }
};

}  // namespace

TEST_F(joint_mod, letters_and_numbers_written_into_the_picked_connection) {
  const struct {
    const char* idx;  // code index chosen
    const char* num;  // number typed
    std::string joint;
  } cases[] = {
      {"3", "7", "X007"},
      {"1", "1234", "F123"},
      {"0", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.idx) + " " + c.num);
    std::string num = c.num[0] ? std::string("  set num ") + c.num + "\n" : "";
    answers("dialog joint_mod\n  set tog 0\ndialog joint_mod\n  press snap\n" + pick("V1", {0.5, 0, 0}) +
            "dialog joint_mod\n  set code " + c.idx + "\n" + num +
            "  press load_code\ndialog ok_1\n  press accept\ndialog joint_mod\n  press accept\n");
    host_journal_clear();
    ASSERT_EQ(joint_mod_cmd(), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    std::string code = this->code("V1", 1);
    // Columns 21-24, blank or absent when the joint was cleared.
    std::string cols = code.size() >= 24 ? code.substr(20, 4) : std::string();
    if (cols == "    ") cols.clear();
    EXPECT_EQ(cols, c.joint) << code << journal_text();
    EXPECT_EQ(code.substr(0, 10), dn("150", "WL", "1B1A").substr(0, 10));
  }
}

TEST_F(joint_mod, the_pick_shows_the_joint_and_the_highest_numbers_and_tog_keeps_them_read_only) {
  answers("dialog joint_mod\n  press snap\n" + pick("V1", {0.5, 0, 0}) +
          "dialog joint_mod\n  press accept\n");
  ASSERT_EQ(joint_mod_cmd(), RTNORM) << journal_text();
  // JOINT_W's letter is not in the list: index 0.
  EXPECT_FALSE(dlg_lines("joint_mod set code=0").empty()) << journal_text();
  std::vector<std::string> rows;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("joint_mod list max row ", 0) == 0) rows.push_back(l.substr(23));
  EXPECT_EQ(rows, (std::vector<std::string>{"0 F001", "1 S003", "2 X001", "3 T001", "4 E000"}));
  // With tog at "1" the tiles stay disabled after the pick.
  std::vector<std::string> modes = dlg_lines("joint_mod mode ");
  ASSERT_EQ(modes.size(), 6u);
  for (const std::string& m : modes) EXPECT_EQ(m.back(), '1') << m;
}

TEST_F(joint_mod, an_end_that_gives_its_joint_up_is_refused) {
  answers("dialog joint_mod\n  press snap\n" + pick("P2", {0.5, 0, 0}) +
          "dialog ok_help_1\n  press accept\ndialog joint_mod\n  press cancel\n");
  ASSERT_EQ(joint_mod_cmd(), RTNORM) << journal_text();
  std::vector<std::string> b = boxes();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1], "ok_help_1{M446|M542}");
  // Nothing is loaded: writing stays disabled.
  EXPECT_TRUE(journal_has("dialog", "joint_mod mode load_code 1"));
  EXPECT_EQ(code("P2", 1), dn("150", "BW", "0"));
  EXPECT_EQ(host_answers_left(), 0);
}
