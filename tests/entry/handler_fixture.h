// Set-up of the tests of the LISP handlers and their keyword dispatchers: a
// clean host with drive C: mapped to a private folder, the system's dialog
// file, the message texts "M<n>" in memory, the plug-in attached with the
// drawing C:\P1\MODEL.dwg open and its record set up (ready, of the kind a
// test asks for), every drawing aid switched on so that the frame's saves
// and restores show in the journal, and a hook on the command entries that
// journals each call as "entry NAME(ARGS)" and answers as the test says.
//
// frame() condenses the journal into the tokens of a handler's path:
//   U> U<     the UCS "VX" saved, restored (V> V< the view "VX")
//   O0 O1     the object snaps OSMODE, SNAPMODE, 3DOSMODE, OSNAPZ set to 0, back
//   A0 A1     the other aids GRIDMODE, COORDS, BLIPMODE, DYNMODE, BTMARKDISPLAY
//   R0 R1     REGENMODE; I0 I1 UCSICON; D0 D1 DELOBJ
//   NAME(ARGS)          a command entry called
//   BOX{T1|T2...}       a message box with the texts its tiles got
//   alert:TEXT          an alert box
//   cmd:TEXT            any other host command
// (equal neighbours collapsed).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cadkit/dlg.h"
#include "cadkit/ldwg_curr.h"
#include "cadkit/sysvar.h"
#include "entry/entry_point.h"
#include "host/control.h"
#include "host/dcl.h"
#include "host/docs.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/win_control.h"
#include "journal_checks.h"
#include "records/cmd_entry.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "host/dcl/dialog_checks.h"

typedef std::basic_string<zt_char> zstr;
inline zstr zs(const std::string& s) { return zt_from_utf8(s); }
inline std::string u8(const zt_char* s) { return s ? zt_to_utf8(s) : std::string("<null>"); }

// The drawing-aid tokens of the frame sets, as this build's host has them:
// the 8-bit build's object-snap set is the whole set of its five aids.
#if ZT_NARROW
#define F_O0 "O0 A0"
#define F_O1 "O1 A1"
#else
#define F_O0 "O0"
#define F_O1 "O1"
#endif
#define F_A0 "O0 A0"
#define F_A1 "O1 A1"
#define F_AR0 "O0 A0 R0"
#define F_AR1 "O1 A1 R1"
#define F_AI0 "O0 A0 R0 I0"
#define F_AI1 "O1 A1 R1 I1"

// The answers that accept one box.
inline std::string accept(const std::string& box) { return "dialog " + box + "\n  press accept\n"; }
inline std::string cancel(const std::string& box) { return "dialog " + box + "\n  press cancel\n"; }

class handler_test : public ::testing::Test {
 protected:
  // What the command entries answer, by entry name (0: not available), and
  // an optional filler of their outputs.
  static std::map<std::string, int>& answers_of() {
    static std::map<std::string, int> m;
    return m;
  }
  static std::function<void(const std::string&, void* const*)>& filler() {
    static std::function<void(const std::string&, void* const*)> f;
    return f;
  }
  static int entry_hook(const zt_char* name, const zt_char* args, void* const* outs) {
    std::string n = u8(name);
    host_journal("entry", n + "(" + u8(args) + ")");
    auto it = answers_of().find(n);
    int rc = it == answers_of().end() ? 0 : it->second;
    if (rc != 0 && filler()) filler()(n, outs);
    return rc;
  }

