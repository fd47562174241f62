// The modeless progress window shown while a view is extracted: dialog
// resource 1001 of the plug-in's own module with its text control 1002.
#include "host/win.h"
#include "plans/progress_win.h"
#include "records/globals.h"

HWND progress_win(const zt_char* caption, const zt_char* message) {
  zt_char t[300];
  HMODULE mod = GetModuleHandle(cad_def.module_name);
  if (!mod) {
    zt_snprintf(t, 300, ZT_T("GetModuleHandle() failed - Error %d"), (int)GetLastError());
    acutPrintf(ZT_T("\n%s"), t);
    acedAlert(t);
    return nullptr;
  }
  HWND w = CreateDialog((HINSTANCE)mod, MAKEINTRESOURCE(1001), nullptr, nullptr);
  if (!w) {
    zt_snprintf(t, 300, ZT_T("CreateDialog() failed - Error %d"), (int)GetLastError());
    acedAlert(t);
    acutPrintf(ZT_T("\n%s-cad_def.module_name=%s-"), t, cad_def.module_name);
    return nullptr;
  }
  SetWindowText(w, caption);
  SetDlgItemText(w, 1002, message);
  return w;
}
