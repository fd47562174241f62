// Fuzz target for the drawing-file reader: any text is read or refused
// with a message; what is read writes back and reads again, and writing
// that gives the same text (a read drawing is one the host can save); the
// drawing read back holds what the first one held (nothing is lost or
// changed on the way through the file).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../../host/dxf/drawing_content.h"
#include "host/control.h"
#include "host/db.h"
#include "host/dxf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_db* db = host_db_new();
  std::string err;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (host_dxf_read_text(db, text, &err) == 0) {
    std::string first, second;
    if (host_dxf_write_text(db, &first, &err) != 0) __builtin_trap();
    std::vector<std::string> held = drawing_content(db);
    host_db* again = host_db_new();
    if (host_dxf_read_text(again, first, &err) != 0) __builtin_trap();
    if (host_dxf_write_text(again, &second, &err) != 0 || first != second) __builtin_trap();
    if (drawing_content(again) != held) __builtin_trap();
    host_db_free(again);
  } else if (err.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  host_db_free(db);
  host_journal_clear();
  host_transcript_clear();
  return 0;
}
