// The client set-up's program entry, its language and message dialogs and
// its wizard (pages 105, 109, 113 and 102).
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "setup/svc/main_window_win.h"
#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"
#include "setup/vx_client/client_core.h"
#include "setup/vx_client/client_si.h"
#include "setup/vx_client/client_texts.h"
#include "setup/vx_client/vx_client_res.h"

namespace {

HINSTANCE inst() { return static_cast<HINSTANCE>(g_csi.hinstance); }
const char* text(int which) { return client_lang_text(which); }
// Parent of the message dialogs; each page puts itself here when it becomes active, so a message
// belongs to the page in view.
HWND g_owner = nullptr;
// client_show_fn carries no context, so confirm_show finds its page here.
HWND g_confirm_page = nullptr;

// The dialog's result is the language letter, or 0 when it is cancelled or closed, on which
// client_main ends.
INT_PTR CALLBACK lang_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      // D1 is the capital N with tilde in the Windows Latin code page; the O after it is no hex
      // digit, so the escape ends there.
      SetDlgItemTextA(dlg, IDC_LANG_ES, "ESPA\xD1OL");
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDC_LANG_EN) EndDialog(dlg, 'E');
      if (LOWORD(wp) == IDC_LANG_ES) EndDialog(dlg, 'S');
      if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dlg, 0);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK msg_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowTextA(dlg, reinterpret_cast<const char*>(lp));
      SetDlgItemTextA(dlg, IDC_MSG_TEXT, g_csi.msg_text);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDOK);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dlg, IDOK);
      return TRUE;
  }
  return FALSE;
}

// The dialog takes one parameter, which carries the title; the text travels in g_csi.msg_text, so
// it has to be stored before the dialog opens.
void msg_dialog_show(const char* title, const char* t) {
  vx_copy(g_csi.msg_text, sizeof g_csi.msg_text, t);
  DialogBoxParamA(inst(), MAKEINTRESOURCEA(DLG_MESSAGE), g_owner, msg_dlg_proc, reinterpret_cast<LPARAM>(title));
}

void label_set(HWND dlg, int id, const char* name) {
  char label[220];
  size_t o = 0;
  // A single ampersand would underline the next letter, so it is doubled: "VORNEX-P&ID" becomes
  // "VORNEX-P&&ID". The bound keeps room for two characters and the end: the last pass starts at o
  // = 217 and fills at most 217 and 218, leaving 219 for the zero.
  for (const char* p = name; *p && o + 2 < sizeof label; ++p) {
    if (*p == '&') label[o++] = '&';
    label[o++] = *p;
  }
  label[o] = 0;
  SetDlgItemTextA(dlg, id, label);
}

INT_PTR CALLBACK welcome_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextA(page, 1001, text(CLIENT_WELCOME));
    SetDlgItemTextA(page, 1002, text(CLIENT_PURPOSE));
    SetDlgItemTextA(page, 1003, text(CLIENT_NEXT_HINT));
    SetDlgItemTextA(page, 1004, text(CLIENT_EXIT_HINT));
    return TRUE;
  }
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == PSN_SETACTIVE) {
    g_owner = page;
    PropSheet_SetWizButtons(GetParent(page), PSWIZB_NEXT);
    return vx_page_answer(page, 0);
  }
  return FALSE;
}

// Clicks only move the radio mark; module_no changes when Next is pressed. Since path_def is
// copied over path_dest at the end of each message, a folder typed on the next page is lost once
// the user comes back here.
INT_PTR CALLBACK module_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
  INT_PTR r = FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemTextA(page, IDC_SELECT_TEXT, text(CLIENT_SELECT));
      // The four radio buttons have consecutive ids in the order of the module table, so module 3
      // is 1058 + 3 - 1 = 1060.
      for (int i = 1; i <= 4; ++i) label_set(page, IDC_MODULE_1 + i - 1, k_client_modules[i].name);
      CheckRadioButton(page, IDC_MODULE_1, IDC_MODULE_4, IDC_MODULE_1);
      g_csi.module_no = 1;
      r = TRUE;
      break;
    case WM_COMMAND:
      if (LOWORD(wp) >= IDC_MODULE_1 && LOWORD(wp) <= IDC_MODULE_4) {
        CheckRadioButton(page, IDC_MODULE_1, IDC_MODULE_4, LOWORD(wp));
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
      }
      break;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      if (n->code == PSN_SETACTIVE) {
        g_owner = page;
        // Sets the mark from module_no again, which drops a click that was not confirmed with
        // Next.
        CheckRadioButton(page, IDC_MODULE_1, IDC_MODULE_4, IDC_MODULE_1 + g_csi.module_no - 1);
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
        r = vx_page_answer(page, 0);
      } else if (n->code == PSN_WIZNEXT) {
        for (int i = 1; i <= 4; ++i)
          if (IsDlgButtonChecked(page, IDC_MODULE_1 + i - 1) == BST_CHECKED) g_csi.module_no = static_cast<short>(i);
        // Has to run before client_registered, which reads the key made here and fills path_def
        // for the copy below.
        client_names_make();
        if (client_registered()) {
          char t[400];
          vx_fmt(t, sizeof t, text(CLIENT_ALREADY), g_csi.module, g_csi.path_def);
          msg_dialog_show(g_csi.msg_title, t);
        }
        r = vx_page_answer(page, 0);
      }
      break;
    }
  }
  // The folder proposed follows the page's every message.
  vx_copy(g_csi.path_dest, sizeof g_csi.path_dest, g_csi.path_def);
  return r;
}

