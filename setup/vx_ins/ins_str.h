// The installer's small string helpers (1-based positions, as its file
// formats count them).
#pragma once

#include <cstddef>

// Copies count characters from the 1-based position start into dest
// (capacity cap); count 0, or one that runs past the end, means to the end;
// start 0 leaves dest untouched; a start beyond the end gives "".
void str_mid(char* dest, size_t cap, const char* text, int start, int count);
// 1-based position of the first occurrence of pattern, or 0.
int str_find(const char* text, const char* pattern);
// 1-based position of the n-th occurrence of pattern, or 0.
int str_find_nth(const char* text, const char* pattern, int n);
// Removes trailing blanks in place.
void str_trim_right(char* text);
// Copy and formatting into a fixed capacity: 0 when the text does not fit.
int str_copy(char* dest, size_t cap, const char* src);
int str_fmt(char* dest, size_t cap, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Whether text begins with key (a fixed number of leading characters).
int str_starts(const char* text, const char* key);
