// The dialog descriptor and the dialog loop: the status protocol, remembered
// positions shared by a slot, a dialog missing from the file, numeric edit
// tiles and slides.
#include <cstring>

#include <gtest/gtest-spi.h>

#include "toolkit_fixture.h"

namespace {

// A dialog file of test dialogs beside the system's (loaded into test_dcl).
const char* const k_test_dcl = R"DCL(
t_loop : dialog {
  label = "Loop";
  : text { key = "title"; }
  : edit_box { key = "num"; }
  : edit_box { key = "real"; }
  : button { key = "pick"; label = "Pick <"; }
  : image { key = "img"; width = 10; height = 5; }
  ok_cancel;
}
)DCL";

class DlgTest : public toolkit_test {
 protected:
  void SetUp() override {
    toolkit_test::SetUp();
    std::string err;
    ASSERT_EQ(host_dcl_load_text(k_test_dcl, "test.dcl", &test_dcl, &err), RTNORM) << err;
  }
  void TearDown() override {
    ads_unload_dialog(test_dcl);
    toolkit_test::TearDown();
  }
  int test_dcl = -1;
};

// The test driver: "pick" asks for work outside the dialog (status 5), the
// work counts the passes and writes the count into the title.
struct loop_data {
  int passes = 0;
  int work_calls = 0;
  int fail_work_at = -1;
};

void pick_action(ads_callback_packet* p) { dlg_pos_done(p->dialog, (dlg_def*)p->client_data, 5); }

void loop_setup(ads_hdlg h, dlg_def* d, void* data) {
  loop_data* l = (loop_data*)data;
  l->passes++;
  ads_set_tile(h, ZT_T("title"), d->s1);
  ads_action_tile(h, ZT_T("pick"), pick_action);
  ads_client_data_tile(h, ZT_T("pick"), d);
}

int loop_work(int status, dlg_def* d, void* data) {
  loop_data* l = (loop_data*)data;
  l->work_calls++;
  if (l->work_calls == l->fail_work_at) return RTERROR;
  zt_snprintf(d->s1, DLG_S_CAP, ZT_T("work %d status %d"), l->work_calls, status);
  return RTNORM;
}

dlg_def fresh(const zt_char* name) {
  dlg_def d;
  std::memset(&d, 0, sizeof d);
  zt_strcpy_s(d.name, DLG_NAME_CAP, name);
  return d;
}

TEST_F(DlgTest, ResetKeepsPagesPositionAndNumbers) {
  dlg_def d = fresh(ZT_T("t_loop"));
  dlg_put(d.title, ZT_T("T"));
  dlg_put(d.help_key, ZT_T("k"));
  dlg_put(d.tut_page, ZT_T("_c06"));
  dlg_put(d.vid_page, ZT_T("_06_02"));
  dlg_put(d.s3, ZT_T("s3"));
  dlg_put(d.idx, ZT_T("12"));
  dlg_put(d.sv2, ZT_T("v"));
  dlg_put(d.row[19], ZT_T("last row"));
  d.pos_first = 1;
  d.pos_x = 5;
  d.pos_y = 6;
  d.num_s[0] = 3;
  d.num_r[9] = 2.5;
  dlg_rec_reset(&d);
  for (const zt_char* f : {d.name, d.title, d.help_key, d.s3, d.idx, d.sv2, d.row[19]}) EXPECT_EQ(u8(f), "");
  EXPECT_EQ(u8(d.tut_page), "_c06");
  EXPECT_EQ(u8(d.vid_page), "_06_02");
  EXPECT_EQ(d.pos_first + d.pos_x + d.pos_y, 12);
  EXPECT_EQ(d.num_s[0], 3);
  EXPECT_EQ(d.num_r[9], 2.5);
  // A text that does not fit its field is refused and never written past it.
  EXPECT_EQ(dlg_put(d.idx, ZT_T("12345")), RTERROR);
  EXPECT_EQ(u8(d.idx), "");
  EXPECT_EQ(dlg_put(d.idx, ZT_T("1234")), RTNORM);
}

