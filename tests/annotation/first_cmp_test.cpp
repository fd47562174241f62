// The first-component mark: moving it leaves exactly one FCMP on the line's
// layer, a component already first is refused, declining the move changes
// nothing, and a pick that is no component is refused.
#include "annotation/annotation.h"
#include "joint_fixture.h"

using namespace joint_test;

namespace {

// Builds two components on one line, A with the first-component mark and B without, and runs the
// command on a scripted pick. Each test then checks the return code, the message boxes and the
// mark read back from both components' extended data. The picks go by handle, so the components
// must exist before the answers are written.
class first_cmp : public joint_fixture {
 protected:
  void SetUp() override {
    joint_fixture::SetUp();
    part("A", "CLR90", "L-90", "FLG", "", {{"RF", "1", {0, 0, 0}}, {"BW", "1", {10, 0, 0}}}, false, true);
    part("B", "CLR90", "L-90", "PIP", "", {{"BW", "0", {10, 0, 0}}, {"BW", "0", {110, 0, 0}}});
  }
  bool marked(const std::string& name) {
    ads_name e = {ents[name][0], ents[name][1]};
    list_cell v{};
    // A component without the FCMP entry counts as unmarked, as does one whose value is not 1.
    return xdata_get_val(e, app_zt, ZT_T("FCMP"), 1070, &v) == RTNORM && v.resval.rint == 1;
  }
  std::string pick(const std::string& name) {
    ads_name e = {ents[name][0], ents[name][1]};
    return "pick " + handle_of(e) + "\n";
  }
};

}  // namespace

TEST_F(first_cmp, moving_the_mark_leaves_exactly_one_on_the_layer) {
  answers(pick("B") + "dialog ok_can_hlp_1\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(first_cmp_cmd(), RTNORM) << journal_text();
  EXPECT_FALSE(marked("A"));
  EXPECT_TRUE(marked("B"));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M447 M1170|M1171}", "ok_1{M448|M1173}"}));
  // The view is centred on A at 0,0,0, the component holding the mark so far, and not on the
  // picked B at 10,0,0.
  EXPECT_TRUE(journal_begins("cmd", "_ZOOM _C 0,0,0")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_ZOOM _P"));
  // The highlights are all removed again.
  int on = 0;
  // Redraw mode 3 highlights and mode 4 removes it, so equal numbers of both add up to 0.
  for (const std::string& l : host_journal_of("redraw")) on += l.back() == '3' ? 1 : l.back() == '4' ? -1 : 0;
  EXPECT_EQ(on, 0);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(first_cmp, a_first_component_a_declined_move_and_a_plain_entity_are_refused) {
  answers(pick("A") + "dialog ok_1\n  press accept\n");
  EXPECT_EQ(first_cmp_cmd(), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M1169}"}));
  EXPECT_TRUE(marked("A"));

  host_journal_clear();
  answers(pick("B") + "dialog ok_can_hlp_1\n  press cancel\ndialog ok_1\n  press accept\n");
  // Declining is a normal end and returns RTNORM, unlike the two refusals.
  EXPECT_EQ(first_cmp_cmd(), RTNORM);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M447 M1170|M1171}", "ok_1{M448|M1172}"}));
  EXPECT_TRUE(marked("A"));
  EXPECT_FALSE(marked("B"));

  host_journal_clear();
  ads_name l;
  // The line lies on the component layer CLR90, so the layer alone must not make it a component.
  line("CLR90", {0, 50, 0}, {10, 50, 0}, l);
  answers("pick " + handle_of(l) + "\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(first_cmp_cmd(), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|M55}"}));
  EXPECT_EQ(host_answers_left(), 0);
}
