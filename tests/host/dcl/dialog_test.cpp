// Dialogs run by the dialog script: callbacks with their values, reasons
// and client data, done statuses, positions, nested dialogs, lists, modes,
// images, and the loud failures of a script that does not fit.
#include "dcl_fixture.h"
#include "test_paths.h"

namespace {

struct call {
  std::string key;
  std::string value;
  void* client;
  int reason;
  long x, y;
};
std::vector<call> calls;
int dcl_for_callbacks = -1;

void record(ads_callback_packet* p) {
  zt_char key[11];
  ASSERT_EQ(ads_get_attr_string(p->tile, ZT_T("key"), key, 11), RTNORM);
  calls.push_back({u8(key), u8(p->value), p->client_data, p->reason, p->x, p->y});
}

void end_with_5(ads_callback_packet* p) {
  record(p);
  ads_done_dialog(p->dialog, 5);
}

void end_positioned(ads_callback_packet* p) {
  record(p);
  int* xy = (int*)p->client_data;
  ads_done_positioned_dialog(p->dialog, 1, &xy[0], &xy[1]);
}

int nested_status = -99;
void open_nested(ads_callback_packet* p) {
  record(p);
  ads_hdlg inner;
  ASSERT_EQ(ads_new_dialog(ZT_T("t_box"), dcl_for_callbacks, nullptr, &inner), RTNORM);
  ads_set_tile(inner, ZT_T("t1"), ZT_T("inner text"));
  ASSERT_EQ(ads_start_dialog(inner, &nested_status), RTNORM);
  // The outer dialog is still open and can be changed after the inner one.
  ads_set_tile(p->dialog, ZT_T("title"), ZT_T("back"));
}

void terminate_all(ads_callback_packet* p) {
  record(p);
  ads_term_dialog();
}

class DialogTest : public DclTest {
 protected:
  void SetUp() override {
    DclTest::SetUp();
    calls.clear();
    dcl_for_callbacks = dcl_id;
    nested_status = -99;
  }
};

TEST_F(DialogTest, ScriptedEditFiresItsCallbackWithValueAndClientData) {
  answers(
      "# an edit, then OK\n"
      "dialog t_edit\n"
      "  set edit 12.5\n"
      "  set pop1 2\n"
      "  press accept\n");
  ads_hdlg h = open(ZT_T("t_edit"));
  int buffer = 0;
  ads_set_tile(h, ZT_T("edit"), ZT_T("7"));
  ads_action_tile(h, ZT_T("edit"), record);
  ads_client_data_tile(h, ZT_T("edit"), &buffer);
  ads_action_tile(h, ZT_T("pop1"), record);
  int status = -1;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 1);  // "accept" without an action
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].key, "edit");
  EXPECT_EQ(calls[0].value, "12.5");
  EXPECT_EQ(calls[0].client, &buffer);
  EXPECT_EQ(calls[0].reason, CBR_SELECT);
  EXPECT_EQ(calls[1].key, "pop1");
  EXPECT_EQ(calls[1].value, "2");
  EXPECT_EQ(calls[1].client, nullptr);
  // The journal tells the whole session in order.
  std::vector<std::string> expect = {"t_edit open",        "t_edit set edit=7",       "t_edit start",
                                     "t_edit user set edit=12.5", "t_edit user set pop1=2", "t_edit user press accept",
                                     "t_edit done 1",      "t_edit end 1"};
  expect.insert(expect.begin(), "load " + test_dcl_path() + " as " + std::to_string(dcl_id));
  EXPECT_EQ(host_journal_of("dialog"), expect)
      << journal_text();
  EXPECT_EQ(host_input_finish(), 0);
  // The handle is gone once the dialog has ended.
  EXPECT_EQ(ads_set_tile(h, ZT_T("edit"), ZT_T("x")), RTERROR);
}

