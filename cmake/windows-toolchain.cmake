# Windows builds: -DZT_WINDOWS=ON cross-compiles the profile with mingw-w64,
# the toolchain chosen from the profile's word size ("-x64" profiles are
# 64-bit, the others 32-bit). Included before project(), so that the
# toolchain file takes effect; an explicit CMAKE_TOOLCHAIN_FILE wins.
if(ZT_WINDOWS AND NOT CMAKE_TOOLCHAIN_FILE)
  if(NOT ZT_PROFILE)
    set(ZT_PROFILE "zt2021-x64")
  endif()
  if(ZT_PROFILE MATCHES "-x64$")
    set(_zt_triple x86_64-w64-mingw32)
  else()
    set(_zt_triple i686-w64-mingw32)
  endif()
  set(CMAKE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/toolchain-${_zt_triple}.cmake CACHE FILEPATH
      "Toolchain of the Windows build" FORCE)
endif()
