// Fixed-capacity text helpers of the installation programs' services: a
// copy or a formatted text that does not fit reports 0 and leaves a cut,
// terminated text behind.
#pragma once

#include <cstddef>

int vx_copy(char* dst, size_t cap, const char* src);
int vx_fmt(char* dst, size_t cap, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Case-insensitive comparison of two 8-bit texts (ASCII letters).
int vx_same_nocase(const char* a, const char* b);
