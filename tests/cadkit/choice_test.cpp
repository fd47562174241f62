// Choice and edit dialogs driven through the dialog script.
#include <fstream>
#include <sstream>

#include "cadkit/axis_rot.h"
#include "cadkit/choice.h"
#include "cadkit/edit_dlg.h"
#include "cadkit/trans.h"
#include "kit_fixture.h"

namespace {

// Runs the choice and edit dialogs without a user. A test loads a script with answers, calls the
// dialog function, and then checks the return code, the caller's buffers and the journal of what
// was shown. The script must be loaded before the call and must name the dialogs in the order they
// open, so a message or help box needs its own "dialog" line at the point where it appears. Shown
// texts such as M925 are messages given by their number.
class choice_dialogs : public kit_test {
 protected:
  void SetUp() override {
    // The base set-up comes first; the help table is then added to what it prepared. The help
    // checks below count rows of this table, so they depend on the installed help text.
    kit_test::SetUp();
    // The installation's help table, from its source.
    std::ifstream in(source_dir() + "/data/install/ZT_HLP_G.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    make_table("ZT/ZT_HLP_G.DBF", ss.str());
  }
  // Frees the table held in names, so tests that fill it need not do so. Tables kept in local
  // variables are freed by the test itself.
  void TearDown() override {
    dbft_free(names);
    kit_test::TearDown();
  }
  // A table NAME of the given rows.
  dbft* table(std::initializer_list<const char*> rows) {
    dbft* t = dbft_new();
    EXPECT_EQ(dbft_define(t, ZT_T("NAME"), ZT_T("")), RTNORM);
    for (const char* r : rows) {
      // dbft_replace gets no row number: it fills the row just appended, so the two calls must
      // stay in this order.
      dbft_append_blank(t);
      dbft_replace(ZT_T("NAME"), zs(r).c_str(), t);
    }
    return t;
  }
  // Extra dialogs of the callers' kind, loaded beside the system's file in
  // one dialog file that replaces dcl_id.
  void load_with(const std::string& extra) {
    std::ifstream in(source_dir() + "/data/install/ZTE.DCL");
    std::stringstream ss;
    ss << in.rdbuf() << "\n" << extra;
    // The old file is unloaded while dcl_id still holds its id, since the load below overwrites
    // it.
    ads_unload_dialog(dcl_id);
    std::string err;
    ASSERT_EQ(host_dcl_load_text(ss.str(), "test.dcl", &dcl_id, &err), RTNORM) << err;
  }
  dbft* names = nullptr;
};

TEST_F(choice_dialogs, popup_1h_proposes_the_value_and_warns_for_an_unknown_one) {
  names = table({"A", "B", "C"});
  zt_char v[20];
  zt_strcpy_s(v, 20, ZT_T("B"));
  // List positions count from 0: the value "B" is proposed as 1, and setting 2 picks "C".
  answers("dialog popup_1h\nset pop1 2\npress accept\n");
  EXPECT_EQ(popup_1h(ZT_T("Title"), ZT_T("Class"), names, ZT_T("NAME"), v, 20, ZT_T("mto_sel")), RTNORM);
  used_all();
  EXPECT_EQ(u8(v), "C");
  EXPECT_TRUE(journal_has("dialog popup_1h set pop1=1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog popup_1h set title=Title"));
  EXPECT_TRUE(journal_has("dialog popup_1h set pop1_t=Class"));
  EXPECT_TRUE(journal_with("dialog", "ok_2").empty());

  // Not in the table: one warning, the first row proposed.
  start();
  zt_strcpy_s(v, 20, ZT_T("Z"));
  // The warning opens before the popup, so its lines come first. Help opens on top of the popup:
  // the first accept after it closes the help, the second the popup.
  answers("dialog ok_2\npress accept\ndialog popup_1h\npress help\ndialog win_help\npress accept\npress accept\n");
  EXPECT_EQ(popup_1h(ZT_T("Title"), ZT_T("Class"), names, ZT_T("NAME"), v, 20, ZT_T("mto_sel")), RTNORM);
  used_all();
  EXPECT_EQ(u8(v), "A");
  EXPECT_TRUE(journal_has("dialog ok_2 set title=M447 M1460"));
  // The warning joins the caller's label and the unknown value.
  EXPECT_TRUE(journal_has("dialog ok_2 set t1=Class Z"));
  EXPECT_TRUE(journal_has("dialog ok_2 set t2=M1461"));
  EXPECT_TRUE(journal_has("dialog popup_1h set pop1=0"));
  // Help shows the help key's rows, titled with the dialog's title.
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 Title"));
  EXPECT_EQ(journal_with("dialog", "win_help list list row").size(), 1u);

  // Cancel: the value stays.
  zt_strcpy_s(v, 20, ZT_T("B"));
  // Position 0 would give "A", so a value that stays "B" shows that cancel copies nothing.
  answers("dialog popup_1h\nset pop1 0\npress cancel\n");
  EXPECT_EQ(popup_1h(ZT_T("T"), ZT_T("L"), names, ZT_T("NAME"), v, 20, ZT_T("x")), RTERROR);
  used_all();
  EXPECT_EQ(u8(v), "B");
}

TEST_F(choice_dialogs, popup_2h_and_3h_take_the_first_row_silently) {
  names = table({"A", "B"});
  dbft* t2 = table({"X", "Y", "Z"});
  zt_char v1[10], v2[10], v3[10];
  zt_strcpy_s(v1, 10, ZT_T("B"));
  zt_strcpy_s(v2, 10, ZT_T("nope"));
  // The first list is not touched and keeps its proposal "B". The second value is not in its
  // table, so the first row is proposed without a box, and the script then picks "Z".
  answers("dialog popup_2h\nset pop2 2\npress accept\n");
  EXPECT_EQ(popup_2h(ZT_T("T"), ZT_T("L1"), ZT_T("L2"), names, t2, ZT_T("NAME"), ZT_T("NAME"), v1, 10, v2, 10,
                     ZT_T("h")),
            RTNORM);
  used_all();
  EXPECT_EQ(u8(v1), "B");
  EXPECT_EQ(u8(v2), "Z");
  EXPECT_TRUE(journal_with("dialog", "ok_2").empty());
  zt_strcpy_s(v3, 10, ZT_T("X"));
  // Lists 2 and 3 share one table but are set apart: list 2 stays on "Z" while list 3 goes from
  // "X" to "Y".
  answers("dialog popup_3h\nset pop1 0\nset pop3 1\npress accept\n");
  EXPECT_EQ(popup_3h(ZT_T("T"), ZT_T("L1"), ZT_T("L2"), ZT_T("L3"), names, t2, t2, ZT_T("NAME"), ZT_T("NAME"),
                     ZT_T("NAME"), v1, 10, v2, 10, v3, 10, ZT_T("h")),
            RTNORM);
  used_all();
  EXPECT_EQ(u8(v1), "A");
  EXPECT_EQ(u8(v2), "Z");
  EXPECT_EQ(u8(v3), "Y");
  // A value too long for its buffer changes none of them.
  zt_char small[2] = {0};
  answers("dialog popup_2h\npress accept\n");
  // A size of 1 has room for the terminator only, so the proposed row "X" cannot be stored and the
  // call fails although accept was pressed.
  EXPECT_EQ(popup_2h(ZT_T("T"), ZT_T("L1"), ZT_T("L2"), names, t2, ZT_T("NAME"), ZT_T("NAME"), v1, 10, small, 1,
                     ZT_T("h")),
            RTERROR);
  used_all();
  EXPECT_EQ(u8(v1), "A");
  dbft_free(t2);
}

// A minimal dialog with the tiles that rb4_dlg fills: a title whose key is the dialog's own name,
// four labels, and a column whose value is the key of the chosen button.
const char* const rb4_dcl = R"DCL(
rb4_test : dialog {
  : text { key = "rb4_test"; }
  : text { key = "rb1_t"; } : text { key = "rb2_t"; } : text { key = "rb3_t"; } : text { key = "rb4_t"; }
  : radio_column { key = "rb_col";
    : radio_button { key = "rb1"; } : radio_button { key = "rb2"; }
    : radio_button { key = "rb3"; } : radio_button { key = "rb4"; } }
  ok_cancel_help;
}
)DCL";

TEST_F(choice_dialogs, rb4_dlg_disabled_options_choice_and_position) {
  load_with(rb4_dcl);
  // Four flags that enable the options, then the choice, counted from 1. Option 3 is off, and
  // option 2 is proposed as rb2.
  rb_choice c = {{1, 1, 0, 1}, 2};
  answers("dialog rb4_test\nset rb_col rb4\nmove 120 80\npress accept\n");
  EXPECT_EQ(rb4_dlg(ZT_T("rb4_test"), ZT_T("Mode"), ZT_T("a"), ZT_T("b"), ZT_T("c"), ZT_T("d"), ZT_T("h"), &c),
            RTNORM);
  used_all();
  EXPECT_EQ(c.choice, 4);
  // Mode 1 greys a tile out. The journal must show it for rb3 and not for rb2, which is enabled.
  EXPECT_TRUE(journal_has("dialog rb4_test mode rb3 1")) << journal_text();
  EXPECT_FALSE(journal_has("dialog rb4_test mode rb2 1"));
  EXPECT_TRUE(journal_has("dialog rb4_test set rb_col=rb2"));
  EXPECT_TRUE(journal_has("dialog rb4_test set rb4_test=Mode"));
  EXPECT_TRUE(journal_has("dialog rb4_test set rb3_t=c"));
  EXPECT_TRUE(journal_has("dialog rb4_test open"));

  // Cancel keeps the choice; the dialog opens where it was left.
  start();
  // Picks rb1 and then cancels: the record must still hold 4 from the first call, which is also
  // what the dialog proposes.
  answers("dialog rb4_test\nset rb_col rb1\npress cancel\n");
  EXPECT_EQ(rb4_dlg(ZT_T("rb4_test"), ZT_T("Mode"), ZT_T("a"), ZT_T("b"), ZT_T("c"), ZT_T("d"), ZT_T("h"), &c),
            RTERROR);
  used_all();
  EXPECT_EQ(c.choice, 4);
  // The position outlives the call: the first dialog was moved to 120,80 and accepted there.
  EXPECT_TRUE(journal_has("dialog rb4_test open at 120,80")) << journal_text();
  EXPECT_TRUE(journal_has("dialog rb4_test set rb_col=rb4"));
}

TEST_F(choice_dialogs, edit_1h_modes) {
  // The three variables go into each call, and the mode decides which of them is read and written.
  // Their values carry over from one step to the next.
  int32_t iv = 7;
  double rv = 12.75;
  zt_char tv[20];
  zt_strcpy_s(tv, 20, ZT_T("old"));
  struct row {
    short mode;
    const char* script;
    const char* shown;
  };
  // Mode 1: an integer.
  answers("dialog edit_1h\nset edit \" 12 \"\npress accept\n");
  EXPECT_EQ(edit_1h(EDIT_INT, ZT_T("T"), ZT_T("Count"), ZT_T("h"), &iv, &rv, tv, 20), RTNORM);
  used_all();
  EXPECT_EQ(iv, 12);
  EXPECT_TRUE(journal_has("dialog edit_1h set edit=7"));
  EXPECT_TRUE(journal_has("dialog edit_1h set edit=12"));  // the cleaned text set back
  EXPECT_TRUE(journal_has("dialog edit_1h set edit_t=Count"));

  // Mode 2: proposed without decimals; accepted unchanged gives 13.
  start();
  answers("dialog edit_1h\npress accept\n");
  EXPECT_EQ(edit_1h(EDIT_REAL, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, tv, 20), RTNORM);
  used_all();
  // 12.75 was shown as 13, and the result is read from the shown text, so pressing OK without
  // typing changes the number.
  EXPECT_EQ(rv, 13.0);
  EXPECT_TRUE(journal_has("dialog edit_1h set edit=13"));

  // A text that is not a number: a box, and the last valid text stays.
  start();
  // The comma makes this no number. The box opens as soon as the text is set, so its accept comes
  // before the one that closes the edit dialog.
  answers("dialog edit_1h\nset edit 12,5\ndialog ok_1\npress accept\npress accept\n");
  EXPECT_EQ(edit_1h(EDIT_REAL, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, tv, 20), RTNORM);
  used_all();
  EXPECT_EQ(rv, 13.0);
  EXPECT_TRUE(journal_has("dialog ok_1 set title=M446"));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M424"));
  // Mode 2 puts the focus back on the edit tile after the box.
  EXPECT_TRUE(journal_has("dialog edit_1h mode edit 2"));

  // The same check as the numeric tiles: two numbers with a blank between,
  // a lone sign or point and an integer past 32 bits are no numbers.
  const struct {
    // The last entry is above 2147483647, the largest 32-bit integer.
    short mode;
    const char* typed;
  } refused[] = {{EDIT_INT, "12 34"}, {EDIT_INT, "+"},        {EDIT_REAL, "12 34"},
                 {EDIT_REAL, "-"},    {EDIT_REAL, "."},       {EDIT_INT, "99999999999"}};
  for (const auto& r : refused) {
    start();
    answers(std::string("dialog edit_1h\nset edit \"") + r.typed + "\"\ndialog ok_1\npress accept\npress accept\n");
    // The call still succeeds, because accept takes the last valid text, which is the proposal: 12
    // or 13.
    EXPECT_EQ(edit_1h(r.mode, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, tv, 20), RTNORM) << r.typed;
    used_all();
    EXPECT_TRUE(journal_has("dialog ok_1 set t1=M424")) << r.typed;
    EXPECT_EQ(iv, 12) << r.typed;
    EXPECT_EQ(rv, 13.0) << r.typed;
  }

  // Mode 3: the text without blanks at its ends; an empty value after OK
  // shows message 925 and opens the dialog again.
  start();
  // Here the empty text is met after OK: the edit dialog closes, the message is shown, and a
  // second edit dialog opens. That is why the journal must hold two opens.
  answers("dialog edit_1h\nset edit \"\"\npress accept\ndialog ok_1\npress accept\n"
          "dialog edit_1h\nset edit \"  abc  \"\npress accept\n");
  EXPECT_EQ(edit_1h(EDIT_TEXT, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, tv, 20), RTNORM);
  used_all();
  EXPECT_EQ(u8(tv), "abc");
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M925"));
  EXPECT_EQ(journal_with("dialog", "edit_1h open").size(), 2u);

  // Cancel and a bad mode change nothing.
  answers("dialog edit_1h\nset edit 99\npress cancel\n");
  EXPECT_EQ(edit_1h(EDIT_INT, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, tv, 20), RTERROR);
  used_all();
  EXPECT_EQ(iv, 12);
  // No script is loaded for this call: an unknown mode has to fail before a dialog opens.
  EXPECT_EQ(edit_1h(4, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, tv, 20), RTERROR);
  // A text longer than the caller's buffer is kept as far as it fits.
  zt_char small[5];
  zt_strcpy_s(small, 5, ZT_T("ab"));
  answers("dialog edit_1h\nset edit abcdefgh\npress accept\n");
  // Unlike popup_2h, which refuses a value that does not fit, this call succeeds and cuts it: 5
  // places hold 4 characters and the terminator.
  EXPECT_EQ(edit_1h(EDIT_TEXT, ZT_T("T"), ZT_T("L"), ZT_T("h"), &iv, &rv, small, 5), RTNORM);
  used_all();
  EXPECT_EQ(u8(small), "abcd");
}

TEST_F(choice_dialogs, edit_1h_ren_pads_cuts_and_refuses_empty_names) {
  zt_char out[60];
  answers("dialog edit_1h\nset edit \"  L-100 \"\npress accept\n");
  EXPECT_EQ(edit_1h_ren(ZT_T("L-1"), out, 60, ZT_T("Rename"), REN_LINE_CH), RTNORM);
  used_all();
  // Blanks in front belong to the name and stay, while the one behind it is lost in the padding: 7
  // characters and 28 blanks make 35.
  EXPECT_EQ(u8(out), "  L-100" + std::string(28, ' '));
  EXPECT_TRUE(journal_has("dialog edit_1h set edit=L-1"));
  EXPECT_TRUE(journal_has("dialog edit_1h set edit_t=M247"));

  // Cut to 35; help shows the rows of the mode's key.
  answers("dialog edit_1h\nset edit " + std::string(40, 'N') +
          "\npress help\ndialog win_help\npress accept\npress accept\n");
  EXPECT_EQ(edit_1h_ren(ZT_T("L-1"), out, 60, ZT_T("Copy"), REN_LINE_CO), RTNORM);
  used_all();
  // 40 characters typed, 35 kept, so no blanks are added.
  EXPECT_EQ(u8(out), std::string(35, 'N'));
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 Copy"));
  EXPECT_EQ(journal_with("dialog", "win_help list list row").size(), 2u);

  // An empty name: the callback's box, then after OK the mode's message and
  // the dialog again; blanks only count as empty.
  start();
  // Three rounds. The empty text gives a box at once and another after OK. Three blanks pass the
  // first check and give only the box after OK. "E-7" is taken and padded with 32 blanks.
  answers("dialog edit_1h\nset edit \"\"\ndialog ok_1\npress accept\npress accept\ndialog ok_1\npress accept\n"
          "dialog edit_1h\nset edit \"   \"\npress accept\ndialog ok_1\npress accept\n"
          "dialog edit_1h\nset edit E-7\npress accept\n");
  EXPECT_EQ(edit_1h_ren(ZT_T("E-1"), out, 60, ZT_T("Equipment"), REN_EQU_CH), RTNORM);
  used_all();
  EXPECT_EQ(u8(out), "E-7" + std::string(32, ' '));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M352"));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M1"));
  EXPECT_TRUE(journal_has("dialog edit_1h set edit_t=M578"));

  // Mode 4 is refused, again without a script.
  EXPECT_EQ(edit_1h_ren(ZT_T("L"), out, 60, ZT_T("T"), 4), RTERROR);
  answers("dialog edit_1h\npress cancel\n");
  EXPECT_EQ(edit_1h_ren(ZT_T("L"), out, 60, ZT_T("T"), REN_LINE_CH), RTERROR);
  used_all();
}

