# Options that make a build cheaper, used by CI's builds (tools/run-tests).
#
# Precompiled headers (ZT_PCH=ON): the standard headers that
# nearly every source of the system and of the host substitute includes, and
# for the test programs GoogleTest with them. Most of a small source's compile
# time was the parse of those headers.
# Only standard and GoogleTest headers are precompiled, nothing of the
# project, so that a source still has to include what it uses of its own
# headers. The default is OFF: a build without it (every developer's, and
# the system and host substitute of CI's Windows builds) also shows a source
# that forgot a standard header.
# Only for the sanitizer builds at -O1 and below: at -O2, GCC 12 reports the
# warnings of the standard headers' inlined code (memcpy bounds and the
# like) when those headers come precompiled, as it does not for the headers
# themselves.
option(ZT_PCH "Precompile the standard headers (and GoogleTest for the tests)" OFF)
# The test programs alone (ZT_TEST_PCH=ON): the Windows builds, whose system
# compiles at -O2 and whose tests at -O0.
option(ZT_TEST_PCH "Precompile the test programs' standard and GoogleTest headers" ${ZT_PCH})

set(ZT_PCH_HEADERS <string> <vector> <cstdio> <cstring> <cstdint> <cstddef> <cstdarg> <cwchar>)
set(ZT_TEST_PCH_HEADERS ${ZT_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h> <filesystem> <fstream> <sstream>
    <map> <algorithm>)

# Extra compile options of the host substitute (ZT_HOST_COMPILE_OPTIONS): CI's
# profiles other than the main one compile it at -O0, where its large sources
# take a third of the time they take at -O1 with the sanitizers. The system
# keeps the build's own options in every build.
set(ZT_HOST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the host substitute")

# Extra compile options of the test programs' and the benchmarks' own sources
# (ZT_TEST_COMPILE_OPTIONS). CI compiles them at -O0: the programs run about
# as quickly, and optimising their large test bodies (with the sanitizers'
# instrumentation) was most of a build's time; the benchmarks there only run
# their first cases once. The code under test keeps the build's options.
set(ZT_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test programs and benchmarks")

# Applies them: the precompiled headers to the system's objects and to the
# host substitute (each its own copy: their compile definitions differ), the
# host's options to the host's targets.
function(zt_apply_build_options)
  foreach(_t zt_host zt_host_solid)
    if(TARGET ${_t} AND ZT_HOST_COMPILE_OPTIONS)
      target_compile_options(${_t} PRIVATE ${ZT_HOST_COMPILE_OPTIONS})
    endif()
  endforeach()
  if(NOT ZT_PCH)
    return()
  endif()
  foreach(_t zt_system_obj zt_host)
    if(TARGET ${_t})
      target_precompile_headers(${_t} PRIVATE ${ZT_PCH_HEADERS})
    endif()
  endforeach()
endfunction()

# The linker (ZT_LINKER, for example lld), passed as -fuse-ld=: CI links its
# Linux builds with lld, which links a sanitized test program in about a third
# of the CPU time of the default linker (a build links some 90 to 200
# programs). Empty: the compiler's own default.
set(ZT_LINKER "" CACHE STRING "Linker, as -fuse-ld= takes it (empty: the compiler's default)")
if(ZT_LINKER)
  add_link_options(-fuse-ld=${ZT_LINKER})
endif()
