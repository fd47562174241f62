/*
 * Runs a wizard from inside a message loop. vx_main_window_run keeps the caller's wizard in
 * g_wizard, creates a window and pumps messages; the window procedure calls the wizard when the
 * command posted at creation arrives. When the wizard returns, the window is destroyed, and that
 * posts the quit message which ends the loop. vx_wizard_run shows a property sheet, and
 * vx_page_answer hands a page's result back to it.
 */
#include "setup/svc/main_window_win.h"

#include <prsht.h>

namespace {

void (*g_wizard)(HWND) = nullptr;
const int k_run_wizard = 100;

LRESULT CALLBACK main_wnd_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  static bool placed = false;
  switch (msg) {
    case WM_CREATE:
      // Posted, not called directly, so that CreateWindowA can return and the loop can start
      // before the wizard blocks.
      PostMessageA(wnd, WM_COMMAND, k_run_wizard, 0);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == k_run_wizard) {
        if (g_wizard) g_wizard(wnd);
        DestroyWindow(wnd);
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      // The window stays where Windows first placed it.
      if (placed) reinterpret_cast<WINDOWPOS*>(lp)->flags |= SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW;
      placed = true;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace

int vx_main_window_run(HINSTANCE instance, const char* title, void (*wizard)(HWND owner), int icon) {
  g_wizard = wizard;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = main_wnd_proc;
  wc.hInstance = instance;
  if (icon) wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(icon));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "SampleWClass";
  if (!RegisterClassA(&wc)) return 1;
  HWND wnd = CreateWindowA("SampleWClass", title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (!wnd) return 1;
  ShowWindow(wnd, SW_SHOWMINIMIZED);
  MSG msg;
  // GetMessageA gives 0 for the quit message and -1 for an error; a plain truth test would keep
  // looping on -1.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}

INT_PTR vx_page_answer(HWND page, LONG_PTR value) {
  // The property sheet reads the answer from this slot; the TRUE returned below only says that the
  // message was handled.
  SetWindowLongPtrA(page, DWLP_MSGRESULT, value);
  return TRUE;
}

void vx_wizard_run(HINSTANCE instance, HWND owner, const char* title, int n, const int* ids, const DLGPROC* procs) {
  PROPSHEETPAGEA pages[8] = {};
  if (n > 8) n = 8;
  for (int i = 0; i < n; ++i) {
    pages[i].dwSize = sizeof pages[i];
    pages[i].dwFlags = PSP_USETITLE;
    pages[i].hInstance = instance;
    pages[i].pszTemplate = MAKEINTRESOURCEA(ids[i]);
    pages[i].pfnDlgProc = procs[i];
    pages[i].pszTitle = title;
  }
  PROPSHEETHEADERA sheet = {};
  sheet.dwSize = sizeof sheet;
  sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_NOAPPLYNOW;
  sheet.hwndParent = owner;
  sheet.hInstance = instance;
  sheet.pszCaption = "Product Install";
  sheet.nPages = static_cast<UINT>(n);
  sheet.ppsp = pages;
  // The call is modal, so the pages array on the stack outlives the sheet that uses it.
  PropertySheetA(&sheet);
}
