#include "setup/svc/dir_remove.h"

#include <cstring>

#include "setup/svc/vx_os.h"
#include "setup/svc/vx_text.h"

void old_shortcuts_delete(const char* path_start_menu, const char* path_desktop, const char* module,
                          const char (*names)[51], int count) {
  char path[600];
  for (int i = 1; i <= count && i < 20; ++i) {
    if (vx_fmt(path, sizeof path, "%s\\%s\\%s", path_start_menu, module, names[i])) g_vx_os.file_delete(path);
    if (vx_fmt(path, sizeof path, "%s\\%s\\%s", path_desktop, module, names[i])) g_vx_os.file_delete(path);
  }
}

namespace {

struct remove_ctx {
  const char* folder;
  int ok;
};

int delete_entry(const vx_entry* e, void* p) {
  auto* ctx = static_cast<remove_ctx*>(p);
  if (e->name[0] == '.') return 1;
  if (e->attr & VX_ATTR_DIRECTORY) return 1;  // sub-folders stay
  char path[600];
  if (!vx_fmt(path, sizeof path, "%s\\%s", ctx->folder, e->name) || !g_vx_os.file_delete(path)) ctx->ok = 0;
  return 1;
}

int descend_entry(const vx_entry* e, void* p) {
  auto* ctx = static_cast<remove_ctx*>(p);
  // Only folders without a dot in their names ("*." of the listing; checked
  // here too, since not every file system keeps that meaning of the pattern).
  if (e->name[0] == '.' || strchr(e->name, '.') || !(e->attr & VX_ATTR_DIRECTORY)) return 1;
  char path[600];
  if (!vx_fmt(path, sizeof path, "%s\\%s", ctx->folder, e->name) || !dir_tree_delete(path)) ctx->ok = 0;
  return 1;
}

}  // namespace

int dir_delete(const char* folder) {
  char pattern[600];
  if (!vx_fmt(pattern, sizeof pattern, "%s\\*.*", folder)) return 0;
  remove_ctx ctx = {folder, 1};
  if (!g_vx_os.dir_list(pattern, delete_entry, &ctx)) return 0;
  return g_vx_os.dir_remove(folder) && ctx.ok;
}

int dir_tree_delete(const char* folder) {
  char pattern[600];
  if (!vx_fmt(pattern, sizeof pattern, "%s\\*.", folder)) return 0;
  remove_ctx ctx = {folder, 1};
  g_vx_os.dir_list(pattern, descend_entry, &ctx);
  return dir_delete(folder) && ctx.ok;
}

namespace {

// The folder without trailing backslashes, slashes made backslashes.
void folder_norm(char* out, size_t cap, const char* in) {
  vx_copy(out, cap, in);
  for (char* c = out; *c; ++c)
    if (*c == '/') *c = '\\';
  size_t n = strlen(out);
  while (n > 0 && out[n - 1] == '\\') out[--n] = 0;
}

// Whether b is a or lies inside a (case-insensitive).
int same_or_inside(const char* a, const char* b) {
  size_t n = strlen(a);
  char head[600];
  if (strlen(b) < n) return 0;
  memcpy(head, b, n);
  head[n] = 0;
  if (!vx_same_nocase(head, a)) return 0;
  return b[n] == 0 || b[n] == '\\';
}

}  // namespace

int dir_tree_delete_allowed(const char* folder, const char* const* protected_folders, int count) {
  char f[600];
  folder_norm(f, sizeof f, folder);
  size_t n = strlen(f);
  if (n == 0) return 0;
  // A drive ("C:"), a root of the current drive or a share ("\\host\share").
  if (n == 2 && f[1] == ':') return 0;
  if (f[0] == '\\' && (f[1] != '\\' || strchr(f + 2, '\\') == nullptr || strchr(strchr(f + 2, '\\') + 1, '\\') == nullptr))
    return 0;
  // A ".." part could name anything above it.
  for (const char* p = f; *p;) {
    const char* e = strchr(p, '\\');
    size_t len = e ? static_cast<size_t>(e - p) : strlen(p);
    if (len == 2 && p[0] == '.' && p[1] == '.') return 0;
    p += len;
    if (*p) ++p;
  }
  for (int i = 0; i < count; ++i) {
    char g[600];
    folder_norm(g, sizeof g, protected_folders[i]);
    if (g[0] && same_or_inside(f, g)) return 0;
  }
  unsigned long attr = 0;
  return g_vx_os.attr_get(f, &attr) && (attr & VX_ATTR_DIRECTORY);
}
