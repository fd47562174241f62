// The modeless progress window the engines show while a view is extracted.
#pragma once

#include "host/win.h"
#include "host/zt_char.h"

// Resource 1001 of the plug-in's own module (cad_def.module_name) with the
// caption and the message in its text control 1002; NULL after a printed
// and shown error. The caller destroys it.
HWND progress_win(const zt_char* caption, const zt_char* message);
