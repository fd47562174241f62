// zt_ini: the full start-up against the short path, the host folder, the
// registry, the failure texts before the message table is loaded, the dialog
// file, the host version and the optional online check.
#include <ctime>

#include "entry/host_ver.h"
#include "entry/registry.h"
#include "entry/startup.h"
#include "host/files.h"
#include "startup_fixture.h"

namespace {

class zt_ini_test : public startup_test {};

const char* const k_banner = "VORNEX-Piping - V2024.0 - 2024.10.03";

TEST_F(zt_ini_test, the_first_drawing_runs_the_full_start_up_and_the_others_the_short_path) {
  test_mode = 1;
  time_debug = 1;
  trace_file_on = 1;
  host_lisp_result r = zt_ini();
  EXPECT_EQ(r.type, RTVOID) << "zt_ini sets no value";
  EXPECT_EQ(test_mode, 0);
  EXPECT_EQ(time_debug, 0);
  EXPECT_EQ(trace_file_on, 0);
  EXPECT_EQ(setup_calls(), std::vector<int>{1});
  EXPECT_REGISTRY_READ(true);
  EXPECT_EQ(u8(path_zt), INSTALL_DIR);
  EXPECT_EQ(u8(msg_table[1529]), "M1529") << "the message table is loaded";
  EXPECT_GE(dcl_id, 0);
  EXPECT_EQ(host_transcript(), "\nM258M75");
  EXPECT_EQ(u8(cad_def.host_dir), "C:\\ACAD\\");
  EXPECT_EQ(gen_def.n_file_max, 25);
  EXPECT_EQ(gen_def.w.pcla, 9) << "the code-field widths are set";
  // (The real Windows folder of a Windows build may be written in other case.)
  EXPECT_EQ(zt_stricmp(cad_def.fonts_dir, ZT_T("C:\\WINDOWS\\Fonts")), 0) << u8(cad_def.fonts_dir);
  EXPECT_EQ(u8(app_zt), "3R-EZ");
  EXPECT_EQ(u8(app_luv), "VORNEX-LUV");
  for (const dlg_pos_rec& p : dlg_pos) EXPECT_EQ(p.first, 1);
  ASSERT_NE(ldwg_curr, nullptr);
  EXPECT_EQ(ldwg_curr->zt_ok, 1);

  // A second drawing: only its record and its set-up.
  open("C:\\P1\\SECOND.dwg");
  host_journal_clear();
  host_transcript_clear();
  zt_ini();
  EXPECT_EQ(setup_calls(), (std::vector<int>{1, 0}));
  EXPECT_REGISTRY_READ(false);
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(record_count(), 2);
  // zt_ini again in the first drawing finds its record.
  ASSERT_EQ(host_doc_switch(doc), RTNORM);
  zt_ini();
  EXPECT_EQ(setup_calls(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(record_count(), 2);

  // Closing every drawing makes the next zt_ini a full start-up again; the
  // dialog file of the first one is unloaded, not kept beside the new one.
  int old_dcl = dcl_id;
  host_doc_close_all();
  EXPECT_EQ(ldwg, nullptr);
  open("C:\\P1\\MODEL.dwg");
  host_journal_clear();
  zt_ini();
  EXPECT_EQ(setup_calls(), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_REGISTRY_READ(true);
  EXPECT_TRUE(journal_has("dialog", "unload " + std::to_string(old_dcl))) << journal_text();
}

TEST_F(zt_ini_test, after_a_failed_full_start_up_only_closing_every_drawing_brings_a_new_one) {
  registry_set("");  // the installation's value is missing
  zt_ini();
  EXPECT_TRUE(setup_calls().empty()) << "the set-up does not run after a failed start-up";
  ASSERT_EQ(record_count(), 1);
  EXPECT_EQ(ldwg->zt_ok, 0);

  // The registry is right now, but the record is there: the short path.
  registry_set(INSTALL_DIR);
  setup_answer() = RTERROR;  // as the set-up refuses without a project
  open("C:\\P1\\SECOND.dwg");
  host_journal_clear();
  zt_ini();
  EXPECT_EQ(setup_calls(), std::vector<int>{0});
  EXPECT_REGISTRY_READ(false);
  ASSERT_EQ(host_doc_switch(doc), RTNORM);
  zt_ini();
  EXPECT_EQ(setup_calls(), (std::vector<int>{0, 0}));
  EXPECT_REGISTRY_READ(false);

  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  setup_answer() = RTNORM;
  zt_ini();
  EXPECT_EQ(setup_calls(), (std::vector<int>{0, 0, 1}));
  EXPECT_REGISTRY_READ(true);
}

TEST_F(zt_ini_test, the_host_folder_is_cut_to_348_characters_and_ends_with_one_backslash) {
  struct folder_case {
    std::string arg;       // the LISP argument as written
    std::string expected;  // cad_def's host folder; "" when refused
    std::string alert;     // the alert of a refusal
  } cases[] = {
      {"\"C:\\\\ACAD\"", "C:\\ACAD\\", ""},
      {"\"C:\\\\ACAD\\\\\"", "C:\\ACAD\\", ""},
      {"\"C:\\\\ACAD   \"", "C:\\ACAD\\", ""},
      {"\"" + std::string(400, 'A') + "\"", std::string(348, 'A') + "\\", ""},
      {"\"" + std::string(346, 'A') + "\\\\  \"", std::string(346, 'A') + "\\", ""},
      {"\"     \"", "", ""},
      {"", "", "**ERROR: (zt_ini) cannot get CAD main installation folder"},
      {"42", "", "**ERROR: (zt_ini) parameter must contain a text string"},
  };
  for (const folder_case& c : cases) {
    host_doc_close_all();
    cad_def.host_dir[0] = 0;
    open("C:\\P1\\MODEL.dwg");
    host_journal_clear();
    host_transcript_clear();
    host_lisp_result r = zt_ini(c.arg);
    EXPECT_EQ(r.type, RTVOID) << c.arg;
    EXPECT_EQ(u8(cad_def.host_dir), c.expected) << c.arg;
    if (c.expected.empty()) {
      EXPECT_EQ(journal("alert"), c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert})
          << c.arg;
      EXPECT_REGISTRY_READ(false) << c.arg;
      EXPECT_EQ(host_transcript(), "") << c.arg;
    }
  }
}

TEST_F(zt_ini_test, the_registry_value_may_have_170_characters_and_the_luv_folder_is_optional) {
  std::string v170 = "c:\\" + std::string(167, 'x');
  registry_set(v170);
  zt_ini();
  EXPECT_EQ(u8(path_zt), "C:\\" + std::string(167, 'X')) << "kept in upper case";
  EXPECT_TRUE(printed("**ERROR: missing System Setup file: C:\\" + std::string(167, 'X') + "\\ZT_SET.DBF"));
  EXPECT_EQ(u8(path_luv), "");
  EXPECT_EQ(gen_def.fl_luv, 0);

  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  registry_set(v170 + "x");
  host_journal_clear();
  zt_ini();
  EXPECT_EQ(journal("alert"), std::vector<std::string>{"***ERROR: VORNEX-Piping installation path too long: > 170"});
  EXPECT_EQ(u8(path_zt), "");

  // The LUV module's folder: read in upper case when there, refused when
  // too long.
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  registry_set(INSTALL_DIR, "c:\\kalmiro\\vornex-luv");
  zt_ini();
  EXPECT_EQ(u8(path_luv), "C:\\KALMIRO\\VORNEX-LUV");
  EXPECT_EQ(gen_def.fl_luv, 1);
  EXPECT_EQ(setup_calls(), std::vector<int>{1});

  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  registry_set(INSTALL_DIR, "C:\\" + std::string(168, 'L'));
  host_journal_clear();
  zt_ini();
  EXPECT_EQ(journal("alert"), std::vector<std::string>{"***ERROR: VORNEX-LUV installation path too long: > 170"});
  EXPECT_EQ(setup_calls(), std::vector<int>{1});
}

TEST_F(zt_ini_test, failures_before_the_message_table_use_fixed_texts) {
  // The registry value missing: a command-line line and a Windows box.
  registry_set("");
  host_journal_clear();
  host_transcript_clear();
  zt_ini();
  EXPECT_EQ(host_transcript(), "\n**ERROR: registry key not found:" MODULE_KEY " DestinationPath");
  EXPECT_EQ(journal("msgbox"),
            std::vector<std::string>{host_journal_escape("0x10 **ERROR: registry key not found | " MODULE_KEY)});
  EXPECT_EQ(u8(gen_def.reg_key), MODULE_KEY);

  // With the registry switch on, the failing call is printed too.
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  reg_debug = 1;
  host_transcript_clear();
  zt_ini();
  EXPECT_EQ(host_transcript(),
            "\nRegQueryValueEx() - Failed - error=2\npszKey=" MODULE_KEY "\npszValue=DestinationPath"
            "\n**ERROR: registry key not found:" MODULE_KEY " DestinationPath");
  reg_debug = 0;

#if !defined(_WIN32)  // the Windows folder of the substitute
  // The Windows folder unreadable: a Windows box, after the message table.
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  registry_set(INSTALL_DIR);
  host_win_set_windows_dir("");
  host_journal_clear();
  zt_ini();
  EXPECT_EQ(journal("msgbox"), std::vector<std::string>{"0x10 **ERROR** | Unable to get Windows System Directory"});
  EXPECT_TRUE(setup_calls().empty());
  host_win_set_windows_dir("C:\\WINDOWS");
#endif

  // The system settings and the message table report their own fixed texts;
  // the start-up adds its line after a message-table failure.
  registry_set(INSTALL_DIR);
  std::filesystem::remove(dir / "KALMIRO" / "VORNEX-PIPING" / "ZT_MSG_G.DBF");
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_journal_clear();
  host_transcript_clear();
  zt_ini();
  EXPECT_EQ(journal("alert"),
            std::vector<std::string>{host_journal_escape("**ERROR: missing System Messages file: " INSTALL_DIR "\\ZT_MSG_G.DBF")});
  EXPECT_TRUE(printed("\n**ERROR: message variables file could not be read")) << host_transcript();
  EXPECT_EQ(u8(msg_table[73]), "**ERROR: VORNEX-Piping environment not set") << "the built-in texts stay";
  EXPECT_EQ(u8(msg_table[446]), "**ERROR**");
  EXPECT_EQ(u8(msg_table[936]), "3D Model File Name too long =");
  EXPECT_EQ(u8(msg_table[1319]), "Folder Name too long =");
}

// zt_ini again after a start-up that stopped before the message table and
// the dialog file were loaded: the drawing set-up's box cannot open, and
// shows the fixed text in an alert box instead of a missing-dialog line.
TEST_F(zt_ini_test, a_retry_without_a_dialog_file_shows_its_box_as_an_alert) {
  std::filesystem::remove(dir / "KALMIRO" / "VORNEX-PIPING" / "ZT_MSG_G.DBF");
  zt_ini();
  ASSERT_EQ(dcl_id, -1);
  ASSERT_EQ(record_count(), 1);
  dwg_setup_seam_set(nullptr);  // the real drawing set-up
  host_journal_clear();
  host_transcript_clear();
  zt_ini();
  EXPECT_FALSE(printed("is missing")) << host_transcript();
  EXPECT_EQ(journal("alert"), std::vector<std::string>{"**ERROR: VORNEX-Piping environment not set"})
      << journal_text();
}

TEST_F(zt_ini_test, a_missing_dialog_file_gives_three_alerts_and_stops_before_the_host_version) {
#if ZT_HOST_PLATFORM == 1
  host_sysvar_put_text(doc, "ACADVER", "25.0s (LMS Tech)");  // would be refused later
#endif
  std::filesystem::remove(dir / "KALMIRO" / "VORNEX-PIPING" / "ZTE.DCL");
  zt_ini();
  EXPECT_EQ(journal("alert"),
            (std::vector<std::string>{host_journal_escape("M417 " INSTALL_DIR "\\ZTE.DCL"), "M418", "M42"}));
  EXPECT_EQ(dcl_id, -1);
  EXPECT_FALSE(printed("M1216"));
  EXPECT_TRUE(setup_calls().empty());
}

// A dialog file without any dialog is refused by the host's loader and
// stops the start-up as a missing one does.
TEST_F(zt_ini_test, a_dialog_file_without_dialogs_stops_the_start_up_as_a_missing_one) {
  std::ofstream(dir / "KALMIRO" / "VORNEX-PIPING" / "ZTE.DCL", std::ios::trunc) << "// no dialog here\n";
  zt_ini();
  EXPECT_EQ(journal("alert"),
            (std::vector<std::string>{host_journal_escape("M417 " INSTALL_DIR "\\ZTE.DCL"), "M418", "M42"}));
  EXPECT_EQ(dcl_id, -1);
  EXPECT_TRUE(setup_calls().empty());
}

TEST_F(zt_ini_test, the_host_version_gives_the_year_and_the_banner) {
  zt_ini();
  // The substitute's host of this profile answers its first version.
#if ZT_HOST_PLATFORM == 2
  short expected = ZT_HOST_VER_MIN == 2020 ? 2024 : ZT_HOST_VER_MIN;  // 2020.06.18 is not in the table
  std::string suffix = " - ZWCAD " + std::to_string(expected);
#else
  short expected = ZT_HOST_VER_MIN;
  std::string suffix = " - AutoCAD " + std::to_string(expected);
#endif
  EXPECT_EQ(cad_def.host_year, expected);
  EXPECT_EQ(cad_def.platform, ZT_HOST_PLATFORM);
  EXPECT_EQ(u8(cad_def.banner), k_banner + suffix);
  std::string agent = k_banner + suffix + (ZT_TARGET_BITS == 64 ? "x64" : "");
  agent.erase(std::remove(agent.begin(), agent.end(), ' '), agent.end());
  EXPECT_EQ(u8(cad_def.agent), agent);
#if ZT_HOST_PLATFORM == 2
  EXPECT_EQ(u8(cad_def.module_name), std::string(ZT_PROFILE_NAME) + ".zrx");
#else
  EXPECT_EQ(u8(cad_def.module_name), std::string(ZT_PROFILE_NAME) + ".arx");
#endif
}

#if ZT_HOST_PLATFORM == 1
TEST_F(zt_ini_test, an_unknown_acadver_stops_the_start_up_with_the_acad_ver_box) {
  host_sysvar_put_text(doc, "ACADVER", "25.0s (LMS Tech)");
  answers(with_help("ok_help_1"));
  zt_ini();
  EXPECT_EQ(tiles_of("ok_help_1"), (std::vector<std::string>{"title=M446", "t1=M1216"}));
  EXPECT_EQ(help_rows(), std::vector<std::string>{"help on acad_ver"});
  EXPECT_EQ(host_transcript(), "\nM258M75\nM445 M1216\nM73");
  EXPECT_EQ(cad_def.host_year, 0);
  EXPECT_TRUE(setup_calls().empty());
}
#endif

TEST(host_ver, acadver_and_zrxvernum_map_to_years) {
  struct ver_case {
    const char* text;
    short year;
  } acad[] = {{"16.0s (LMS Tech)", 2004}, {"16.2", 2006},  {"17.2s", 2009},       {"18.2", 2012},
              {"19.1", 2014},             {"20.1", 2016},  {"21.0", 2017},        {"22.0", 2018},
              {"23.0", 2019},             {"23.1", 2020},  {"24.0s (LMS Tech)", 2021},
              {"24.1 and more", 2022},    {"24.3", 2024},  {"25.0", 0},           {"24.4", 0},
              {"24.", 0},                 {"", 0},         {"15.0", 0}},
    zw[] = {{"2025.01.10", 2025}, {"2025.", 2025},    {"2021.100", 2024}, {"2021.110.3", 2024},
            {"2021.120", 2024},   {"2021.06.21", 2021}, {"2021.1", 2021},   {"2021.25", 2021},
            {"2021.3", 2022},     {"2021.5", 2022},   {"2021.6", 2024},   {"2021.7", 2023},
            {"2021.9", 2023},     {"2020.06.18", 2024}, {"", 2024},        {"2026.0", 2024}};
  for (const ver_case& c : acad) EXPECT_EQ(acadver_year(zs(c.text).c_str()), c.year) << c.text;
  for (const ver_case& c : zw) EXPECT_EQ(zrxvernum_year(zs(c.text).c_str()), c.year) << c.text;

  zt_char out[40];
  struct suffix_case {
    short platform;
    const char* text;
  } suffixes[] = {{1, " - AutoCAD 2021"},
#if ZT_HOST_PLATFORM == 2
                  {2, " - ZWCAD 2021"},
#else
                  {2, " - ZWCAD+2021"},
#endif
                  {3, " - CADMultiplus2021"}, {4, " - BricsCAD 2021"}, {7, " - Undefined CAD"}};
  for (const suffix_case& c : suffixes) {
    ASSERT_EQ(host_suffix(c.platform, 2021, out, 40), RTNORM);
    EXPECT_EQ(u8(out), c.text);
  }
  EXPECT_EQ(host_suffix(1, 2021, out, 10), RTERROR);
}

TEST_F(zt_ini_test, the_online_check_runs_only_when_the_system_settings_ask_for_it) {
  struct web_case {
    const char* version_n;
    const char* prj_name_n;
    bool runs;
  } cases[] = {{"0", "1", false}, {"1", "1", true}, {"7", "1", true}, {"0", "0", true}, {"0", "2", true}};
  for (const web_case& c : cases) {
    settings_src s("zt_set.txt");
    s.set("VERSION", nullptr, nullptr, c.version_n);
    s.set("PRJ_NAME", nullptr, nullptr, c.prj_name_n);
    make_table("KALMIRO/VORNEX-PIPING/ZT_SET.DBF", s.bytes());
    host_doc_close_all();
    open("C:\\P1\\MODEL.dwg");
    web_calls() = 0;
    zt_ini();
    EXPECT_EQ(web_calls(), c.runs ? 1 : 0) << c.version_n << " " << c.prj_name_n;
    EXPECT_EQ(setup_calls().back(), 1);
  }
#if HOST_WIN_SUBSTITUTE  // the internet map, never the network
  // The build's own check: a server that cannot be reached shows nothing.
  zt_web_seam_set(nullptr);
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_journal_clear();
  host_transcript_clear();
  zt_ini();
  EXPECT_EQ(host_transcript(), "\nM258M75");
  EXPECT_EQ(journal("inet").back(), "close session");
  EXPECT_EQ(setup_calls().back(), 1) << "the start-up goes on";

  // Settings that ask for no check: the build's own check never reaches the
  // internet functions.
  settings_src quiet("zt_set.txt");
  quiet.set("VERSION", nullptr, nullptr, "0");
  quiet.set("PRJ_NAME", nullptr, nullptr, "1");
  make_table("KALMIRO/VORNEX-PIPING/ZT_SET.DBF", quiet.bytes());
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_journal_clear();
  zt_ini();
  EXPECT_TRUE(journal("inet").empty()) << journal_text();
  EXPECT_EQ(setup_calls().back(), 1);
#endif
}

TEST_F(zt_ini_test, without_a_stand_in_the_start_up_sets_the_drawing_up) {
  // The installation of the fixture has no project: the set-up stops at the
  // project settings.
  dwg_setup_seam_set(nullptr);
  answers("dialog ok_help_1\n  press accept\n");
  zt_ini();
  EXPECT_EQ(host_transcript(), "\nM258M75\nM448 M23 C:\\P1\\DBF\\P1SET.DBF");
  ASSERT_NE(ldwg_curr, nullptr);
  EXPECT_EQ(ldwg_curr->zt_ok, 0);
}

TEST_F(zt_ini_test, a_time_trace_prints_its_label_and_seconds_and_writes_the_trace_file) {
  trace_start = (long)std::clock();
  elapsed_print(ZT_T("start"));
  const std::string t = host_transcript();
  ASSERT_EQ(t.rfind("\nstart=", 0), 0u) << t;
  EXPECT_EQ(t.back(), '-');
  double secs = std::strtod(t.c_str() + 7, nullptr);
  EXPECT_GE(secs, 0.0);
  EXPECT_LT(secs, 60.0);
  EXPECT_EQ(t.size(), 7 + std::to_string((int)secs).size() + 5) << "three decimals: " << t;

  trace_file = zt_fopen(ZT_T("C:\\TRACE.TXT"), ZT_T("w"));
  ASSERT_NE(trace_file, nullptr);
  trace_file_on = 1;
  host_transcript_clear();
  elapsed_print(ZT_T("step"));
  trace_file_on = 0;
  std::fclose(trace_file);
  trace_file = nullptr;
  std::string text = host_transcript();
  text.replace(0, 1, "\r\n");  // text mode writes CR LF
  EXPECT_EQ(read_text((dir / "TRACE.TXT").string()), text);
}

#if !defined(_WIN32)  // the registry text of the substitute
TEST(registry, values_are_read_by_kind) {
  host_reset();
  std::string err;
  ASSERT_EQ(host_reg_load_text("[HKLM\\SOFTWARE\\Wow6432Node\\T]\n"
                               "\"Text\"=\"abc\"\n\"Count\"=dword:0000002a\n"
                               "\"Paths\"=multi:\"C:\\\\ONE\",\"D:\\\\TWO\"\n",
                               &err),
            0)
      << err;
#if ZT_TARGET_BITS == 64
  const zt_char* key = ZT_T("Software\\Wow6432Node\\T\\");
#else
  const zt_char* key = ZT_T("Software\\T\\");
#endif
  zt_char out[100];
  EXPECT_EQ(reg_read_hklm(key, ZT_T("Text"), out, 100, REG_KIND_TEXT, 0), 1);
  EXPECT_EQ(u8(out), "abc");
  EXPECT_EQ(reg_read_hklm(key, ZT_T("Count"), out, 100, REG_KIND_NUMBER, 0), 1);
  EXPECT_EQ(u8(out), "42");
  EXPECT_EQ(reg_read_hklm(key, ZT_T("Paths"), out, 100, REG_KIND_MULTI, 0), 1);
  EXPECT_EQ(u8(out), "C:\\ONED:\\TWO");
  EXPECT_EQ(reg_read_hklm(key, ZT_T("Text"), out, 100, 2, 1), 0) << "an unknown kind";
  // A value of another type than asked for is not taken.
  host_transcript_clear();
  EXPECT_EQ(reg_read_hklm(key, ZT_T("Count"), out, 100, REG_KIND_TEXT, 1), 0);
  EXPECT_EQ(host_transcript().rfind("\nRegQueryValueEx() - Failed - error=13", 0), 0u) << host_transcript();
  host_transcript_clear();
  EXPECT_EQ(reg_read_hklm(ZT_T("Software\\NoSuchKey\\"), ZT_T("Text"), out, 100, REG_KIND_TEXT, 1), 0);
  EXPECT_EQ(host_transcript(), "\nRegOpenKeyEx() - Failed - error=2\npszKey=Software\\NoSuchKey\\\npszValue=Text");
  EXPECT_EQ(host_reg_open_handles(), 0);

  // Joining stops at the list's end and at 500 characters.
  const zt_char data[] = {'A', 0, 'B', 'C', 0, 0, 'X', 0};
  reg_multi_join(data, 8, out, 100);
  EXPECT_EQ(u8(out), "ABC");
  std::vector<zt_char> big(700, ZT_T('q'));
  big.push_back(0);
  zt_char wide[800];
  reg_multi_join(big.data(), big.size(), wide, 800);
  EXPECT_EQ(zt_strlen(wide), 500u);
}
#endif

}  // namespace
