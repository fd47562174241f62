// zt_ini's start-up: the choice between the full start-up and the short
// path, and the host part of the full start-up.
#include "entry/startup.h"

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ldwg_curr.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "entry/dwg_setup_seam.h"
#include "entry/host_ver.h"
#include "entry/registry.h"
#include "entry/zt_web_seam.h"
#include "host/dcl.h"
#include "host/lisp.h"
#include "host/win.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "records/set_row.h"
#include "records/sys_set.h"

namespace {

// The host folder keeps at most this many characters of the argument.
const int k_host_dir_max = 348;
// The installation folders are at most 170 characters long.
const size_t k_install_max = 170;
const size_t k_reg_cap = 1001;
const size_t k_text_cap = 600;

#if ZT_TARGET_BITS == 64
const zt_char* const k_base_key = ZT_T("Software\\Wow6432Node\\Kalmiro");
const zt_char* const k_luv_key = ZT_T("SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-LUV\\");
#else
const zt_char* const k_base_key = ZT_T("Software\\Kalmiro");
const zt_char* const k_luv_key = ZT_T("Software\\Kalmiro\\VORNEX-LUV\\");
#endif
const zt_char* const k_module_key = ZT_T("VORNEX-Piping");
const zt_char* const k_dest_value = ZT_T("DestinationPath");

// The host folder from zt_ini's argument: RTNORM, or RTERROR (with an alert
// for a missing or non-text argument; none for an empty text).
int host_dir_set(const struct resbuf* args) {
  if (!args) {
    acedAlert(ZT_T("**ERROR: (zt_ini) cannot get CAD main installation folder"));
    return RTERROR;
  }
  if (args->restype != RTSTR || !args->resval.rstring) {
    acedAlert(ZT_T("**ERROR: (zt_ini) parameter must contain a text string"));
    acedRetVoid();
    return RTERROR;
  }
  zt_char dir[ZT_HOST_DIR_CAP];
  const zt_char* arg = args->resval.rstring;
  size_t n = zt_strlen(arg);
  if (n > (size_t)k_host_dir_max) n = (size_t)k_host_dir_max;
  for (size_t i = 0; i < n; i++) dir[i] = arg[i];
  dir[n] = 0;
  rtrim(dir);
  n = zt_strlen(dir);
  if (n == 0) return RTERROR;
  if (dir[n - 1] != ZT_T('\\')) {
    dir[n] = ZT_T('\\');
    dir[n + 1] = 0;
  }
  zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, dir);
  return RTNORM;
}

// The installation folder (and the LUV module's) from the registry.
int install_dirs_read() {
  zt_snprintf(gen_def.reg_key, ZT_PATH_CAP, ZT_T("%s\\%s\\"), k_base_key, k_module_key);
  path_zt[0] = 0;
  zt_char value[k_reg_cap];
  if (reg_read_hklm(gen_def.reg_key, k_dest_value, value, k_reg_cap, REG_KIND_TEXT, reg_debug) != 1) {
    acutPrintf(ZT_T("\n**ERROR: registry key not found:%s %s"), gen_def.reg_key, k_dest_value);
    MessageBox(nullptr, gen_def.reg_key, ZT_T("**ERROR: registry key not found"), MB_OK | MB_ICONSTOP);
    return RTERROR;
  }
  if (zt_strlen(value) > k_install_max) {
    acedAlert(ZT_T("***ERROR: VORNEX-Piping installation path too long: > 170"));
    return RTERROR;
  }
  zt_strupr(value);
  zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, value);

  path_luv[0] = 0;
  if (reg_read_hklm(k_luv_key, k_dest_value, value, k_reg_cap, REG_KIND_TEXT, reg_debug) == 1) {
    if (zt_strlen(value) > k_install_max) {
      acedAlert(ZT_T("***ERROR: VORNEX-LUV installation path too long: > 170"));
      return RTERROR;
    }
    zt_strupr(value);
    zt_strcpy_s(path_luv, ZT_PATH_ZT_CAP, value);
    gen_def.fl_luv = 1;
  } else {
    gen_def.fl_luv = 0;
  }
  return RTNORM;
}

