// Reading values of the Windows registry under HKEY_LOCAL_MACHINE, for the
// installation folders the start-up needs.
#pragma once

#include <cstddef>

#include "host/ads.h"

// The kinds of value reg_read_hklm reads.
#define REG_KIND_TEXT 0    // REG_SZ
#define REG_KIND_MULTI 1   // REG_MULTI_SZ, its strings joined
#define REG_KIND_NUMBER (-1)  // REG_DWORD, as its decimal text

// Reads the value of the key (opened for reading, KEY_READ) into out
// (capacity cap) as a text; the value is read into a buffer of 1001
// characters. A value of another type than the kind asks for is not read.
// Returns 1 on success, 0 on failure (any other kind fails at once). With
// print 1 a failure prints the call that failed with the Windows error code,
// then the key and the value name.
int reg_read_hklm(const zt_char* key, const zt_char* value, zt_char* out, size_t cap, int kind, short print);

// Joins the strings of a multi-text value (data of length characters, each
// string ended by a zero) without separators into out (capacity cap), at
// most 500 characters.
void reg_multi_join(const zt_char* data, size_t length, zt_char* out, size_t cap);
