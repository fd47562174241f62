// The uninstaller's work apart from its windows: the command line, the
// module's names, the texts of its pages and the closing steps.
#pragma once

// Reads the command line into g_usi: the language letter (character 1,
// made upper case; 0 when there is none) and the module number (character
// 3, 1 to 4, else 1). Returns the language letter.
char unins_cmd_line(const char* cmd_line);
// Checks the language letter: 1, or 0 after the box that ends the program.
int unins_lang_check(char lang);
// Fills the module name, the registry key and the caption for module_no.
void unins_names_make();
// Reads the registered folder: 1 registered (path_dest set), 0 not.
int unins_registered();
// The four texts of the confirmation page (capacity 300 each).
void unins_confirm_texts(char texts[4][300]);
// Deletes the registry values: 1 / 0.
int unins_registry_delete();
// Shows a text of a closing step on the page (0 to 3).
typedef void (*unins_show_fn)(int line, const char* text);
// Runs the closing steps of Finish for a registered module: 1 when every
// step was completed.
int unins_finish(unins_show_fn show);
