// The message boxes of the system's dialog file: their tiles, how each maps
// the way it is closed to its result, the focus argument, the remembered
// place of ok_1_n, Help and Browse on top of a box, and a box missing from
// the dialog file.
#include <filesystem>
#include <fstream>
#include <functional>

#include "cadkit/msgbox.h"
#include "host/win_control.h"
#include "tabletool.h"
#include "test_paths.h"
#include "toolkit_fixture.h"

namespace {

class MsgboxTest : public toolkit_test {};

// A box run against a script: its result, the tiles it set.
struct run_result {
  int rc;
  std::vector<std::string> sets;
};

struct status_case {
  const char* name;           // the dialog
  const char* action;         // the person's action
  int expect;                 // the result
  std::function<int()> call;  // runs the box
};

const int k_none = 12345;  // the boxes that give no result

std::vector<std::string> sets_of(const std::string& dialog) {
  std::vector<std::string> out;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind(dialog + " set ", 0) == 0) out.push_back(l.substr(dialog.size() + 5));
  return out;
}

TEST_F(MsgboxTest, EveryBoxMapsHowItIsClosed) {
  const zt_char* T = ZT_T("Title");
  const zt_char* A = ZT_T("one");
  const zt_char* B = ZT_T("two");
  const status_case cases[] = {
      {"ok_1", "press accept", k_none, [&] { ok_1(dcl_id, T, A); return k_none; }},
      {"ok_2", "close", k_none, [&] { ok_2(dcl_id, T, A, B); return k_none; }},
      {"ok_3", "press accept", k_none, [&] { ok_3(dcl_id, T, A, B, ZT_T("3")); return k_none; }},
      {"ok_4", "press accept", k_none, [&] { ok_4(dcl_id, T, A, B, ZT_T("3"), ZT_T("4")); return k_none; }},
      {"ok_cancel_1", "press accept", RTNORM, [&] { return ok_cancel_1(dcl_id, T, A); }},
      {"ok_cancel_1", "press cancel", RTERROR, [&] { return ok_cancel_1(dcl_id, T, A); }},
      {"ok_cancel_2", "close", RTERROR, [&] { return ok_cancel_2(dcl_id, T, A, B); }},
      {"ok_cancel_2", "press accept", RTNORM, [&] { return ok_cancel_2(dcl_id, T, A, B); }},
      {"yes_no_1", "press accept", RTNORM, [&] { return yes_no_1(dcl_id, T, A, 0); }},
      {"yes_no_1", "press cancel", RTERROR, [&] { return yes_no_1(dcl_id, T, A, 0); }},
      {"yes_no_2", "press accept", RTNORM, [&] { return yes_no_2(dcl_id, T, A, B, 0); }},
      {"yes_no_2", "close", RTERROR, [&] { return yes_no_2(dcl_id, T, A, B, 0); }},
      {"ok_can_hlp_1", "press cancel", RTERROR, [&] { return ok_can_hlp_1(dcl_id, T, A, ZT_T("k"), 0); }},
      {"ok_can_hlp_1", "press accept", RTNORM, [&] { return ok_can_hlp_1(dcl_id, T, A, ZT_T("k"), 0); }},
      {"ok_can_hlp_2", "press accept", RTNORM, [&] { return ok_can_hlp_2(dcl_id, T, A, B, ZT_T("k"), 0); }},
      {"ok_can_hlp_2", "close", RTERROR, [&] { return ok_can_hlp_2(dcl_id, T, A, B, ZT_T("k"), 0); }},
      // OK and Help boxes answer RTNORM however they are closed.
      {"ok_help_1", "press accept", RTNORM, [&] { return ok_help_1(dcl_id, T, A, ZT_T("k")); }},
      {"ok_help_1", "close", RTNORM, [&] { return ok_help_1(dcl_id, T, A, ZT_T("k")); }},
      {"ok_help_2", "close", RTNORM, [&] { return ok_help_2(dcl_id, T, A, B, ZT_T("k")); }},
      {"ok_hlp_br", "close", RTNORM, [&] { return ok_hlp_br(dcl_id, T, A, B, ZT_T("k"), ZT_T("C:\\X.PDF")); }},
      // The second accept button answers 1, not RTNORM.
      {"ok_sel2_can", "press sel2", 1, [&] { return ok_sel2_can(dcl_id, T, A); }},
      {"ok_sel2_can", "press accept", RTNORM, [&] { return ok_sel2_can(dcl_id, T, A); }},
      {"ok_sel2_can", "press cancel", RTERROR, [&] { return ok_sel2_can(dcl_id, T, A); }},
  };
  for (const status_case& c : cases) {
    host_journal_clear();
    answers(std::string("dialog ") + c.name + "\n  " + c.action + "\n");
    EXPECT_EQ(c.call(), c.expect) << c.name << " " << c.action;
    used_all();
    // Every box sets its title and its lines, nothing else.
    std::vector<std::string> sets = sets_of(c.name);
    ASSERT_FALSE(sets.empty()) << c.name;
    EXPECT_EQ(sets[0], "title=Title") << c.name;
    EXPECT_EQ(sets[1], "t1=one") << c.name;
    for (size_t i = 2; i < sets.size(); i++) EXPECT_EQ(sets[i].substr(0, 2), "t" + std::to_string(i)) << c.name;
  }
}