  void SetUp() override {
    host_reset();
    globals_clear();
    live_at_start = host_alloc_live();
    const char* bin = std::getenv("ZT_BINARY_DIR");
    std::filesystem::path root = bin ? std::filesystem::path(bin) / "test-work" : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = root / (std::string("hnd_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "P1" / "DBF");
    std::filesystem::create_directories(dir / "P1" / "PLE");
    host_fs_map_drive('C', dir.string());
    std::filesystem::copy_file(source_dir() + "/data/install/ZTE.DCL", dir / "ZTE.DCL");
    ASSERT_EQ(ads_load_dialog(ZT_T("C:\\ZTE.DCL"), &dcl_id), RTNORM) << host_dcl_last_error();
    dlg_pos_reset_all();
    messages_in_memory();
    std::string err;
    doc = host_doc_open("C:\\P1\\MODEL.dwg", &err);
    ASSERT_NE(doc, nullptr) << err;
    ASSERT_EQ(host_app_attach("zt_plugin", ZT_ENTRY_POINT), 0);
    answers_of().clear();
    filler() = nullptr;
    cmd_entry_hook_set(entry_hook);
    ready(0);
    zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T("C:\\KALMIRO\\VORNEX-PIPING"));
    zt_strcpy_s(path_dbf, ZT_PATH_CAP, ZT_T("C:\\P1\\DBF"));
    iso_def.set[0].set_no = 1;
    iso_def.set[1].set_no = 2;
    aids_on();
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    EXPECT_NO_REFUSED_TILE_KEYS();
    cmd_entry_hook_set(nullptr);
    host_doc_close_all();
    host_app_unload_all();
    ldwg_free_all();
    msg_table_free();
    if (dcl_id >= 0) ads_unload_dialog(dcl_id);
    dcl_id = -1;
    EXPECT_EQ(host_input_failures(), 0) << journal_text();
    host_alloc_fail_after(0);
    EXPECT_EQ(host_alloc_live(), live_at_start) << "blocks leaked";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static std::string source_dir() {
    const char* s = std::getenv("ZT_SOURCE_DIR");
    return s ? s : ".";
  }
  static void globals_clear() {
    gen_def = gen_def_rec{};
    iso_def = iso_def_rec{};
    cad_def = cad_def_rec{};
    path_zt[0] = path_std[0] = path_iso[0] = path_p2d[0] = path_pdl[0] = path_dbf[0] = 0;
    test_mode = reg_debug = time_debug = 0;
    glo_par[0] = 0;
  }
  // The current drawing's record, found or made, set up as a drawing of the
  // kind.
  static void ready(short kind) {
    ASSERT_EQ(find_ldwg_curr(1), RTNORM);
    ldwg_curr->zt_ok = 1;
    ldwg_curr->line_ok = 1;
    ldwg_curr->kind = kind;
  }
  static ldwg_rec* rec() { return ldwg_curr; }
  // Every drawing aid on, so that each save writes 0 and each restore the
  // value back.
  static void aids_on() {
    int32_t old;
    for (const char* v : {"OSMODE", "SNAPMODE", "3DOSMODE", "OSNAPZ", "GRIDMODE", "COORDS", "BLIPMODE", "DYNMODE",
                          "BTMARKDISPLAY", "REGENMODE", "DELOBJ"})
      set_sysvar_int(zs(v).c_str(), 1, &old);
    set_sysvar_int(ZT_T("UCSICON"), 3, &old);
  }

  // LISP evaluation: the result as "void", "nil" or the value's echo.
  static std::string eval(const std::string& src) {
    host_lisp_result r{};
    host_lisp_eval(src, &r);
    return r.type == RTVOID ? "void" : r.text;
  }
  static void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  static std::vector<std::string> entries() { return host_journal_of("entry"); }
  static bool journal_has_line(const std::string& line) {
    for (const std::string& l : host_journal_lines())
      if (l == line) return true;
    return false;
  }

  static std::string aid_letter(const std::string& name) {
    static const std::map<std::string, std::string> m = {
        {"OSMODE", "O"},   {"SNAPMODE", "O"}, {"3DOSMODE", "O"}, {"OSNAPZ", "O"},        {"GRIDMODE", "A"},
        {"COORDS", "A"},   {"BLIPMODE", "A"}, {"DYNMODE", "A"},  {"BTMARKDISPLAY", "A"}, {"REGENMODE", "R"},
        {"UCSICON", "I"},  {"DELOBJ", "D"},   {"TILEMODE", "T"}};
    auto it = m.find(name);
#if ZT_NARROW
    // The 8-bit build's object snaps are its five aids.
    if (name == "GRIDMODE" || name == "COORDS" || name == "BLIPMODE") return "A";
#endif
    return it == m.end() ? name : it->second;
  }
  // The journal condensed into the tokens of a handler's path (above).
  static std::string frame() {
    std::vector<std::string> toks;
    int box = -1;
    std::string box_name;
    std::vector<std::string> box_texts;
    auto close_box = [&] {
      if (box < 0) return;
      std::string t = box_name + "{";
      for (size_t i = 0; i < box_texts.size(); i++) t += (i ? "|" : "") + box_texts[i];
      toks[(size_t)box] = t + "}";
      box = -1;
    };
    for (const std::string& l : host_journal_lines()) {
      size_t sp = l.find(' ');
      std::string kind = l.substr(0, sp), rest = sp == std::string::npos ? "" : l.substr(sp + 1);
      if (kind == "dialog") {
        size_t s2 = rest.find(' ');
        std::string name = rest.substr(0, s2), what = s2 == std::string::npos ? "" : rest.substr(s2 + 1);
        if (what == "open" || what.rfind("open at", 0) == 0) {
          close_box();
          box = (int)toks.size();
          box_name = name;
          box_texts.clear();
          toks.push_back(name);
        } else if (box >= 0 && name == box_name && what.rfind("set ", 0) == 0) {
          std::string kv = what.substr(4);
          box_texts.push_back(kv.substr(kv.find('=') + 1));
        }
        continue;
      }
      std::string tok;
      if (kind == "cmd") {
        bool vx = rest.size() >= 3 && rest.compare(rest.size() - 3, 3, " VX") == 0;
        bool vx_yes = rest.find(" VX _YES") != std::string::npos || rest.find(" VX _Y") != std::string::npos;
        if (rest.rfind("_UCS", 0) == 0 && (vx || vx_yes)) tok = rest.find("_SAVE") != std::string::npos ? "U>" : "U<";
        else if (rest.rfind("_-VIEW", 0) == 0 && vx) tok = rest.find("_SAVE") != std::string::npos ? "V>" : "V<";
        else tok = "cmd:" + rest;
      } else if (kind == "setvar") {
        size_t s2 = rest.find(' ');
        std::string name = rest.substr(0, s2), value = rest.substr(s2 + 1);
        tok = aid_letter(name) + (value == "0" ? "0" : "1");
      } else if (kind == "entry") {
        tok = rest;
      } else if (kind == "alert") {
        tok = "alert:" + rest;
      } else {
        continue;
      }
      if (toks.empty() || toks.back() != tok) toks.push_back(tok);
    }
    close_box();
    std::string out;
    for (const std::string& t : toks) out += (out.empty() ? "" : " ") + t;
    return out;
  }

  std::filesystem::path dir;
  host_doc* doc = nullptr;
  long live_at_start = 0;
};
