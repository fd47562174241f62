#include "base/txt_file.h"

namespace {

// Collects one line into a buffer of TXT_LINE_CAP bytes, which the byte
// count can never pass, and converts it through the code page.
int read_line_bytes(FILE* fp, zt_char* dst, size_t cap, bool upper) {
  if (!fp || !dst || cap == 0) return 1;
  unsigned char buf[TXT_LINE_CAP];
  size_t n = 0;
  for (;;) {
    int c = std::fgetc(fp);
    if (c == EOF) return 1;
    if (n == TXT_LINE_CAP) return 1;  // 251 bytes and one more: too long
    if (c == 13 || c == 10 || c == 12) break;
    if (upper && c >= 'a' && c <= 'z') c -= 'a' - 'A';
    buf[n++] = (unsigned char)c;
  }
  long len = zt_bytes_to_text(reinterpret_cast<const char*>(buf), n, dst, cap);
  if (len < 0) return 1;
  return len + 1 <= TXT_LINE_MAX ? 0 : 1;
}

}  // namespace

int read_line(FILE* fp, zt_char* dst, size_t cap) { return read_line_bytes(fp, dst, cap, false); }

int read_line_up(FILE* fp, zt_char* dst, size_t cap) { return read_line_bytes(fp, dst, cap, true); }