TEST_F(choice_dialogs, edit_n_and_edit_n_mod_results) {
  zt_char v[40];
  zt_strcpy_s(v, 40, ZT_T("OLD"));
  // The first argument of edit_n picks the dialog, here edit_40. The call reports cancel, yet the
  // typed text is already in the buffer, so a caller that wants the old value back must keep a
  // copy.
  answers("dialog edit_40\nset val_new NEW\npress cancel\n");
  EXPECT_EQ(edit_n(40, ZT_T("Value"), v, 40), RTERROR);
  used_all();
  EXPECT_EQ(u8(v), "NEW");  // typed texts go into the buffer at once
  EXPECT_TRUE(journal_has("dialog edit_40 set val_old=OLD"));
  EXPECT_TRUE(journal_has("dialog edit_40 set edit_40=Value"));
  answers("dialog edit_40\npress accept\n");
  EXPECT_EQ(edit_n(40, ZT_T("Value"), v, 40), RTNORM);
  used_all();

  struct row {
    const char* action;
    int rc;
  };
  // Cancel has a code of its own, RTCAN. Continue and closing the window both give RTERROR, so a
  // caller cannot tell these two apart.
  for (row r : {row{"press modify", RTNORM}, row{"press cancel", RTCAN}, row{"press continue", RTERROR},
                row{"close", RTERROR}}) {
    answers(std::string("dialog edit_100\nset val_new X\n") + r.action + "\n");
    EXPECT_EQ(edit_n_mod(100, ZT_T("eed"), v, 40), r.rc) << r.action;
    used_all();
  }
  EXPECT_EQ(u8(v), "X");
  answers("dialog edit_100\npress help\ndialog win_help\npress accept\npress modify\n");
  EXPECT_EQ(edit_n_mod(100, ZT_T("eed"), v, 40), RTNORM);
  used_all();
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 eed Editor"));
}