// The dialog file of the interface language. A dialog file of an earlier
// full start-up is unloaded first, so that handles do not pile up.
int dialog_file_load() {
  zt_char path[k_text_cap], text[k_text_cap];
  zt_snprintf(path, k_text_cap, ZT_T("%s\\ZT%s.DCL"), path_zt, gen_def.lang);
  if (dcl_id >= 0) ads_unload_dialog(dcl_id);
  dcl_id = -1;
  if (ads_load_dialog(path, &dcl_id) != RTNORM) {
    dcl_id = -1;
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(417), path);
    acedAlert(text);
    acedAlert(msg_text(418));
    acedAlert(msg_text(42));
    return RTERROR;
  }
  return RTNORM;
}

// The host version not in the table stops the start-up with a box.
int host_year_refused() {
  int msg;
  const zt_char* help;
  if (host_ver_box(cad_def.platform, &msg, &help) == RTNORM) {
    ok_help_1(dcl_id, msg_text(446), msg_text(msg), help);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(msg));
  }
  acutPrintf(ZT_T("\n%s"), msg_text(73));
  return RTERROR;
}

}  // namespace

int cad_setup(short expected_msgs) {
  cad_def.host_year = 0;
  cad_def.platform = ZT_HOST_PLATFORM == 2 ? 2 : 1;

  zt_char ver[k_text_cap], platform[k_text_cap];
  if (get_sysvar_str(host_ver_var(), ver, k_text_cap) != RTNORM) return RTERROR;
  if (get_sysvar_str(ZT_T("PLATFORM"), platform, k_text_cap) != RTNORM) return RTERROR;
  cad_def.host_year = host_year_of(ver);

  dlg_pos_reset_all();

  if (install_dirs_read() != RTNORM) return RTERROR;

  if (load_system_setup() != RTNORM) return RTERROR;
  if (load_msg_table(expected_msgs) != RTNORM) {
    acutPrintf(ZT_T("\n**ERROR: message variables file could not be read"));
    return RTERROR;
  }
  acutPrintf(ZT_T("\n%s"), msg_text(258));
  acutPrintf(ZT_T("%s"), msg_text(75));

  if (dialog_file_load() != RTNORM) return RTERROR;

  if (cad_def.host_year == 0) return host_year_refused();

  zt_char suffix[ZT_BANNER_CAP];
  if (host_suffix(cad_def.platform, cad_def.host_year, suffix, ZT_BANNER_CAP) == RTNORM)
    zt_strcat_s(cad_def.banner, ZT_BANNER_CAP, suffix);

  spec_fields_init();
  if (fonts_dir() != RTNORM) return RTERROR;

  zt_strcpy_s(cad_def.agent, ZT_BANNER_CAP, cad_def.banner);
#if ZT_TARGET_BITS == 64
  zt_strcat_s(cad_def.agent, ZT_BANNER_CAP, ZT_T("x64"));
#endif
  str_noblank(cad_def.agent);

  // The check's outcome does not change the start-up.
  if (gen_def.fl_web_check == 1 || gen_def.fl_prj_name == 0) zt_web_call();
  return RTNORM;
}

int zt_ini_core(short expected_msgs, const struct resbuf* args) {
  short first_call = 0;
  if (ldwg) {
    if (find_ldwg_curr(1) != RTNORM) return RTERROR;
  } else {
    gen_def.n_file_max = 25;
    if (msg_set_builtin() != RTNORM) return RTERROR;
    if (host_dir_set(args) != RTNORM) return RTERROR;
    if (module_name_set() != RTNORM) return RTERROR;
    if (find_ldwg_curr(1) != RTNORM) return RTERROR;
    if (cad_setup(expected_msgs) != RTNORM) return RTERROR;
    first_call = 1;
  }
  return dwg_setup_call(first_call) == RTNORM ? RTNORM : RTERROR;
}
