// The message table: 1529 messages of the interface language's column; the
// count, the header and the order of the records are checked; the "\n" rule;
// the built-in texts.
#include <functional>

#include "settings_fixture.h"

namespace {

// The source of a message file: the header and messages 1 .. n ("Message
// i" in MSG_E, "Meldung i" in MSG_G), with a hook that may change the rows
// (the row list holds "N_MSG|MSG_E|MSG_G").
std::string msg_source(int n, int header_count, const std::function<void(std::vector<std::string>&)>& edit = {},
                       bool with_g = true) {
  std::vector<std::string> rows;
  rows.push_back(std::to_string(header_count) +
                 " | VORNEX-Piping GRAPHIC MESSAGE VARIABLES of this version | VORNEX-Piping GRAPHIC MESSAGE VARIABLES");
  for (int i = 1; i <= n; i++)
    rows.push_back(std::to_string(i) + " | \"Message " + std::to_string(i) + "   \" | Meldung " + std::to_string(i));
  if (edit) edit(rows);
  std::string s = "field N_MSG N 4\nfield MSG_E C 80\n";
  if (with_g) s += "field MSG_G C 40\n";
  s += "rows\n";
  for (std::string r : rows) {
    if (!with_g) r = r.substr(0, r.rfind('|'));
    s += r + "\n";
  }
  return s;
}

class MsgTableTest : public settings_test {
 protected:
  void SetUp() override {
    settings_test::SetUp();
    gen_def.lang[0] = ZT_T('E');
  }
  void file(const std::string& source) { make_table("VX/ZT_MSG_G.DBF", source); }
  std::string bad() const { return "**ERROR: System Messages file bad format: D:\\VX\\ZT_MSG_G.DBF"; }
};

TEST_F(MsgTableTest, LoadsEveryMessageOfTheLanguage) {
  file(msg_source(1529, 1529, [](std::vector<std::string>& r) {
    r[5] = "5 | \\nWord on a new line | x";
    r[6] = "6 | \"  inner  blanks  \" | x";
    r[7] = "7 | \\n | x";
  }));
  ASSERT_EQ(load_msg_table(1529), RTNORM) << host_transcript();
  EXPECT_EQ(u8(msg_text(1)), "Message 1");  // trailing blanks removed
  EXPECT_EQ(u8(msg_text(1529)), "Message 1529");
  EXPECT_EQ(u8(msg_text(5)), "\nWord on a new line");
  EXPECT_EQ(u8(msg_text(6)), "  inner  blanks");
  EXPECT_EQ(u8(msg_text(7)), "\n");
  EXPECT_EQ(u8(msg_text(0)), "");
  EXPECT_EQ(u8(msg_text(1530)), "");
  EXPECT_TRUE(alerts().empty());

  // Another language column; a reload replaces every slot.
  gen_def.lang[0] = ZT_T('G');
  ASSERT_EQ(load_msg_table(1529), RTNORM);
  EXPECT_EQ(u8(msg_text(1)), "Meldung 1");
  EXPECT_EQ(u8(msg_text(1529)), "Meldung 1529");
}

struct count_case {
  int messages;
  int header;
  const char* line;
};

TEST_F(MsgTableTest, CountAndHeaderMustMatch) {
  const count_case cases[] = {
      {1528, 1529, "**ERROR: file from incompatible version: D:\\VX\\ZT_MSG_G.DBF n_rec=1529"},
      {1530, 1529, "**ERROR: file from incompatible version: D:\\VX\\ZT_MSG_G.DBF n_rec=1531"},
      {1529, 1528, nullptr},  // the header's count must be the expected one
  };
  for (const count_case& c : cases) {
    file(msg_source(c.messages, c.header));
    host_transcript_clear();
    host_journal_clear();
    EXPECT_EQ(load_msg_table(1529), RTERROR) << c.messages;
    std::string line = c.line ? c.line : bad();
    EXPECT_EQ(host_transcript(), "\n" + line);
    EXPECT_EQ(alerts(), std::vector<std::string>{host_journal_escape(line)});
    EXPECT_EQ(msg_table[1], nullptr);
  }
  // A wrong header text.
  file(msg_source(1529, 1529, [](std::vector<std::string>& r) { r[0] = "1529 | VORNEX-Piping GRAPHIC MESSAGES | x"; }));
  EXPECT_EQ(load_msg_table(1529), RTERROR);
  EXPECT_EQ(alerts().back(), host_journal_escape(bad()));
  // An expected count the table cannot hold.
  file(msg_source(1530, 1530));
  EXPECT_EQ(load_msg_table(1530), RTERROR);
}

TEST_F(MsgTableTest, OrderIsStrict) {
  file(msg_source(1529, 1529, [](std::vector<std::string>& r) { r[2] = "3 | second record | x"; }));
  EXPECT_EQ(load_msg_table(1529), RTERROR);
  EXPECT_EQ(host_transcript(), "\n" + bad());
  // The slots read before the break keep their new texts.
  EXPECT_EQ(u8(msg_text(1)), "Message 1");
  EXPECT_EQ(msg_table[2], nullptr);
}

TEST_F(MsgTableTest, MissingLanguageColumn) {
  file(msg_source(1529, 1529, {}, false));
  gen_def.lang[0] = ZT_T('G');
  EXPECT_EQ(load_msg_table(1529), RTERROR);
  EXPECT_EQ(host_transcript(), "\n" + bad() + " msg_field=MSG_G");
  EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(MsgTableTest, DeletedRecordDoesNotCount) {
  file(msg_source(1529, 1529, [](std::vector<std::string>& r) { r.insert(r.begin() + 3, "* 99 | old text | x"); }));
  EXPECT_EQ(load_msg_table(1529), RTNORM) << host_transcript();
  EXPECT_EQ(u8(msg_text(3)), "Message 3");
}

TEST_F(MsgTableTest, MissingFile) {
  EXPECT_EQ(load_msg_table(1529), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: missing System Messages file: \nD:\\VX\\ZT_MSG_G.DBF");
  EXPECT_EQ(alerts(), std::vector<std::string>{"**ERROR: missing System Messages file: D:\\\\VX\\\\ZT_MSG_G.DBF"});
}

TEST_F(MsgTableTest, BuiltInTextsUntilTheTableIsLoaded) {
  ASSERT_EQ(msg_set_builtin(), RTNORM);
  EXPECT_EQ(u8(msg_text(73)), "**ERROR: VORNEX-Piping environment not set");
  EXPECT_EQ(u8(msg_text(446)), "**ERROR**");
  EXPECT_EQ(u8(msg_text(936)), "3D Model File Name too long =");
  EXPECT_EQ(u8(msg_text(1319)), "Folder Name too long =");
  EXPECT_EQ(u8(msg_text(74)), "");
  // A failed load leaves them; a good load replaces them.
  EXPECT_EQ(load_msg_table(1529), RTERROR);
  EXPECT_EQ(u8(msg_text(446)), "**ERROR**");
  file(msg_source(1529, 1529));
  ASSERT_EQ(load_msg_table(1529), RTNORM);
  EXPECT_EQ(u8(msg_text(446)), "Message 446");
}

}  // namespace
