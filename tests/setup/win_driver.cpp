#include "win_driver.h"

#include <map>

namespace {

const int k_wiz_next = 0x3024;  // a wizard sheet's Next button

struct collected {
  DWORD pid;
  std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND w, LPARAM lp) {
  auto* c = reinterpret_cast<collected*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == c->pid && IsWindowVisible(w) && IsWindowEnabled(w)) c->windows.push_back(w);
  return TRUE;
}

HWND visible_page(HWND sheet) {
  for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[64] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (IsWindowVisible(c) && strcmp(cls, "#32770") == 0) return c;
  }
  return nullptr;
}

}  // namespace

std::string win_text(HWND w) {
  char buf[1024] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 10000, &got);
  return buf;
}

void win_press(HWND dlg, int id) {
  PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

std::string win_path_of(const std::string& p) {
  std::string w = !p.empty() && p[0] == '/' ? "Z:" + p : p;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

drive_result program_drive(const std::string& exe, const std::string& args, const std::string& cwd,
                           const drive_handlers& h) {
  drive_result out;
  std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si, &pi)) {
    out.events.push_back("not started");
    return out;
  }
  collected c;
  c.pid = pi.dwProcessId;
  std::map<HWND, int> done;
  std::map<HWND, HWND> shown_page;  // sheet -> the page last handled
  for (int tick = 0; tick < 2400; ++tick) {
    if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) break;
    c.windows.clear();
    EnumWindows(collect, reinterpret_cast<LPARAM>(&c));
    for (HWND w : c.windows) {
      char title[300] = {};
      GetWindowTextA(w, title, sizeof title);
      if (GetDlgItem(w, k_wiz_next)) {
        HWND page = visible_page(w);
        if (!page || shown_page[w] == page) continue;
        shown_page[w] = page;
        if (h.page) h.page(w, page, out);
        continue;
      }
      if (done.count(w)) continue;
      if (GetDlgItem(w, 0xffff)) {
        std::string text = win_text(GetDlgItem(w, 0xffff));
        if (h.box) h.box(title, text, out);
        out.events.push_back(std::string("box|") + title + "|" + text);
        done[w] = 1;
        win_press(w, IDOK);
        continue;
      }
      if (h.dialog && h.dialog(w, title, out)) done[w] = 1;
    }
  }
  if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
    out.events.push_back("still running");
    TerminateProcess(pi.hProcess, 99);
    WaitForSingleObject(pi.hProcess, 5000);
  }
  GetExitCodeProcess(pi.hProcess, &out.exit_code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return out;
}
