/*
 * Shows the three wizard pages and the dialogs they open, and starts the installation from the
 * last page. The welcome page asks for the agreement and looks for an earlier installation, the
 * folder page settles the destination and the update mode, and the install page runs the work on
 * Finish. The pages pass their results through g_si: not_registered and path_def from the first
 * page decide what the second asks and what is removed before the new files arrive.
 * msg_dialog_show and progress_move serve the rest of the program through g_vx_os.
 */
#include "setup/vx_ins/wizard_win.h"

#include <commctrl.h>
#include <prsht.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "setup/svc/dir_remove.h"
#include "setup/svc/main_window_win.h"
#include "setup/svc/shell_folders_win.h"
#include "setup/svc/unzip_win.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/install_run.h"
#include "setup/vx_ins/si.h"
#include "setup/vx_ins/vx_ins_res.h"

namespace {

HWND g_owner = nullptr;     // the page that owns the modal dialogs
bool g_agreed = false;      // the agreement is shown once
HINSTANCE inst() { return static_cast<HINSTANCE>(g_si.hinstance); }

void set_text(HWND dlg, int id, const char* text) { SetDlgItemTextA(dlg, id, text); }

// Ends the installer from a page: the wizard is cancelled.
void wizard_end(HWND page) { PostMessageA(GetParent(page), PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }

// The whole of a text file in the installer's folder, its line ends made
// CR LF for an edit control; null when it cannot be read (*why: 1 not
// opened, 2 no memory, 3 not read).
char* text_file_read(const char* path, int* why) {
  *why = 1;
  // Binary mode keeps the byte count of ftell equal to what fread delivers; text mode would
  // shorten CR LF and fail the size test below.
  FILE* f = fopen(path, "rb");
  if (!f) return nullptr;
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  *why = 2;
  char* raw = size >= 0 ? static_cast<char*>(malloc(static_cast<size_t>(size) + 1)) : nullptr;
  // Room for the worst case, a file of line feeds only: 3 bytes become 6, plus the terminator.
  char* out = size >= 0 ? static_cast<char*>(malloc(static_cast<size_t>(size) * 2 + 1)) : nullptr;
  if (!raw || !out) {
    free(raw);
    free(out);
    fclose(f);
    return nullptr;
  }
  *why = 3;
  size_t n = fread(raw, 1, static_cast<size_t>(size), f);
  fclose(f);
  if (n != static_cast<size_t>(size)) {
    free(raw);
    free(out);
    return nullptr;
  }
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    // A lone line feed gets its carriage return here: "a\nb" becomes "a\r\nb", while an existing
    // pair is left alone.
    if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) out[o++] = '\r';
    out[o++] = raw[i];
  }
  out[o] = 0;
  free(raw);
  *why = 0;
  return out;
}

// The title comes in through lp, the text through g_si.msg_text, so msg_dialog_show must have
// filled that field first. Each way of closing gives IDOK, so the caller learns nothing from the
// result.
INT_PTR CALLBACK msg_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowTextA(dlg, reinterpret_cast<const char*>(lp));
      set_text(dlg, IDC_MSG_TEXT, g_si.msg_text);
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

