#include <cstring>

#include "base/mem.h"
#include "base/str.h"

zt_char* str_dup(const zt_char* s) {
  if (!s) return nullptr;
  size_t n = zt_strlen(s);
  auto* d = (zt_char*)mem_rec_alloc((n + 1) * sizeof(zt_char));
  if (!d) return nullptr;
  std::memcpy(d, s, (n + 1) * sizeof(zt_char));
  return d;
}
