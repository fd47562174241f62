// A recording stand-in for the installation programs' operating-system
// calls: Windows paths "X:\a\b" are files under root/X/a/b of a scratch
// folder; boxes, dialogs, program starts, progress moves, unpack calls and
// registry values are recorded for the tests to check.
#pragma once

#include <map>
#include <string>
#include <vector>

struct fake_os {
  std::string root;  // the scratch folder
  std::vector<std::string> boxes;    // "title|text"
  std::vector<std::string> dialogs;  // "title|text"
  std::vector<std::string> starts;   // "file|params|dir|show"
  std::vector<int> progress;
  std::vector<std::string> unzips;   // "archive|target"
  std::map<std::string, std::string> registry;  // "key|name" -> text
  std::map<std::string, unsigned long> attrs;   // real path -> attributes
  // A file whose content is kept at each program start (the program-group
  // file the converter reads).
  std::string snap_path;
  std::vector<std::string> snaps;
  long shell_result = 42;
  int unzip_result = 1;
  int reg_result = 1;
  // The shell folders the stand-in gives (shell_result_folders 0: the
  // failing step's box instead).
  std::string path_win = "C:\\windows", path_start_menu = "C:\\menu\\Programs",
              path_desktop = "C:\\Users\\me\\Desktop";
  short per_user = 0;
  int shell_result_folders = 1;

  // The real file of a Windows path.
  std::string real(const std::string& win) const;
  // Writes a file given by its Windows path (folders made as needed).
  void write(const std::string& win, const std::string& text) const;
  std::string read(const std::string& win) const;
  bool exists(const std::string& win) const;
};

// Removes a file or folder tree given by its Windows path.
void fake_os_remove(fake_os* os, const std::string& win);

// Makes a fresh stand-in over a new scratch folder and puts it into g_vx_os.
fake_os* fake_os_install(const char* tag);
