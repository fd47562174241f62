#include "base/mem.h"

#include "host/ads.h"

namespace {
long g_failures = 0;
}  // namespace

long mem_failures() { return g_failures; }

void mem_out_of_memory() {
  g_failures++;
#if ZT_NARROW
  // The 8-bit build cannot go on without the block: the host is stopped.
  acrx_abort(ZT_T("Out of memory"));
#else
  acdbFail(ZT_T("Out of memory"));
#endif
}

void* mem_rec_alloc(size_t size) {
  void* p = acad_malloc(size);
  if (!p) mem_out_of_memory();
  return p;
}

namespace {
const long k_max_request = 32767;
}  // namespace

void* mem_alloc(long size) {
  if (size < 0 || size > k_max_request) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: mem_alloc() size %ld out of range"), size);
    return nullptr;
  }
  return mem_rec_alloc((size_t)size + 1);
}

zt_char* wstr_alloc(long n) {
  if (n < 0 || n > k_max_request) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: wstr_alloc() size %ld out of range"), n);
    return nullptr;
  }
  auto* s = (zt_char*)mem_rec_alloc(((size_t)n + 1) * sizeof(zt_char));
  if (s) s[0] = 0;
  return s;
}

void mem_free(void* p) { acad_free(p); }
