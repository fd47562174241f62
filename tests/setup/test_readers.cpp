// The installer's start-up readers: command line, message file, script keys
// and macros, over the recording stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ins_fixture.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/macro.h"
#include "setup/vx_ins/msg_file.h"
#include "setup/vx_ins/si.h"
#include "setup/vx_ins/start.h"

namespace {

const char k_msg_path[] = "C:\\medium\\VX_MSG_E.DAT";
// The two lines ahead of the messages. Error boxes count from the line after them, so a fault in
// "Format error in line: 2" sits on the file's fourth line.
const char k_head[] = "VX_INS - Message file\r\nskipped\r\n";

struct msg_case {
  const char* name;
  std::string content;  // "" with exists false: no file
  bool exists;
  const char* box;      // expected text of the one box
};

TEST(MsgFile, ErrorsEndTheLoadWithTheirBox) {
  const std::string long_text(248, 'x');  // 3 + 248 = 251 characters
  // One message above the limit of 100; its number is in sequence, so the count is what gets it
  // refused.
  std::string hundred_one = ins_msg_file(100) + "101too many\r\n";
  // Numbers have to run from 001 without a gap, and an empty line counts as a break in them. The
  // heading must be complete and a second line must follow it.
  const msg_case cases[] = {
      {"missing", "", false, "**ERROR: Missing Message File"},
      {"empty", "", true, "**ERROR: Void file"},
      {"bad heading", "VX_INS - Message fil\r\nx\r\n", true, "**ERROR: Format error"},
      {"no second line", "VX_INS - Message file", true, "**ERROR: Format error"},
      {"third line numbered 2", std::string(k_head) + "002two\r\n", true, "Format error in line: 1"},
      {"gap", std::string(k_head) + "001one\r\n003three\r\n", true, "Format error in line: 2"},
      {"251 characters", std::string(k_head) + "001one\r\n002" + long_text + "\r\n003x\r\n", true,
       "Format error in line: 2"},
      {"more than 100", hundred_one, true, "Format error in line: 101"},
      {"empty line", std::string(k_head) + "001one\r\n\r\n", true, "Format error in line: 2"},
  };
  for (const msg_case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os* os = fake_os_install("vx_msg");
    if (c.exists) os->write(k_msg_path, c.content);
    EXPECT_EQ(msg_file_load(k_msg_path), 0);
    ASSERT_EQ(os->boxes.size(), 1u);
    EXPECT_EQ(os->boxes[0], std::string("File: ") + k_msg_path + "|" + c.box);
  }
}

TEST(MsgFile, NumbersLineEndsAndTheLastLine) {
  const char* numbers[] = {"001", "  1", "1  "};
  for (const char* num : numbers) {
    SCOPED_TRACE(num);
    fake_os* os = fake_os_install("vx_msg");
    // Line ends of every kind; the last line has none; text of 247
    // characters (a 250-character line) is kept whole.
    std::string long_text(247, 'y');
    // The heading may have more text after it. The lines end in \n, \r, \r\n and \f in turn, and
    // the blanks behind "first" are expected to be trimmed. With its number the long line has 3 +
    // 247 = 250 characters, one below the length refused above.
    os->write(k_msg_path, std::string("VX_INS - Message file and more\nx\r") + num + "first  \r\n002" + long_text +
                              "\f003third");
    ASSERT_EQ(msg_file_load(k_msg_path), 1);
    EXPECT_TRUE(os->boxes.empty());
    EXPECT_EQ(g_si.msg_count, 3);
    EXPECT_STREQ(g_si.msgs[1], "first");
    EXPECT_EQ(std::string(g_si.msgs[2]), long_text);
    EXPECT_STREQ(g_si.msgs[3], "third");
  }
}

TEST(MsgFile, HundredMessagesFit) {
  fake_os* os = fake_os_install("vx_msg");
  os->write(k_msg_path, ins_msg_file(100));
  ASSERT_EQ(msg_file_load(k_msg_path), 1);
  EXPECT_EQ(g_si.msg_count, 100);
  EXPECT_STREQ(g_si.msgs[100], "M100");
}

// The smallest script used here: a full installation, a module and a version. Other tests append
// their keys to it.
const char k_full[] = "VXINSFUL=\r\nVXMODULE=VORNEX-Piping\r\nVXVERSIO=5.2\r\n";

TEST(Start, KeysFillTheRecord) {
  fake_os* os = fake_os_install("vx_start");
  std::string keys = std::string("* a comment\r\n") + k_full +
                     "VXINSSIZ=45\r\nVXINSPAT=C:\\VORNEX\\&VXMODULE\r\nSHSTMDEL=\r\nSHCUTDEN=2\r\n"
                     "SHCUTDTX=Old &VXMODULE.lnk\r\nSHCUTDTX=Help.lnk\r\nSHCUTNEW=1\r\n"
                     "SHCUTTXT=&VXMODULE &msg[3]\r\nSHCUTEXE=[&PATHSYS]bin\\vx.exe\r\nSHCUTPAR= /l&VXLANG\r\n"
                     "SHCUTICO=vx.ico\r\nUPD_TEXT=notes_&VXLANG.txt   \r\nVXNODESK=\r\n";
  // The command line gives a small "e" and several blanks before the 1: the language is stored as
  // "E" and the 1 turns debug mode on.
  ASSERT_EQ(ins_start_with(os, keys, "", "e   1"), 1);
  const si_rec& s = g_si;
  EXPECT_STREQ(s.lang, "E");
  EXPECT_EQ(s.debug, 1);
  EXPECT_STREQ(s.path_ins, "C:\\medium\\");
  EXPECT_EQ(s.ins_type, 1);
  EXPECT_EQ(s.upd_mode, 0);
  EXPECT_EQ(s.ins_size, 45);
  EXPECT_STREQ(s.path_def, "C:\\VORNEX\\&VXMODULE");  // taken as written
  // The title joins module and version with a blank, and the registry key is built from the module
  // and ends in a backslash.
  EXPECT_STREQ(s.title, "VORNEX-Piping 5.2");
  EXPECT_STREQ(s.reg_key, "Software\\Kalmiro\\VORNEX-Piping\\");
  EXPECT_STREQ(s.msg_title, "Information");
  EXPECT_EQ(s.del_start_group, 1);
  EXPECT_EQ(s.del_desk_group, 0);
  // The count comes from SHCUTDEN, while the SHCUTDTX lines fill the names one after another from
  // index 1.
  EXPECT_EQ(s.old_count, 2);
  EXPECT_STREQ(s.old_names[1], "Old VORNEX-Piping.lnk");
  EXPECT_STREQ(s.old_names[2], "Help.lnk");
  EXPECT_EQ(s.new_count, 1);
  EXPECT_STREQ(s.item_text[1], "VORNEX-Piping M3");
  EXPECT_STREQ(s.item_exe[1], "[]bin\\vx.exe");  // no destination yet in pass 1
  EXPECT_STREQ(s.item_par[1], " /lE");
  EXPECT_STREQ(s.item_ico[1], "vx.ico");
  EXPECT_EQ(s.upd_text_on, 1);
  EXPECT_STREQ(s.upd_text, "notes_E.txt");
  EXPECT_EQ(s.desk_allowed, 0);
  // VXNODESK= clears the choice as well as the permission, since a desktop group is otherwise
  // chosen by default.
  EXPECT_EQ(s.desk_chosen, 0);
  // Debug mode shows each line before it is used.
  ASSERT_GE(os->boxes.size(), 2u);
  EXPECT_EQ(os->boxes[0], "commented line|* a comment");
  EXPECT_EQ(os->boxes[1], "Interpreted script file line|VXINSFUL=");
}

TEST(Start, UpdateTypesAndDefaults) {
  struct {
    const char* key;
    short type, mode;
  } types[] = {{"VXINSUPD=", 2, 1}, {"VXINSUPP=", 3, 1}};
  for (const auto& t : types) {
    fake_os* os = fake_os_install("vx_start");
    ASSERT_EQ(ins_start_with(os, std::string(t.key) + "\r\nVXMODULE=M\r\n", ""), 1);
    EXPECT_EQ(g_si.ins_type, t.type);
    EXPECT_EQ(g_si.upd_mode, t.mode);
    // The values from here on are defaults: the script has no size, no desktop key and no debug
    // mark, so no box appears either.
    EXPECT_EQ(g_si.ins_size, 30);
    EXPECT_EQ(g_si.debug, 0);
    EXPECT_EQ(g_si.desk_allowed, 1);
    EXPECT_EQ(g_si.desk_chosen, 1);
    EXPECT_TRUE(os->boxes.empty());
  }
}

struct start_case {
  const char* name;
  std::string keys;
  const char* cmd;
  const char* box;  // "title|text"
};

TEST(Start, ErrorsEndTheInstaller) {
  const std::string script_title = "File: C:\\medium\\VX_INS.DAT|";
  // The key takes 9 characters and 9 + 242 = 251, one more than a line may have.
  std::string long_line = "VXVERSIO=" + std::string(242, 'v');  // 251 characters
  std::string twenty_items, nineteen_plus;
  // The tables hold entries 1 to 19, so the twentieth title, t19, is the one refused.
  for (int i = 0; i < 20; ++i) twenty_items += "SHCUTTXT=t" + std::to_string(i) + "\r\n";
  // An empty line ends the start-up keys, which is why a module named after one counts as missing.
  // The shortcut counts are refused at 20 and at -1.
  const start_case cases[] = {
      {"no language", k_full, "", "**ERROR**|Missing language code"},
      {"no module", "VXINSFUL=\r\n", "E", "**ERROR**|Missing VXMODULE= key in script file"},
      {"module after an empty line", "VXINSFUL=\r\n\r\nVXMODULE=M\r\n", "E",
       "**ERROR**|Missing VXMODULE= key in script file"},
      {"no type", "VXMODULE=M\r\n", "E", "**ERROR: Installation Type not defined|0"},
      {"20 new", std::string(k_full) + "SHCUTNEW=20\r\n", "E", "Error in line: SHCUTNEW=20"},
      {"20 old", std::string(k_full) + "SHCUTDEN=20\r\n", "E", "Error in line: SHCUTDEN=20"},
      {"negative", std::string(k_full) + "SHCUTDEN=-1\r\n", "E", "Error in line: SHCUTDEN=-1"},
      {"20 item titles", std::string(k_full) + twenty_items, "E", "Error in line: SHCUTTXT=t19"},
      {"bad macro", std::string(k_full) + "SHCUTTXT=a & b\r\n", "E", "Error in line: SHCUTTXT=a & b"},
      {"message 0", std::string(k_full) + "SHCUTTXT=&msg[0]\r\n", "E", "Error in line: SHCUTTXT=&msg[0]"},
      {"too long", std::string(k_full) + long_line + "\r\n", "E", ""},
      {"module too long", "VXINSFUL=\r\nVXMODULE=" + std::string(101, 'm') + "\r\n", "E", ""},
  };
  for (const start_case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_os* os = fake_os_install("vx_start");
    EXPECT_EQ(ins_start_with(os, c.keys, "", c.cmd), 0);
    ASSERT_EQ(os->boxes.size(), 1u);
    // A text beginning with "*" is compared as the whole box, other texts get the script file's
    // title in front, and an empty one, used for overlong lines, checks just the beginning of the
    // message.
    if (c.box[0] == '*' || c.box[0] == 'M')
      EXPECT_EQ(os->boxes[0], c.box);
    else if (c.box[0])
      EXPECT_EQ(os->boxes[0], script_title + c.box);
    else
      EXPECT_EQ(os->boxes[0].rfind(script_title + "Error in line: ", 0), 0u) << os->boxes[0];
  }
}

TEST(Start, NineteenEntriesAndTheMissingScript) {
  // Nineteen is the highest count accepted, and the entries checked are the last ones, at index
  // 19.
  std::string keys = k_full + std::string("SHCUTNEW=19\r\nSHCUTDEN=19\r\n");
  for (int i = 1; i <= 19; ++i) keys += "SHCUTTXT=t" + std::to_string(i) + "\r\nSHCUTDTX=d" + std::to_string(i) + "\r\n";
  fake_os* os = fake_os_install("vx_start");
  ASSERT_EQ(ins_start_with(os, keys, ""), 1);
  EXPECT_STREQ(g_si.item_text[19], "t19");
  EXPECT_STREQ(g_si.old_names[19], "d19");

  os = fake_os_install("vx_start");
  os->write(k_msg_path, ins_msg_file(3));
  // Called directly with the message file as the one file written, so the start gets as far as the
  // missing script. The medium's path has no closing backslash, yet the box shows it correctly
  // joined.
  EXPECT_EQ(ins_start(nullptr, "E", "C:\\medium"), 0);
  ASSERT_EQ(os->boxes.size(), 1u);
  EXPECT_EQ(os->boxes[0], "File: C:\\medium\\VX_INS.DAT|**ERROR: Missing Script File");
}

TEST(Macro, Table) {
  fake_os_install("vx_macro");
  // The record is filled by hand, so the macros are tested without a start. Message 2 stays empty
  // within the count of 3, which makes it a valid macro with an empty result, while &msg[4] lies
  // beyond the count and fails.
  memset(&g_si, 0, sizeof g_si);
  strcpy(g_si.module, "Piping");
  strcpy(g_si.lang, "E");
  strcpy(g_si.path_ins, "C:\\medium\\");
  strcpy(g_si.path_dest, "D:\\vx");
  g_si.msg_count = 3;
  strcpy(g_si.msgs[1], "one");
  strcpy(g_si.msgs[3], "three");
  // Macro names are case-sensitive and may follow one another directly. A lone "&" fails the
  // expansion and is not taken as plain text.
  struct {
    const char* in;
    const char* out;  // null: the expansion fails and the text stays
  } cases[] = {
      {"A&VXLANG&VXMODULE", "AEPiping"},
      {"&PATHINS&PATHSYS\\x", "C:\\medium\\D:\\vx\\x"},
      {"[&msg[1]][&msg[3]]", "[one][three]"},
      {"&msg[2]", ""},
      {"plain", "plain"},
      {"", ""},
      {"&msg[0]", nullptr},
      {"&msg[4]", nullptr},
      {"&msg[1", nullptr},
      {"&msg[x]", nullptr},
      {"a & b", nullptr},
      {"tail&", nullptr},
      {"&vxlang", nullptr},
      {"&VXMODUL", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    char text[251];
    strcpy(text, c.in);
    EXPECT_EQ(macro_expand(text, sizeof text), c.out ? 1 : 0);
    EXPECT_STREQ(text, c.out ? c.out : c.in);
  }
  // A result that does not fit fails and leaves the text.
  char small[12] = "&VXMODULE!";
  EXPECT_EQ(macro_expand(small, 7), 0);
  EXPECT_STREQ(small, "&VXMODULE!");
}

TEST(InsStr, MidFindTrim) {
  // Positions start at 1: from "abcdef", start 2 and count 3 give "bcd". A count of 0 takes the
  // rest, a count past the end is cut, a start past the end gives "", and a start of 0 leaves the
  // output as it was.
  struct {
    const char* text;
    int start, count;
    const char* out;
  } mids[] = {{"abcdef", 2, 3, "bcd"}, {"abcdef", 4, 0, "def"}, {"abcdef", 5, 9, "ef"},
              {"abcdef", 7, 1, ""},    {"abcdef", 0, 2, "untouched"}};
  for (const auto& m : mids) {
    char out[16] = "untouched";
    str_mid(out, sizeof out, m.text, m.start, m.count);
    EXPECT_STREQ(out, m.out) << m.text << " " << m.start << " " << m.count;
  }
  EXPECT_EQ(str_find("a b c", " "), 2);
  // The second blank is at position 4; since positions start at 1, 0 is free to mean not found.
  EXPECT_EQ(str_find_nth("a b c", " ", 2), 4);
  EXPECT_EQ(str_find_nth("a b c", " ", 3), 0);
  EXPECT_EQ(str_find("abc", "x"), 0);
  char t[] = "text   ";
  str_trim_right(t);
  EXPECT_STREQ(t, "text");
}

}  // namespace
