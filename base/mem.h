// The system's allocation: every record, node and text goes through the
// host allocator so that either side can release what the other made.
// A request the allocator cannot satisfy is reported as "Out of memory"
// (the 8-bit build aborts the host with that text instead) and the caller
// gets NULL.
#pragma once

#include <cstddef>

#include "host/zt_char.h"

// Requests are 16-bit sizes: 0 to 32767. A size outside that range is
// refused with an internal error line (a wider value is never cut down to a
// smaller block).
// A block of size + 1 bytes; NULL for a refused size or when out of memory.
void* mem_alloc(long size);
// Room for n characters and the terminator, returned as an empty text;
// NULL for a refused n or when out of memory.
zt_char* wstr_alloc(long n);
// Exactly one record of the given size (the constructors of every record
// kind use it); NULL when out of memory.
void* mem_rec_alloc(size_t size);
// Returns a block to the host allocator (NULL is ignored).
void mem_free(void* p);
// Reports a failed allocation the way the system does.
void mem_out_of_memory();
// How many failed allocations were reported so far.
long mem_failures();
