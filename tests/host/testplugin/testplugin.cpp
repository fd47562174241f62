// A trivial plug-in for the host substitute's tests and the sample run. It
// registers a few LISP functions in every drawing and journals each message
// it receives with the drawing that is current as it sees it (DWGNAME).
//
//   (testfn "ABC" 3)  "ABCABCABC": the text repeated; nil on wrong arguments
//   (tp-void) (tp-nil) (tp-point) (tp-list) (tp-str)  one result kind each
//   (tp-args ...)     the result types of its arguments as a list of integers
//   c:tpcmd           a command: prints a line, no value
#include <string>

#include "host/control.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/rx.h"

namespace {

const zt_char* const k_names[] = {ZT_T("testfn"), ZT_T("tp-void"), ZT_T("tp-nil"),  ZT_T("tp-point"),
                                  ZT_T("tp-list"), ZT_T("tp-str"),  ZT_T("tp-args"), ZT_T("c:tpcmd")};
const int k_count = sizeof k_names / sizeof k_names[0];

std::string current_drawing() {
  struct resbuf rb;
  if (acedGetVar(ZT_T("DWGNAME"), &rb) != RTNORM || rb.restype != RTSTR) return "?";
  std::string n = zt_to_utf8(rb.resval.rstring);
  acad_free(rb.resval.rstring);
  return n;
}

void note(const char* what) { host_journal("testplugin", std::string(what) + " " + current_drawing()); }

// Registers the names in order and stops at the first refusal, as a real
// plug-in's registration loop does.
void defun_all() {
  for (int i = 0; i < k_count; i++) {
    if (acedDefun(k_names[i], i) != RTNORM) {
      host_journal("testplugin", "registration stopped at " + zt_to_utf8(k_names[i]));
      return;
    }
  }
}

void testfn(const struct resbuf* args) {
  if (!args || args->restype != RTSTR || !args->rbnext || args->rbnext->restype != RTSHORT ||
      args->rbnext->rbnext) {
    acedRetNil();
    return;
  }
  std::basic_string<zt_char> s;
  for (int i = 0; i < args->rbnext->resval.rint; i++) s += args->resval.rstring;
  acedRetStr(s.c_str());
}

void invoke() {
  int code = acedGetFunCode();
  struct resbuf* args = acedGetArgs();
  note(("kInvkSubrMsg code " + std::to_string(code)).c_str());
  switch (code) {
    case 0: testfn(args); break;
    case 1: acedRetVoid(); break;
    case 2: acedRetNil(); break;
    case 3: {
      ads_point p = {1.0, 2.5, -3.0};
      acedRetPoint(p);
      break;
    }
    case 4: {
      ads_point p = {4.0, 5.0, 6.0};
      struct resbuf* l = acutBuildList(RTSTR, ZT_T("A"), RTSHORT, 1, RTLB, RTREAL, 2.5, RT3DPOINT, p, RTLE, 0);
      acedRetList(l);
      acutRelRb(l);
      break;
    }
    case 5: acedRetStr(ZT_T("text")); break;
    case 6: {
      struct resbuf *head = nullptr, *tail = nullptr;
      for (struct resbuf* a = args; a; a = a->rbnext) {
        struct resbuf* t = acutBuildList(RTSHORT, (int)a->restype, 0);
        if (tail) tail->rbnext = t;
        else head = t;
        tail = t;
      }
      if (head) acedRetList(head);
      else acedRetNil();
      acutRelRb(head);
      break;
    }
    case 7:
      acutPrintf(ZT_T("\ntpcmd ran in %s"), ZT_T("the current drawing"));
      acedRetVoid();
      break;
    default: acdbFail(ZT_T("Received nonexistent function code")); break;
  }
  acutRelRb(args);
}

}  // namespace

// The plug-in's own exports (ZT_HOST_API would import them from the host).
#if defined(_WIN32)
#define TP_EXPORT __declspec(dllexport)
#else
#define TP_EXPORT __attribute__((visibility("default")))
#endif

#if ZT_HOST_PLATFORM == 2
#define TP_ENTRY zcrxEntryPoint
#define TP_VERSION zcrxGetApiVersion
#else
#define TP_ENTRY acrxEntryPoint
#define TP_VERSION acrxGetApiVersion
#endif

extern "C" TP_EXPORT AcRx::AppRetCode TP_ENTRY(AcRx::AppMsgCode msg, void* pkt) {
  switch (msg) {
    case AcRx::kInitAppMsg: {
      AcRxDynamicLinker* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ZT_T("DynamicLinker")));
      if (linker) linker->unlockApplication(pkt);
#if ZT_HOST_PLATFORM == 2
      zcrxRegisterAppMDIAware(pkt);
#else
      if (linker) linker->registerAppMDIAware(pkt);
#endif
      note("kInitAppMsg");
      break;
    }
    case AcRx::kLoadDwgMsg:
      note("kLoadDwgMsg");
      defun_all();
      break;
    case AcRx::kUnloadDwgMsg: note("kUnloadDwgMsg"); break;
    case AcRx::kInvkSubrMsg: invoke(); break;
    case AcRx::kUnloadAppMsg: note("kUnloadAppMsg"); break;
    default: note("other"); break;
  }
  return AcRx::kRetOK;
}

extern "C" TP_EXPORT int TP_VERSION() { return HOST_API_VERSION; }
