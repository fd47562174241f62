// The settings menu of the extraction dialog and the turning of an
// annotation that faces away from the viewer.
#include "ann_fixture.h"

#include "cadkit/hcmd.h"
#include "cadkit/ucs.h"

namespace {

using namespace ann_test;

class ann_menu : public ann_fixture {};

TEST_F(ann_menu, the_settings_menu_opens_the_switches_the_kinds_and_the_texts) {
  // "crt" and "frm" open their dialogs on top of the menu; a kind picked in
  // the list opens its format dialog, and the list comes back at that row;
  // "set" opens the text settings and then the menu again.
  answers("dialog iso_ann3\n  press crt\n  dialog iso_ann_crt\n    press cancel\n"
          "  press frm\n  dialog iso_a_frm1\n    set desc 3\n  dialog iso_a_frm2\n    press cancel\n"
          "  dialog iso_a_frm1\n    press cancel\n"
          "  press set\ndialog set_txt\n  press cancel\ndialog iso_ann3\n  press accept\n");
  EXPECT_EQ(dlg_iso_ann3(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "iso_a_frm2 set iso_a_frm2=M166 " + u8(iso_ann_tab[4].label))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "iso_a_frm1 set desc=3")) << journal_text();
  answers("dialog iso_ann3\n  press cancel\n");
  EXPECT_EQ(dlg_iso_ann3(), RTERROR);
}

TEST_F(ann_menu, an_annotation_facing_away_is_turned_over_to_the_viewer) {
  // A text in a plane whose normal points away from the plan view.
  ASSERT_EQ(ucs_axis(ZT_T("_X"), 180), RTNORM);
  const ads_point at = {0, 0, 0};
  ASSERT_EQ(draw_text(0, at, 0, 2.5, ZT_T("AWAY")), RTNORM);
  ads_name t;
  ASSERT_EQ(acdbEntLast(t), RTNORM);
  ASSERT_EQ(ucs_world(), RTNORM);
  auto normal_z = [&]() {
    double z = 1;
    struct resbuf* d = acdbEntGet(t);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 210) z = r->resval.rpoint[2];
    acutRelRb(d);
    return z;
  };
  ASSERT_LT(normal_z(), 0);
  const ads_point r = {0, 0, 0}, s = {0, 0, 0};
  short side = 0;
  ASSERT_EQ(ann_orient(t, 1, r, 10, 0, s, &side), RTNORM) << journal_text();
  EXPECT_GT(normal_z(), 0);
  EXPECT_EQ(side, 0);
}

}  // namespace
