// Help windows, the list viewer and the shell.
#include "cadkit/help.h"
#include "cadkit/list_view.h"
#include "cadkit/shell.h"
#include "host/win.h"
#include "kit_fixture.h"

// What was opened through the shell; on a Windows build the shell is the
// machine's own and journals nothing.
#if HOST_WIN_SUBSTITUTE
#define EXPECT_SHELL(v) EXPECT_EQ(journal("shell"), v)
#else
// Expands to a statement without effect, so the same tests compile on both kinds of build and the
// expected list is not even evaluated.
#define EXPECT_SHELL(v) (void)0
#endif

namespace {

// Sets up a small help table and the two base addresses. The table repeats the key err_diam_c, has
// err_diam as its prefix and puts an unrelated row between them, so matching and order can be told
// apart.
class help_windows : public kit_test {
 protected:
  void SetUp() override {
    kit_test::SetUp();
    make_table("ZT/ZT_HLP_G.DBF",
               "field KEY C 10\nfield MSG_E C 30\nfield MSG_D C 30\nrows\n"
               "err_diam_c | Diameter C first  | D1\n"
               "other      | Not this one      | D2\n"
               "err_diam   | Diameter general  | D3\n"
               "err_diam_c | Diameter C second | D4\n");
    // The page path is appended straight to the base address, which therefore ends in a slash.
    zt_strcpy_s(gen_def.url_tutor, ZT_URL_CAP, ZT_T("https://tut.example/"));
    zt_strcpy_s(gen_def.url_video, ZT_URL_CAP, ZT_T("https://vid.example/v/"));
  }
  // The rows a list got, trailing blanks removed, from the journal.
  static std::vector<std::string> rows_of(const std::string& dlg, const std::string& key) {
    std::vector<std::string> out;
    const std::string head = dlg + " list " + key + " row ";
    for (const std::string& l : journal("dialog")) {
      // rfind with position 0 tests for a prefix only, so entries of other dialogs or lists are
      // passed over.
      if (l.rfind(head, 0) != 0) continue;
      std::string r = l.substr(head.size());
      // After the head come the row number, a blank and the text: "0 Diameter C first" becomes
      // "Diameter C first".
      r = r.substr(r.find(' ') + 1);
      while (!r.empty() && r.back() == ' ') r.pop_back();
      out.push_back(r);
    }
    return out;
  }
  static txt_node* fields(std::initializer_list<const zt_char*> names) {
    txt_node* l = nullptr;
    // txt_append returns the list, which has to be carried to the next call. The caller releases
    // the finished list with txt_free.
    for (const zt_char* n : names) l = txt_append(n, l);
    return l;
  }
};

TEST_F(help_windows, rows_whose_key_begins_with_the_help_key_in_file_order) {
  answers("dialog win_help\npress accept\n");
  win_help(ZT_T("err_diam"), ZT_T("Diameters"));
  used_all();
  // err_diam is a prefix of err_diam_c, so rows 1, 3 and 4 of the table match. They keep the
  // file's order, with the general row between the two others.
  EXPECT_EQ(rows_of("win_help", "list"),
            (std::vector<std::string>{"Diameter C first", "Diameter general", "Diameter C second"}));
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 Diameters")) << journal_text();
  EXPECT_TRUE(journal_has("dialog win_help set list_t= "));
  // The help window itself has no links.
  EXPECT_TRUE(journal_has("dialog win_help mode tutorial 1"));
  // Mode 1 disables a button.
  EXPECT_TRUE(journal_has("dialog win_help mode video 1"));

  // The longer key does not show the shorter one's rows; a key nothing
  // matches shows an empty window.
  start();
  answers("dialog win_help\npress accept\ndialog win_help\npress accept\n");
  win_help(ZT_T("err_diam_c"), ZT_T("T"));
  EXPECT_EQ(rows_of("win_help", "list"), (std::vector<std::string>{"Diameter C first", "Diameter C second"}));
  // Drops the journal of the first window, whose rows would otherwise be counted below. The second
  // half of the script is still waiting for the next window.
  start();
  win_help(ZT_T("nothing"), ZT_T("T"));
  used_all();
  EXPECT_TRUE(rows_of("win_help", "list").empty());
  // The list is still started, with a row count of 0.
  EXPECT_TRUE(journal_has("dialog win_help list list new 0 0"));
}

TEST_F(help_windows, the_interface_language_picks_the_column) {
  // The language letter selects the field: D reads MSG_D, so the row shows D2 and not the text of
  // MSG_E.
  zt_strcpy_s(gen_def.lang, 2, ZT_T("D"));
  answers("dialog win_help\npress accept\n");
  win_help(ZT_T("other"), ZT_T("T"));
  used_all();
  EXPECT_EQ(rows_of("win_help", "list"), std::vector<std::string>{"D2"});
}

TEST_F(help_windows, a_missing_help_file_is_reported_and_shows_no_window) {
  std::filesystem::remove(dir / "ZT" / "ZT_HLP_G.DBF");
  answers("dialog ok_1\npress accept\n");
  win_help(ZT_T("err_diam"), ZT_T("T"));
  used_all();
  // The same message goes to the command line and to the ok_1 box. In the dialog journal the
  // backslashes of the path are doubled.
  EXPECT_EQ(host_transcript(), "\nM445 M23 C:\\ZT\\ZT_HLP_G.DBF");
  EXPECT_TRUE(journal_has("dialog ok_1 set title=M446"));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M23 C:\\\\ZT\\\\ZT_HLP_G.DBF")) << journal_text();
  EXPECT_TRUE(journal_with("dialog", "win_help").empty());

  // A help table without KEY cannot be read: message 463.
  make_table("ZT/ZT_HLP_G.DBF", "field NAME C 10\nfield MSG_E C 30\nrows\nx | y\n");
  start();
  answers("dialog ok_1\npress accept\n");
  win_help(ZT_T("err_diam"), ZT_T("T"));
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set title=M448"));
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M463"));
}

TEST_F(help_windows, tutorial_and_video_links_with_the_language_in_lower_case) {
  answers("dialog win_help_v\npress tutorial\npress video\npress accept\n");
  // The suffixes are completed to page names: _c09 becomes zte_c09.htm below zte/html/, while
  // _09_01 becomes zte_09_01.htm directly below the video address. The e is the language letter in
  // lower case.
  win_help_v(ZT_T("err_diam"), ZT_T("T"), ZT_T("_c09"), ZT_T("_09_01"));
  used_all();
  EXPECT_SHELL((std::vector<std::string>{"- https://tut.example/zte/html/zte_c09.htm - 1",
                                                         "- https://vid.example/v/zte_09_01.htm - 1"}));
  EXPECT_TRUE(journal_with("dialog", "mode").empty()) << "both buttons enabled";

  // Only a video page: Tutorial is disabled.
  start();
  answers("dialog win_help_v\npress video\npress accept\n");
  // A null suffix means that there is no such page, and its button is disabled.
  win_help_v(ZT_T("err_diam"), ZT_T("T"), nullptr, ZT_T("_06_02"));
  used_all();
  EXPECT_TRUE(journal_has("dialog win_help_v mode tutorial 1"));
  EXPECT_FALSE(journal_has("dialog win_help_v mode video 1"));
  EXPECT_SHELL(std::vector<std::string>{"- https://vid.example/v/zte_06_02.htm - 1"});

  // No suffix at all: both disabled.
  start();
  answers("dialog win_help_v\npress accept\n");
  win_help_v(ZT_T("err_diam"), ZT_T("T"), ZT_T(""), nullptr);
  used_all();
  EXPECT_TRUE(journal_has("dialog win_help_v mode tutorial 1"));
  EXPECT_TRUE(journal_has("dialog win_help_v mode video 1"));

  zt_char link[HELP_LINK_CAP];
  EXPECT_EQ(help_tut_link(ZT_T("_c06"), link, HELP_LINK_CAP), RTNORM);
  EXPECT_EQ(u8(link), "https://tut.example/zte/html/zte_c06.htm");
  // Ten characters cannot hold the link. The buffer still had the link from the call before, so
  // the empty result shows that a failure clears it.
  EXPECT_EQ(help_vid_link(ZT_T("_c06"), link, 10), RTERROR);
  EXPECT_EQ(u8(link), "");
}

TEST_F(help_windows, list_viewer_columns_sort_notice_and_help) {
  dbft* t = dbft_new();
  ASSERT_EQ(dbft_define(t, ZT_T("A"), ZT_T("B"), ZT_T("")), RTNORM);
  // b1 goes in before a1, so the table order and the sorted order differ. The first pair is
  // spelled out to give the list its element type.
  for (auto [a, b] : {std::pair{"b1", "x"}, {"a1", "y"}}) {
    dbft_append_blank(t);
    dbft_replace(ZT_T("A"), zs(a).c_str(), t);
    dbft_replace(ZT_T("B"), zs(b).c_str(), t);
  }
  // The field list is shared by several calls below and stays the test's own; it is freed at the
  // end along with the table.
  txt_node* two = fields({ZT_T("A"), ZT_T("B")});
  answers("dialog win_help\npress accept\n");
  EXPECT_EQ(dlg_list_table(ZT_T("win_help"), t, two, 0, ZT_T("T"), ZT_T("L"), nullptr, nullptr, nullptr), RTNORM);
  used_all();
  // Each value, a tab between fields, and a blank after each.
  EXPECT_TRUE(journal_has("dialog win_help list list row 0 b1\\t x ")) << journal_text();
  EXPECT_TRUE(journal_has("dialog win_help list list row 1 a1\\t y "));

  // Sorted by the whole row text; help opens the help window of the key on
  // top, and the viewer stays open until OK.
  start();
  // The answers follow the nesting: help is pressed in the viewer, the first accept closes the
  // help window on top and the second closes the viewer.
  answers("dialog win_help\npress help\ndialog win_help\npress accept\npress accept\n");
  EXPECT_EQ(dlg_list_table(ZT_T("win_help"), t, two, 1, ZT_T("Codes"), ZT_T("L"), ZT_T("other"), nullptr, nullptr),
            RTNORM);
  used_all();
  // The fourth argument asks for sorting, so a1 now comes before b1.
  EXPECT_TRUE(journal_has("dialog win_help list list row 0 a1\\t y "));
  // The help window takes over the viewer's title, Codes.
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 Codes")) << journal_text();
  EXPECT_EQ(journal_with("dialog", "win_help list list row 0 Not this one").size(), 1u);

  // A field the table lacks: nothing shown, RTNORM.
  start();
  txt_node* bad = fields({ZT_T("A"), ZT_T("C")});
  // C is not a field of the table. The viewer gives up before any dialog opens, yet reports
  // RTNORM, so a caller cannot tell this from a list that was shown.
  EXPECT_EQ(dlg_list_table(ZT_T("win_help"), t, bad, 0, ZT_T("T"), ZT_T("L"), nullptr, nullptr, nullptr), RTNORM);
  EXPECT_TRUE(journal("dialog").empty());
  txt_free(bad);

  // No table: the alert; a dialog the file lacks: one line and RTERROR.
  EXPECT_EQ(dlg_list_table(ZT_T("win_help"), nullptr, two, 0, ZT_T("T"), ZT_T("L"), nullptr, nullptr, nullptr),
            RTNORM);
  EXPECT_EQ(journal("alert"), std::vector<std::string>{"M428"});
  start();
  EXPECT_EQ(dlg_list_table(ZT_T("no_such"), t, two, 0, ZT_T("T"), ZT_T("L"), nullptr, nullptr, nullptr), RTERROR);
  EXPECT_EQ(host_transcript(), "\nM276 no_such");
  txt_free(two);
  dbft_free(t);
}

TEST_F(help_windows, the_notice_above_1000_rows) {
  // The two sides of the limit: 1000 rows bring no notice, 1001 do.
  for (int n : {1000, 1001}) {
    dbft* t = dbft_new();
    ASSERT_EQ(dbft_define(t, ZT_T("A"), ZT_T("")), RTNORM);
    for (int i = 0; i < n; i++) {
      dbft_append_blank(t);
      dbft_replace(ZT_T("A"), ZT_T("v"), t);
    }
    txt_node* f = fields({ZT_T("A")});
    start();
    answers("dialog win_help\npress accept\n");
    EXPECT_EQ(dlg_list_table(ZT_T("win_help"), t, f, 0, ZT_T("T"), ZT_T("L"), nullptr, nullptr, nullptr), RTNORM);
    used_all();
    EXPECT_EQ(printed("\nM297\n"), n == 1001) << n;
    // The notice does not shorten the list: with 1001 rows all 1001 are still announced to it.
    EXPECT_TRUE(journal_has("dialog win_help list list new 0 " + std::to_string(n)));
    txt_free(f);
    dbft_free(t);
  }
}

TEST_F(help_windows, shell_open_maps_the_shells_result) {
  make_file("DOCS/here.pdf");
  // The host's file search.
  zt_char found[FIND_FILE_CAP];
  EXPECT_EQ(find_file(ZT_T("C:\\DOCS\\here.pdf"), found, FIND_FILE_CAP), RTNORM);
  EXPECT_EQ(find_file(ZT_T("C:\\DOCS\\gone.pdf"), found, FIND_FILE_CAP), RTERROR);
#if !HOST_WIN_SUBSTITUTE
  // The file search above is checked on both kinds of build; only the shell results need the
  // substitute.
  GTEST_SKIP() << "the shell is the machine's own on a Windows build: its results cannot be set";
#else
  struct row {
    int shell;
    int rc;
  };
  // ShellExecute reports success with a value above 32, so 33 and 32 are the two sides of the
  // limit. SE_ERR_NOASSOC and 0 lie below it and count as failures.
  for (row r : {row{42, RTNORM}, row{33, RTNORM}, row{32, RTERROR}, row{SE_ERR_NOASSOC, RTERROR}, row{0, RTERROR}}) {
    host_shell_set_result(r.shell);
    EXPECT_EQ(shell_open(ZT_T("https://example.invalid/a.htm")), r.rc) << r.shell;
  }
  // A local document that does not exist.
  host_shell_set_result(42);
  // The shell is set to succeed, so the error must come from a check that the file exists. The web
  // address above passed without one.
  EXPECT_EQ(shell_open(ZT_T("C:\\DOCS\\missing.pdf")), RTERROR);
  EXPECT_EQ(shell_open(ZT_T("C:\\DOCS\\here.pdf")), RTNORM);
  // The last journal entry is the existing document, handed over with its full path.
  EXPECT_EQ(journal("shell").back(), "- C:\\\\DOCS\\\\here.pdf - 1");
#endif
}

}  // namespace
