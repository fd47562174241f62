// Shared between the application, document and system-variable files of the
// host substitute and its LISP (not a public header).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/docs.h"
#include "host/rx.h"

// A value of the system-variable store.
struct sysvar_value {
  int type = RTSHORT;
  long long i = 0;
  double r = 0.0;
  double p[3] = {0.0, 0.0, 0.0};
  std::string s;  // UTF-8
};

struct host_doc {
  long serial = 0;
  std::string win_path;  // "C:\PRJ\MODEL.dwg"
  std::string file;      // the file behind it here
  bool close_requested = false;
  std::vector<void*> slot_data;
  std::vector<bool> slot_made;
  std::map<std::string, sysvar_value> vars;  // values of plain variables, made on first use
};

// A loaded plug-in. Its address is the application id handed to the entry
// point.
struct app_rec {
  long serial = 0;
  std::string name;  // file name ("zt2021-x64.arx")
  std::string path;
  void* handle = nullptr;  // dlopen handle, NULL when attached
  host_entry_point_fn entry = nullptr;
  bool unlocked = false;
  bool mdi_aware = false;
};

// The plug-in whose entry point is running (innermost), else the last one
// loaded; NULL when none is loaded.
app_rec* app_current();
app_rec* app_by_serial(long serial);
app_rec* app_from_id(void* app_id);
// Sends a message to one plug-in (journaled "msg <name> <drawing name>").
void app_send(app_rec* app, AcRx::AppMsgCode msg);

// Whether the drawing is still open.
bool doc_alive(host_doc* doc);

// Windows path of a drawing named by a Windows or a local path ("" when no
// drive is mapped to a local path's folder), and the local file behind a
// Windows path (the file layer's mapping; "" for an unmapped drive).
bool doc_looks_windows(const std::string& path);
std::string doc_path_to_win(const std::string& path);
std::string doc_win_to_file(const std::string& win_path);
// Tells the file layer the folder of the new current drawing.
void doc_folder_changed(const std::string& win_folder);

// Upper-case ASCII copy (system-variable names, comparisons).
std::string ascii_upper(const std::string& s);
// Sets up the built-in system variables of the profile (once).
void sysvar_install_builtins();
