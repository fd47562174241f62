// The shell folders in which program groups live.
#pragma once

// Fills the Windows folder, the Start-menu programs folder (all users, else
// the user's own with *per_user 1) and the desktop folder (each capacity
// 251): 1, or 0 after a box naming the failing step. With debug each folder
// is shown in a box.
int shell_folders_get(char* path_win, char* path_start_menu, char* path_desktop, short* per_user, int debug);