// Ends with the number of the pressed button, or with 0 when the agreement text cannot be read;
// the welcome page goes on only for IDC_AGREE_YES, so an unreadable file counts as a refusal.
INT_PTR CALLBACK agreement_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      SetWindowTextA(dlg, g_si.title);
      set_text(dlg, IDC_TEXT_1004, g_si.msgs[27]);
      set_text(dlg, IDC_TEXT_1009, g_si.msgs[28]);
      set_text(dlg, IDC_TEXT_1012, g_si.msgs[29]);
      set_text(dlg, IDC_AGREE_YES, g_si.msgs[30]);
      char path[300], text[400];
      str_fmt(path, sizeof path, "%slicense_%s.txt", g_si.path_ins, g_si.lang);
      int why = 0;
      char* content = text_file_read(path, &why);
      if (!content) {
        const char* crit = "VORNEX Installation Critical Error";
        if (why == 1) {
          str_fmt(text, sizeof text, "Error accessing file: %s", path);
          g_vx_os.msg_box(text, crit);
        } else if (why == 2) {
          g_vx_os.msg_box("Error allocating memory for license text.", crit);
        } else {
          str_fmt(text, sizeof text, "Error reading license file: %s", path);
          g_vx_os.msg_box("Sample Installation Critical Error", text);
        }
        EndDialog(dlg, 0);
        return TRUE;
      }
      set_text(dlg, IDC_AGREE_EDIT, content);
      free(content);
      SetFocus(GetDlgItem(dlg, IDC_AGREE_EDIT));
      // FALSE tells Windows to keep the focus just set; TRUE would move it to the default control.
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDC_AGREE_YES || LOWORD(wp) == IDC_AGREE_NO) EndDialog(dlg, LOWORD(wp));
      return TRUE;
  }
  return FALSE;
}

// The mode is stored at each click, not at the end, and both OK and Cancel keep it. Update is
// preselected together with upd_mode 1, so closing the dialog at once means an update.
INT_PTR CALLBACK upd_choice_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowTextA(dlg, g_si.title);
      set_text(dlg, IDC_TEXT_1002, g_si.upd_choice_text);
      set_text(dlg, IDC_TEXT_1018, g_si.msgs[18]);
      set_text(dlg, IDC_TEXT_1020, g_si.msgs[19]);
      CheckRadioButton(dlg, IDC_RADIO_UPDATE, IDC_RADIO_REINSTALL, IDC_RADIO_UPDATE);
      g_si.upd_mode = 1;
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDC_RADIO_UPDATE:
          g_si.upd_mode = 1;
          break;
        case IDC_RADIO_REINSTALL:
          g_si.upd_mode = 2;
          break;
        case IDOK:
        case IDCANCEL:
          EndDialog(dlg, IDOK);
          break;
      }
      return TRUE;
    case WM_CLOSE:
      EndDialog(dlg, IDOK);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK upd_notes_dlg_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowTextA(dlg, g_si.title);
      set_text(dlg, IDC_TEXT_1002, g_si.msgs[46]);
      set_text(dlg, IDC_NOTES_MORE, g_si.msgs[47]);
      EnableWindow(GetDlgItem(dlg, IDC_NOTES_MORE), g_si.upd_more_on ? TRUE : FALSE);
      if (g_si.upd_text_on) {
        char path[450];
        int why = 0;
        str_fmt(path, sizeof path, "%s%s", g_si.path_ins, g_si.upd_text);
        char* content = text_file_read(path, &why);
        if (content) {
          set_text(dlg, IDC_NOTES_EDIT, content);
          free(content);
        }
        SetFocus(GetDlgItem(dlg, IDC_NOTES_EDIT));
        return FALSE;
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDC_NOTES_MORE) {
        ShellExecuteA(dlg, "open", g_si.upd_more, nullptr, g_si.path_ins, SW_SHOWNORMAL);
      } else if (LOWORD(wp) == IDC_NOTES_OK || LOWORD(wp) == IDCANCEL) {
        EndDialog(dlg, IDOK);
      }
      return TRUE;
    case WM_CLOSE:
      EndDialog(dlg, IDOK);
      return TRUE;
  }
  return FALSE;
}

INT_PTR modal(int id, DLGPROC proc, HWND owner, LPARAM lp = 0) {
  return DialogBoxParamA(inst(), MAKEINTRESOURCEA(id), owner, proc, lp);
}

