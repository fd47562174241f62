// The host allocator with its counters and fault injection.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "host/ads.h"
#include "host/control.h"
#include "host/input/errno_hook.h"

namespace {
long live_blocks = 0;
long total_allocs = 0;
long refused_allocs = 0;  // requests that got no block
long fail_countdown = 0;  // 0: no injection
bool fail_sticky = false;
bool failing = false;

// Each block carries a small header so that acad_free can count it and
// acad_realloc knows nothing more is needed from the caller.
struct block_head {
  size_t size;
  size_t magic;
};
const size_t k_magic = 0x5A54484FUL;

// A refused request sets ERRNO 71 (a result buffer that could not be
// allocated), as the host reports its own allocation failures to the
// program that asked.
bool refuse() {
  refused_allocs++;
  host_set_errno(71);
  return false;
}

bool take_allowed() {
  if (failing) return refuse();
  if (fail_countdown > 0) {
    if (--fail_countdown == 0) {
      if (fail_sticky) failing = true;
      return refuse();
    }
  }
  return true;
}

// A large block is filled by its caller right away (the table engine's row
// stores); its pages are made present in one call instead of one fault per
// page at first touch, which costs several times more. Elsewhere, and on a
// kernel without the call, the pages come in as they are touched.
const size_t k_populate_from = (size_t)256 << 10;

void populate(void* p, size_t size) {
#if defined(__linux__)
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
  static const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
  uintptr_t lo = (uintptr_t)p & ~(page - 1);
  uintptr_t hi = ((uintptr_t)p + size + page - 1) & ~(page - 1);
  madvise((void*)lo, hi - lo, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)size;
#endif
}

void disarm() {
  fail_countdown = 0;
  fail_sticky = false;
  failing = false;
}

void reset_alloc() {
  refused_allocs = 0;
  disarm();
}
}  // namespace

void* acad_malloc(size_t size) {
  if (!take_allowed()) return nullptr;
  auto* h = (block_head*)std::malloc(sizeof(block_head) + (size ? size : 1));
  if (!h) return refuse(), nullptr;
  h->size = size;
  h->magic = k_magic;
  live_blocks++;
  total_allocs++;
  if (size >= k_populate_from) populate(h, sizeof(block_head) + size);
  return h + 1;
}

void* acad_calloc(size_t count, size_t size) {
  if (size && count > (size_t)-1 / size) return nullptr;
  void* p = acad_malloc(count * size);
  if (p) std::memset(p, 0, count * size);
  return p;
}

void* acad_realloc(void* p, size_t size) {
  if (!p) return acad_malloc(size);
  block_head* h = (block_head*)p - 1;
  if (h->magic != k_magic) std::abort();
  if (!take_allowed()) return nullptr;
  auto* n = (block_head*)std::realloc(h, sizeof(block_head) + (size ? size : 1));
  if (!n) return refuse(), nullptr;
  n->size = size;
  total_allocs++;
  return n + 1;
}

void acad_free(void* p) {
  if (!p) return;
  block_head* h = (block_head*)p - 1;
  // A block that did not come from this allocator is a programming error
  // that must not pass silently.
  if (h->magic != k_magic) std::abort();
  h->magic = 0;
  live_blocks--;
  std::free(h);
}

zt_char* acad_strdup(const zt_char* s) {
  if (!s) return nullptr;
  size_t n = zt_strlen(s);
  auto* d = (zt_char*)acad_malloc((n + 1) * sizeof(zt_char));
  if (!d) return nullptr;
  std::memcpy(d, s, (n + 1) * sizeof(zt_char));
  return d;
}

long host_alloc_live() { return live_blocks; }
long host_alloc_count() { return total_allocs; }
long host_alloc_refused() { return refused_allocs; }

void host_alloc_fail_after(long n, bool sticky) {
  disarm();
  if (n > 0) {
    fail_countdown = n;
    fail_sticky = sticky;
  }
}

namespace {
struct alloc_reset_reg {
  alloc_reset_reg() { host_on_reset(reset_alloc); }
} alloc_reset_reg_instance;
}  // namespace
