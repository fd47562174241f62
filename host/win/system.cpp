// The last error, the local time, Sleep, the Windows folder and the module
// file name.
#if !defined(_WIN32)
#include "host/control.h"
#include "host/win.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

namespace {
// Keeps the small pieces of system state that the Windows calls here answer from: an error code
// per thread, plus the Windows folder and module path shared by all threads. The path calls first
// pass a check that journals the outcome and fails on an empty path, then convert the text and
// copy it under the size rule of the call. Time comes from the host clock, which Sleep moves
// forward instead of waiting.
thread_local DWORD last_error = 0;

std::string& windows_dir() {
  static std::string s = "C:\\WINDOWS";
  return s;
}
std::string& module_file() {
  static std::string s;
  return s;
}

// Restores the defaults. The error code is thread-local, so only the calling thread's is cleared.
void reset_system() {
  last_error = 0;
  windows_dir() = "C:\\WINDOWS";
  module_file().clear();
}

struct system_reset_reg {
  system_reset_reg() { host_on_reset(reset_system); }
} system_reset_reg_instance;

// 0 Sunday .. 6 Saturday.
int day_of_week(int y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end: January and February
  // belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too, so the year within the 400-year era stays in 0..399.
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // Days since 1 March: April starts at (153 * 1 + 2) / 5 = 31. For 29 February 2024 this gives
  // 365, days becomes 19782, and (19782 + 4) % 7 = 4, a Thursday.
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  long long days = era * 146097 + doe - 719468;  // since 1970-01-01, a Thursday
  // The second remainder keeps dates before 1970 in 0..6, as % may give a negative result.
  return (int)(((days + 4) % 7 + 7) % 7);
}

// Copies a text into a buffer of size characters with the rule of
// GetWindowsDirectory: the length written, or the size needed.
template <typename CH>
UINT copy_dir(const std::basic_string<CH>& s, CH* buf, UINT size) {
  // Room for the zero is required. "C:\WINDOWS" has 10 characters: size 10 writes nothing and
  // returns 11, size 11 copies it and returns 10.
  if (!buf || size <= s.size()) return (UINT)s.size() + 1;
  for (size_t i = 0; i < s.size(); i++) buf[i] = s[i];
  buf[s.size()] = 0;
  return (UINT)s.size();
}

// The rule of GetModuleFileName: a buffer too small gets the text cut and
// terminated, the result is size and the last error ERROR_INSUFFICIENT_BUFFER.
template <typename CH>
DWORD copy_module(const std::basic_string<CH>& s, CH* buf, DWORD size) {
  if (!buf || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (s.size() < size) {
    for (size_t i = 0; i < s.size(); i++) buf[i] = s[i];
    buf[s.size()] = 0;
    return (DWORD)s.size();
  }
  // Size is at least 1 here. A text of 12 characters with size 12 lands here as well: 11 are
  // copied, then the zero, and 12 is returned.
  for (DWORD i = 0; i + 1 < size; i++) buf[i] = s[i];
  buf[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

// Must run before the copy. The journal line tells whether the folder is known, not whether the
// caller's buffer was large enough.
bool windows_dir_ok() {
  if (windows_dir().empty()) {
    host_journal("win", "windows-dir -> failed");
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  host_journal("win", "windows-dir -> " + windows_dir());
  return true;
}

bool module_ok() {
  if (module_file().empty()) {
    host_journal("win", "module-file -> failed");
    SetLastError(ERROR_MOD_NOT_FOUND);
    return false;
  }
  host_journal("win", "module-file -> " + module_file());
  return true;
}
}  // namespace

DWORD GetLastError() { return last_error; }

void SetLastError(DWORD code) { last_error = code; }

void GetLocalTime(LPSYSTEMTIME st) {
  if (!st) return;
  host_time t = host_clock_now();
  st->wYear = (WORD)t.year;
  st->wMonth = (WORD)t.month;
  st->wDayOfWeek = (WORD)day_of_week(t.year, t.month, t.day);
  st->wDay = (WORD)t.day;
  st->wHour = (WORD)t.hour;
  st->wMinute = (WORD)t.minute;
  st->wSecond = (WORD)t.second;
  st->wMilliseconds = (WORD)t.millis;
}

// Returns at once; later GetLocalTime calls see the advanced clock.
void Sleep(DWORD ms) {
  host_journal("win", "sleep " + std::to_string(ms));
  host_clock_advance_ms(ms);
}

UINT GetWindowsDirectoryW(LPWSTR buf, UINT size) {
  if (!windows_dir_ok()) return 0;
  return copy_dir(utf8_to_w(windows_dir()), buf, size);
}

UINT GetWindowsDirectoryA(LPSTR buf, UINT size) {
  if (!windows_dir_ok()) return 0;
  return copy_dir(utf8_to_a(windows_dir()), buf, size);
}

// The handle is ignored, so every module gets the same path.
DWORD GetModuleFileNameW(HMODULE, LPWSTR buf, DWORD size) {
  if (!module_ok()) return 0;
  return copy_module(utf8_to_w(module_file()), buf, size);
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buf, DWORD size) {
  if (!module_ok()) return 0;
  return copy_module(utf8_to_a(module_file()), buf, size);
}

// An empty path makes the folder calls fail until another is set or the state is reset.
void host_win_set_windows_dir(const std::string& win_path) { windows_dir() = win_path; }

void host_win_set_module_file(const std::string& win_path) { module_file() = win_path; }

std::string win_module_file() { return module_file(); }
#endif
