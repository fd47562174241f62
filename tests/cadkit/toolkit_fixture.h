// Shared set-up of the tests of the system variables, the dialog toolkit and
// the message boxes: a clean host with one open drawing, the system's dialog
// file loaded into dcl_id, an answers script and journal helpers; every test
// returns the allocator to where it started.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cadkit/dlg.h"
#include "host/control.h"
#include "host/dcl.h"
#include "host/docs.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "host/dcl/dialog_checks.h"

typedef std::basic_string<zt_char> zstr;
inline zstr zs(const std::string& s) { return zt_from_utf8(s); }
inline std::string u8(const zt_char* s) { return s ? zt_to_utf8(s) : std::string("<null>"); }

inline std::string source_dir() {
  const char* s = std::getenv("ZT_SOURCE_DIR");
  return s ? s : ".";
}

inline bool journal_has(const std::string& line) {
  const auto& j = host_journal_lines();
  return std::find(j.begin(), j.end(), line) != j.end();
}

inline int journal_count(const std::string& kind) { return (int)host_journal_of(kind).size(); }

inline std::string journal_text() {
  std::string s;
  for (const auto& l : host_journal_lines()) s += l + "\n";
  return s;
}

inline bool printed(const std::string& text) { return host_transcript().find(text) != std::string::npos; }

class toolkit_test : public ::testing::Test {
 protected:
  void SetUp() override {
    host_reset();
    live_at_start = host_alloc_live();
    std::string err;
    doc = host_doc_open("C:\\TEST\\MODEL.dwg", &err);
    ASSERT_NE(doc, nullptr) << err;
    zstr dcl = zs(source_dir() + "/data/install/ZTE.DCL");
    ASSERT_EQ(ads_load_dialog(dcl.c_str(), &dcl_id), RTNORM) << host_dcl_last_error();
    dlg_pos_reset_all();
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    EXPECT_NO_REFUSED_TILE_KEYS();
    ads_term_dialog();
    ads_unload_dialog(dcl_id);
    dcl_id = -1;
    msg_table_free();
    host_doc_close_all();
    EXPECT_EQ(host_input_failures(), 0) << journal_text();
    host_alloc_fail_after(0);
    EXPECT_EQ(host_alloc_live(), live_at_start) << "blocks leaked";
  }
  // Loads an answers script; every answer must be used by the end of the
  // test step that calls used_all().
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  // A message text for the tests: message n becomes "M<n>".
  static void message(int n) {
    zstr t = zs("M" + std::to_string(n));
    mem_put(n, t.c_str());
  }
  static void mem_put(int n, const zt_char* text) {
    acad_free(msg_table[n]);
    msg_table[n] = acad_strdup(text);
  }

  host_doc* doc = nullptr;
  long live_at_start = 0;
};
