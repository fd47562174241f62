// Small helpers on values: 3D point copy and tolerance tests, a flag-bit
// test and the time stamp of log-file names.
#pragma once

#include <cstddef>

#include "host/ads.h"

// Copies x, y and z.
void pt_copy(ads_real* target, const ads_real* source);
// 1 when some coordinate differs by more than tol (|a - b| > tol), else 0.
int pt_differ(const ads_real* a, const ads_real* b, double tol);
// The same on absolute values (||a| - |b|| > tol).
int pt_differ_abs(const ads_real* a, const ads_real* b, double tol);
// 1 when ||a| - |b|| < tol.
int real_eq_abs(double a, double b, double tol);
// 1 when the single-bit value bit (1, 2, 4 ... 1024) is set in word
// (0 ... 2047), else 0.
int flag_has_bit(int word, int bit);
// The local time as YYYY-MM-DD-hh-mm-ss (19 characters, every number
// zero-padded) in out of capacity cap. RTNORM, or RTERROR when cap is below
// 20 (out then holds an empty text when cap allows).
int time_stamp(zt_char* out, size_t cap);
