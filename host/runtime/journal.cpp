// The journal, the command-line transcript and the reset registry.
#include <cstdio>
#include <string>
#include <vector>

#include "host/control.h"

namespace {
std::vector<std::string>& lines() {
  static std::vector<std::string> v;
  return v;
}
std::string& transcript() {
  static std::string t;
  return t;
}
FILE*& journal_fp() {
  static FILE* fp = nullptr;
  return fp;
}
bool echo = false;

std::vector<host_reset_fn>& resets() {
  static std::vector<host_reset_fn> v;
  return v;
}
}  // namespace

std::string host_journal_escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

void host_journal(const std::string& kind, const std::string& text) {
  std::string line = text.empty() ? kind : kind + " " + host_journal_escape(text);
  lines().push_back(line);
  if (journal_fp()) {
    std::fputs(line.c_str(), journal_fp());
    std::fputc('\n', journal_fp());
    std::fflush(journal_fp());
  }
}

const std::vector<std::string>& host_journal_lines() { return lines(); }

void host_journal_clear() { lines().clear(); }

std::vector<std::string> host_journal_of(const std::string& kind) {
  std::vector<std::string> out;
  for (const auto& l : lines()) {
    if (l == kind) out.push_back("");
    else if (l.size() > kind.size() && l.compare(0, kind.size(), kind) == 0 && l[kind.size()] == ' ')
      out.push_back(l.substr(kind.size() + 1));
  }
  return out;
}

int host_journal_file(const std::string& path) {
  if (journal_fp()) {
    std::fclose(journal_fp());
    journal_fp() = nullptr;
  }
  if (path.empty()) return 0;
  // Lines end with LF on every build, as in the transcript.
  journal_fp() = std::fopen(path.c_str(), "wb");
  return journal_fp() ? 0 : -1;
}

const std::string& host_transcript() { return transcript(); }

void host_transcript_clear() { transcript().clear(); }

void host_transcript_echo(bool on) { echo = on; }

// Called by the printing functions.
void host_transcript_add(const std::string& utf8) {
  transcript() += utf8;
  if (echo) {
    std::fputs(utf8.c_str(), stdout);
    std::fflush(stdout);
  }
}

void host_on_reset(host_reset_fn fn) { resets().push_back(fn); }

void host_reset() {
  host_journal_clear();
  host_transcript_clear();
  for (auto fn : resets()) fn();
}