TEST_F(DialogTest, ButtonCallbackEndingWithFiveIsTheStatus) {
  answers("dialog t_choice\npress sel2\n");
  ads_hdlg h = open(ZT_T("t_choice"));
  ads_action_tile(h, ZT_T("sel2"), end_with_5);
  int status = -1;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 5);
  EXPECT_TRUE(journal_has("dialog t_choice done 5"));
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(DialogTest, CancelAndCloseEndWithZero) {
  answers("dialog t_edit\npress cancel\ndialog t_edit\nclose\n");
  for (int i = 0; i < 2; i++) {
    ads_hdlg h = open(ZT_T("t_edit"));
    int status = -1;
    ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
    EXPECT_EQ(status, 0);
  }
  EXPECT_TRUE(journal_has("dialog t_edit user close"));
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(DialogTest, NestedDialogInsideACallback) {
  answers(
      "dialog t_edit\n"
      "  press help\n"
      "  dialog t_box\n"
      "    press accept\n"
      "  set edit after\n"
      "  press accept\n");
  ads_hdlg h = open(ZT_T("t_edit"));
  ads_action_tile(h, ZT_T("help"), open_nested);
  ads_action_tile(h, ZT_T("edit"), record);
  int status = -1;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(nested_status, 1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].value, "after");
  int inner_set = journal_pos("dialog t_box set t1=inner text");
  int inner_end = journal_pos("dialog t_box end 1");
  int back = journal_pos("dialog t_edit set title=back");
  int outer_end = journal_pos("dialog t_edit end 1");
  EXPECT_LT(journal_pos("dialog t_edit user press help"), inner_set);
  EXPECT_LT(inner_set, inner_end);
  EXPECT_LT(inner_end, back);
  EXPECT_LT(back, outer_end);
  EXPECT_EQ(host_dcl_open_count(), 0);
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(DialogTest, TermDialogEndsEveryOpenDialog) {
  answers("dialog t_edit\npress help\ndialog t_box\npress accept\n");
  ads_hdlg h = open(ZT_T("t_edit"));
  ads_hdlg spare = open(ZT_T("t_info"));  // opened, never started
  ads_action_tile(h, ZT_T("help"), terminate_all);
  int status = 0;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, DLGALLDONE);
  EXPECT_EQ(ads_start_dialog(spare, &status), RTERROR);
  EXPECT_EQ(host_dcl_open_count(), 0);
  // The nested dialog the script foresaw never opened.
  EXPECT_EQ(host_input_finish(), 1);
}

TEST_F(DialogTest, DonePositionedGivesTheScriptedPosition) {
  answers("dialog t_edit\nmove 150 60\npress accept\ndialog t_edit\npress accept\n");
  int xy[2] = {-1, -1};
  ads_hdlg h;
  ASSERT_EQ(ads_new_positioned_dialog(ZT_T("t_edit"), dcl_id, nullptr, 10, 20, &h), RTNORM);
  ads_action_tile(h, ZT_T("accept"), end_positioned);
  ads_client_data_tile(h, ZT_T("accept"), xy);
  int status;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(xy[0], 150);
  EXPECT_EQ(xy[1], 60);
  EXPECT_TRUE(journal_has("dialog t_edit open at 10,20"));
  EXPECT_TRUE(journal_has("dialog t_edit user move 150,60"));
  EXPECT_TRUE(journal_has("dialog t_edit done 1 at 150,60"));
  // Not moved: where it was opened; -1, -1 centres it.
  ASSERT_EQ(ads_new_positioned_dialog(ZT_T("t_edit"), dcl_id, nullptr, -1, -1, &h), RTNORM);
  ads_action_tile(h, ZT_T("accept"), end_positioned);
  ads_client_data_tile(h, ZT_T("accept"), xy);
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(xy[0], HOST_DIALOG_CENTRE_X);
  EXPECT_EQ(xy[1], HOST_DIALOG_CENTRE_Y);
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(DialogTest, ListOperationsNewAppendAndChange) {
  answers("dialog t_choice\nrows list 0 3\npress accept\n");
  ads_hdlg h = open(ZT_T("t_choice"));
  ASSERT_EQ(ads_start_list(h, ZT_T("list"), LIST_NEW, 0), RTNORM);
  for (const zt_char* r : {ZT_T("L1\tA"), ZT_T("L2\tB"), ZT_T("L3\tC")}) ads_add_list(r);
  ASSERT_EQ(ads_end_list(), RTNORM);
  ASSERT_EQ(ads_start_list(h, ZT_T("list"), LIST_APPEND, 0), RTNORM);
  ads_add_list(ZT_T("L4\tD"));
  ASSERT_EQ(ads_end_list(), RTNORM);
  ASSERT_EQ(ads_start_list(h, ZT_T("list"), LIST_CHANGE, 1), RTNORM);
  ads_add_list(ZT_T("L2\tX"));
  ASSERT_EQ(ads_end_list(), RTNORM);
  // A change past the rows, a list operation on a button, an add without a
  // started list: refused.
  EXPECT_EQ(ads_start_list(h, ZT_T("list"), LIST_CHANGE, 4), RTERROR);
  EXPECT_EQ(ads_start_list(h, ZT_T("sel2"), LIST_NEW, 0), RTERROR);
  EXPECT_EQ(ads_add_list(ZT_T("x")), RTERROR);
  EXPECT_EQ(ads_end_list(), RTERROR);
  ads_action_tile(h, ZT_T("list"), record);
  int status;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].value, "0 3");
  std::vector<std::string> lists;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("t_choice list ", 0) == 0) lists.push_back(l);
  EXPECT_EQ(lists, (std::vector<std::string>{"t_choice list list new 0 3", "t_choice list list row 0 L1\\tA",
                                             "t_choice list list row 1 L2\\tB", "t_choice list list row 2 L3\\tC",
                                             "t_choice list list append 3 1", "t_choice list list row 3 L4\\tD",
                                             "t_choice list list change 1 1", "t_choice list list row 1 L2\\tX"}));
}

