// What the entry tests look at after a run through the host substitute: the
// answers given, the transcript, the journal and the dialogs' help windows;
// and the message texts "M<n>" put in place without loading the table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ads.h"
#include "host/control.h"
#include "host/input.h"
#include "host/lisp.h"
#include "records/msg_table.h"

// Loads the answers for the dialogs, prompts and boxes that follow.
inline void answers(const std::string& text) {
  std::string err;
  ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
}

// The whole journal, one line each.
inline std::string journal_text() {
  std::string s;
  for (const auto& l : host_journal_lines()) s += l + "\n";
  return s;
}

inline bool printed(const std::string& text) { return host_transcript().find(text) != std::string::npos; }

// The answers that press Help in a box and close both windows.
inline std::string with_help(const std::string& box) {
  return "dialog " + box + "\n  press help\n  dialog win_help\n    press accept\n  press accept\n";
}

// The rows the help windows showed, trailing blanks removed.
inline std::vector<std::string> help_rows() {
  std::vector<std::string> rows;
  const std::string head = "win_help list list row ";
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind(head, 0) == 0) {
      std::string r = l.substr(head.size());
      r = r.substr(r.find(' ') + 1);
      rows.push_back(r.substr(0, r.find_last_not_of(' ') + 1));
    }
  return rows;
}

// Puts the message texts "M<n>" into the table without loading it.
inline void messages_in_memory() {
  for (int n = 1; n <= MSG_COUNT; n++) {
    std::basic_string<zt_char> t = zt_from_utf8("M" + std::to_string(n));
    acad_free(msg_table[n]);
    msg_table[n] = acad_strdup(t.c_str());
  }
}
