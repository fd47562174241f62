// The answers file: comments, every kind of line, errors that name the
// line, answers left unused at the end of a run.
#include <cstdio>

#include "host/win.h"
#include "host/win_control.h"
#include "input_fixture.h"
#include "test_paths.h"

namespace {

TEST_F(InputTest, FileWithCommentsAndEveryKindOfLine) {
  std::string dir = zt_test_temp_dir("answers");
  ASSERT_FALSE(dir.empty());
  std::string path = dir + "/answers_test.txt";
  FILE* fp = std::fopen(path.c_str(), "wb");
  std::fputs(
      "# dialogs\r\n"
      "dialog popup_1h\r\n"
      "  set pop1 2\r\n"
      "  set edit \"  with blanks \"\r\n"
      "  rows list 0 4\r\n"
      "  press accept\r\n"
      "  press img 3 4\r\n"
      "  move 10 -20\r\n"
      "  close\r\n"
      "\r\n"
      "   # prompts\r\n"
      "type 12,5\r\n"
      "enter\r\n"
      "cancel\r\n"
      "point 1,2\r\n"
      "pick 1A at 1,2,3 in 2B 3C\r\n"
      "miss\r\n"
      "snap 0,0,0\r\n"
      "nosnap\r\n"
      "select 1A 1B\r\n"
      "break\r\n",
      fp);
  std::fclose(fp);
  std::string err;
  ASSERT_EQ(host_answers_load(path, &err), 0) << err;
  EXPECT_EQ(host_answers_left(), 18);
  EXPECT_EQ(host_answers_load(path + ".missing", &err), -1);
  EXPECT_EQ(err, path + ".missing: cannot open the answers file");
  // A failed load keeps the answers there were.
  EXPECT_EQ(host_answers_left(), 18);
  // Unused answers fail the run at its end.
  EXPECT_EQ(host_input_finish(), 1);
  EXPECT_TRUE(journal_has("script 18 answers were not used, the first at " + host_journal_escape(path) +
                          ":2: \"dialog popup_1h\""));
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(InputTest, ErrorsNameTheLine) {
  struct bad {
    const char* line;
    const char* message;
  };
  const bad cases[] = {
      {"dialog", "\"dialog\" takes one dialog name"},
      {"dialog a b", "\"dialog\" takes one dialog name"},
      {"set", "\"set\" needs a tile key and a value"},
      {"set k \"abc", "quoted value without its closing quote"},
      {"set k \"a\" b", "text after the closing quote"},
      {"type \"a\\q\"", "unknown escape \\q in a quoted value"},
      {"rows list x", "\"x\" is not a row number"},
      {"rows list", "\"rows\" needs a tile key and row numbers"},
      {"press b 1", "\"press\" takes a tile key and, for an image button, X Y"},
      {"move 1", "\"move\" takes the new X and Y as whole numbers"},
      {"move a b", "\"move\" takes the new X and Y as whole numbers"},
      {"close now", "\"close\" takes nothing after it"},
      {"enter 1", "\"enter\" takes nothing after it"},
      {"point 1", "\"point\" needs a point X,Y or X,Y,Z"},
      {"point 1,2,3,4", "\"point\" needs a point X,Y or X,Y,Z"},
      {"point 1,nan", "\"point\" needs a point X,Y or X,Y,Z"},
      {"snap", "\"snap\" needs a point X,Y or X,Y,Z"},
      {"pick", "\"pick\" needs a handle (hex), \"near X,Y\" or KEY=VALUE words"},
      {"pick xyz", "\"pick\" needs a handle (hex), \"near X,Y\" or KEY=VALUE words"},
      {"pick near", "\"near\" needs a point X,Y or X,Y,Z"},
      {"pick colour=red", "unknown selector \"colour\" (type, layer, block, nth)"},
      {"pick type=", "selector \"type\" has no value"},
      {"pick 1A at", "\"at\" needs a point X,Y or X,Y,Z"},
      {"pick 1A in", "\"in\" needs the handles of the containing inserts"},
      {"pick 1A in 2G", "\"2G\" is not a handle"},
      {"pick 1A over", "unexpected \"over\" in \"pick\""},
      {"miss 1A", "unexpected \"1A\" in \"miss\""},
      {"select 1A zz", "\"zz\" is not a handle"},
      {"msgbox maybe", "\"maybe\" is not a message-box answer"},
      {"msgbox 12", "\"12\" is not a message-box answer"},
      {"frobnicate", "unknown answer \"frobnicate\""},
      // A word is shown escaped (a NUL byte does not end the message) and
      // cut to a readable length.
      {"frob\x01nicate", "unknown answer \"frob\\x01nicate\""},
      {"set k \"a\\\x02\"", "unknown escape \"\\x02\" in a quoted value"},
  };
  for (const bad& c : cases) {
    std::string err;
    EXPECT_EQ(host_answers_load_text(std::string("# first\n\n") + c.line + "\ntype 1\n", "a.txt", &err), -1)
        << c.line;
    EXPECT_EQ(err, std::string("a.txt:3: ") + c.message) << c.line;
  }
  std::string err;
  std::string nul("frob\0after", 10);
  EXPECT_EQ(host_answers_load_text(nul + "\n", "a.txt", &err), -1);
  EXPECT_EQ(err, "a.txt:1: unknown answer \"frob\\x00after\"");
  std::string huge(10 * 1024 * 1024, 'x');
  EXPECT_EQ(host_answers_load_text("type 1\n" + huge + "\n", "a.txt", &err), -1);
  EXPECT_EQ(err, "a.txt:2: unknown answer \"" + std::string(60, 'x') + "\"... (10485760 bytes)");
}

TEST_F(InputTest, MessageBoxAnswersGoToTheWindowsMessageBoxes) {
  answers("msgbox yes\ntype 4\nmsgbox 2\n");
  EXPECT_EQ(host_answers_left(), 1);
  EXPECT_EQ(host_msgbox_pending(), 2);
  int n;
  EXPECT_EQ(acedGetInt(ZT_T("N: "), &n), RTNORM);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"Question", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxW(nullptr, L"Sure?", L"Question", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(host_msgbox_pending(), 0);
}

}  // namespace
