// The plug-in's exports: the entry point that receives the host's
// application messages, and the API-version query. The ZWCAD-like hosts
// look for them under their own prefix.
#pragma once

#include "host/rx.h"

#if defined(_WIN32)
#define ZT_PLUGIN_EXPORT __declspec(dllexport)
#else
#define ZT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#if ZT_HOST_PLATFORM == 2
#define ZT_ENTRY_POINT zcrxEntryPoint
#define ZT_API_VERSION_FN zcrxGetApiVersion
#else
#define ZT_ENTRY_POINT acrxEntryPoint
#define ZT_API_VERSION_FN acrxGetApiVersion
#endif

// Always answers kRetOK, whatever happened inside.
extern "C" ZT_PLUGIN_EXPORT AcRx::AppRetCode ZT_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt);
extern "C" ZT_PLUGIN_EXPORT int ZT_API_VERSION_FN();

// Frees the record of the drawing being unloaded (the current one): RTNORM,
// or RTERROR when it has none or cannot be identified (nothing changes).
int dwg_unload();
