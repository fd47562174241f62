// Set-up of the start-up, open-drawing record and project-settings tests:
// a clean host with drive C: mapped to a private folder, a small
// installation C:\KALMIRO\VORNEX-PIPING (system settings from
// data/zt_set.txt, a message table whose message n reads "M<n>", the
// system's dialog file) named by the registry, the plug-in attached with
// one drawing C:\P1\MODEL.dwg open, and stand-ins for the drawing set-up and
// the online check that record their calls. Every test gives back the
// blocks it allocated.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cadkit/dlg.h"
#include "entry/dwg_setup_seam.h"
#include "entry/entry_point.h"
#include "entry/zt_web_seam.h"
#include "host/control.h"
#include "host/dcl.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/win.h"
#include "host/win_control.h"
#include "journal_checks.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "tabletool.h"
#include "host/dcl/dialog_checks.h"
#include "text_file.h"

typedef std::basic_string<zt_char> zstr;
inline zstr zs(const std::string& s) { return zt_from_utf8(s); }
inline std::string u8(const zt_char* s) { return s ? zt_to_utf8(s) : std::string("<null>"); }

inline std::string source_dir() {
  const char* s = std::getenv("ZT_SOURCE_DIR");
  return s ? s : ".";
}


// The installation folder as the registry names it, and the registry key of
// the build (the 32-bit builds reach the 32-bit view through the registry's
// own redirection).
#define INSTALL_DIR "C:\\KALMIRO\\VORNEX-PIPING"
#if ZT_TARGET_BITS == 64
#define MODULE_KEY "Software\\Wow6432Node\\Kalmiro\\VORNEX-Piping\\"
#else
#define MODULE_KEY "Software\\Kalmiro\\VORNEX-Piping\\"
#endif

// A settings table source read into rows that tests change by code.
struct settings_src {
  tt_table t;
  explicit settings_src(const std::string& rel) {
    std::string err;
    bool ok = tt_parse(read_text(source_dir() + "/tests/entry/data/" + rel), t, err);
    EXPECT_TRUE(ok) << rel << ": " << err;
  }
  int find(const std::string& code) const {
    for (size_t i = 0; i < t.records.size(); i++)
      if (t.records[i].cells[0] == code) return (int)i;
    return -1;
  }
  // Sets the values of a row (a NULL value keeps the cell).
  void set(const std::string& code, const char* c, const char* r = nullptr, const char* n = nullptr) {
    int i = find(code);
    ASSERT_GE(i, 0) << code;
    if (c) t.records[i].cells[1] = c;
    if (r) t.records[i].cells[2] = r;
    if (n) t.records[i].cells[3] = n;
  }
  void rename(const std::string& code, const std::string& to) {
    int i = find(code);
    ASSERT_GE(i, 0) << code;
    t.records[i].cells[0] = to;
  }
  // Gives a row a code no reader asks for, keeping the count of rows.
  void retire(const std::string& code) { rename(code, "SPARE_R" + std::to_string(++retired)); }
  int retired = 0;
  // Moves a row to stand just above another.
  void move_above(const std::string& code, const std::string& other) {
    int i = find(code);
    ASSERT_GE(i, 0) << code;
    tt_record r = t.records[i];
    t.records.erase(t.records.begin() + i);
    int j = find(other);
    ASSERT_GE(j, 0) << other;
    t.records.insert(t.records.begin() + j, r);
  }
  void remove(const std::string& code) {
    int i = find(code);
    ASSERT_GE(i, 0) << code;
    t.records.erase(t.records.begin() + i);
  }
  void add(const std::string& code, const std::string& c = "", bool deleted = false) {
    tt_record r;
    r.deleted = deleted;
    r.cells = {code, c, "", "0"};
    t.records.push_back(r);
  }
  void mark_deleted(const std::string& code) {
    int i = find(code);
    ASSERT_GE(i, 0) << code;
    t.records[i].deleted = true;
  }
  std::vector<unsigned char> bytes() const {
    std::string err;
    EXPECT_TRUE(tt_check(t, err)) << err;
    return tt_build(t);
  }
};

