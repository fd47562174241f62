// The hidden main window of the uninstaller and the client set-up (the
// installer's own is in vx_ins/wizard_win.cpp): a minimised window that
// runs the program's wizard once and then ends the program.
#pragma once

#include <windows.h>

// Registers the window class, opens the window with the title, runs the
// wizard from its first command and pumps messages until it closes: 0, or 1
// when the window could not be made.
int vx_main_window_run(HINSTANCE instance, const char* title, void (*wizard)(HWND owner));
// Makes a wizard page's answer to the property sheet.
INT_PTR vx_page_answer(HWND page, LONG_PTR value);