INT_PTR CALLBACK welcome_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  char text[800];
  switch (msg) {
    case WM_INITDIALOG:
      str_fmt(text, sizeof text, "%s %s %s", g_si.msgs[20], g_si.module, g_si.msgs[21]);
      set_text(page, IDC_TEXT_1001, text);
      str_fmt(text, sizeof text, "%s %s", g_si.ins_type == 1 ? g_si.msgs[22] : g_si.msgs[23], g_si.title);
      set_text(page, IDC_TEXT_1003, text);
      set_text(page, IDC_TEXT_1005, g_si.msgs[24]);
      set_text(page, IDC_TEXT_1007, g_si.msgs[25]);
      return TRUE;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      if (n->code == PSN_SETACTIVE) {
        g_owner = page;
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_NEXT);
        return vx_page_answer(page, 0);
      }
      if (n->code == PSN_WIZNEXT) {
        // The flag outlives the page change, so going back and pressing Next again does not ask
        // twice.
        if (!g_agreed) {
          if (modal(DLG_AGREEMENT, agreement_dlg_proc, page) != IDC_AGREE_YES) {
            // The cancel is posted, so it is handled after this notification has returned; the
            // answer -1 keeps the page until then.
            wizard_end(page);
            return vx_page_answer(page, -1);
          }
          g_agreed = true;
        }
        char folder[260];
        // A registered folder replaces the script's default, and not_registered 0 later allows the
        // update choice and the removal of the old installation.
        if (g_vx_os.reg_read(g_si.reg_key, "DestinationPath", folder, sizeof folder)) {
          g_si.not_registered = 0;
          str_copy(g_si.path_def, sizeof g_si.path_def, folder);
          str_fmt(g_si.upd_choice_text, sizeof g_si.upd_choice_text, "%s %s\n%s", g_si.module, g_si.msgs[26], folder);
          msg_dialog_show(g_si.msg_title, g_si.upd_choice_text);
          return vx_page_answer(page, 0);
        }
        g_si.not_registered = 1;
        if (g_si.ins_type == 2 || g_si.ins_type == 3) {
          // An update needs an installed module.
          msg_dialog_show(g_si.msg_title, g_si.msgs[48]);
          wizard_end(page);
          return vx_page_answer(page, -1);
        }
        return vx_page_answer(page, 0);
      }
      break;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK folder_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  char text[800];
  switch (msg) {
    case WM_INITDIALOG: {
      set_text(page, IDC_TEXT_1006, g_si.msgs[31]);
      str_fmt(text, sizeof text, "%s %d %s", g_si.msgs[32], g_si.ins_size, g_si.msgs[33]);
      set_text(page, IDC_TEXT_1008, text);
      HWND check = GetDlgItem(page, IDC_DESK_CHECK);
      // Only a full installation may choose the folder; an update is tied to the registered one.
      if (g_si.ins_type == 1) {
        set_text(page, IDC_TEXT_1011, g_si.msgs[34]);
      } else {
        set_text(page, IDC_TEXT_1011, g_si.msgs[49]);
        EnableWindow(GetDlgItem(page, IDC_FOLDER_EDIT), FALSE);
      }
      if (g_si.desk_allowed == 1) {
        set_text(page, IDC_TEXT_1012, g_si.msgs[35]);
      } else {
        set_text(page, IDC_TEXT_1012, "");
        EnableWindow(check, FALSE);
      }
      // Type 3 overrides the desktop settings above, and must do so before the check mark is set
      // from desk_chosen.
      if (g_si.ins_type == 3) {
        g_si.desk_chosen = 0;
        set_text(page, IDC_TEXT_1011, "");
        set_text(page, IDC_TEXT_1012, "");
        EnableWindow(check, FALSE);
      }
      CheckDlgButton(page, IDC_DESK_CHECK, g_si.desk_chosen == 1 ? BST_CHECKED : BST_UNCHECKED);
      // Limits typing to 259 characters, what path_dest holds besides its terminator.
      SendDlgItemMessageA(page, IDC_FOLDER_EDIT, EM_LIMITTEXT, sizeof g_si.path_dest - 1, 0);
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      if (n->code == PSN_SETACTIVE) {
        g_owner = page;
        // Each entry to the page starts from path_def again, replacing a folder typed on an
        // earlier visit.
        str_copy(g_si.path_dest, sizeof g_si.path_dest, g_si.path_def);
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_NEXT);
        set_text(page, IDC_FOLDER_EDIT, g_si.path_dest);
        return vx_page_answer(page, 0);
      }
      if (n->code == PSN_WIZNEXT) {
        GetDlgItemTextA(page, IDC_FOLDER_EDIT, g_si.path_dest, sizeof g_si.path_dest);
        g_si.desk_chosen = IsDlgButtonChecked(page, IDC_DESK_CHECK) == BST_CHECKED ? 1 : 0;
        if (g_si.ins_type == 1 && !g_si.not_registered) {
          // Clears a choice made on an earlier visit. The dialog sets the mode again only when the
          // folder is exactly the registered one; any other folder gets a plain installation.
          g_si.upd_mode = 0;
          if (strcmp(g_si.path_dest, g_si.path_def) == 0) {
            modal(DLG_UPD_CHOICE, upd_choice_dlg_proc, page);
            if (g_si.upd_text_on) modal(DLG_UPD_NOTES, upd_notes_dlg_proc, page);
          }
        } else if (g_si.ins_type == 2 || g_si.ins_type == 3) {
          modal(DLG_UPD_NOTES, upd_notes_dlg_proc, page);
        }
        return vx_page_answer(page, 0);
      }
      if (n->code == PSN_QUERYCANCEL || n->code == PSN_RESET) g_si.path_dest[0] = 0;
      break;
    }
  }
  return FALSE;
}

