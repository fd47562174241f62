// The host's class registry with its dynamic linker, through which a plug-in
// unlocks itself and declares itself aware of several open documents.
#include <string>

#include "app_internal.h"
#include "host/control.h"

// Answers a plug-in's registry lookups and notes in its application record that it has unlocked
// itself or can handle several drawings. The registry knows one key, which leads to the linker;
// both are static objects built at first use and not owned by the caller.
AcRxObject::~AcRxObject() {}

namespace {

std::string app_label(void* app_id) {
  app_rec* a = app_from_id(app_id);
  return a ? a->name : std::string("unknown application");
}

AcRxDynamicLinker& linker() {
  static AcRxDynamicLinker l;
  return l;
}

// The call is journalled even for an unknown id, which then returns false and changes nothing.
bool register_mdi(void* app_id, const char* how) {
  app_rec* a = app_from_id(app_id);
  host_journal("rx", std::string(how) + " " + app_label(app_id));
  if (!a) return false;
  a->mdi_aware = true;
  return true;
}

}  // namespace

// The key must match exactly, including case; a null key is looked up as empty text.
AcRxObject* AcRxDictionary::at(const zt_char* key) const {
  std::string k = key ? zt_to_utf8(key) : std::string();
  if (k == "DynamicLinker") return &linker();
  host_journal("unsupported", "rx class " + k);
  return nullptr;
}

AcRxDynamicLinker* AcRxDynamicLinker::cast(AcRxObject* obj) { return dynamic_cast<AcRxDynamicLinker*>(obj); }

bool AcRxDynamicLinker::unlockApplication(void* app_id) const {
  app_rec* a = app_from_id(app_id);
  host_journal("rx", "unlock " + app_label(app_id));
  if (!a) return false;
  a->unlocked = true;
  return true;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* app_id) const { return register_mdi(app_id, "mdiaware"); }

AcRxDictionary* acrxSysRegistry() {
  static AcRxDictionary registry;
  return &registry;
}

#if ZT_HOST_PLATFORM == 2
bool zcrxRegisterAppMDIAware(void* app_id) { return register_mdi(app_id, "mdiaware"); }
#endif
