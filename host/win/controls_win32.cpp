// The controls of host/win_control.h that a Windows build keeps besides the
// file layer: message boxes are the real ones, answered as a person would
// (from the answer queue or the host program's responder) by a hook that
// presses the button, and the installation folder is written to the real
// registry.
#if defined(_WIN32)
#include <windows.h>

#include <cstdio>
#include <deque>
#include <string>

#include "host/control.h"
#include "host/win_control.h"

namespace {
std::deque<int>& answers() {
  static std::deque<int> q;
  return q;
}
host_msgbox_responder_fn responder = nullptr;
HHOOK hook = nullptr;

std::string utf8_of(const wchar_t* w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string s((size_t)n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  s.resize((size_t)n - 1);
  return s;
}

std::wstring wide_of(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
  if (n <= 1) return std::wstring();
  std::wstring w((size_t)n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, w.data(), n);
  w.resize((size_t)n - 1);
  return w;
}

std::string window_text(HWND h) {
  wchar_t buf[2048];
  buf[0] = 0;
  GetWindowTextW(h, buf, (int)(sizeof buf / sizeof buf[0]));
  return utf8_of(buf);
}

// The buttons of a message box as the message-box type they make (MB_OK ...).
unsigned type_of_buttons(HWND box) {
  auto has = [box](int id) { return GetDlgItem(box, id) != nullptr; };
  if (has(IDABORT)) return MB_ABORTRETRYIGNORE;
  if (has(IDTRYAGAIN)) return MB_CANCELTRYCONTINUE;
  if (has(IDYES)) return has(IDCANCEL) ? MB_YESNOCANCEL : MB_YESNO;
  if (has(IDRETRY)) return MB_RETRYCANCEL;
  if (has(IDCANCEL)) return MB_OKCANCEL;
  return MB_OK;
}

// The icon of a message box as its MB_ICON flag (the system's shared icons).
BOOL CALLBACK icon_child(HWND h, LPARAM l) {
  if ((GetWindowLongW(h, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
  HICON icon = (HICON)SendMessageW(h, STM_GETICON, 0, 0);
  if (!icon) return TRUE;
  const struct {
    LPCWSTR id;
    unsigned flag;
  } icons[] = {{IDI_HAND, MB_ICONHAND},
               {IDI_QUESTION, MB_ICONQUESTION},
               {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
               {IDI_ASTERISK, MB_ICONASTERISK}};
  for (const auto& i : icons)
    if (LoadIconW(nullptr, i.id) == icon) *(unsigned*)l = i.flag;
  return TRUE;
}

// The flags a box shows: its buttons, its icon, its default button and its
// Help button (modality and the like do not show).
unsigned flags_of(HWND box) {
  unsigned type = type_of_buttons(box);
  unsigned icon = 0;
  EnumChildWindows(box, icon_child, (LPARAM)&icon);
  static const int order[][3] = {{IDOK, 0, 0},        {IDOK, IDCANCEL, 0},   {IDABORT, IDRETRY, IDIGNORE},
                                 {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0},     {IDRETRY, IDCANCEL, 0},
                                 {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
  // The default button is the one drawn as the default push button.
  unsigned def = 0;
  for (unsigned k = 1; k < 3; k++) {
    HWND b = order[type][k] ? GetDlgItem(box, order[type][k]) : nullptr;
    if (b && (GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) def = k << 8;
  }
  unsigned help = GetDlgItem(box, IDHELP) ? MB_HELP : 0;
  return type | icon | def | help;
}

// Answers a message box when it is shown: with one button it is pressed;
// otherwise the queued answer or the responder's, else Cancel, as the
// substitute does (a Yes/No box has no Cancel: it is declined with No).
// Journaled as the substitute journals its boxes.
void answer_box(HWND box) {
  std::string caption = window_text(box);
  HWND text_ctl = GetDlgItem(box, 0xFFFF);
  std::string text = text_ctl ? window_text(text_ctl) : std::string();
  unsigned type = type_of_buttons(box);
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%x", flags_of(box));
  host_journal("msgbox", std::string(flags) + " " + caption + " | " + text);
  int id = 0;
  if (type == MB_OK) {
    id = IDOK;
  } else {
    if (!answers().empty()) {
      id = answers().front();
      answers().pop_front();
    } else if (responder) {
      id = responder(caption, text, type);
    }
    int cancel = GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDNO;
    if (id == 0) {
      host_journal("msgbox", "no answer");
      id = cancel;
    } else if (!GetDlgItem(box, id)) {
      host_journal("msgbox", "answer " + std::to_string(id) + " is not a button of the box");
      id = cancel;
    }
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(box, id));
}

// The box is answered when its dialog has been made (WM_INITDIALOG has been
// handled, so its buttons and text exist), whether or not it gets the focus.
LRESULT CALLBACK init_proc(int code, WPARAM w, LPARAM l) {
  if (code == HC_ACTION) {
    const CWPRETSTRUCT* m = (const CWPRETSTRUCT*)l;
    wchar_t cls[16];
    // A message box is a dialog of the system class "#32770" with its text in
    // the static control 0xFFFF.
    if (m->message == WM_INITDIALOG && GetClassNameW(m->hwnd, cls, 16) && std::wcscmp(cls, L"#32770") == 0 &&
        GetDlgItem(m->hwnd, 0xFFFF))
      answer_box(m->hwnd);
  }
  return CallNextHookEx(hook, code, w, l);
}

void install_hook() {
  if (!hook) hook = SetWindowsHookExW(WH_CALLWNDPROCRET, init_proc, nullptr, GetCurrentThreadId());
}

void reset_controls() {
  answers().clear();
  responder = nullptr;
  install_hook();
}

struct controls_reset_reg {
  controls_reset_reg() { host_on_reset(reset_controls); }
} controls_reset_reg_instance;
}  // namespace

void host_msgbox_push_answer(int id) {
  install_hook();
  answers().push_back(id);
}

int host_msgbox_pending() { return (int)answers().size(); }

void host_msgbox_set_responder(host_msgbox_responder_fn fn) {
  install_hook();
  responder = fn;
}

// The key path is a full path in the 64-bit view, as in the registry file
// ("HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\X" is the 32-bit view's "X").
int host_reg_set_string(const std::string& key, const std::string& name, const std::string& value) {
  size_t s = key.find('\\');
  std::string root = key.substr(0, s);
  std::string sub = s == std::string::npos ? std::string() : key.substr(s + 1);
  HKEY base;
  if (root == "HKEY_LOCAL_MACHINE" || root == "HKLM") {
    base = HKEY_LOCAL_MACHINE;
  } else if (root == "HKEY_CURRENT_USER" || root == "HKCU") {
    base = HKEY_CURRENT_USER;
  } else {
    return -1;
  }
  HKEY k;
  std::wstring wsub = wide_of(sub);
  if (RegCreateKeyExW(base, wsub.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &k, nullptr) !=
      ERROR_SUCCESS)
    return -1;
  std::wstring wname = wide_of(name), wvalue = wide_of(value);
  LONG r = RegSetValueExW(k, wname.c_str(), 0, REG_SZ, (const BYTE*)wvalue.c_str(),
                          (DWORD)((wvalue.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
  return r == ERROR_SUCCESS ? 0 : -1;
}
#endif
