// A stand-in for the program-group converter "grpconv" in the installer's
// end-to-end test: it appends its command line and the program-group file
// it would read (SETUP.INI in the Windows folder) to grpconv.log beside
// itself.
#include <windows.h>

#include <cstdio>
#include <cstring>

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
  if (in) {
    int c;
    while ((c = fgetc(in)) != EOF) fputc(c, out);
    fclose(in);
  }
  fclose(out);
  return 0;
}
