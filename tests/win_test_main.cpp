// The main function of the test programs of a Windows build. The tests run
// on a thread of their own, and the program ends once that thread and every
// thread left behind by it have ended, so that the process ends with its
// main thread alone. GoogleTest's thread-local values (a scoped trace, a
// failure report) start a watcher thread for each thread that uses them,
// which waits for that thread to end; wine's 32-bit process exit now and
// then crashes (SIGSEGV) when it has to stop such a thread still waiting.
// Run on a thread that ends, the watcher wakes, tidies up and ends too.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct test_run {
  int argc;
  char** argv;
  int rc;
};

DWORD WINAPI run_tests(void* p) {
  auto* run = static_cast<test_run*>(p);
  testing::InitGoogleTest(&run->argc, run->argv);
  run->rc = RUN_ALL_TESTS();
  return 0;
}

// The other threads of the process not yet seen ending, with handles to
// wait on (at most the number one wait can take; those beyond are waited for
// in the next round).
struct thread_set {
  std::vector<DWORD> ids;
  std::vector<HANDLE> handles;
};
thread_set other_threads(const std::vector<DWORD>& ended) {
  thread_set out;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snap == INVALID_HANDLE_VALUE) return out;
  THREADENTRY32 t;
  t.dwSize = sizeof t;
  DWORD pid = GetCurrentProcessId(), me = GetCurrentThreadId();
  for (BOOL ok = Thread32First(snap, &t); ok && out.handles.size() < MAXIMUM_WAIT_OBJECTS;
       ok = Thread32Next(snap, &t)) {
    if (t.th32OwnerProcessID != pid || t.th32ThreadID == me) continue;
    if (std::find(ended.begin(), ended.end(), t.th32ThreadID) != ended.end()) continue;
    if (HANDLE h = OpenThread(SYNCHRONIZE, FALSE, t.th32ThreadID)) {
      out.ids.push_back(t.th32ThreadID);
      out.handles.push_back(h);
    }
  }
  CloseHandle(snap);
  return out;
}

// Waits until the main thread is the only one, or the time is up (a thread
// that never ends is then left to the process exit). A thread once seen
// ending is not waited for again, should the list still show it.
void wait_for_other_threads(DWORD limit_ms) {
  ULONGLONG end = GetTickCount64() + limit_ms;
  std::vector<DWORD> ended;
  for (;;) {
    thread_set others = other_threads(ended);
    if (others.handles.empty()) return;
    ULONGLONG now = GetTickCount64();
    DWORD rc = now < end ? WaitForMultipleObjects((DWORD)others.handles.size(), others.handles.data(), TRUE,
                                                  (DWORD)(end - now))
                         : WAIT_TIMEOUT;
    for (HANDLE h : others.handles) CloseHandle(h);
    if (rc == WAIT_TIMEOUT || rc == WAIT_FAILED) return;
    ended.insert(ended.end(), others.ids.begin(), others.ids.end());
  }
}

}  // namespace

int main(int argc, char** argv) {
  test_run run{argc, argv, 1};
  // The tests' thread gets the stack the program's own main thread has.
  HANDLE t = CreateThread(nullptr, 0, run_tests, &run, 0, nullptr);
  if (!t) {
    run_tests(&run);
    return run.rc;
  }
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
  wait_for_other_threads(30000);
  return run.rc;
}
