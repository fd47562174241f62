// The equipment commands of eq_cmd on the sample's pump P-2401A (layer EE1,
// a circle and a line besides its anchor), with the project register.
#include "equipment/equ_cmd_fixture.h"

namespace equ_cmd_test {
namespace {

class equ_cmd : public equ_cmd_fixture {};

TEST_F(equ_cmd, del_counts_the_objects_less_the_anchor_and_erases_and_purges_the_layer) {
  ASSERT_EQ(on_layer("EE1").size(), 3u);
  // Declined: nothing changes.
  answers("dialog equ_sel\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n");
  eq_cmd("DEL");
  EXPECT_TRUE(journal_has("dialog", "equ_sel set equ_sel=M740")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set title=M448 M741 P-2401A ?"));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M742 2"));
  EXPECT_EQ(on_layer("EE1").size(), 3u);
  EXPECT_EQ(index_rows(), 1);
  // Accepted.
  host_journal_clear();
  answers("dialog equ_sel\n  press accept\ndialog ok_can_hlp_1\n  press accept\n");
  eq_cmd("DEL");
  EXPECT_TRUE(on_layer("EE1").empty()) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _THAW EE1 _ON EE1 _SET EE1 \"\"")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-PURGE _LAYERS EE1 _N"));
  EXPECT_EQ(index_rows(), 0);
  EXPECT_EQ(reg_rows(), std::vector<std::string>{"AREA200|E-2402"});
}

}  // namespace
}  // namespace equ_cmd_test
