// The hidden main window of the installation programs: a minimised window
// that runs the program's wizard once and then ends the program; and the
// property sheet that is each program's wizard.
#pragma once

#include <windows.h>

// Registers the window class (with the program's icon resource, or none when
// icon is 0), opens the window with the title, runs the wizard from its first
// command and pumps messages until it closes: 0, or 1 when the window could
// not be made.
int vx_main_window_run(HINSTANCE instance, const char* title, void (*wizard)(HWND owner), int icon = 0);
// Runs a wizard of n pages (dialog resources ids, their procedures), each
// page titled title, owned by owner; returns when it closes.
void vx_wizard_run(HINSTANCE instance, HWND owner, const char* title, int n, const int* ids, const DLGPROC* procs);
// Makes a wizard page's answer to the property sheet.
INT_PTR vx_page_answer(HWND page, LONG_PTR value);
