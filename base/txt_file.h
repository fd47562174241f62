// Lines of the 8-bit script files (component, equipment and symbol
// scripts), read one at a time and turned into the system's text through
// the fixed code page.
//
// A line ends at a carriage return (13), a line feed (10) or a form feed
// (12); each ends a line by itself, so a CR LF pair gives a line and then an
// empty line. Bytes after the last line end are not a line. A line holds at
// most TXT_LINE_MAX bytes; the destination holds TXT_LINE_CAP characters.
#pragma once

#include <cstddef>
#include <cstdio>

#include "host/zt_char.h"

#define TXT_LINE_MAX 250
#define TXT_LINE_CAP 251

// Reads the next line of fp (from its current position) into dst of
// capacity cap (characters, terminator included; TXT_LINE_CAP for a whole
// line). 0 when a line of at most 249 bytes was delivered. 1 at end of
// file, on a read error, or for a line that is too long: a line of exactly
// 250 bytes is still delivered (so the caller's loop ends after it), one of
// 251 bytes or more gives 1 as soon as its 252nd byte is read and leaves
// dst unchanged (the rest of that line stays unread). The line end of a
// delivered line is consumed; the next call starts after it. dst is never
// written past cap: a line that does not fit a smaller cap gives 1 with dst
// holding what fitted.
int read_line(FILE* fp, zt_char* dst, size_t cap);
// The same, the letters a to z of the line upper-cased.
int read_line_up(FILE* fp, zt_char* dst, size_t cap);
