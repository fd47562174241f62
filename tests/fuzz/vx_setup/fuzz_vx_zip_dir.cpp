// Fuzz target: the archive directory reader and its name check.
#include <cstring>

#include "setup/svc/zip_dir.h"

namespace {

struct mem {
  const uint8_t* data;
  size_t size;
};

int mem_read(void* ctx, uint64_t off, void* buf, size_t n) {
  auto* m = static_cast<mem*>(ctx);
  if (off > m->size || n > m->size - off) return 0;
  memcpy(buf, m->data + off, n);
  return 1;
}

int member(const zip_member* m, void*) {
  zip_name_safe(m->name, m->name_len);
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mem m = {data, size};
  zip_src src = {&m, size, mem_read};
  zip_dir_read(&src, member, nullptr);
  char bad[32];
  int r = zip_dir_check(&src, bad, sizeof bad);
  if (r == ZIP_DIR_UNSAFE && strlen(bad) >= sizeof bad) __builtin_trap();
  return 0;
}
