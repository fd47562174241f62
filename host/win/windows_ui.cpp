// Module handles and modeless dialogs made from the plug-in's dialog
// resources: window records with their caption and control texts, every
// call journaled ("win"), each call's failure injectable.
#if !defined(_WIN32)
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/win.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

namespace {
// Imitates module handles and dialog windows with plain records, so that a plug-in's calls can be
// checked without a screen. Dialog resources are declared first; creating a dialog copies the
// declared control ids into a new record, filed under a made-up handle, and later calls find it by
// that handle. The wide and narrow entry points convert their text to UTF-8 and share one
// implementation. Each shared call first looks for an injected failure, then checks its arguments,
// and journals the outcome.
struct window_rec {
  int resource = 0;
  std::string caption;
  std::map<int, std::string> texts;  // control id -> text
};

// The module handles given out: the host program's and the plug-in's.
HMODULE const k_host_module = (HMODULE)(uintptr_t)0x400000;
// The handles are fixed numbers that are compared and journaled, never dereferenced. create_dialog
// accepts this one alone as the owner of the dialog resources.
HMODULE const k_plugin_module = (HMODULE)(uintptr_t)0x10000000;

std::map<int, std::vector<int>>& resources() {
  static std::map<int, std::vector<int>> r;
  return r;
}
// The map owns the records, so a pointer from window_of is valid until that window is destroyed or
// the state is reset.
std::map<uintptr_t, std::unique_ptr<window_rec>>& windows() {
  static std::map<uintptr_t, std::unique_ptr<window_rec>> w;
  return w;
}
// Keyed by the call name that the shared functions pass to fails, without the A or W ending; both
// CreateDialogParam forms use "CreateDialog".
std::map<std::string, unsigned long>& failing() {
  static std::map<std::string, unsigned long> f;
  return f;
}
// Starts above zero so that no handle reads as NULL, and is put back on reset so that handles in
// the journal repeat from run to run.
uintptr_t next_window = 0x1000;

void reset_ui() {
  resources().clear();
  windows().clear();
  failing().clear();
  next_window = 0x1000;
}
struct ui_reset_reg {
  ui_reset_reg() { host_on_reset(reset_ui); }
} ui_reset_reg_instance;

// An injected failure of the call: journaled, the last error set.
bool fails(const std::string& call) {
  // The entry is not used up: the call goes on failing until host_win_fail clears it with code 0
  // or a reset does.
  auto it = failing().find(call);
  if (it == failing().end()) return false;
  host_journal("win", call + " -> failed " + std::to_string(it->second) + " (injected)");
  SetLastError((DWORD)it->second);
  return true;
}

std::string hex(uintptr_t v) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  // The loop body runs once even for zero, giving "0". Digits come out lowest first and are put in
  // front: 26 yields A, then 1, so "1A".
  do {
    s.insert(s.begin(), d[v & 15]);
    v >>= 4;
  } while (v);
  return s;
}

std::string file_part(const std::string& p) {
  size_t s = p.find_last_of("\\/:");
  return s == std::string::npos ? p : p.substr(s + 1);
}

