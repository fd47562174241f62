// The journal, the command-line transcript and the reset registry.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "host/control.h"

namespace {
const size_t k_default_limit = (size_t)32 << 20;

struct memory_log {
  std::vector<std::string> lines;
  size_t line_bytes = 0;
  std::string transcript;
  size_t limit = k_default_limit;
};
memory_log& mem() {
  static memory_log m;
  return m;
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

// Drops the older lines until the kept ones take half the limit.
void trim_lines(memory_log& m) {
  if (m.line_bytes <= m.limit) return;
  size_t drop = 0, bytes = m.line_bytes;
  while (drop + 1 < m.lines.size() && bytes > m.limit / 2) bytes -= m.lines[drop++].size() + 1;
  m.lines.erase(m.lines.begin(), m.lines.begin() + (std::ptrdiff_t)drop);
  m.line_bytes = bytes;
}

// Keeps the latest half of the limit, from a line start where there is one.
void trim_transcript(memory_log& m) {
  if (m.transcript.size() <= m.limit) return;
  size_t from = m.transcript.size() - m.limit / 2;
  size_t nl = m.transcript.find('\n', from);
  if (nl != std::string::npos) from = nl + 1;
  m.transcript.erase(0, from);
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
  memory_log& m = mem();
  m.line_bytes += line.size() + 1;
  m.lines.push_back(line);
  trim_lines(m);
  if (journal_fp()) {
    std::fputs(line.c_str(), journal_fp());
    std::fputc('\n', journal_fp());
    std::fflush(journal_fp());
  }
}

const std::vector<std::string>& host_journal_lines() { return mem().lines; }

void host_journal_clear() {
  mem().lines.clear();
  mem().line_bytes = 0;
}

std::vector<std::string> host_journal_of(const std::string& kind) {
  std::vector<std::string> out;
  for (const auto& l : mem().lines) {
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

const std::string& host_transcript() { return mem().transcript; }

void host_transcript_clear() { mem().transcript.clear(); }

void host_log_limit(size_t bytes) {
  memory_log& m = mem();
  m.limit = bytes ? bytes : k_default_limit;
  trim_lines(m);
  trim_transcript(m);
}

void host_transcript_echo(bool on) { echo = on; }

// Called by the printing functions.
void host_transcript_add(const std::string& utf8) {
  mem().transcript += utf8;
  trim_transcript(mem());
  if (echo) {
    std::fputs(utf8.c_str(), stdout);
    std::fflush(stdout);
  }
}

void host_on_reset(host_reset_fn fn) { resets().push_back(fn); }

void host_reset() {
  host_journal_clear();
  host_transcript_clear();
  mem().limit = k_default_limit;
  for (auto fn : resets()) fn();
}
