/*
 * Gathers one line at a time from a stream, byte by byte, keeping the buffer terminated
 * throughout.
 */
#include "setup/vx_ins/line_read.h"

#include "setup/vx_ins/si.h"

int line_read(FILE* f, char* buf) {
  int n = 0;
  buf[0] = 0;
  for (;;) {
    int c = fgetc(f);
    if (c == EOF) return n > 0 ? LINE_OK : LINE_END;
    if (c == '\r') {
      int next = fgetc(f);
      if (next != '\n' && next != EOF) ungetc(next, f);
      return LINE_OK;
    }
    if (c == '\n' || c == '\f') return LINE_OK;
    // Tested after the line ends, so a line of exactly 250 characters still passes.
    if (n == SI_LINE_MAX) return LINE_TOO_LONG;
    buf[n++] = static_cast<char>(c);
    buf[n] = 0;
  }
}
