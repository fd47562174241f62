// The system settings: 369 rows, the version check, the interface language,
// the web addresses and the switches of the online check.
#include "records/sys_set.h"
#include "settings_fixture.h"

namespace {

class SysSetTest : public settings_test {
 protected:
  // The table with its rows replaced or added by code ("CODE" -> "VALUE_C |
  // VALUE_R | VALUE_N"; an empty value removes the row), filled to count.
  void table(std::map<std::string, std::string> change = {}, int count = SET_ROW_COUNT) {
    std::map<std::string, std::string> rows = {
        {"VERSION", "2024.0.3 | 0 | 1"},
        {"CURR_LANG", "e | 0 | 0"},
        {"ZWCAD_FNTP", "ZW_ | 0 | 0"},
        {"URL_HTML", "https://h.example.invalid/page/ | 0 | 2"},
        {"URL_DOWN", "https://d.example.invalid/files/ | 0 | 1"},
        {"URL_TUTOR", "https://t.example.invalid/tut/ | 0 | 0"},
        {"URL_VIDEO", "https://v.example.invalid/vid/ | 0 | 0"},
        {"PRJ_NAME", "Sample | 0 | 1"},
    };
    for (auto& c : change) rows[c.first] = c.second;
    std::vector<std::string> r;
    for (const char* code : {"VERSION", "CURR_LANG", "ZWCAD_FNTP", "URL_HTML", "URL_DOWN", "URL_TUTOR", "URL_VIDEO",
                             "PRJ_NAME"})
      if (!rows[code].empty()) r.push_back(std::string(code) + " | " + rows[code]);
    make_table("VX/ZT_SET.DBF", settings_source(r, count));
  }
};

TEST_F(SysSetTest, ReadsTheRowsIntoTheGeneralSettings) {
  table();
  ASSERT_EQ(load_system_setup(), RTNORM) << host_transcript();
  EXPECT_EQ(u8(gen_def.version), "2024.0");
  EXPECT_EQ(gen_def.fl_web_check, 1);
  EXPECT_EQ(u8(gen_def.lang), "E");
  EXPECT_EQ(u8(gen_def.zwcad_fntp), "ZW_");
  EXPECT_EQ(u8(gen_def.url_html), "https://h.example.invalid/page/");
  EXPECT_EQ(gen_def.url_html_n, 2);
  EXPECT_EQ(u8(gen_def.url_down), "https://d.example.invalid/files/");
  EXPECT_EQ(gen_def.url_down_n, 1);
  EXPECT_EQ(u8(gen_def.url_tutor), "https://t.example.invalid/tut/");
  EXPECT_EQ(u8(gen_def.url_video), "https://v.example.invalid/vid/");
  EXPECT_EQ(gen_def.fl_prj_name, 1);
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(SysSetTest, TableMustHold369Rows) {
  for (int n : {368, 370}) {
    table({}, n);
    host_transcript_clear();
    host_journal_clear();
    EXPECT_EQ(load_system_setup(), RTERROR) << n;
    std::string text = "**ERROR: system setup file from incompatible version: D:\\VX\\ZT_SET.DBF";
    EXPECT_EQ(host_transcript(), "\n" + text + " n_rec=" + std::to_string(n));
    EXPECT_EQ(alerts(), (std::vector<std::string>{host_journal_escape(text),
                                                  "**ERROR: reinstall the system or latest patch"}));
    EXPECT_EQ(u8(gen_def.version), "");
  }
  // Deleted records do not count.
  make_table("VX/ZT_SET.DBF", settings_source({"VERSION | 2024.0 | 0 | 0", "* OLD | x | 0 | 0", "CURR_LANG | E | 0 | 0",
                                              "ZWCAD_FNTP | | 0 | 0", "URL_HTML | | 0 | 0", "URL_DOWN | | 0 | 0",
                                              "URL_TUTOR | | 0 | 0", "URL_VIDEO | | 0 | 0", "PRJ_NAME | | 0 | 0"},
                                             SET_ROW_COUNT));
  EXPECT_EQ(load_system_setup(), RTNORM) << host_transcript();
}

TEST_F(SysSetTest, VersionMustMatchTheProgram) {
  zt_char code[ZT_VERSION_CODE_CAP];
  version_code(code);
  EXPECT_EQ(u8(code), "2024");
  table({{"VERSION", "2023.9 | 0 | 0"}});
  EXPECT_EQ(load_system_setup(), RTERROR);
  std::string text = "**ERROR: system setup file from incompatible version: D:\\VX\\ZT_SET.DBF";
  EXPECT_EQ(host_transcript(), "\n" + text);
  EXPECT_EQ(alerts(), std::vector<std::string>{host_journal_escape(text)});
  // Only the first four characters are compared.
  table({{"VERSION", "2024-anything | 0 | 0"}});
  EXPECT_EQ(load_system_setup(), RTNORM);
  EXPECT_EQ(u8(gen_def.version), "2024-a");
  EXPECT_EQ(gen_def.fl_web_check, 0);
  table({{"VERSION", "202 | 0 | 0"}});
  EXPECT_EQ(load_system_setup(), RTERROR);
}

struct value_case {
  const char* code;
  std::string row;
  std::function<std::string()> got;
  const char* want;
};

TEST_F(SysSetTest, TellingRows) {
  const std::string s17 = "https://a.b/c/d/e";   // 17 characters
  const std::string s18 = "https://a.b/c/d/ef";  // 18 characters
  ASSERT_EQ(s17.size(), 17u);
  auto lang = [] { return u8(gen_def.lang); };
  auto down = [] { return u8(gen_def.url_down); };
  auto web = [] { return std::to_string(gen_def.fl_web_check); };
  auto prj = [] { return std::to_string(gen_def.fl_prj_name); };
  const value_case cases[] = {
      {"CURR_LANG", " | 0 | 0", lang, "E"},
      {"CURR_LANG", "s | 0 | 0", lang, "S"},
      {"CURR_LANG", "deu | 0 | 0", lang, "D"},
      {"URL_DOWN", s17 + " | 0 | 0", down, "https://www.kalmiro.com/download/"},
      {"URL_DOWN", s18 + " | 0 | 0", down, "https://a.b/c/d/ef"},
      {"URL_DOWN", " | 0 | 0", down, "https://www.kalmiro.com/download/"},
      {"VERSION", "2024.0 | 0 | 7", web, "1"},
      {"VERSION", "2024.0 | 0 | 0", web, "0"},
      {"VERSION", "2024.0 | 0 | -1", web, "1"},
      {"PRJ_NAME", "x | 0 | 2", prj, "0"},
      {"PRJ_NAME", "x | 0 | -1", prj, "0"},
      {"PRJ_NAME", "x | 0 | 1", prj, "1"},
      {"PRJ_NAME", "x | 0 | 0", prj, "0"},
  };
  for (const value_case& c : cases) {
    std::memset(&gen_def, 0, sizeof gen_def);
    table({{c.code, c.row}});
    ASSERT_EQ(load_system_setup(), RTNORM) << c.code << " " << c.row;
    EXPECT_EQ(c.got(), c.want) << c.code << " " << c.row;
  }
}

TEST_F(SysSetTest, MissingRows) {
  messages({445, 24, 56});
  std::string bad = "**ERROR: System Setup file bad format: D:\\VX\\ZT_SET.DBF";
  table({{"URL_TUTOR", ""}});
  EXPECT_EQ(load_system_setup(), RTERROR);
  EXPECT_EQ(host_transcript(), "\nM445 M24 D:\\VX\\ZT_SET.DBF\nM56 URL_TUTOR\n" + bad);
  EXPECT_EQ(alerts(), std::vector<std::string>{host_journal_escape(bad)});
  // The values read before the failing row stay.
  EXPECT_EQ(u8(gen_def.url_down), "https://d.example.invalid/files/");
  // PRJ_NAME: only the row reader's lines.
  host_transcript_clear();
  host_journal_clear();
  table({{"PRJ_NAME", ""}});
  EXPECT_EQ(load_system_setup(), RTERROR);
  EXPECT_EQ(host_transcript(), "\nM445 M24 D:\\VX\\ZT_SET.DBF\nM56 PRJ_NAME");
  EXPECT_TRUE(alerts().empty());
}

TEST_F(SysSetTest, MissingFile) {
  EXPECT_EQ(load_system_setup(), RTERROR);
  std::string text = "**ERROR: missing System Setup file: D:\\VX\\ZT_SET.DBF";
  EXPECT_EQ(host_transcript(), "\n" + text);
  EXPECT_EQ(alerts(), std::vector<std::string>{host_journal_escape(text)});
}

}  // namespace
