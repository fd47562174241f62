// Program groups made through the Windows program-group converter: the file
// "SETUP.INI" in the Windows folder lists the group folder and its items,
// and "grpconv" "-o" turns it into a group of shortcuts.
#pragma once

#include <cstdio>

struct prog_group_args {
  const char* path_win;
  const char* path_start_menu;
  const char* path_desktop;
  const char* module;
  const char* dest;          // installation folder, long form
  int desk_chosen;           // a desktop group too
  int count;                 // items in slots 1 to count
  const char (*text)[51];    // item titles
  const char (*exe)[101];    // targets, relative to dest
  const char (*par)[51];     // parameters appended to the command
  const char (*ico)[51];     // icon files, relative to dest, or empty
  const char* dialog_title;  // the message dialog shown before the desktop group
  const char* shortcuts_text;
  int debug;                 // show each item's paths and line
};

// Makes the Start-menu group and, when chosen, the desktop group: 1 / 0.
// With no items nothing is written and nothing is started.
int prog_group_make(const prog_group_args* a);
// Writes the line of one item with the given format: 1 / 0.
int prog_group_item(FILE* f, const char* format, const prog_group_args* a, int item);
