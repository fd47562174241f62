// The installer's windows: the hidden main window, the three-page wizard
// and its modal dialogs.
#pragma once

#include <windows.h>

// Shows the message dialog (200) with a title and a text, owned by the
// current page.
void msg_dialog_show(const char* title, const char* text);
// Moves the install page's progress bar.
void progress_move(int pos);
// Runs the wizard over pages 31, 33 and 34; returns when it closes.
void wizard_run(HWND owner);
