/*
 * Reads the central directory of a zip archive and tests its member names. zip_dir_read finds the
 * end record in the archive's tail, loads the directory it points to and has walk pass each entry
 * to a callback. zip_dir_check supplies check_member, which stops at the first refused name, and
 * turns its flag into the result. The bytes come through a zip_src, which zip_src_file sets up
 * over an open file.
 */
#include "setup/svc/zip_dir.h"

#include <cstdlib>
#include <cstring>

namespace {

const uint32_t k_end_sig = 0x06054b50;
const uint32_t k_dir_sig = 0x02014b50;
const size_t k_end_len = 22;
const size_t k_dir_len = 46;
// The end record lies in the last 22 bytes plus a comment of at most 65535.
const size_t k_tail_max = k_end_len + 0xffff;
// A directory larger than this is not read (no installation archive has one).
const uint64_t k_dir_max = 64u << 20;

// Zip numbers are little-endian; joining single bytes works for any alignment and host order. The
// bytes 34 12 (hex) give 0x1234.
uint32_t u16(const unsigned char* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

int walk(const unsigned char* dir, size_t len, uint32_t count, zip_member_fn fn, void* ctx) {
  size_t pos = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // pos grows only by totals already checked against the rest, so len - pos cannot wrap.
    if (len - pos < k_dir_len) return ZIP_DIR_BAD;
    const unsigned char* h = dir + pos;
    if (u32(h) != k_dir_sig) return ZIP_DIR_BAD;
    size_t name_len = u16(h + 28), extra_len = u16(h + 30), comment_len = u16(h + 32);
    size_t total = k_dir_len + name_len + extra_len + comment_len;
    if (len - pos < total) return ZIP_DIR_BAD;
    zip_member m;
    m.flags = u16(h + 8);
    m.method = u16(h + 10);
    m.crc = u32(h + 16);
    m.csize = u32(h + 20);
    m.usize = u32(h + 24);
    m.local_off = u32(h + 42);
    // The name has no terminating zero and points into the directory buffer, so it is valid only
    // until zip_dir_read frees that buffer.
    m.name = reinterpret_cast<const char*>(h + k_dir_len);
    m.name_len = name_len;
    // Sizes and offsets of the 64-bit extension are not read.
    if (m.csize == 0xffffffffu || m.usize == 0xffffffffu || m.local_off == 0xffffffffu) return ZIP_DIR_BAD;
    pos += total;
    // A stop by the callback also counts as OK; the callback must record its reason in ctx.
    if (!fn(&m, ctx)) return ZIP_DIR_OK;
  }
  return ZIP_DIR_OK;
}

}  // namespace

int zip_dir_read(const zip_src* src, zip_member_fn fn, void* ctx) {
  if (src->size < k_end_len) return ZIP_DIR_BAD;
  size_t tail_len = src->size < k_tail_max ? static_cast<size_t>(src->size) : k_tail_max;
  uint64_t tail_off = src->size - tail_len;
  auto* tail = static_cast<unsigned char*>(malloc(tail_len));
  if (!tail) return ZIP_DIR_BAD;
  if (!src->read_at(src->ctx, tail_off, tail, tail_len)) {
    free(tail);
    return ZIP_DIR_BAD;
  }
  // The last end record whose comment reaches exactly to the archive's end.
  size_t at = tail_len;
  // Runs backwards from the last place where a whole record fits down to 0. Signature bytes inside
  // a comment are passed over unless their own length field also fits the archive's end.
  for (size_t i = tail_len - k_end_len + 1; i-- > 0;) {
    if (u32(tail + i) == k_end_sig && i + k_end_len + u16(tail + i + 20) == tail_len) {
      at = i;
      break;
    }
  }
  if (at == tail_len) {
    free(tail);
    return ZIP_DIR_BAD;
  }
  const unsigned char* end = tail + at;
  // The fields are copied out here because end points into tail, which is freed below.
  uint32_t disk = u16(end + 4), dir_disk = u16(end + 6);
  uint32_t on_disk = u16(end + 8), count = u16(end + 10);
  uint64_t dir_size = u32(end + 12), dir_off = u32(end + 16);
  uint64_t end_off = tail_off + at;
  free(tail);
  if (disk != 0 || dir_disk != 0 || on_disk != count) return ZIP_DIR_BAD;
  // These highest values say that the real number is in the 64-bit records, which are not read.
  if (count == 0xffff || dir_size == 0xffffffffu || dir_off == 0xffffffffu) return ZIP_DIR_BAD;
  // The subtraction is reached only when dir_off is not past end_off, so it cannot wrap. With
  // end_off 1000 and dir_off 900, at most 100 bytes are accepted.
  if (dir_off > end_off || dir_size > end_off - dir_off || dir_size > k_dir_max) return ZIP_DIR_BAD;
  // Settled before malloc, which may return null for size 0 and would look like a failure.
  if (dir_size == 0) return count == 0 ? ZIP_DIR_OK : ZIP_DIR_BAD;
  auto* dir = static_cast<unsigned char*>(malloc(static_cast<size_t>(dir_size)));
  if (!dir) return ZIP_DIR_BAD;
  int r = src->read_at(src->ctx, dir_off, dir, static_cast<size_t>(dir_size))
              ? walk(dir, static_cast<size_t>(dir_size), count, fn, ctx)
              : ZIP_DIR_BAD;
  free(dir);
  return r;
}

