// The check every dialog test fixture makes at the end of a test: no call
// named a tile the dialog does not have, so that a mistyped key in a dialog
// driver cannot pass unseen.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/dcl.h"

// The refusals as one text, one a line.
inline std::string refused_keys_text(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Fails the test when a tile key was refused in this process.
#define EXPECT_NO_REFUSED_TILE_KEYS()                                                                    \
  do {                                                                                                   \
    std::vector<std::string> refused_ = host_dcl_refused_keys();                                         \
    EXPECT_TRUE(refused_.empty()) << "calls named tiles the dialog does not have:\n"                     \
                                  << refused_keys_text(refused_);                                        \
    host_dcl_refused_keys_clear();                                                                       \
  } while (0)

// The same for a journal file written by the host program.
inline std::vector<std::string> refused_keys_in_journal(const std::string& journal) {
  std::vector<std::string> out;
  std::istringstream in(journal);
  std::string line;
  while (std::getline(in, line))
    if (line.find(" refused: no tile ") != std::string::npos) out.push_back(line);
  return out;
}
