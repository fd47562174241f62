// Fuzz target of the script-line readers: arbitrary bytes read line by line
// with both readers, into a full and a small destination.
#include <cstdint>
#include <cstdio>

#include "base/txt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen needs at least one byte
  for (int pass = 0; pass < 4; pass++) {
    FILE* fp = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!fp) return 0;
    zt_char dst[TXT_LINE_CAP];
    size_t cap = pass < 2 ? TXT_LINE_CAP : 8;
    bool up = pass % 2 == 1;
    while ((up ? read_line_up(fp, dst, cap) : read_line(fp, dst, cap)) == 0) {
      if (zt_strlen(dst) >= cap) __builtin_trap();
    }
    std::fclose(fp);
  }
  return 0;
}
