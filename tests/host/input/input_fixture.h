// Shared set-up of the input tests: a clean host, answers from a text, and
// picks resolved by a small stand-in for the drawing database.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/input.h"

inline bool journal_has(const std::string& line) {
  const auto& j = host_journal_lines();
  return std::find(j.begin(), j.end(), line) != j.end();
}

inline std::string journal_text() {
  std::string s;
  for (const auto& l : host_journal_lines()) s += l + "\n";
  return s;
}

inline std::string u8(const zt_char* s) { return zt_to_utf8(s); }

// Handles are hex numbers; the entity name is (number, 0xE). "DEAD" is no
// object.
inline int fake_lookup(const zt_char* handle, ads_name out) {
  std::string h = zt_to_utf8(handle);
  if (h == "DEAD") return RTERROR;
  out[0] = (intptr_t)std::stol(h, nullptr, 16);
  out[1] = 0xE;
  return RTNORM;
}

// Insert 10 moves by (16, 0, 0); insert 20 turns by 90 degrees about Z.
inline int fake_xform(const ads_name ins, ads_matrix m) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i][j] = i == j ? 1.0 : 0.0;
  if (ins[0] == 0x10) m[0][3] = 16;
  if (ins[0] == 0x20) {
    m[0][0] = 0;
    m[0][1] = -1;
    m[1][0] = 1;
    m[1][1] = 0;
  }
  return RTNORM;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_reset();
    host_input_set_pick_hooks(fake_lookup, fake_xform);
    // The fake handles are no drawing's: no snaps, selectors or nesting
    // checks from the drawing database here.
    host_input_set_db_hooks(nullptr, nullptr, nullptr);
  }
  void TearDown() override { host_input_set_pick_hooks(nullptr, nullptr); }
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
};
