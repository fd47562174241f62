// The installation itself, started by Finish: the destination folder, the
// script's actions, the program groups and the registry values.
#pragma once

// Creates a folder and every missing folder above it: 1, or 0 after the
// folder box.
int dir_make_path(const char* path);
// Registers the destination folder under the module's key: 1 / 0.
int ins_registry_write();
// Makes the program groups of the script's items: 1 / 0.
int ins_groups_make();
// Pass 2 and the closing steps: 1 when the module was installed.
int install_run();
