// The installer's program entry: the Windows calls, the start-up, then the
// main window whose wizard runs the installation.
#include <windows.h>
#include <commctrl.h>

#include "setup/svc/main_window_win.h"
#include "setup/svc/vx_os.h"
#include "setup/vx_ins/si.h"
#include "setup/vx_ins/start.h"
#include "setup/vx_ins/vx_ins_res.h"
#include "setup/vx_ins/wizard_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmd_line, int) {
  INITCOMMONCONTROLSEX cc = {sizeof cc, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&cc);
  vx_os_use_windows();
  g_vx_os.msg_dialog = msg_dialog_show;
  g_vx_os.progress = progress_move;
  char work[201];
  DWORD n = GetCurrentDirectoryA(sizeof work, work);
  if (n == 0 || n >= sizeof work) work[0] = 0;
  if (!ins_start(instance, cmd_line ? cmd_line : "", work)) return 1;
  return vx_main_window_run(instance, "VORNEX Install", wizard_run, IDI_VX_INS);
}
