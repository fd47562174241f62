// The installer's state record: what the command line, the message file and
// the script's keys give, what the wizard chooses, and the state of the
// install run. One record for the whole process (g_si).
#pragma once

struct si_rec {
  void* hinstance;
  short ins_type;   // 1 full installation, 2 update, 3 update without desktop group
  short ins_size;   // megabytes shown on the folder page
  char path_dest[260];
  char path_def[260];
  char path_win[251];
  char path_start_menu[251];
  char path_desktop[251];
  char path_ins[201];  // with a trailing backslash
  char lang[5];
  char module[101];
  char version[51];
  char title[102];
  short msg_count;
  short debug;
  short del_start_group;
  short del_desk_group;
  short old_count, old_index;
  char old_names[20][51];
  short new_count, new_index;
  char item_text[20][51];
  char item_exe[20][101];
  char item_par[20][51];
  char item_ico[20][51];
  short desk_allowed;
  short desk_chosen;
  char script_path[202];
  short msg_state, up_msg_state;  // 0 idle, 1 armed, 2 due
  char msg_texts[2][201];
  long up_exec_ok;
  long exec_ok;
  short exit_pending;
  char exit_dir[201], exit_file[201], exit_par[201];
  short exdc_pending;
  char exdc_dir[201], exdc_file[201];
  short upd_text_on;
  char upd_text[202];
  short upd_more_on;
  char upd_more[201];
  char upd_choice_text[201];
  short upd_mode;  // 0 plain, 1 update ("UP_" actions run), 2 reinstallation
  short not_registered;
  char reg_key[201];
  char msg_title[201];
  char msg_text[202];
  short start_per_user;
  void* progress_page;
  char msgs[101][251];  // slot n holds message n
};

extern si_rec g_si;

// The limits the file formats rely on.
enum {
  SI_LINE_MAX = 250,   // characters of a line of the message file or script
  SI_MSG_MAX = 100,    // messages
  SI_SLOTS = 19,       // entries of each shortcut list
};
