// The uninstaller's program entry, its language dialog and its wizard
// (pages 102, 105 and 108).
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "setup/svc/main_window_win.h"
#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"
#include "setup/vx_unins/unins_core.h"
#include "setup/vx_unins/unins_si.h"
#include "setup/vx_unins/unins_texts.h"
#include "setup/vx_unins/vx_unins_res.h"

namespace {

HINSTANCE inst() { return static_cast<HINSTANCE>(g_usi.hinstance); }
const char* text(int which) { return unins_text(g_usi.lang[0], which); }
HWND g_confirm_page = nullptr;

INT_PTR CALLBACK lang_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dlg, IDC_LANG_ES, "ESPA\xD1OL");
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDC_LANG_EN) EndDialog(dlg, 'E');
      if (LOWORD(wp) == IDC_LANG_ES) EndDialog(dlg, 'S');
      if (LOWORD(wp) == IDC_LANG_PT) EndDialog(dlg, 'P');
      if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dlg, 0);
      return TRUE;
  }
  return FALSE;
}

// A module name as a button label ("&" shown, not a mnemonic).
void label_set(HWND dlg, int id, const char* name) {
  char label[220];
  size_t o = 0;
  for (const char* p = name; *p && o + 2 < sizeof label; ++p) {
    if (*p == '&') label[o++] = '&';
    label[o++] = *p;
  }
  label[o] = 0;
  SetDlgItemTextA(dlg, id, label);
}

INT_PTR CALLBACK what_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextA(page, IDC_T1000, text(UNINS_WELCOME));
      SetDlgItemTextA(page, IDC_T1001, text(UNINS_NEXT_HINT));
      SetDlgItemTextA(page, IDC_T1002, text(UNINS_EXIT_HINT));
      SetDlgItemTextA(page, IDC_T1003, text(UNINS_ALL));
      SetDlgItemTextA(page, IDC_T1004, text(UNINS_CLIENT_ONLY));
      CheckRadioButton(page, IDC_ALL, IDC_CLIENT_ONLY, IDC_ALL);
      return TRUE;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      if (n->code == PSN_SETACTIVE) {
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_NEXT);
        return vx_page_answer(page, 0);
      }
      if (n->code == PSN_WIZNEXT) {
        g_usi.unins_mode = IsDlgButtonChecked(page, IDC_ALL) == BST_CHECKED ? 1 : 2;
        return vx_page_answer(page, 0);
      }
      break;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK module_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextA(page, IDC_T1008, text(UNINS_SELECT));
      for (int i = 1; i <= 4; ++i) label_set(page, IDC_MODULE_1 + i - 1, k_unins_modules[i]);
      CheckRadioButton(page, IDC_MODULE_1, IDC_MODULE_4, IDC_MODULE_1 + g_usi.module_no - 1);
      return TRUE;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      if (n->code == PSN_SETACTIVE) {
        CheckRadioButton(page, IDC_MODULE_1, IDC_MODULE_4, IDC_MODULE_1 + g_usi.module_no - 1);
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
        return vx_page_answer(page, 0);
      }
      if (n->code == PSN_WIZNEXT) {
        for (int i = 1; i <= 4; ++i)
          if (IsDlgButtonChecked(page, IDC_MODULE_1 + i - 1) == BST_CHECKED) g_usi.module_no = static_cast<short>(i);
        unins_names_make();
        if (!unins_registered()) {
          char t[300];
          vx_fmt(t, sizeof t, text(UNINS_NOT_CURRENT), g_usi.module);
          MessageBoxA(page, t, text(UNINS_WARNING), MB_OK);
        }
        return vx_page_answer(page, 0);
      }
      break;
    }
  }
  return FALSE;
}

void step_show(int line, const char* t) {
  SetDlgItemTextA(g_confirm_page, IDC_T1000 + line, t);
  UpdateWindow(g_confirm_page);
}

INT_PTR CALLBACK confirm_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  if (msg != WM_NOTIFY) return msg == WM_INITDIALOG;
  auto* n = reinterpret_cast<NMHDR*>(lp);
  HWND sheet = GetParent(page);
  if (n->code == PSN_SETACTIVE) {
    PropSheet_SetWizButtons(sheet, PSWIZB_BACK | PSWIZB_FINISH);
    char t[4][300];
    unins_confirm_texts(t);
    for (int i = 0; i < 4; ++i) SetDlgItemTextA(page, IDC_T1000 + i, t[i]);
    return vx_page_answer(page, 0);
  }
  if (n->code == PSN_WIZFINISH) {
    PropSheet_SetWizButtons(sheet, PSWIZB_DISABLEDFINISH);
    EnableWindow(GetDlgItem(sheet, IDCANCEL), FALSE);
    if (g_usi.not_registered) return vx_page_answer(page, FALSE);
    for (int i = 1; i <= 3; ++i) SetDlgItemTextA(page, IDC_T1000 + i, "");
    g_confirm_page = page;
    unins_finish(step_show);
    return vx_page_answer(page, FALSE);
  }
  return FALSE;
}

void unins_wizard_run(HWND owner) {
  const int ids[3] = {PAGE_WHAT, PAGE_MODULE, PAGE_CONFIRM};
  const DLGPROC procs[3] = {what_page_proc, module_page_proc, confirm_page_proc};
  vx_wizard_run(inst(), owner, g_usi.caption, 3, ids, procs);
}

// Start-up (language and module number), then the main window and its
// wizard.
int unins_main(HINSTANCE instance, const char* cmd) {
  INITCOMMONCONTROLSEX cc = {sizeof cc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&cc);
  vx_os_use_windows();
  memset(&g_usi, 0, sizeof g_usi);
  g_usi.hinstance = instance;
  char lang = unins_cmd_line(cmd);
  if (!cmd[0]) {
    // No command line: the language is asked; closing the dialog ends.
    lang = static_cast<char>(DialogBoxParamA(instance, "LANG_SEL", nullptr, lang_dlg_proc, 0));
    if (!lang) return 0;
  }
  if (!unins_lang_check(lang)) return 1;
  unins_names_make();
  return vx_main_window_run(instance, "VORNEX Uninstall", unins_wizard_run);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmd_line, int) {
  return unins_main(instance, cmd_line ? cmd_line : "");
}
