# Cross-compiling for Windows with Debian's mingw-w64 (i686, POSIX threads).
# Test programs and the host program run through wine (ctest and the test
# discovery use CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZT_MINGW_TRIPLE i686-w64-mingw32)

set(CMAKE_C_COMPILER ${ZT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(ZT_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZT_WINE})

# Double arithmetic in SSE2 registers, as the 64-bit build and the host's own
# 32-bit compilers do: the x87 unit's longer intermediates would round some
# lengths differently (914.4 mm would be 2'-12" rather than 3'-0").
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
