// The view settings "pl_view", the filter "pl_filter" and the view dialog
// "mod_view": their enabling rules, the numbers they refuse or mend, and
// what they write to the view insert.
#include "plan_fixture.h"

using namespace plan_test;

namespace {

class view_dlg_test : public plan_fixture {
 protected:
  // The last enabling mode (0 enabled, 1 disabled) the dialog gave the
  // tile (-1 when none).
  static int mode_of(const std::string& dlg, const std::string& key) {
    int m = -1;
    const std::string head = dlg + " mode " + key + " ";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0 && std::stoi(l.substr(head.size())) <= 1) m = std::stoi(l.substr(head.size()));
    return m;
  }
  void form_of(const std::string& h, view_form* f) {
    view_rec v{};
    ASSERT_EQ(read(h, &v), RTNORM) << host_transcript();
    view_form_put(&v, f);
  }
};

// Switched-off pipes disable their tiles; pip_tog on enables the second
// layer and diam2 only with ly2_tog; 50.7 in diam2 is stored as 51 and a
// text that is no number is refused with a box.
TEST_F(view_dlg_test, pl_view_enables_by_its_switches_and_rounds_diam2) {
  view_def d;
  d.fl = "0110000000025    300   01";
  std::string h = view(d);
  view_form f{};
  form_of(h, &f);
  answers("dialog pl_view\n  set pip_tog 1\n  set ly2_tog 1\n  set diam2 abc\n" + ok() +
          "  set diam2 50.7\n  set equ_tog 0\n  press accept\n");
  EXPECT_EQ(pl_view_dlg(&f), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(item(h, "PIP_D2"), "51");
  EXPECT_EQ(u8(f.diam2), "51");
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M446 M423 M424}"});
  EXPECT_EQ(mode_of("pl_view", "diam2"), 0);
  EXPECT_EQ(mode_of("pl_view", "equ_ly"), 1);
  EXPECT_EQ(item(h, "FL").substr(0, 6), "101001");
  // The modes as the dialog opens on pipes off, then pip_tog on alone.
  host_journal_clear();
  d.name = "V2";
  std::string h2 = view(d);
  view_form g{};
  form_of(h2, &g);
  answers("dialog pl_view\n  set pip_tog 1\n  press cancel\n");
  EXPECT_EQ(pl_view_dlg(&g), RTERROR);
  used_all();
  auto v = host_journal_of("dialog");
  bool first_off = false;
  for (const std::string& l : v)
    if (l == "pl_view mode pip_ly1 1") first_off = true;
  EXPECT_TRUE(first_off) << journal_text();
  EXPECT_EQ(mode_of("pl_view", "pip_ly1"), 0);
  EXPECT_EQ(mode_of("pl_view", "axis_tog"), 0);
  EXPECT_EQ(mode_of("pl_view", "pip_ly2"), 1) << "ly2_tog is 0";
  EXPECT_EQ(mode_of("pl_view", "diam2"), 1);
  EXPECT_EQ(item(h2, "FL"), "0110000000025    300   01") << "cancelled: nothing written";
}

// The filter: a switched-off minimum leaves its code; a maximum code that
// the diameter table lacks opens on the first row and stores its code; a
// view without LAYER_EXT gets only the groups it has.
TEST_F(view_dlg_test, pl_filter_popups_and_item_writes) {
  view_def d;
  d.fl = "1110100000199    99    01";
  d.layer_ext = false;
  std::string h = view(d);
  view_form f{};
  form_of(h, &f);
  answers("dialog pl_filter\n  set new_tog 1\n  press accept\n");
  EXPECT_EQ(pl_filter_dlg(&f), RTNORM);
  used_all();
  EXPECT_EQ(mode_of("pl_filter", "d_min"), 1);
  EXPECT_EQ(mode_of("pl_filter", "d_max"), 0);
  zt_char first[20];
  tdiam->curr = tdiam->head;
  ASSERT_EQ(dbft_field(ZT_T("DIAM"), tdiam, first), RTNORM);
  std::string code = u8(first).substr(0, 6);
  code.resize(6, ' ');
  EXPECT_EQ(item(h, "FL"), "1110100100199    " + code + "01");
  EXPECT_EQ(item(h, "LAYER_EXT"), "");
  // Switching the minimum on enables its popup.
  answers("dialog pl_filter\n  set d_min_tog 1\n  press cancel\n");
  EXPECT_EQ(pl_filter_dlg(&f), RTERROR);
  used_all();
  EXPECT_EQ(mode_of("pl_filter", "d_min"), 0);
}

// Box sizes: -250 becomes 250.00 after its box, 12abc 12.00 after the
// not-a-number box; OK is refused while the layout is "-".
TEST_F(view_dlg_test, mod_view_mends_numbers_and_needs_a_layout) {
  view_rec v{};
  zt_strcpy_s(v.view, VIEW_TXT_CAP, ZT_T("P1"));
  view_rec_init(&v);
  answers("dialog mod_view\n  set xs -250\n" + ok() + "  set ys 12abc\n" + ok() + "  press accept\n" +
          ok("ok_help_1") + "dialog mod_view\n  press cancel\n");
  EXPECT_EQ(dlg_mod_view(nullptr, nullptr, &v, 1), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|M445 X M1255}", "ok_1{M446|M445 Y M424}",
                                              "ok_help_1{M447 M1441|M1442}"}));
  EXPECT_TRUE(journal_has("dialog", "mod_view set xs=250.00")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "mod_view set ys=12.00")) << journal_text();
  // With a layout and a viewport: OK gives the record the edits.
  zt_strcpy_s(v.layout, VIEW_TXT_CAP, ZT_T("Layout1"));
  zt_strcpy_s(v.vport_h, VIEW_H_CAP, ZT_T("AB"));
  answers("dialog mod_view\n  set xs -250\n" + ok() + "  set view \"p 2\"\n  press accept\n");
  EXPECT_EQ(dlg_mod_view(nullptr, nullptr, &v, 1), RTNORM);
  used_all();
  EXPECT_EQ(v.scale[0], 250.0);
  EXPECT_EQ(u8(v.view), "p_2");
}

// The symbolic settings: the representation radio and diam1, disabled
// with the pipes; FL written in the symbolic form.
TEST_F(view_dlg_test, pl_view_old_takes_the_representation_and_diam1) {
  pl_ext_engine = 0;
  view_def d;
  d.fl = "100000000002" "5    300   0";
  std::string h = view(d);
  view_form f{};
  view_rec v{};
  ASSERT_TRUE(ent(h, v.en));
  ASSERT_EQ(view_read_old(&v), RTNORM);
  view_form_put(&v, &f);
  EXPECT_EQ(u8(f.op_row), "rb_tra");
  answers("dialog pl_view_old\n  set op_row rb_opa\n  set diam1 80.4\n  set pip_tog 0\n  press accept\n");
  EXPECT_EQ(pl_view_old_dlg(&f), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(mode_of("pl_view_old", "op_row"), 1);
  EXPECT_EQ(mode_of("pl_view_old", "diam1"), 1);
  EXPECT_EQ(item(h, "PIP_D1"), "80");
  EXPECT_EQ(item(h, "FL"), "000010000002" "5    300   0");
}

}  // namespace