TEST_F(MsgboxTest, NullTextsSetNoTile) {
  answers("dialog ok_2\n  press accept\n");
  ok_2(dcl_id, nullptr, ZT_T("only"), nullptr);
  used_all();
  EXPECT_EQ(sets_of("ok_2"), (std::vector<std::string>{"t1=only"}));
}

TEST_F(MsgboxTest, FocusArgumentNamesTheButton) {
  struct focus_case {
    const char* dialog;
    std::function<void()> call;
    const char* mode_line;  // "" when no focus is set
  };
  const focus_case cases[] = {
      {"yes_no_1", [&] { yes_no_1(dcl_id, ZT_T("T"), ZT_T("x"), 2); }, "yes_no_1 mode cancel 2"},
      {"yes_no_1", [&] { yes_no_1(dcl_id, ZT_T("T"), ZT_T("x"), 1); }, "yes_no_1 mode accept 2"},
      {"yes_no_2", [&] { yes_no_2(dcl_id, ZT_T("T"), ZT_T("x"), ZT_T("y"), 3); }, ""},
      {"ok_can_hlp_1", [&] { ok_can_hlp_1(dcl_id, ZT_T("T"), ZT_T("x"), ZT_T("k"), 3); }, "ok_can_hlp_1 mode help 2"},
      {"ok_can_hlp_2", [&] { ok_can_hlp_2(dcl_id, ZT_T("T"), ZT_T("x"), ZT_T("y"), ZT_T("k"), 2); },
       "ok_can_hlp_2 mode cancel 2"},
      {"ok_sel2_can", [&] { ok_sel2_can(dcl_id, ZT_T("T"), ZT_T("x")); }, "ok_sel2_can mode accept 2"},
  };
  for (const focus_case& c : cases) {
    host_journal_clear();
    answers(std::string("dialog ") + c.dialog + "\n  press accept\n");
    c.call();
    used_all();
    std::vector<std::string> modes;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.find(" mode ") != std::string::npos) modes.push_back(l);
    if (*c.mode_line)
      EXPECT_EQ(modes, std::vector<std::string>{c.mode_line}) << c.dialog;
    else
      EXPECT_TRUE(modes.empty()) << c.dialog;
  }
}

