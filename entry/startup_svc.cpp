// The small services of the start-up: application names, the banner, the
// plug-in's file name, the Fonts folder and the time traces.
#include <ctime>

#include "entry/startup.h"
#include "host/files.h"
#include "host/win.h"
#include "records/globals.h"

zt_char app_zt[ZT_APP_NAME_CAP];
zt_char app_luv[ZT_APP_NAME_CAP];


void zt_ini_names_set() {
  zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  zt_strcpy_s(app_luv, ZT_APP_NAME_CAP, ZT_T("VORNEX-LUV"));
  zt_strcpy_s(cad_def.banner, ZT_BANNER_CAP, ZT_BANNER);
}

int module_name_set() {
#if ZT_HOST_PLATFORM == 2
  zt_strcpy_s(cad_def.module_name, 51, ZT_T(ZT_PROFILE_NAME) ZT_T(".zrx"));
#else
  zt_strcpy_s(cad_def.module_name, 51, ZT_T(ZT_PROFILE_NAME) ZT_T(".arx"));
#endif
  return RTNORM;
}

int fonts_dir() {
  zt_char win[MAX_PATH];
  UINT n = GetWindowsDirectory(win, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) {
    MessageBox(nullptr, ZT_T("Unable to get Windows System Directory"), ZT_T("**ERROR**"), MB_OK | MB_ICONSTOP);
    return RTERROR;
  }
  zt_snprintf(cad_def.fonts_dir, ZT_PATH_CAP, ZT_T("%s\\Fonts"), win);
  return RTNORM;
}

