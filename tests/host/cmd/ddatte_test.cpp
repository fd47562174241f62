// "_DDATTE": the host's attribute dialog, answered by the dialog script by
// tag; Cancel changes nothing; an insert without attributes is refused.
#include "doc_fixture.h"
#include "host/input.h"

namespace {
class DdatteTest : public CmdDocTest {
 protected:
  void SetUp() override {
    CmdDocTest::SetUp();
    ads_point o = {0, 0, 0}, a = {1, 0, 0}, b = {1, 1, 0};
    resbuf* l[] = {acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("TAGBLK"), 70, 2, 10, o, 0),
                   acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, a, 0),
                   acutBuildList(RTDXF0, ZT_T("ATTDEF"), 10, a, 40, 1.0, 1, ZT_T("P"), 3, ZT_T("Tag?"), 2,
                                 ZT_T("TAG1"), 70, 0, 0),
                   acutBuildList(RTDXF0, ZT_T("ATTDEF"), 10, b, 40, 1.0, 1, ZT_T("101"), 3, ZT_T("No \"x\"?"), 2,
                                 ZT_T("TAG2"), 70, 0, 0),
                   acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0),
                   acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("PLAIN"), 70, 0, 10, o, 0),
                   acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, a, 0),
                   acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)};
    for (resbuf* r : l) {
      ASSERT_EQ(acdbEntMake(r), RTNORM);
      acutRelRb(r);
    }
    ASSERT_EQ(set_int_var("ATTREQ", 1), RTNORM);
    ASSERT_EQ(cmd({"_-INSERT", "TAGBLK", T::pt(5, 5), 1.0, 1.0, 0.0, "P-1", "7"}), RTNORM);
    last(ins);
    host_journal_clear();
  }
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "ddatte.txt", &err), 0) << err;
  }
  std::vector<std::string> values() {
    std::vector<std::string> v;
    ads_name a = {ins[0], ins[1]};
    while (acdbEntNext(a, a) == RTNORM) {
      resbuf* rb = acdbEntGet(a);
      bool att = rb_text(rb, 0) == "ATTRIB";
      if (att) v.push_back(rb_text(rb, 2) + "=" + rb_text(rb, 1));
      acutRelRb(rb);
      if (!att) break;
    }
    return v;
  }
  ads_name ins;
};
}  // namespace

TEST_F(DdatteTest, ValuesChangedByTagOnOk) {
  answers("dialog ddatte\nset TAG2 \"  42 \"\npress accept\n");
  ASSERT_EQ(cmd({"_DDATTE", T::ent(ins)}), RTNORM);
  EXPECT_EQ(values(), (std::vector<std::string>{"TAG1=P-1", "TAG2=  42 "}));
  std::vector<std::string> j = host_journal_of("dialog");
  EXPECT_NE(std::find(j.begin(), j.end(), "ddatte set TAG1=P-1"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "ddatte end 1"), j.end());
}

TEST_F(DdatteTest, CancelChangesNothing) {
  answers("dialog ddatte\nset TAG1 changed\npress cancel\n");
  ASSERT_EQ(cmd({"_DDATTE", T::ent(ins)}), RTNORM);
  EXPECT_EQ(values(), (std::vector<std::string>{"TAG1=P-1", "TAG2=7"}));
}

TEST_F(DdatteTest, AnInsertWithoutAttributesAndWhatIsNoInsertAreRefused) {
  ASSERT_EQ(cmd({"_-INSERT", "PLAIN", T::pt(0, 0), 1.0, 1.0, 0.0}), RTNORM);
  ads_name plain;
  last(plain);
  host_journal_clear();
  EXPECT_EQ(cmd({"_DDATTE", T::ent(plain)}), RTERROR);
  EXPECT_NE(host_transcript().find("The block has no editable attributes."), std::string::npos);
  EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
  EXPECT_TRUE(host_journal_of("dialog").empty());
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 1), ""}), RTNORM);
  ads_name l;
  last(l);
  EXPECT_EQ(cmd({"_DDATTE", T::ent(l)}), RTERROR);
  EXPECT_EQ(cmd({"_DDATTE", "nothing"}), RTERROR);
  EXPECT_EQ(values(), (std::vector<std::string>{"TAG1=P-1", "TAG2=7"}));
}
