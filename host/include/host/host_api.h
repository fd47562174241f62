// Export and import of the host substitute's shared library.
#pragma once

#if defined(_WIN32)
#if defined(ZT_HOST_BUILDING)
#define ZT_HOST_API __declspec(dllexport)
#else
#define ZT_HOST_API __declspec(dllimport)
#endif
#else
#define ZT_HOST_API __attribute__((visibility("default")))
#endif

#ifndef ZT_HOST_PLATFORM
#error "ZT_HOST_PLATFORM is set by the build profile"
#endif
