// Reading one line of the message file or the script.
#pragma once

#include <cstdio>

enum { LINE_END = 0, LINE_OK = 1, LINE_TOO_LONG = -1 };

// Reads the next line into buf (capacity at least 251) without its line
// end: a carriage return, line feed or form feed ends it, and a carriage
// return followed by a line feed is one line end. A last line without line
// end is read too. LINE_OK, LINE_END at the end of the file, or
// LINE_TOO_LONG when the line holds more than 250 characters (buf then
// holds its first 250).
int line_read(FILE* f, char* buf);
