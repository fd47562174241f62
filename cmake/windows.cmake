# Settings of a Windows build (WIN32 after project()): the real Windows
# headers in the character type of the profile, the runtime DLLs next to the
# programs, and the programs run through wine (see the toolchain files).
if(ZT_SANITIZE OR ZT_FUZZ)
  message(FATAL_ERROR "The sanitizers and the fuzzers are not available in a Windows build")
endif()
if(ZT_TARGET_BITS EQUAL 64 AND NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "Profile ${ZT_PROFILE} is 64-bit: use the x86_64 toolchain")
endif()
if(ZT_TARGET_BITS EQUAL 32 AND NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(FATAL_ERROR "Profile ${ZT_PROFILE} is 32-bit: use the i686 toolchain")
endif()

# The generic Windows names (MessageBox, RegOpenKeyEx ...) follow zt_char.
if(NOT ZT_NARROW)
  add_compile_definitions(UNICODE _UNICODE)
endif()
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)

# The C++ runtime of the compiler is shared by the host library, the plug-in
# and the programs (one heap, one set of exception tables): its DLLs are put
# beside them.
get_filename_component(_zt_cxx_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _zt_stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_zt_gcc_dir ${_zt_stdcxx} DIRECTORY)
file(GLOB _zt_runtime_dlls ${_zt_gcc_dir}/libstdc++-6.dll ${_zt_gcc_dir}/libgcc_s_*.dll
     ${CMAKE_FIND_ROOT_PATH}/lib/libwinpthread-1.dll)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
file(COPY ${_zt_runtime_dlls} DESTINATION ${CMAKE_BINARY_DIR}/bin)

# Each program of the build runs in a wine prefix of the build folder.
set(ZT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "Wine prefix of the Windows build's tests")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run --prefix ${ZT_WINEPREFIX})
# M_PI and the other constants of <cmath>, which glibc gives by default.
add_compile_definitions(_USE_MATH_DEFINES)
