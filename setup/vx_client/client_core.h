// The client set-up's work apart from its windows: the module's names,
// what the registry holds, the program-group items, the registry value, the
// groups and the closing steps.
#pragma once

// Sets the language ("E", "S" or "P") with its message title and the
// defaults of the start.
void client_start(const char* lang, const char* path_ins);
// Fills the module name and registry key of module_no: 1, or 0 for a
// language other than E, S or P or a module number outside 1 to 4.
int client_names_make();
// Reads the module's registered folder: the proposed folder is the
// registered one (1) or the module's own (0).
int client_registered();
// Fills the program-group items (three, four with the uninstall item).
void client_items_make();
// Writes the registry values: 1 / 0.
int client_registry_write();
// Makes the Start-menu group and, when chosen, the desktop group: 1 / 0.
int client_groups_make();
// Whether a folder exists (and can be entered): 1 / 0.
int folder_exists(const char* folder);
// Shows a text of the last page (its control id).
typedef void (*client_show_fn)(int id, const char* text);
// Finish: the shell folders, the old groups, the registry value, the new
// groups and the closing message. 0 when the shell folders could not be had
// (nothing changed), else 1 (the closing message tells the result).
int client_finish(client_show_fn show);
// The text of the current language.
const char* client_lang_text(int which);