// The message table source: a header and messages 1 .. count, message n
// "M<n>" unless texts names it.
inline std::string msg_source(int count, const std::vector<std::pair<int, std::string>>& texts = {}) {
  std::string s = "field N_MSG C 6\nfield MSG_E C 80\nrows\n";
  s += std::to_string(count) + " | VORNEX-Piping GRAPHIC MESSAGE VARIABLES\n";
  for (int n = 1; n <= count; n++) {
    std::string text = "M" + std::to_string(n);
    for (const auto& t : texts)
      if (t.first == n) text = "\"" + t.second + "\"";
    s += std::to_string(n) + " | " + text + "\n";
  }
  return s;
}

class startup_test : public ::testing::Test {
 protected:
  // The drawing set-up's stand-in: records first-call and marks the drawing
  // ready unless told to fail.
  static std::vector<int>& setup_calls() {
    static std::vector<int> v;
    return v;
  }
  static int& setup_answer() {
    static int rc = RTNORM;
    return rc;
  }
  static int setup_stand_in(short first_call) {
    setup_calls().push_back(first_call);
    if (setup_answer() == RTNORM && ldwg_curr) ldwg_curr->zt_ok = 1;
    return setup_answer();
  }
  static int& web_calls() {
    static int n = 0;
    return n;
  }
  static int web_stand_in() {
    web_calls()++;
    return RTNORM;
  }

