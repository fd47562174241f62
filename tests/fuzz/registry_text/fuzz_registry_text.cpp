// Fuzz target of the registry file reader: arbitrary text loaded as a
// registry file. A text that loads must save to a text that loads back to
// the same registry; one that does not load must leave the registry as it
// was.
#include <cstdint>
#include <string>

#include "host/control.h"
#include "host/win_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_reset();
  host_reg_set_string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Keep", "V", "1");
  std::string before = host_reg_text();
  std::string text((const char*)data, size), err;
  if (host_reg_load_text(text, &err) != 0) {
    if (err.empty() || host_reg_text() != before) __builtin_trap();
    return 0;
  }
  std::string saved = host_reg_text();
  host_reset();
  if (host_reg_load_text(saved, &err) != 0) __builtin_trap();
  if (host_reg_text() != saved) __builtin_trap();
  return 0;
}
