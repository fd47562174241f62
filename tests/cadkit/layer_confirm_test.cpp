// The confirmation before the entities of a layer are erased, answered
// through the system's message box.
#include "cadkit/layer.h"
#include "host/db.h"
#include "host/ss.h"
#include "toolkit_fixture.h"

namespace {
// Each test starts with one line on each of LR1, LR2 and OTHER, so the pattern LR* finds two
// entities and leaves one out.
class layer_confirm : public toolkit_test {
 protected:
  void SetUp() override {
    toolkit_test::SetUp();
    message(448);
    const ads_point a = {0, 0, 0}, b = {1, 0, 0};
    for (const zt_char* l : {ZT_T("LR1"), ZT_T("LR2"), ZT_T("OTHER")}) {
      struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, l, 10, a, 11, b, 0);
      ASSERT_EQ(acdbEntMake(rb), RTNORM);
      acutRelRb(rb);
    }
    // Cleared last, so the journal read by a test holds only what its own call caused.
    host_journal_clear();
  }
  // Keeps what the box was told to show, in order. The prefix "yes_no_1 set " is 13 characters
  // long, hence substr(13), which leaves "title=M448".
  static std::vector<std::string> box_texts() {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind("yes_no_1 set ", 0) == 0) out.push_back(l.substr(13));
    return out;
  }
};
}  // namespace

TEST_F(layer_confirm, accepted_leaves_the_set_for_the_caller) {
  answers("dialog yes_no_1\n  press accept\n");
  ASSERT_EQ(ss_layer_confirm(ZT_T("LR*"), ZT_T("Erase layer"), ZT_T("with"), ZT_T("objects?")), RTNORM);
  used_all();
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"title=M448", "t1=Erase layer LR* with 2 objects?"}));
  int32_t n = 0;
  // After an accept the set is still open in ss_confirm_set, and the caller must free it.
  ASSERT_EQ(acedSSLength(ss_confirm_set, &n), RTNORM);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(acedSSFree(ss_confirm_set), RTNORM);
}

TEST_F(layer_confirm, declined_or_empty_frees_the_set) {
  answers("dialog yes_no_1\n  press cancel\n");
  EXPECT_EQ(ss_layer_confirm(ZT_T("LR*"), ZT_T("a"), ZT_T("b"), ZT_T("c")), RTERROR);
  used_all();
  // RTERROR means that no set is left open, so the caller has nothing to free.
  EXPECT_EQ(host_ss_open_count(), 0);
  // Nothing on the layer: no question at all.
  host_journal_clear();
  EXPECT_EQ(ss_layer_confirm(ZT_T("NONE*"), ZT_T("a"), ZT_T("b"), ZT_T("c")), RTERROR);
  EXPECT_TRUE(host_journal_of("dialog").empty());
  EXPECT_EQ(host_ss_open_count(), 0);
}
