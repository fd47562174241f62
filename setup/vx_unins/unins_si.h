// The uninstaller's state record, with the installer's field names where the
// two share a meaning.
#pragma once

struct unins_si_rec {
  void* hinstance;
  char path_dest[260];  // the registered installation folder
  char path_win[251];
  char path_start_menu[251];
  char path_desktop[251];
  short start_per_user;
  char lang[5];
  char module[101];
  char reg_key[201];
  short not_registered;
  short unins_mode;  // 1 "Uninstall All", 2 "Uninstall Client Only"
  short module_no;   // 1 to 4
  char caption[101];
  char step_text[4][101];  // the closing steps' texts as shown
};

extern unins_si_rec g_usi;

// The modules the uninstaller knows, numbered 1 to 4.
extern const char* const k_unins_modules[5];