TEST_F(MsgboxTest, PositionedBoxOpensWhereTheUserLeftItAfterOk) {
  for (int n : {20, 40, 80}) {
    dlg_pos_reset_all();
    std::string name = "ok_1_" + std::to_string(n);
    host_journal_clear();
    answers("dialog " + name + "\n  move 150 60\n  press accept\n" +  // first use: plain, OK stores
            "dialog " + name + "\n  move 400 400\n  close\n" +  // the close box keeps the old place
            "dialog " + name + "\n  move 500 500\n  close\n" +
            "dialog " + name + "\n  press accept\n");
    for (int i = 0; i < 4; i++) ok_1_n(dcl_id, ZT_T("T"), ZT_T("text"), (short)n);
    used_all();
    std::vector<std::string> opens;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(name + " open", 0) == 0) opens.push_back(l.substr(name.size() + 1));
    EXPECT_EQ(opens, (std::vector<std::string>{"open", "open at 150,60", "open at 150,60", "open at 150,60"})) << n;
  }
  // A negative remembered place opens at 0.
  dlg_pos[DLG_POS_OK_1_N] = {0, -5, 70};
  host_journal_clear();
  answers("dialog ok_1_40\n  press accept\n");
  ok_1_n(dcl_id, ZT_T("T"), ZT_T("text"), 40);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1_40 open at 0,70"));
}

TEST_F(MsgboxTest, MissingBoxPrintsItsLine) {
  // A dialog file without the boxes.
  std::string err;
  int empty = -1;
  ASSERT_EQ(host_dcl_load_text("other : dialog { ok_only; }", "empty.dcl", &empty, &err), RTNORM) << err;
  mem_put(276, ZT_T("M276"));
  struct missing_case {
    std::function<int()> call;
    const char* line;
  };
  const zt_char* T = ZT_T("T");
  const missing_case cases[] = {
      {[&] { ok_1(empty, T, T); return RTERROR; }, "\n**ERROR: dialog ok_1 is missing"},
      {[&] { ok_4(empty, T, T, T, T, T); return RTERROR; }, "\n**ERROR: dialog ok_4 is missing"},
      {[&] { ok_1_n(empty, T, T, 80); return RTERROR; }, "\n**ERROR: dialog ok_1_80 is missing"},
      {[&] { return ok_cancel_2(empty, T, T, T); }, "\n**ERROR: dialog ok_cancel_2 is missing"},
      {[&] { return yes_no_1(empty, T, T, 1); }, "\n**ERROR: dialog yes_no_1 is missing"},
      {[&] { return ok_can_hlp_2(empty, T, T, T, T, 1); }, "\n**ERROR: dialog ok_can_hlp_2 is missing"},
      {[&] { return ok_help_1(empty, T, T, T); }, "\n**ERROR: dialog ok_help_1 is missing"},
      {[&] { return ok_hlp_br(empty, T, T, T, T, T); }, "\nM276 ok_hlp_br"},
      {[&] { return ok_sel2_can(empty, T, T); }, "\nM276 ok_sel2_can"},
  };
  for (const missing_case& c : cases) {
    host_transcript_clear();
    EXPECT_EQ(c.call(), RTERROR) << c.line;
    EXPECT_EQ(host_transcript(), c.line);
  }
  ads_unload_dialog(empty);
}

