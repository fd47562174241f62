// A stand-in for the program-group converter "grpconv" in the installation
// programs' end-to-end tests: it appends its command line and the
// program-group file it reads (SETUP.INI in the Windows folder) to
// grpconv.log beside itself, and makes the group as a folder holding one
// file "<title>.lnk" per item (with the item's line in it).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void folders_make(const std::string& path) {
  for (size_t i = 3; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd_line, int) {
  char log[MAX_PATH], ini[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, log, sizeof log);
  if (n == 0 || n >= sizeof log) return 1;
  char* slash = strrchr(log, '\\');
  if (!slash) return 1;
  strcpy(slash + 1, "grpconv.log");
  UINT w = GetWindowsDirectoryA(ini, sizeof ini - 12);
  if (w == 0 || w >= sizeof ini - 12) return 1;
  strcat(ini, "\\SETUP.INI");
  FILE* out = fopen(log, "ab");
  if (!out) return 1;
  fprintf(out, "grpconv %s\r\n", cmd_line);
  FILE* in = fopen(ini, "rb");
  std::string group;
  if (in) {
    char line[2000];
    while (fgets(line, sizeof line, in)) {
      fputs(line, out);
      std::string l = line;
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      if (l.rfind("groupX=", 0) == 0) {
        group = l.substr(7);
        folders_make(group);
      } else if (!group.empty() && !l.empty() && l[0] == '"') {
        std::string title = l.substr(1, l.find('"', 1) - 1);
        FILE* lnk = fopen((group + "\\" + title + ".lnk").c_str(), "wb");
        if (lnk) {
          fputs(l.c_str(), lnk);
          fclose(lnk);
        }
      }
    }
    fclose(in);
  }
  fclose(out);
  return 0;
}
