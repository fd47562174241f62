// Shared set-up of the dialog tests: a clean host, the test dialog file and
// helpers for the journal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/dcl.h"
#include "host/input.h"

inline std::string source_dir() { return ZT_TEST_SRC_DIR; }

inline std::string test_dcl_path() { return source_dir() + "/tests/host/dcl/test_dialogs.dcl"; }

inline std::string u8(const zt_char* s) { return zt_to_utf8(s); }

inline bool journal_has(const std::string& line) {
  const auto& j = host_journal_lines();
  return std::find(j.begin(), j.end(), line) != j.end();
}

// Position of a journal line (-1 when absent), to check the order of events.
inline int journal_pos(const std::string& line) {
  const auto& j = host_journal_lines();
  auto it = std::find(j.begin(), j.end(), line);
  return it == j.end() ? -1 : (int)(it - j.begin());
}

inline std::string journal_text() {
  std::string s;
  for (const auto& l : host_journal_lines()) s += l + "\n";
  return s;
}

class DclTest : public ::testing::Test {
 protected:
  int dcl_id = -1;
  void SetUp() override {
    host_reset();
    std::basic_string<zt_char> p = zt_from_utf8(test_dcl_path());
    ASSERT_EQ(ads_load_dialog(p.c_str(), &dcl_id), RTNORM) << host_dcl_last_error();
  }
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  ads_hdlg open(const zt_char* name) {
    ads_hdlg h = nullptr;
    EXPECT_EQ(ads_new_dialog(name, dcl_id, nullptr, &h), RTNORM);
    return h;
  }
};
