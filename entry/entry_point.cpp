// The application messages of the host.
#include "entry/entry_point.h"

#include "cadkit/ldwg_curr.h"
#include "entry/lisp_table.h"
#include "records/ldwg.h"

namespace {
void init_app(void* pkt) {
#if ZT_HOST_PLATFORM == 2
  AcRxDictionary* reg = zcrxSysRegistry();
#else
  AcRxDictionary* reg = acrxSysRegistry();
#endif
  AcRxDynamicLinker* linker = reg ? AcRxDynamicLinker::cast(reg->at(ZT_T("DynamicLinker"))) : nullptr;
  // Unlocked so that the host can unload the plug-in later.
  if (linker) linker->unlockApplication(pkt);
#if ZT_HOST_PLATFORM == 2
  zcrxRegisterAppMDIAware(pkt);
#else
  if (linker) linker->registerAppMDIAware(pkt);
#endif
  ldwg_free_all();
}
}  // namespace

int dwg_unload() {
  if (find_ldwg_curr(0) != RTNORM) return RTERROR;
  return ldwg_drop();
}

extern "C" AcRx::AppRetCode ZT_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      init_app(pkt);
      break;
    case AcRx::kLoadDwgMsg:
      lisp_defun_all();
      break;
    case AcRx::kUnloadDwgMsg:
      dwg_unload();
      break;
    case AcRx::kInvkSubrMsg:
      lisp_dispatch();
      break;
    default:  // kUnloadAppMsg frees nothing; other messages need nothing
      break;
  }
  return AcRx::kRetOK;
}

extern "C" int ZT_API_VERSION_FN() { return HOST_API_VERSION; }
