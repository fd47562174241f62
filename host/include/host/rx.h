// The application protocol between the host and a plug-in: message codes,
// return codes, the entry point, the dynamic linker and the document-aware
// registration.
#pragma once

#include "host/ads.h"
#include "host/host_api.h"

namespace AcRx {
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// The host's objects that a plug-in looks up by name.
class ZT_HOST_API AcRxObject {
 public:
  virtual ~AcRxObject();
};

class ZT_HOST_API AcRxDictionary : public AcRxObject {
 public:
  // The object registered under the key, or NULL.
  AcRxObject* at(const zt_char* key) const;
};

class ZT_HOST_API AcRxDynamicLinker : public AcRxObject {
 public:
  static AcRxDynamicLinker* cast(AcRxObject* obj);
  // Allows the application of this packet to be unloaded later.
  bool unlockApplication(void* appId) const;
  // Declares the application aware of several open documents.
  bool registerAppMDIAware(void* appId) const;
};

// The host's class registry; the dynamic linker is registered under
// "DynamicLinker".
ZT_HOST_API AcRxDictionary* acrxSysRegistry();

#if ZT_HOST_PLATFORM == 2
// The ZWCAD-like host's spelling, and its global document-aware registration.
inline AcRxDictionary* zcrxSysRegistry() { return acrxSysRegistry(); }
ZT_HOST_API bool zcrxRegisterAppMDIAware(void* appId);
#endif

// What a plug-in exports: the entry point (acrxEntryPoint, or zcrxEntryPoint
// in the ZWCAD-like profiles) and the API-version query (acrxGetApiVersion /
// zcrxGetApiVersion).
typedef AcRx::AppRetCode (*host_entry_point_fn)(AcRx::AppMsgCode msg, void* pkt);
typedef int (*host_api_version_fn)();
// The API version this substitute speaks; a plug-in reports it back.
#define HOST_API_VERSION 24
