// The journal lines of a kind with the journal's escapes undone, so that
// tests can write Windows paths as they stand.
#pragma once

#include <string>
#include <vector>

#include "host/control.h"

inline std::vector<std::string> journal(const std::string& kind) {
  std::vector<std::string> out;
  for (const std::string& l : host_journal_of(kind)) {
    std::string s;
    for (size_t i = 0; i < l.size(); i++) {
      if (l[i] == '\\' && i + 1 < l.size()) {
        char n = l[++i];
        s.push_back(n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n);
      } else {
        s.push_back(l[i]);
      }
    }
    out.push_back(s);
  }
  return out;
}