TEST_F(DialogTest, ModesAreJournaledAndADisabledTileCannotBeUsed) {
  answers("dialog t_choice\npress sel2\n");
  ads_hdlg h = open(ZT_T("t_choice"));
  ads_action_tile(h, ZT_T("sel2"), end_with_5);
  EXPECT_EQ(ads_mode_tile(h, ZT_T("sel2"), MODE_DISABLE), RTNORM);
  EXPECT_EQ(ads_mode_tile(h, ZT_T("tog"), MODE_SETFOCUS), RTNORM);
  EXPECT_EQ(ads_mode_tile(h, ZT_T("tog"), 9), RTERROR);
  int status = -1;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(journal_has("dialog t_choice mode sel2 1"));
  EXPECT_TRUE(journal_has("dialog t_choice mode tog 2"));
  EXPECT_TRUE(journal_has("script answers:2: tile sel2 of dialog t_choice is disabled"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(host_input_finish(), 1);
}

TEST_F(DialogTest, RadioToggleSliderAndImageButton) {
  answers(
      "dialog t_choice\n"
      "set rb_col rb3\n"
      "press rb2\n"
      "press tog\n"
      "set sl 40\n"
      "press img 5 7\n"
      "press accept\n");
  ads_hdlg h = open(ZT_T("t_choice"));
  char radio_buffer[8];
  for (const zt_char* k : {ZT_T("rb_col"), ZT_T("tog"), ZT_T("sl"), ZT_T("img")}) ads_action_tile(h, k, record);
  ads_client_data_tile(h, ZT_T("rb_col"), radio_buffer);
  int status;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  ASSERT_EQ(calls.size(), 5u);
  // The buttons have no action: the cluster's runs with the chosen key.
  EXPECT_EQ(calls[0].key, "rb_col");
  EXPECT_EQ(calls[0].value, "rb3");
  EXPECT_EQ(calls[0].client, radio_buffer);
  EXPECT_EQ(calls[1].value, "rb2");
  EXPECT_EQ(calls[2].key, "tog");
  EXPECT_EQ(calls[2].value, "1");
  EXPECT_EQ(calls[3].value, "40");
  EXPECT_EQ(calls[4].key, "img");
  EXPECT_EQ(calls[4].x, 5);
  EXPECT_EQ(calls[4].y, 7);
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(DialogTest, ValuesTheTileCannotTakeFailTheScript) {
  struct bad {
    const char* line;
    const char* why;
  };
  const bad cases[] = {
      {"set pop1 3", "row 3 is not in popup_list pop1 (3 rows)"},
      {"set pop1 x", "row x is not in popup_list pop1 (3 rows)"},
      {"set accept 1", "the button accept takes no value (press it)"},
      {"press edit", "the edit_box edit cannot be pressed (set its value)"},
      {"set nothere 1", "dialog t_edit has no tile nothere"},
      {"rows edit 1", "tile edit of dialog t_edit is no list"},
  };
  for (const bad& c : cases) {
    host_journal_clear();
    answers(std::string("dialog t_edit\n") + c.line + "\n");
    int before = host_input_failures();
    ads_hdlg h = open(ZT_T("t_edit"));
    int status = -1;
    ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
    EXPECT_EQ(status, 0) << c.line;
    EXPECT_EQ(host_input_failures(), before + 1) << c.line;
    EXPECT_TRUE(journal_has(std::string("script answers:2: ") + c.why)) << journal_text();
  }
}

TEST_F(DialogTest, AnEditBoxTakesNoMoreThanItsLimit) {
  answers("dialog t_edit\nset edit \"  12345678901234\"\nclose\n");
  ads_hdlg h = open(ZT_T("t_edit"));
  ads_action_tile(h, ZT_T("edit"), record);
  int status;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].value, "  12345678");  // edit_limit = 10
}

TEST_F(DialogTest, UnexpectedDialogsFailLoudly) {
  // The script expects another dialog.
  answers("dialog t_box\npress accept\n");
  ads_hdlg h = open(ZT_T("t_edit"));
  int status = -1;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(journal_has("script dialog t_edit opened but answers:1 has \"dialog t_box\"")) << journal_text();
  // The script has run out.
  answers("");
  h = open(ZT_T("t_edit"));
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(journal_has("script dialog t_edit opened but the answers have run out"));
  // The dialog stays open at the end of its lines: never a wait.
  answers("dialog t_edit\nset edit 1\n");
  h = open(ZT_T("t_edit"));
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(journal_has("script dialog t_edit is still open but the answers have run out"));
  // No answers at all.
  host_reset();
  ASSERT_EQ(ads_load_dialog(zt_from_utf8(test_dcl_path()).c_str(), &dcl_id), RTNORM);
  h = open(ZT_T("t_edit"));
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(journal_has("script dialog t_edit opened but there are no answers"));
  EXPECT_EQ(host_input_finish(), 1);
}

TEST_F(DialogTest, TileCallsOnUnknownKeysAreRefused) {
  ads_hdlg h = open(ZT_T("t_edit"));
  zt_char buf[4];
  EXPECT_EQ(ads_set_tile(h, ZT_T("nope"), ZT_T("1")), RTERROR);
  EXPECT_EQ(ads_action_tile(h, ZT_T("nope"), record), RTERROR);
  EXPECT_EQ(ads_client_data_tile(h, ZT_T("nope"), nullptr), RTERROR);
  EXPECT_EQ(ads_mode_tile(h, ZT_T("nope"), 0), RTERROR);
  EXPECT_EQ(ads_get_tile(h, ZT_T("nope"), buf, 4), RTERROR);
  EXPECT_TRUE(journal_has("dialog t_edit set refused: no tile nope"));
  // A value longer than the buffer is cut, as the host does, and journaled.
  ads_set_tile(h, ZT_T("edit"), ZT_T("123456"));
  EXPECT_EQ(ads_get_tile(h, ZT_T("edit"), buf, 4), RTNORM);
  EXPECT_EQ(u8(buf), "123");
  EXPECT_TRUE(journal_has("dialog t_edit get edit cut to 3 characters"));
  ads_term_dialog();
}

TEST_F(DialogTest, ImagesAndTileSizes) {
  ads_hdlg h = open(ZT_T("t_choice"));
  short cx = 0, cy = 0;
  ASSERT_EQ(ads_dimensions_tile(h, ZT_T("pic"), &cx, &cy), RTNORM);
  EXPECT_EQ(cx, 84);
  EXPECT_EQ(cy, 64);
  ASSERT_EQ(ads_dimensions_tile(h, ZT_T("img"), &cx, &cy), RTNORM);
  EXPECT_EQ(cx, 160);
  EXPECT_EQ(cy, 160);
  EXPECT_EQ(ads_dimensions_tile(h, ZT_T("nope"), &cx, &cy), RTERROR);
  EXPECT_EQ(ads_start_image(h, ZT_T("tog")), RTERROR);
  EXPECT_EQ(ads_fill_image(0, 0, 1, 1, 0), RTERROR);
  ASSERT_EQ(ads_start_image(h, ZT_T("img")), RTNORM);
  EXPECT_EQ(ads_fill_image(0, 0, cx, cy, -2), RTNORM);
  EXPECT_EQ(ads_vector_image(0, 0, 10, 10, 7), RTNORM);
  // A slide file that is there, one that is not, one from a library.
  std::string dir = zt_test_temp_dir("dialog");
  ASSERT_FALSE(dir.empty());
  FILE* fp = std::fopen((dir + "/tslide.sld").c_str(), "wb");
  std::fputs("slide", fp);
  std::fclose(fp);
  std::basic_string<zt_char> there = zt_from_utf8(dir + "/tslide");
  std::basic_string<zt_char> missing = zt_from_utf8(dir + "/nope");
  std::basic_string<zt_char> lib = zt_from_utf8(dir + "/nolib(s1)");
  EXPECT_EQ(ads_slide_image(0, 0, cx, cy, there.c_str()), RTNORM);
  EXPECT_EQ(ads_slide_image(0, 0, cx, cy, missing.c_str()), RTERROR);
  EXPECT_EQ(ads_slide_image(0, 0, cx, cy, lib.c_str()), RTERROR);
  EXPECT_EQ(ads_end_image(), RTNORM);
  EXPECT_EQ(ads_end_image(), RTERROR);
  EXPECT_TRUE(journal_has("dialog t_choice image img fill 0,0 160x160 -2"));
  EXPECT_TRUE(journal_has("dialog t_choice image img vector 0,0 10,10 7"));
  // The journal escapes the backslashes of a Windows temporary folder.
  EXPECT_TRUE(journal_has("dialog t_choice image img slide 0,0 160x160 " + host_journal_escape(dir + "/tslide")));
  EXPECT_TRUE(journal_has("dialog t_choice image img slide 0,0 160x160 " + host_journal_escape(dir + "/nope") +
                          " refused: no file " + host_journal_escape(dir + "/nope.sld")));
  ads_term_dialog();
}

}  // namespace