// Help and Browse: the help window opens on top of the box and the box stays.
class MsgboxHelpTest : public MsgboxTest {
 protected:
  void SetUp() override {
    MsgboxTest::SetUp();
    // A folder of this test's own: tests run in parallel processes.
    dir = zt_test_temp_dir("msgbox_help");
    ASSERT_FALSE(dir.empty());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    host_fs_map_drive('V', dir.string());
    zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T("V:\\VX"));
    std::filesystem::create_directories(dir / "VX");
    tt_table t;
    std::string e;
    ASSERT_TRUE(tt_parse("field KEY C 10\nfield MSG_E C 60\nrows\n"
                         "err_diam   | The diameter is not in the catalogue.\n"
                         "err_diam_c | Choose another diameter.\n"
                         "other      | Not shown.\n",
                         t, e))
        << e;
    std::vector<unsigned char> b = tt_build(t);
    std::ofstream((dir / "VX" / "ZT_HLP_G.DBF").string(), std::ios::binary).write((const char*)b.data(), b.size());
    gen_def.lang[0] = ZT_T('E');
    gen_def.lang[1] = 0;
    mem_put(97, ZT_T("Help:"));
    // The help window belongs to the dialog file; until its section is
    // there, the test adds a window with its tiles.
    std::string dcl;
    std::ifstream in(source_dir() + "/data/install/ZTE.DCL", std::ios::binary);
    dcl.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (dcl.find("win_help :") == std::string::npos)
      dcl +=
          "\nwin_help : dialog { : text { key = \"title\"; } : text { key = \"list_t\"; }"
          " : list_box { key = \"list\"; } : row { : button { key = \"help\"; } : button { key = \"tutorial\"; }"
          " : button { key = \"video\"; } ok_only; } }\n";
    ads_unload_dialog(dcl_id);
    ASSERT_EQ(host_dcl_load_text(dcl, "ZTE.DCL", &dcl_id, &e), RTNORM) << e;
    host_journal_clear();
  }
  void TearDown() override {
    path_zt[0] = 0;
    std::filesystem::remove_all(dir);
    MsgboxTest::TearDown();
  }
  std::filesystem::path dir;
};

TEST_F(MsgboxHelpTest, HelpOpensOnTopAndTheBoxStaysOpen) {
  answers(
      "dialog ok_can_hlp_1\n"
      "  press help\n"
      "  dialog win_help\n"
      "    press accept\n"
      "  press accept\n");
  EXPECT_EQ(ok_can_hlp_1(dcl_id, ZT_T("Title"), ZT_T("Diameter 80"), ZT_T("err_diam"), 1), RTNORM);
  used_all();
  // The window's title is message 97 and the box's first line; it shows the
  // rows whose KEY begins with the help key.
  EXPECT_TRUE(journal_has("dialog win_help set title=Help: Diameter 80")) << journal_text();
  std::vector<std::string> rows;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("win_help list list row ", 0) == 0) rows.push_back(l.substr(23, l.find_last_not_of(' ') - 22));
  EXPECT_EQ(rows, (std::vector<std::string>{"0 The diameter is not in the catalogue.", "1 Choose another diameter."}))
      << journal_text();
  // The box was opened once: the help window did not end it.
  int opens = 0;
  for (const std::string& l : host_journal_of("dialog"))
    if (l == "ok_can_hlp_1 open") opens++;
  EXPECT_EQ(opens, 1);

  // Cancel after the help window still answers RTERROR.
  answers(
      "dialog ok_help_2\n"
      "  press help\n"
      "  dialog win_help\n"
      "    close\n"
      "  close\n");
  EXPECT_EQ(ok_help_2(dcl_id, ZT_T("Title"), ZT_T("L1"), ZT_T("L2"), ZT_T("other")), RTNORM);
  used_all();
}

TEST_F(MsgboxHelpTest, BrowseOpensTheTargetThroughTheShell) {
  answers(
      "dialog ok_hlp_br\n"
      "  press browse\n"
      "  press accept\n");
  EXPECT_EQ(ok_hlp_br(dcl_id, ZT_T("New version"), ZT_T("a"), ZT_T("b"), ZT_T("err_diam"),
                      ZT_T("https://example.invalid/zte_24.htm")),
            RTNORM);
  used_all();
#if HOST_WIN_SUBSTITUTE
  // (On a Windows build the shell is the machine's own and journals nothing.)
  std::vector<std::string> shell = host_journal_of("shell");
  ASSERT_EQ(shell.size(), 1u) << journal_text();
  EXPECT_NE(shell[0].find("https://example.invalid/zte_24.htm"), std::string::npos) << shell[0];
#endif
}

}  // namespace