TEST_F(DlgTest, LoopReopensForWorkAtTheRememberedPlace) {
  answers(
      "dialog t_loop\n"
      "  move 120 80\n"
      "  press pick\n"
      "dialog t_loop\n"
      "  move 200 90\n"
      "  press pick\n"
      "dialog t_loop\n"
      "  press cancel\n");
  dlg_def d = fresh(ZT_T("t_loop"));
  loop_data l;
  int status = -7;
  ASSERT_EQ(dlg_run(test_dcl, &d, &dlg_pos[3], DLG_MISSING_MSG, loop_setup, loop_work, &l, &status), RTNORM);
  used_all();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(l.passes, 3);
  EXPECT_EQ(l.work_calls, 2);
  // Plain the first time, then where the user left it.
  EXPECT_TRUE(journal_has("dialog t_loop open"));
  EXPECT_TRUE(journal_has("dialog t_loop open at 120,80"));
  EXPECT_TRUE(journal_has("dialog t_loop open at 200,90"));
  // Everything shown again as the descriptor now holds it.
  EXPECT_TRUE(journal_has("dialog t_loop set title=work 2 status 5"));
  // Cancel stored the position in the slot: the next dialog of the slot
  // opens there, also from another driver.
  EXPECT_EQ(dlg_pos[3].first, 0);
  EXPECT_EQ(dlg_pos[3].x, 200);
  EXPECT_EQ(dlg_pos[3].y, 90);

  host_journal_clear();
  answers(
      "dialog t_loop\n"
      "  move 10 20\n"
      "  press accept\n");
  dlg_def other = fresh(ZT_T("t_loop"));
  loop_data l2;
  ASSERT_EQ(dlg_run(test_dcl, &other, &dlg_pos[3], DLG_MISSING_MSG, loop_setup, loop_work, &l2, &status), RTNORM);
  used_all();
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(journal_has("dialog t_loop open at 200,90"));
  EXPECT_EQ(dlg_pos[3].x, 10);
  // The other slots are untouched.
  EXPECT_EQ(dlg_pos[4].first, 1);
}

TEST_F(DlgTest, NegativePositionOpensAtZeroAndCloseBoxKeepsThePlace) {
  dlg_pos[2] = {0, -30, 40};
  answers(
      "dialog t_loop\n"
      "  move 300 300\n"
      "  close\n");
  dlg_def d = fresh(ZT_T("t_loop"));
  loop_data l;
  int status = -7;
  ASSERT_EQ(dlg_run(test_dcl, &d, &dlg_pos[2], DLG_MISSING_MSG, loop_setup, loop_work, &l, &status), RTNORM);
  used_all();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(journal_has("dialog t_loop open at 0,40"));
  EXPECT_EQ(dlg_pos[2].x, 0);
  EXPECT_EQ(dlg_pos[2].y, 40);
}

TEST_F(DlgTest, FailedWorkEndsTheLoopAsCancel) {
  answers(
      "dialog t_loop\n"
      "  press pick\n");
  dlg_def d = fresh(ZT_T("t_loop"));
  loop_data l;
  l.fail_work_at = 1;
  int status = -7;
  ASSERT_EQ(dlg_run(test_dcl, &d, nullptr, DLG_MISSING_MSG, loop_setup, loop_work, &l, &status), RTNORM);
  used_all();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(l.passes, 1);
}