// null_name is separate because a NULL name converts to the same empty text as an empty name, yet
// must give the host's handle.
HMODULE module_handle(bool null_name, const std::string& name) {
  if (fails("GetModuleHandle")) return nullptr;
  if (null_name) {
    host_journal("win", "GetModuleHandle NULL -> " + hex((uintptr_t)k_host_module));
    return k_host_module;
  }
  std::string mod = win_module_file();
  // The name must be the full path or the bare file name. For a module C:\P\T.DLL, "t.dll"
  // matches, but "P\T.DLL" and "T" do not. With no module loaded nothing matches.
  bool match = !mod.empty() && (fold_eq(name, mod) || (name.find_first_of("\\/:") == std::string::npos &&
                                                       fold_eq(name, file_part(mod))));
  if (!match) {
    host_journal("win", "GetModuleHandle " + name + " -> failed");
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  host_journal("win", "GetModuleHandle " + name + " -> " + hex((uintptr_t)k_plugin_module));
  return k_plugin_module;
}

HWND create_dialog(HINSTANCE inst, uintptr_t tmpl, HWND parent) {
  if (fails("CreateDialog")) return nullptr;
  std::string what = "CreateDialog " + std::to_string(tmpl) + " of " + hex((uintptr_t)inst);
  if (inst != k_plugin_module) {
    host_journal("win", what + " -> failed: not the plug-in's module");
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Only integer resources (MAKEINTRESOURCE) are known.
  auto it = tmpl > 0xFFFF ? resources().end() : resources().find((int)tmpl);
  // A template value above 0xFFFF is a pointer to a name, not an id. It counts as not found before
  // it could be narrowed to int and hit some id by chance.
  if (it == resources().end()) {
    host_journal("win", what + " -> failed: no such dialog resource");
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  std::unique_ptr<window_rec> w(new window_rec);
  w->resource = it->first;
  // Each declared control gets an empty text now, because set_item takes a missing entry to mean
  // that the control does not exist.
  for (int id : it->second) w->texts[id] = std::string();
  uintptr_t h = next_window;
  // Handles are not reused after a window is destroyed, so a stale one is reported as no such
  // window. The first two are 1000 and 1004 in the journal.
  next_window += 4;
  windows()[h] = std::move(w);
  // The parent is journaled only; it is neither checked nor stored.
  host_journal("win", what + (parent ? " parent " + hex((uintptr_t)parent) : std::string()) + " -> " + hex(h));
  return (HWND)h;
}

window_rec* window_of(HWND wnd) {
  auto it = windows().find((uintptr_t)wnd);
  return it == windows().end() ? nullptr : it->second.get();
}

// An injected failure comes before the window check, so it is reported even for a bad handle.
BOOL set_caption(HWND wnd, const std::string& text) {
  if (fails("SetWindowText")) return FALSE;
  window_rec* w = window_of(wnd);
  if (!w) {
    host_journal("win", "SetWindowText " + hex((uintptr_t)wnd) + " -> failed: no such window");
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  w->caption = text;
  host_journal("win", "SetWindowText " + hex((uintptr_t)wnd) + " " + host_journal_escape(text));
  return TRUE;
}

// Checks the window before the control, so each mistake gets its own error code. On failure no
// text changes.
BOOL set_item(HWND dlg, int id, const std::string& text) {
  if (fails("SetDlgItemText")) return FALSE;
  window_rec* w = window_of(dlg);
  std::string what = "SetDlgItemText " + hex((uintptr_t)dlg) + " " + std::to_string(id);
  if (!w) {
    host_journal("win", what + " -> failed: no such window");
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto it = w->texts.find(id);
  if (it == w->texts.end()) {
    host_journal("win", what + " -> failed: no such control");
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return FALSE;
  }
  it->second = text;
  host_journal("win", what + " " + host_journal_escape(text));
  return TRUE;
}
}  // namespace

HMODULE GetModuleHandleW(LPCWSTR name) { return module_handle(!name, w_to_utf8(name)); }
HMODULE GetModuleHandleA(LPCSTR name) { return module_handle(!name, a_to_utf8(name)); }

// The dialog procedure and its parameter are dropped: creating a dialog sends no messages, and its
// texts start empty.
HWND CreateDialogParamW(HINSTANCE inst, LPCWSTR tmpl, HWND parent, DLGPROC, LPARAM) {
  return create_dialog(inst, (uintptr_t)tmpl, parent);
}
HWND CreateDialogParamA(HINSTANCE inst, LPCSTR tmpl, HWND parent, DLGPROC, LPARAM) {
  return create_dialog(inst, (uintptr_t)tmpl, parent);
}

BOOL SetWindowTextW(HWND wnd, LPCWSTR text) { return set_caption(wnd, w_to_utf8(text)); }
BOOL SetWindowTextA(HWND wnd, LPCSTR text) { return set_caption(wnd, a_to_utf8(text)); }
BOOL SetDlgItemTextW(HWND dlg, int id, LPCWSTR text) { return set_item(dlg, id, w_to_utf8(text)); }
BOOL SetDlgItemTextA(HWND dlg, int id, LPCSTR text) { return set_item(dlg, id, a_to_utf8(text)); }

BOOL DestroyWindow(HWND wnd) {
  if (fails("DestroyWindow")) return FALSE;
  auto it = windows().find((uintptr_t)wnd);
  if (it == windows().end()) {
    host_journal("win", "DestroyWindow " + hex((uintptr_t)wnd) + " -> failed: no such window");
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Frees the record along with its texts. Windows created with this one as parent stay open.
  windows().erase(it);
  host_journal("win", "DestroyWindow " + hex((uintptr_t)wnd));
  return TRUE;
}

// Defining an id again replaces its control list. Windows already open keep the controls they were
// created with.
void host_win_define_dialog(int id, const std::vector<int>& controls) { resources()[id] = controls; }

void host_win_fail(const std::string& call, unsigned long code) {
  if (code) failing()[call] = code;
  else failing().erase(call);
}

// Counts windows created and not yet destroyed, which lets a caller spot a dialog left open.
int host_win_open_windows() { return (int)windows().size(); }

// Control 0 selects the caption. An unknown window or control gives the same empty text as one
// never set, and the read is not journaled.
std::string host_win_text(const void* wnd, int control) {
  window_rec* w = window_of((HWND)wnd);
  if (!w) return std::string();
  if (control == 0) return w->caption;
  auto it = w->texts.find(control);
  return it == w->texts.end() ? std::string() : it->second;
}
#endif
