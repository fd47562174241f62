# Build profiles: one deliverable per host and host version.
#
# ZT_PROFILE names the deliverable. It fixes, as compile-time constants that
# the code may test, the host platform, the host version range, the target
# word size and the 8-bit-string build. Code never tests the profile name.
#
#   ZT_HOST_PLATFORM   1 AutoCAD-like host, 2 ZWCAD-like host
#   ZT_HOST_VER_MIN    first host version year of the deliverable
#   ZT_HOST_VER_MAX    last host version year of the deliverable
#   ZT_TARGET_BITS     32 or 64 (a 32-bit profile built here as 64-bit keeps 32)
#   ZT_NARROW          1 in the 8-bit-string build, else 0

set(ZT_PROFILE "zt2021-x64" CACHE STRING "Deliverable to build")

set(_zt_profiles
  # name          platform  vmin  vmax  bits narrow
  "zt2021-x64     1         2021  2025  64   0"
  "zt2019-x64     1         2019  2020  64   0"
  "zt2019         1         2019  2020  32   0"
  "zt2018-x64     1         2018  2018  64   0"
  "zt2018         1         2018  2018  32   0"
  "zt2017-x64     1         2017  2017  64   0"
  "zt2017         1         2017  2017  32   0"
  "zt2015-x64     1         2015  2016  64   0"
  "zt2015         1         2015  2016  32   0"
  "zt2013-x64     1         2013  2014  64   0"
  "zt2013         1         2013  2014  32   0"
  "zt2010-x64     1         2010  2012  64   0"
  "zt2010         1         2010  2012  32   0"
  "zt2007         1         2007  2009  32   0"
  "zt2004         1         2004  2006  32   1"
  "ztz2025-x64    2         2025  2025  64   0"
  "ztz2021-x64    2         2021  2021  64   0"
  "ztz2021        2         2021  2021  32   0"
  "ztz2020-x64    2         2020  2020  64   0"
)

set(_zt_names "")
set(ZT_PROFILE_FOUND OFF)
foreach(_row IN LISTS _zt_profiles)
  string(REGEX REPLACE " +" ";" _f "${_row}")
  list(GET _f 0 _name)
  list(APPEND _zt_names ${_name})
  if(_name STREQUAL ZT_PROFILE)
    list(GET _f 1 ZT_HOST_PLATFORM)
    list(GET _f 2 ZT_HOST_VER_MIN)
    list(GET _f 3 ZT_HOST_VER_MAX)
    list(GET _f 4 ZT_TARGET_BITS)
    list(GET _f 5 ZT_NARROW)
    set(ZT_PROFILE_FOUND ON)
  endif()
endforeach()
set_property(CACHE ZT_PROFILE PROPERTY STRINGS ${_zt_names})

if(NOT ZT_PROFILE_FOUND)
  string(REPLACE ";" ", " _list "${_zt_names}")
  message(FATAL_ERROR "ZT_PROFILE '${ZT_PROFILE}' is not a deliverable; choose one of: ${_list}")
endif()

message(STATUS "Profile ${ZT_PROFILE}: platform ${ZT_HOST_PLATFORM}, host ${ZT_HOST_VER_MIN}-${ZT_HOST_VER_MAX}, "
               "${ZT_TARGET_BITS}-bit, narrow ${ZT_NARROW}")

add_compile_definitions(
  ZT_HOST_PLATFORM=${ZT_HOST_PLATFORM}
  ZT_HOST_VER_MIN=${ZT_HOST_VER_MIN}
  ZT_HOST_VER_MAX=${ZT_HOST_VER_MAX}
  ZT_TARGET_BITS=${ZT_TARGET_BITS}
  ZT_NARROW=${ZT_NARROW}
  # The profile name is only for the host program's banner and file names.
  ZT_PROFILE_NAME="${ZT_PROFILE}"
)