TEST_F(choice_dialogs, axis_rot_statuses_6_to_9) {
  ads_point base = {0, 0, 0};
  // The dialog closes for an action and opens again afterwards, so each action has its own block.
  // In order: 90 degrees about Z, a rotation by 0, an angle typed at the prompt, the world UCS,
  // undo, and OK.
  answers("dialog axis_rot\nset ucs_xyz ucs_z\npress ang_90\npress rotate\n"
          "dialog axis_rot\npress ang_0\npress rotate\n"
          "dialog axis_rot\npress pick_ang\ntype 45\n"
          "dialog axis_rot\npress wcs\n"
          "dialog axis_rot\npress undo\n"
          "dialog axis_rot\npress accept\n");
  EXPECT_EQ(axis_rot(base, ZT_T("Rotate")), RTNORM);
  used_all();
  std::vector<std::string> ucs = journal_with("cmd", "_UCS");
  ASSERT_EQ(ucs.size(), 3u) << journal_text();  // the rotation with 0 sends nothing
  EXPECT_NE(ucs[0].find("_Z 90"), std::string::npos) << ucs[0];
  EXPECT_NE(ucs[1].find("_WORLD"), std::string::npos);
  EXPECT_NE(ucs[2].find("_PREVIOUS"), std::string::npos);
  // Angles are shown with two decimals in a width of six, hence the blank before 45.00.
  EXPECT_TRUE(journal_has("dialog axis_rot set ang= 45.00")) << journal_text();
  EXPECT_TRUE(journal_has("dialog axis_rot set ang= 90.00"));
  // The axis picked in the first dialog is proposed again when it reopens.
  EXPECT_TRUE(journal_has("dialog axis_rot set ucs_xyz=ucs_z"));
  EXPECT_TRUE(journal_has("dialog axis_rot set axis_rot=Rotate"));
  EXPECT_TRUE(journal_has("dialog axis_rot set axis_t=M745"));

  // A typed angle that is no number keeps the last one; cancel gives
  // RTERROR but the rotation made stays.
  answers("dialog axis_rot\nset ang abc\ndialog ok_1\npress accept\nset ang \"30  \"\npress rotate\n"
          "dialog axis_rot\npress cancel\n");
  EXPECT_EQ(axis_rot(base, ZT_T("Rotate")), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=abc M402")) << journal_text();
  // The journal still holds the commands of the first call, so the newest one is taken. It names X
  // although the first call used Z: the axis is not carried over between calls.
  EXPECT_NE(journal_with("cmd", "_UCS").back().find("_X 30"), std::string::npos);
  ads_point p = {0, 1, 0}, w;
  ASSERT_EQ(trans_pt(p, 1, 0, w), RTNORM);
  // The undo above restored the UCS turned 90 degrees about Z, so Y now points to about (-0.866,
  // 0, 0.5). Only the height, sin 30 = 0.5, is compared, as the turn about Z does not affect it.
  EXPECT_NEAR(w[2], 0.5, 1e-9);  // the UCS Y axis turned 30 degrees about X
}

TEST_F(choice_dialogs, win_sel_cancel_keeps_the_list) {
  names = nullptr;
  dbft* lines = dbft_new();
  ASSERT_EQ(dbft_define(lines, ZT_T("LINE"), ZT_T("")), RTNORM);
  for (const zt_char* l : {ZT_T("L1"), ZT_T("L2"), ZT_T("L3")}) {
    dbft_append_blank(lines);
    dbft_replace(ZT_T("LINE"), l, lines);
  }
  // The record holds the table, the chosen rows as a list of position texts counted from 0, and a
  // work list. Row "0" is chosen at the start.
  win_sel_rec r = {lines, txt_append(ZT_T("0"), nullptr), nullptr};
  answers("dialog win_sel\nrows win_l 1 2\npress cancel\n");
  // Rows 1 and 2 are marked and then dropped by cancel: the chosen list must still be the single
  // "0", and the work list must be null again.
  EXPECT_EQ(win_sel(&r), RTERROR);
  used_all();
  ASSERT_NE(r.chosen, nullptr);
  EXPECT_EQ(u8(r.chosen->txt), "0");
  EXPECT_EQ(r.chosen->next, nullptr);
  EXPECT_EQ(r.work, nullptr);
  EXPECT_TRUE(journal_has("dialog win_sel set win_l=0"));
  EXPECT_TRUE(journal_has("dialog win_sel set win_sel=M569"));

  answers("dialog win_sel\nrows win_l 1 2\npress accept\n");
  // Accept puts a new list of "1" and "2" in place of the old one, so r.chosen has to be read
  // again after the call.
  EXPECT_EQ(win_sel(&r), RTNORM);
  used_all();
  std::vector<std::string> got;
  for (txt_node* n = r.chosen; n; n = n->next) got.push_back(u8(n->txt));
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
  // The list now in the record belongs to the caller, as does the table.
  txt_free(r.chosen);
  dbft_free(lines);
}

}  // namespace