INT_PTR CALLBACK folder_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetDlgItemTextA(page, 1008, text(CLIENT_DIR_LABEL));
    SetDlgItemTextA(page, 1009, text(CLIENT_DIR_HELP));
    SetDlgItemTextA(page, 1010, text(CLIENT_OVERWRITE));
    SetDlgItemTextA(page, 1012, text(CLIENT_DESK_OPTION));
    SetDlgItemTextA(page, 1014, text(CLIENT_UNINS_OPTION));
    CheckDlgButton(page, IDC_DESK, BST_UNCHECKED);
    CheckDlgButton(page, IDC_UNINS, BST_UNCHECKED);
    SendDlgItemMessageA(page, IDC_FOLDER, EM_LIMITTEXT, sizeof g_csi.path_dest - 1, 0);
    return TRUE;
  }
  if (msg != WM_NOTIFY) return FALSE;
  auto* n = reinterpret_cast<NMHDR*>(lp);
  if (n->code == PSN_SETACTIVE) {
    g_owner = page;
    PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
    SetDlgItemTextA(page, IDC_FOLDER, g_csi.path_dest);
    return vx_page_answer(page, 0);
  }
  if (n->code == PSN_WIZNEXT) {
    // The text is stored on Next only; PSN_SETACTIVE writes path_dest into the field again, so an
    // edit left by Back is dropped.
    GetDlgItemTextA(page, IDC_FOLDER, g_csi.path_dest, sizeof g_csi.path_dest);
    g_csi.desk_chosen = IsDlgButtonChecked(page, IDC_DESK) == BST_CHECKED ? 1 : 0;
    g_csi.unins_item = IsDlgButtonChecked(page, IDC_UNINS) == BST_CHECKED ? 1 : 0;
    // Follows the tick box, because unins_item decides between three and four items.
    client_items_make();
    // A missing folder only brings a message; the wizard still goes on.
    if (!folder_exists(g_csi.path_dest)) {
      char t[400];
      vx_fmt(t, sizeof t, text(CLIENT_NO_DIR), g_csi.path_dest);
      msg_dialog_show(g_csi.msg_title, t);
    }
    return vx_page_answer(page, 0);
  }
  return FALSE;
}

// Paints at once, because client_finish runs inside one notification and the page's message loop
// gets no turn between its steps.
void confirm_show(int id, const char* t) {
  SetDlgItemTextA(g_confirm_page, id, t);
  UpdateWindow(g_confirm_page);
}

INT_PTR CALLBACK confirm_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  if (msg != WM_NOTIFY) return msg == WM_INITDIALOG;
  auto* n = reinterpret_cast<NMHDR*>(lp);
  HWND sheet = GetParent(page);
  if (n->code == PSN_SETACTIVE) {
    g_owner = page;
    PropSheet_SetWizButtons(sheet, PSWIZB_BACK | PSWIZB_FINISH);
    char t[400];
    vx_fmt(t, sizeof t, text(CLIENT_WILL_REGISTER), g_csi.module, g_csi.path_dest);
    SetDlgItemTextA(page, 1011, t);
    SetDlgItemTextA(page, 1013, text(CLIENT_FINISH_HINT));
    vx_fmt(t, sizeof t, text(CLIENT_CANCEL_HINT), g_csi.module);
    SetDlgItemTextA(page, 1015, t);
    SetDlgItemTextA(page, 1017, "");
    return vx_page_answer(page, 0);
  }
  if (n->code == PSN_WIZFINISH) {
    // Finish and Cancel are switched off first, so that the work cannot be started twice or left
    // half-way.
    PropSheet_SetWizButtons(sheet, PSWIZB_DISABLEDFINISH);
    EnableWindow(GetDlgItem(sheet, IDCANCEL), FALSE);
    g_confirm_page = page;
    client_finish(confirm_show);
    return vx_page_answer(page, FALSE);
  }
  return FALSE;
}

void client_wizard_run(HWND owner) {
  const int ids[4] = {PAGE_WELCOME, PAGE_MODULE, PAGE_FOLDER, PAGE_CONFIRM};
  const DLGPROC procs[4] = {welcome_page_proc, module_page_proc, folder_page_proc, confirm_page_proc};
  g_owner = owner;
  vx_wizard_run(inst(), owner, g_csi.caption, 4, ids, procs);
}

// Start-up (the language), then the main window and its wizard.
int client_main(HINSTANCE instance) {
  INITCOMMONCONTROLSEX cc = {sizeof cc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&cc);
  vx_os_use_windows();
  // Set after vx_os_use_windows so that the latter cannot replace it; the closing message of
  // client_finish then appears in this program's own dialog.
  g_vx_os.msg_dialog = msg_dialog_show;
  char work[201];
  DWORD n = GetCurrentDirectoryA(sizeof work, work);
  // A path too long for the buffer makes the call return the size needed, not a length, so work is
  // emptied instead of used.
  if (n == 0 || n >= sizeof work) work[0] = 0;
  g_csi.hinstance = instance;
  char lang = static_cast<char>(DialogBoxParamA(instance, "LANG_SEL", nullptr, lang_dlg_proc, 0));
  if (!lang) return 0;
  char l[2] = {lang, 0};
  client_start(l, work);
  // client_start has zeroed the record, and inst() needs the handle for the later dialogs.
  g_csi.hinstance = instance;
  return vx_main_window_run(instance, "VORNEX Install", client_wizard_run);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return client_main(instance); }