  void SetUp() override {
    host_reset();
    globals_clear();
    live_at_start = host_alloc_live();
    const char* bin = std::getenv("ZT_BINARY_DIR");
    std::filesystem::path root = bin ? std::filesystem::path(bin) / "test-work" : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = root / (std::string("entry_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "KALMIRO" / "VORNEX-PIPING");
    std::filesystem::create_directories(dir / "P1" / "DBF");
    host_fs_map_drive('C', dir.string());
    install();
    registry_set(INSTALL_DIR);
    setup_calls().clear();
    setup_answer() = RTNORM;
    web_calls() = 0;
    dwg_setup_seam_set(setup_stand_in);
    zt_web_seam_set(web_stand_in);
    std::string err;
    doc = host_doc_open("C:\\P1\\MODEL.dwg", &err);
    ASSERT_NE(doc, nullptr) << err;
    ASSERT_EQ(host_app_attach("zt_plugin", ZT_ENTRY_POINT), 0);
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    EXPECT_NO_REFUSED_TILE_KEYS();
    host_doc_close_all();
    host_app_unload_all();
    ldwg_free_all();
    msg_table_free();
    if (dcl_id >= 0) ads_unload_dialog(dcl_id);
    dcl_id = -1;
    dwg_setup_seam_set(nullptr);
    zt_web_seam_set(nullptr);
    EXPECT_EQ(host_input_failures(), 0) << journal_text();
    host_alloc_fail_after(0);
    EXPECT_EQ(host_alloc_live(), live_at_start) << "blocks leaked";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static void globals_clear() {
    gen_def = gen_def_rec{};
    iso_def = iso_def_rec{};
    cad_def = cad_def_rec{};
    path_zt[0] = path_luv[0] = path_prj[0] = prj_code[0] = 0;
    test_mode = reg_debug = time_debug = 0;
  }

  // The installation's files; the message table gets the texts given.
  void install(const std::vector<std::pair<int, std::string>>& texts = {}) {
    make_table("KALMIRO/VORNEX-PIPING/ZT_SET.DBF", settings_src("zt_set.txt").bytes());
    tt_table m;
    std::string err;
    ASSERT_TRUE(tt_parse(msg_source(MSG_COUNT, texts), m, err)) << err;
    make_table("KALMIRO/VORNEX-PIPING/ZT_MSG_G.DBF", tt_build(m));
    // One help row per help key, so that a box's Help button shows its key.
    std::string help = "field KEY C 10\nfield MSG_E C 60\nrows\n";
    for (const char* key : {"pat_length", "acad_ver", "zwcad_ver", "err_set_1", "err_set_2", "dwg_length"})
      help += std::string(key) + " | help on " + key + "\n";
    tt_table h;
    ASSERT_TRUE(tt_parse(help, h, err)) << err;
    make_table("KALMIRO/VORNEX-PIPING/ZT_HLP_G.DBF", tt_build(h));
    std::filesystem::copy_file(source_dir() + "/data/install/ZTE.DCL", dir / "KALMIRO" / "VORNEX-PIPING" / "ZTE.DCL",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void make_table(const std::string& rel, const std::vector<unsigned char>& b) {
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write((const char*)b.data(), (std::streamsize)b.size());
  }
  // The registry value of the installation folder (empty: no value), and of
  // the LUV module's folder.
  static void registry_set(const std::string& install, const std::string& luv = "") {
    // The values of an earlier set-up go first.
#if ZT_TARGET_BITS == 64
    const zt_char* const old_keys[2] = {ZT_T("Software\\Wow6432Node\\Kalmiro\\VORNEX-Piping"),
                                        ZT_T("Software\\Wow6432Node\\Kalmiro\\VORNEX-LUV")};
#else
    const zt_char* const old_keys[2] = {ZT_T("Software\\Kalmiro\\VORNEX-Piping"), ZT_T("Software\\Kalmiro\\VORNEX-LUV")};
#endif
    for (const zt_char* k : old_keys) {
      HKEY h = nullptr;
      if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, k, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) continue;
      RegDeleteValue(h, ZT_T("DestinationPath"));
      RegCloseKey(h);
    }
    const std::string base = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\";
    if (!install.empty()) {
      ASSERT_EQ(host_reg_set_string(base + "VORNEX-Piping", "DestinationPath", install), 0);
    }
    if (!luv.empty()) {
      ASSERT_EQ(host_reg_set_string(base + "VORNEX-LUV", "DestinationPath", luv), 0);
    }
  }

  // zt_ini in the current drawing, as the host's start-up LISP calls it.
  host_lisp_result zt_ini(const std::string& arg = "\"C:\\\\ACAD\\\\\"") {
    host_lisp_result r{};
    host_lisp_eval("(zt_ini " + arg + ")", &r);
    return r;
  }
  host_doc* open(const std::string& path) {
    std::string err;
    host_doc* d = host_doc_open(path, &err);
    EXPECT_NE(d, nullptr) << err;
    return d;
  }
  static int record_count() {
    int n = 0;
    for (const ldwg_rec* r = ldwg; r; r = r->next) n++;
    return n;
  }
  static std::vector<std::string> keys() {
    std::vector<std::string> v;
    for (const ldwg_rec* r = ldwg; r; r = r->next) v.push_back(u8(r->dwgname));
    return v;
  }
  static std::vector<std::string> journal(const std::string& kind) { return host_journal_of(kind); }
  static bool journal_has(const std::string& kind, const std::string& line) {
    auto v = host_journal_of(kind);
    return std::find(v.begin(), v.end(), line) != v.end();
  }
  static bool registry_read() { return !host_journal_of("reg").empty(); }
// Whether the start-up read the registry: the substitute journals its
// registry calls; the real registry of a Windows build journals nothing.
#if HOST_WIN_SUBSTITUTE
#define EXPECT_REGISTRY_READ(yes) EXPECT_EQ(registry_read(), yes)
#else
#define EXPECT_REGISTRY_READ(yes) SUCCEED()
#endif
  // The tiles a dialog was given by the code: "KEY=VALUE".
  static std::vector<std::string> tiles_of(const std::string& dialog) {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(dialog + " set ", 0) == 0) out.push_back(l.substr(dialog.size() + 5));
    return out;
  }

  std::filesystem::path dir;
  host_doc* doc = nullptr;
  long live_at_start = 0;
};
