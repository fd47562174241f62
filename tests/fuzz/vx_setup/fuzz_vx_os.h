// The installer's operating-system calls for the fuzz targets: the file the
// readers open is the input in memory, every other call does nothing and
// reports success.
#pragma once

#include <cstddef>
#include <cstdint>

void fuzz_vx_os_use(const uint8_t* data, size_t size);