// Removes what an earlier installation of the module left before the new
// one arrives; failures here do not stop the installation.
void earlier_installation_remove() {
  char folder[600];
  // str_fmt stands in the condition because a cut path could name a different folder; such a path
  // is not deleted.
  if (g_si.del_start_group && str_fmt(folder, sizeof folder, "%s\\%s", g_si.path_start_menu, g_si.module))
    dir_delete(folder);
  if (g_si.del_desk_group && str_fmt(folder, sizeof folder, "%s\\%s", g_si.path_desktop, g_si.module))
    dir_delete(folder);
  if (g_si.old_count > 0)
    old_shortcuts_delete(g_si.path_start_menu, g_si.path_desktop, g_si.module, g_si.old_names, g_si.old_count);
  if (g_si.upd_mode == 2) {
    // The registered folder came from the registry: it is removed only when
    // it is a folder of its own, not a root or a folder of the system.
    char sys[MAX_PATH];
    UINT n = GetSystemDirectoryA(sys, sizeof sys);
    // On failure, or when the buffer is too small, sys is not a usable path and is passed on
    // empty.
    if (n == 0 || n >= sizeof sys) sys[0] = 0;
    const char* guarded[] = {g_si.path_win, sys, g_si.path_start_menu, g_si.path_desktop};
    // Here path_def is the registered folder, since this function runs only when the registry
    // value was found.
    if (dir_tree_delete_allowed(g_si.path_def, guarded, 4)) dir_tree_delete(g_si.path_def);
  }
}

void start_waiting_programs() {
  // Empty parameters or an empty folder go to ShellExecuteA as null; the first program runs
  // hidden, the document is shown.
  if (g_si.exit_pending)
    ShellExecuteA(nullptr, "open", g_si.exit_file, g_si.exit_par[0] ? g_si.exit_par : nullptr,
                  g_si.exit_dir[0] ? g_si.exit_dir : nullptr, SW_HIDE);
  if (g_si.exdc_pending)
    ShellExecuteA(nullptr, "open", g_si.exdc_file, nullptr, g_si.exdc_dir[0] ? g_si.exdc_dir : nullptr,
                  SW_SHOWNORMAL);
}