TEST_F(DlgTest, MissingDialogPrintsItsLineAndGivesRterror) {
  mem_put(276, ZT_T("**Dialog not found:"));
  dlg_def d = fresh(ZT_T("no_such"));
  loop_data l;
  int status = -7;
  EXPECT_EQ(dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, loop_setup, loop_work, &l, &status), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**Dialog not found: no_such");
  EXPECT_EQ(l.passes, 0);
  host_transcript_clear();
  EXPECT_EQ(dlg_run(dcl_id, &d, &dlg_pos[1], DLG_MISSING_NAMED, loop_setup, loop_work, &l, &status), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: dialog no_such is missing");
  // No message box is shown: nothing but the refused openings.
  for (const std::string& l : host_journal_of("dialog"))
    if (l.find(" open") != std::string::npos) {
      EXPECT_NE(l.find("no_such open refused"), std::string::npos) << l;
    }
}

// Numeric edit tiles: a callback checks what the user left in the tile.
struct num_data {
  int32_t i = -1;
  double r = -1;
  int rc_i = 0, rc_r = 0;
};
num_data nums;
int nums_dcl = -1;

void num_action(ads_callback_packet* p) {
  zt_char text[100];
  zt_strcpy_s(text, 100, p->value);
  nums.rc_i = tile_int(nums_dcl, p->dialog, ZT_T("num"), text, &nums.i, ZT_T("Title"), ZT_T("is not an integer"));
}

void real_action(ads_callback_packet* p) {
  zt_char text[100];
  zt_strcpy_s(text, 100, p->value);
  nums.rc_r = tile_real(nums_dcl, p->dialog, ZT_T("real"), text, &nums.r, ZT_T("Title"), ZT_T("is not a number"));
}

void num_setup(ads_hdlg h, dlg_def*, void*) {
  ads_action_tile(h, ZT_T("num"), num_action);
  ads_action_tile(h, ZT_T("real"), real_action);
}

struct num_case {
  const char* typed;
  bool is_real;
  bool good;
  const char* shown;  // the tile afterwards, or the box's line
};

TEST_F(DlgTest, NumericTilesKeepTheDialogOpenOnBadInput) {
  const num_case cases[] = {
      {"  12.5 ", true, true, "12.5"},  {"12,5", true, false, "12,5 is not a number"},
      {"-7", false, true, "-7"},        {" 42 ", false, true, "42"},
      {"12 5", false, false, "12 5 is not an integer"},
      {"4.5", false, false, "4.5 is not an integer"},
      {"-", false, false, "- is not an integer"},
      {".", true, false, ". is not a number"},
      {"99999999999", false, false, "99999999999 is not an integer"},
      {"", true, false, " is not a number"},
  };
  nums_dcl = dcl_id;
  for (const num_case& c : cases) {
    host_journal_clear();
    nums = num_data();
    const char* key = c.is_real ? "real" : "num";
    std::string script = "dialog t_loop\n  set " + std::string(key) + " \"" + c.typed + "\"\n";
    if (!c.good) script += "dialog ok_1\n  press accept\n";
    script += "  press accept\n";
    answers(script);
    dlg_def d = fresh(ZT_T("t_loop"));
    int status = -7;
    ASSERT_EQ(dlg_run(test_dcl, &d, nullptr, DLG_MISSING_MSG, num_setup, nullptr, nullptr, &status), RTNORM);
    used_all();
    // Bad input leaves the dialog open: the OK after the box ends it.
    EXPECT_EQ(status, 1) << c.typed;
    int rc = c.is_real ? nums.rc_r : nums.rc_i;
    if (c.good) {
      EXPECT_EQ(rc, RTNORM) << c.typed;
      EXPECT_TRUE(journal_has(std::string("dialog t_loop set ") + key + "=" + c.shown)) << journal_text();
      if (c.is_real)
        EXPECT_EQ(nums.r, std::stod(c.shown));
      else
        EXPECT_EQ(nums.i, std::stoi(c.shown));
    } else {
      EXPECT_EQ(rc, RTERROR) << c.typed;
      EXPECT_TRUE(journal_has(std::string("dialog ok_1 set t1=") + c.shown)) << journal_text();
      EXPECT_TRUE(journal_has("dialog ok_1 set title=Title"));
      EXPECT_TRUE(journal_has(std::string("dialog t_loop mode ") + key + " 2"));
      EXPECT_TRUE(journal_has(std::string("dialog t_loop mode ") + key + " 3"));
      EXPECT_EQ(c.is_real ? nums.r : (double)nums.i, -1.0) << "the stored value is unchanged";
    }
  }
}

struct slide_data {
  int rc = 0;
  bool lib = false;
  bool fill = false;
};
slide_data slide;

void slide_setup(ads_hdlg h, dlg_def*, void*) {
  slide.rc = tile_slide(h, ZT_T("t_loop"), slide.lib ? ZT_T("img") : ZT_T("nokey"), ZT_T("C:\\SLD"), ZT_T("LIB"),
                        ZT_T("VALVE"), ZT_T("size of"), ZT_T("cannot show"), 2, slide.fill ? 1 : 0,
                        slide.lib ? 1 : 0, 5, 1);
}

TEST_F(DlgTest, SlideOfAMissingTileOrFileIsReported) {
  answers("dialog t_loop\n  press cancel\ndialog t_loop\n  press cancel\n");
  dlg_def d = fresh(ZT_T("t_loop"));
  int status;
  slide = slide_data();
  dlg_run(test_dcl, &d, nullptr, DLG_MISSING_MSG, slide_setup, nullptr, nullptr, &status);
  EXPECT_EQ(slide.rc, RTERROR);
  EXPECT_TRUE(printed("** Dialog: t_loop - size of nokey")) << host_transcript();
  // The missing tile is the point here: its refusal is expected.
  ASSERT_EQ(host_dcl_refused_keys().size(), 1u);
  EXPECT_NE(host_dcl_refused_keys()[0].find("refused: no tile nokey"), std::string::npos);
  host_dcl_refused_keys_clear();
  host_transcript_clear();
  slide.lib = true;
  slide.fill = true;
  dlg_run(test_dcl, &d, nullptr, DLG_MISSING_MSG, slide_setup, nullptr, nullptr, &status);
  used_all();
  EXPECT_EQ(slide.rc, RTERROR);
  EXPECT_TRUE(printed("cannot show C:\\SLD\\LIB(VALVE).SLD")) << host_transcript();
  // The fill takes the second colour when the colour choice is set.
  bool filled = false;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("t_loop image img fill 0,0 80x80 ", 0) == 0) filled = l.find('5') != std::string::npos;
  EXPECT_TRUE(filled) << journal_text();
}

}  // namespace

// A call that names a tile the dialog does not have is recorded, and the
// fixtures fail the test for it.
TEST_F(DlgTest, ARefusedTileKeyFailsTheTest) {
  answers("dialog ok_1\npress accept\n");
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(ZT_T("ok_1"), dcl_id, nullptr, &h), RTNORM);
  ads_set_tile(h, ZT_T("t1"), ZT_T("known"));
  ads_set_tile(h, ZT_T("t9"), ZT_T("mistyped"));
  int status = 0;
  ads_start_dialog(h, &status);
  used_all();
  ASSERT_EQ(host_dcl_refused_keys().size(), 1u);
  EXPECT_NE(host_dcl_refused_keys()[0].find("ok_1 "), std::string::npos);
  EXPECT_NE(host_dcl_refused_keys()[0].find("refused: no tile t9"), std::string::npos);
  EXPECT_NONFATAL_FAILURE(EXPECT_NO_REFUSED_TILE_KEYS(), "refused: no tile t9");
  EXPECT_TRUE(host_dcl_refused_keys().empty());
}
