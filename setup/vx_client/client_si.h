// The client set-up's state record, with the installer's field names where
// the two share a meaning.
#pragma once

struct client_si_rec {
  void* hinstance;
  char path_dest[260];  // the folder to register
  char path_def[260];   // the proposed folder
  char path_win[251];
  char path_start_menu[251];
  char path_desktop[251];
  short start_per_user;
  char path_ins[201];  // the program's own folder, with a trailing backslash
  char lang[5];
  char module[101];
  char reg_key[201];
  short not_registered;
  short desk_chosen;
  short new_count;
  char item_text[20][51];
  char item_exe[20][101];
  char item_par[20][51];
  char item_ico[20][51];
  short module_no;   // 1 to 4
  short unins_item;  // the uninstall shortcut is wanted
  char caption[101];
  char msg_title[201];
  char msg_text[101];
};

extern client_si_rec g_csi;

// The modules the client set-up knows, numbered 1 to 4: name, proposed
// folder, the program of the "Data Base" item and its icon.
struct client_module {
  const char* name;
  const char* folder;
  const char* program;
  const char* icon;
};
extern const client_module k_client_modules[5];