// Runs the whole installation inside the Finish notification. The buttons are disabled first so
// that it cannot be started twice or cancelled. progress_page must be set before install_run, as
// progress_move does nothing without it, and the shell folders must be known before the removal
// and the program groups use them.
void install_finish(HWND page) {
  HWND sheet = GetParent(page);
  PropSheet_SetWizButtons(sheet, PSWIZB_DISABLEDFINISH);
  EnableWindow(GetDlgItem(sheet, IDCANCEL), FALSE);
  set_text(page, IDC_TEXT_1010, g_si.msgs[39]);
  set_text(page, IDC_TEXT_1013, "");
  set_text(page, IDC_TEXT_1014, "");
  HWND bar = GetDlgItem(page, IDC_PROGRESS);
  ShowWindow(bar, SW_SHOW);
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageA(bar, PBM_SETSTEP, 1, 0);
  SendMessageA(bar, PBM_SETPOS, 1, 0);
  UpdateWindow(page);
  g_si.progress_page = page;
  unzip_set_page(page);
  // Without the shell folders nothing is removed or installed; the wizard still closes, as the
  // page answers Finish the same way.
  if (!shell_folders_get(g_si.path_win, g_si.path_start_menu, g_si.path_desktop, &g_si.start_per_user, g_si.debug))
    return;
  // The removal comes before install_run, because a reinstallation may delete the very folder that
  // the new files go to.
  if (g_si.not_registered == 0) earlier_installation_remove();
  int ok = install_run();
  char text[400];
  str_fmt(text, sizeof text, "%s %s", g_si.module, ok ? g_si.msgs[16] : g_si.msgs[17]);
  msg_dialog_show(g_si.msg_title, text);
  // The waiting programs start after a failed run too, for what was
  // registered before the failure.
  start_waiting_programs();
}

INT_PTR CALLBACK install_page_proc(HWND page, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      set_text(page, IDC_TEXT_1010, g_si.msgs[36]);
      set_text(page, IDC_TEXT_1013, g_si.msgs[37]);
      set_text(page, IDC_TEXT_1014, g_si.msgs[38]);
      ShowWindow(GetDlgItem(page, IDC_PROGRESS), SW_HIDE);
      return TRUE;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      if (n->code == PSN_SETACTIVE) {
        g_owner = page;
        PropSheet_SetWizButtons(GetParent(page), PSWIZB_BACK | PSWIZB_FINISH);
        return vx_page_answer(page, 0);
      }
      if (n->code == PSN_WIZFINISH) {
        install_finish(page);
        return vx_page_answer(page, FALSE);  // the wizard closes
      }
      break;
    }
  }
  return FALSE;
}

}  // namespace

// The text travels in g_si.msg_text and is cut after 201 characters; the title goes as a bare
// pointer, which is enough because the call returns only after the dialog has closed.
void msg_dialog_show(const char* title, const char* text) {
  str_copy(g_si.msg_text, sizeof g_si.msg_text, text);
  modal(DLG_MESSAGE, msg_dlg_proc, g_owner, reinterpret_cast<LPARAM>(title));
}

void progress_move(int pos) {
  HWND page = static_cast<HWND>(g_si.progress_page);
  // Before Finish is pressed no page is set, and a move is ignored.
  if (!page) return;
  SendDlgItemMessageA(page, IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
  // Paints the bar at once instead of waiting for the next pass of a message loop.
  UpdateWindow(GetDlgItem(page, IDC_PROGRESS));
}

void wizard_run(HWND owner) {
  const int ids[3] = {DLG_WELCOME, DLG_FOLDER, DLG_INSTALL};
  const DLGPROC procs[3] = {welcome_page_proc, folder_page_proc, install_page_proc};
  // Dialogs opened before a page becomes active belong to the main window.
  g_owner = owner;
  vx_wizard_run(inst(), owner, g_si.title, 3, ids, procs);
}