// Accepts relative names whose parts are not "..": "a..b/c" passes, "a/../b" does not.
int zip_name_safe(const char* name, size_t len) {
  if (len == 0) return 0;
  if (name[0] == '/' || name[0] == '\\') return 0;
  size_t part = 0;  // start of the current part
  // Goes one step past the end with a made-up slash, so the last part is tested like the others:
  // in "a/.." the part starts at 2, and at i = 4 its length 2 leads to refusal.
  for (size_t i = 0; i <= len; ++i) {
    char c = i < len ? name[i] : '/';
    // A colon could name a drive, and a zero would end the name early for code that reads it as a
    // C string.
    if (c == 0 || c == ':') return 0;
    if (c == '/' || c == '\\') {
      if (i - part == 2 && name[part] == '.' && name[part + 1] == '.') return 0;
      part = i + 1;
    }
  }
  return 1;
}

namespace {

struct check_ctx {
  char* bad;
  size_t cap;
  int unsafe;
};

int check_member(const zip_member* m, void* p) {
  auto* ctx = static_cast<check_ctx*>(p);
  if (zip_name_safe(m->name, m->name_len)) return 1;
  ctx->unsafe = 1;
  if (ctx->cap > 0) {
    size_t n = m->name_len < ctx->cap - 1 ? m->name_len : ctx->cap - 1;
    // Zero bytes become "?" so that the reported name is not cut short at one.
    for (size_t i = 0; i < n; ++i) ctx->bad[i] = m->name[i] ? m->name[i] : '?';
    ctx->bad[n] = 0;
  }
  return 0;
}

int file_read_at(void* ctx, uint64_t off, void* buf, size_t n) {
  FILE* f = static_cast<FILE*>(ctx);
  // long has 32 bits on Windows, so a larger offset would not survive the cast below.
  if (off > 0x7fffffffu) return 0;
  if (fseek(f, static_cast<long>(off), SEEK_SET) != 0) return 0;
  return fread(buf, 1, n, f) == n;
}

}  // namespace

int zip_dir_check(const zip_src* src, char* bad, size_t cap) {
  if (cap > 0) bad[0] = 0;
  check_ctx ctx = {bad, cap, 0};
  int r = zip_dir_read(src, check_member, &ctx);
  if (r != ZIP_DIR_OK) return r;
  // zip_dir_read returns OK for a finished and for a stopped walk; the flag tells them apart.
  return ctx.unsafe ? ZIP_DIR_UNSAFE : ZIP_DIR_OK;
}

int zip_src_file(zip_src* src, FILE* f) {
  if (fseek(f, 0, SEEK_END) != 0) return 0;
  long size = ftell(f);
  if (size < 0) return 0;
  // The file is borrowed: the caller keeps it open while src is in use and closes it. Its position
  // does not matter, since file_read_at seeks before each read.
  src->ctx = f;
  src->size = static_cast<uint64_t>(size);
  src->read_at = file_read_at;
  return 1;
}
