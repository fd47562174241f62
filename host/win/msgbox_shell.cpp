// Message boxes answered from a queue (or the host program's responder) and
// the shell, whose result is configured; both journaled.
#if !defined(_WIN32)
#include <sys/stat.h>

#include <cstdio>
#include <deque>

#include "host/control.h"
#include "host/win.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

namespace {
std::deque<int>& answers() {
  static std::deque<int> q;
  return q;
}
host_msgbox_responder_fn responder = nullptr;
int shell_result = 42;

void reset_msgbox_shell() {
  answers().clear();
  responder = nullptr;
  shell_result = 42;
}

struct msgbox_reset_reg {
  msgbox_reset_reg() { host_on_reset(reset_msgbox_shell); }
} msgbox_reset_reg_instance;

// The answers a box of this type can give; empty for a type Windows lacks.
std::vector<int> buttons_of(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {};
  }
}

int message_box(const std::string& text, const std::string& caption, UINT type) {
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%x", (unsigned)type);
  host_journal("msgbox", std::string(flags) + " " + caption + " | " + text);
  std::vector<int> ok = buttons_of(type);
  if (ok.empty()) {
    host_journal("msgbox", "unsupported type " + std::string(flags));
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (ok.size() == 1) {
    // A box with only OK needs no answer; the host program's responder
    // still shows it to the person at the terminal.
    if (responder) responder(caption, text, type);
    return IDOK;
  }
  int id = 0;
  if (!answers().empty()) {
    id = answers().front();
    answers().pop_front();
  } else if (responder) {
    id = responder(caption, text, type);
  }
  if (id == 0) {
    host_journal("msgbox", "no answer");
    return IDCANCEL;
  }
  for (int b : ok)
    if (b == id) return id;
  host_journal("msgbox", "answer " + std::to_string(id) + " is not a button of the box");
  return IDCANCEL;
}

std::string or_dash(const std::string& s, bool null) { return null ? "-" : s; }

// A working folder given to the shell is journaled after the call's other
// values ("dir=<folder>"); a relative document is looked for in it.
HINSTANCE shell_execute(const std::string& verb, bool verb_null, const std::string& file, bool file_null,
                        const std::string& params, bool params_null, const std::string& dir, bool dir_null,
                        INT show) {
  host_journal("shell", or_dash(verb, verb_null) + " " + or_dash(file, file_null) + " " +
                            or_dash(params, params_null) + " " + std::to_string(show) +
                            (dir_null ? std::string() : " dir=" + dir));
  int r = shell_result;
  std::string local = file;
  if (!win_is_absolute(file) && !dir_null && !dir.empty() && file.find("://") == std::string::npos)
    local = dir + (dir.back() == '\\' || dir.back() == '/' ? "" : "\\") + file;
  if (file.empty()) {
    r = SE_ERR_FNF;
  } else if (win_is_absolute(local)) {
    // A local document must exist.
    std::string real;
    struct stat st;
    if (fs_resolve(local, &real) || stat(real.c_str(), &st) != 0) r = SE_ERR_FNF;
  }
  if (r <= 32) SetLastError(r == SE_ERR_FNF ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
  return (HINSTANCE)(intptr_t)r;
}
}  // namespace

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  return message_box(w_to_utf8(text), caption ? w_to_utf8(caption) : "Error", type);
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  return message_box(a_to_utf8(text), caption ? a_to_utf8(caption) : "Error", type);
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR params, LPCWSTR dir, INT show) {
  return shell_execute(w_to_utf8(verb), !verb, w_to_utf8(file), !file, w_to_utf8(params), !params, w_to_utf8(dir),
                       !dir, show);
}

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir, INT show) {
  return shell_execute(a_to_utf8(verb), !verb, a_to_utf8(file), !file, a_to_utf8(params), !params, a_to_utf8(dir),
                       !dir, show);
}

void host_msgbox_push_answer(int id) { answers().push_back(id); }

int host_msgbox_pending() { return (int)answers().size(); }

void host_msgbox_set_responder(host_msgbox_responder_fn fn) { responder = fn; }

void host_shell_set_result(int result) { shell_result = result; }
#endif
