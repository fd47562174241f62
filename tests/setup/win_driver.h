// A driver for the installation programs' windows under wine: it starts a
// program and, until it ends, hands each of its visible, enabled windows to
// the test's handlers (a wizard page once each time it is shown, any other
// window until a handler takes it); message boxes are recorded and answered
// by itself.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct drive_result {
  DWORD exit_code = 999;
  std::vector<std::string> events;  // what the windows showed, in order
};

struct drive_handlers {
  // A wizard page newly shown on its sheet.
  std::function<void(HWND sheet, HWND page, drive_result& out)> page;
  // Any other window (a dialog): true when it was answered.
  std::function<bool(HWND dlg, const std::string& title, drive_result& out)> dialog;
  // Called with a message box before it is answered (its title and text).
  std::function<void(const std::string& title, const std::string& text, drive_result& out)> box;
};

// Runs exe with the arguments in the folder cwd and drives it (at most four
// minutes).
drive_result program_drive(const std::string& exe, const std::string& args, const std::string& cwd,
                           const drive_handlers& h);
// A control's text, read through the window's owner.
std::string win_text(HWND w);
// Presses a button of a dialog by its control id.
void win_press(HWND dlg, int id);
// The Windows path of a Linux path (wine's drive Z: is the root).
std::string win_path_of(const std::string& p);
