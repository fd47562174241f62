/*
 * Loads the numbered messages into g_si.msgs, where the macros and the wizard pages look them up
 * by number. The numbers must run 1, 2, 3 without a gap, so the line count and the message number
 * stay the same. msg_count is set only after the whole file has been accepted.
 */
#include "setup/vx_ins/msg_file.h"

#include <cstdlib>
#include <cstring>

#include "setup/svc/vx_os.h"
#include "setup/vx_ins/ins_str.h"
#include "setup/vx_ins/line_read.h"
#include "setup/vx_ins/si.h"

namespace {

const char k_heading[] = "VX_INS - Message file";

int fail(FILE* f, const char* path, const char* text) {
  char title[300];
  str_fmt(title, sizeof title, "File: %s", path);
  g_vx_os.msg_box(text, title);
  if (f) fclose(f);
  return 0;
}

}  // namespace

int msg_file_load(const char* path) {
  FILE* f = g_vx_os.file_open(path, "r");
  if (!f) return fail(nullptr, path, "**ERROR: Missing Message File");
  char line[SI_LINE_MAX + 1];
  int r = line_read(f, line);
  if (r == LINE_END) return fail(f, path, "**ERROR: Void file");
  // Only the beginning must match; text behind the heading is accepted.
  if (r == LINE_TOO_LONG || strncmp(line, k_heading, sizeof k_heading - 1) != 0)
    return fail(f, path, "**ERROR: Format error");
  if (line_read(f, line) != LINE_OK) return fail(f, path, "**ERROR: Format error");
  int count = 0;
  for (;;) {
    r = line_read(f, line);
    if (r == LINE_END) break;
    int expected = count + 1;
    char num[4] = {0, 0, 0, 0};
    // The line "012Text" gives "012", so 12 is compared and "Text" is stored; an empty line gives
    // 0 and is refused.
    for (int i = 0; i < 3 && line[i]; ++i) num[i] = line[i];
    // A line that is too long, out of order, or beyond the message slots
    // rejects the file: no message may go missing unnoticed.
    if (r == LINE_TOO_LONG || expected > SI_MSG_MAX || atoi(num) != expected) {
      char text[64];
      str_fmt(text, sizeof text, "Format error in line: %d", expected);
      return fail(f, path, text);
    }
    str_copy(g_si.msgs[expected], sizeof g_si.msgs[expected], strlen(line) > 3 ? line + 3 : "");
    str_trim_right(g_si.msgs[expected]);
    count = expected;
  }
  fclose(f);
  g_si.msg_count = static_cast<short>(count);
  return 1;
}
