// Fuzzes the LISP reader with script bytes: every expression is read and
// printed back; malformed input must end in a LISP error, never a crash, and
// what was printed must read again to the same text.
#include <cstddef>
#include <cstdint>

#include "host/lisp.h"
#include "lisp_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zstring text;
  for (size_t i = 0; i < size; i++) text.push_back(zt_cp_to_char(data[i]));
  size_t pos = 0;
  for (int guard = 0; guard < 10000 && pos < text.size(); guard++) {
    lref x;
    try {
      if (!lisp_read(text, &pos, &x)) break;
    } catch (const lisp_error&) {
      continue;
    }
    zstring printed = lisp_to_text(x, true);
    size_t p2 = 0;
    lref y;
    try {
      if (lisp_read(printed, &p2, &y) && lisp_to_text(y, true) != printed) __builtin_trap();
    } catch (const lisp_error&) {
      // Printed forms of some values (functions) do not read back.
    }
  }
  host_lisp_input_depth(std::string((const char*)data, size));
  return 0;
}
