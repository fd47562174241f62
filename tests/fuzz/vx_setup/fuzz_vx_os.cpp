#include "fuzz_vx_os.h"

#include <cstdio>

#include "setup/svc/vx_os.h"

namespace {

const uint8_t* g_data;
size_t g_size;

void box(const char*, const char*) {}
FILE* open_input(const char*, const char*) {
  // fmemopen refuses an empty buffer: a temporary file stands for it.
  if (g_size == 0) return tmpfile();
  return fmemopen(const_cast<uint8_t*>(g_data), g_size, "r");
}
int ok_path(const char*) { return 1; }
int ok_two(const char*, const char*) { return 1; }
int list_one(const char*, vx_entry_fn fn, void* ctx) {
  vx_entry e = {"file.dat", VX_ATTR_READONLY | VX_ATTR_ARCHIVE};
  fn(&e, ctx);
  return 1;
}
int attr_get(const char*, unsigned long* a) {
  *a = VX_ATTR_DIRECTORY;
  return 1;
}
int attr_set(const char*, unsigned long) { return 1; }
long shell(const char*, const char*, const char*, int) { return 33; }
int short_path(const char* p, char* out, int cap) { return snprintf(out, static_cast<size_t>(cap), "%s", p) >= 0; }
void progress(int) {}
int reg_write(const char*, const char*, const char*) { return 1; }
int reg_read(const char*, const char*, char* buf, int) {
  buf[0] = 0;
  return 0;
}
int reg_delete(const char*, const char*) { return 1; }
int shell_folders(char* win, char* start, char* desk, short* per_user, int) {
  snprintf(win, 251, "C:\\windows");
  snprintf(start, 251, "C:\\menu");
  snprintf(desk, 251, "C:\\desk");
  *per_user = 0;
  return 1;
}

}  // namespace

void fuzz_vx_os_use(const uint8_t* data, size_t size) {
  g_data = data;
  g_size = size;
  g_vx_os = {box, box, open_input, ok_path, ok_path, ok_two, ok_path, list_one, attr_get,
             attr_set, shell, short_path, progress, ok_two, reg_write, reg_read, reg_delete, shell_folders};
}
