// A test program of a Windows build ends with its main thread alone: wine's
// 32-bit process exit now and then crashes while it stops a thread still
// blocked in a wait, so nothing the tests use (GoogleTest's scoped traces and
// failure reports included) may leave one running at the exit.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The threads of this process (-1 when Windows cannot list them).
int own_threads() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snap == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 t;
  t.dwSize = sizeof t;
  int n = 0;
  DWORD me = GetCurrentProcessId();
  for (BOOL ok = Thread32First(snap, &t); ok; ok = Thread32Next(snap, &t))
    if (t.th32OwnerProcessID == me) n++;
  CloseHandle(snap);
  return n;
}

// Run at the exit, after every test: a program left with more threads ends
// with a failing exit code, which fails the test that registered the check.
void check_one_thread_at_exit() {
  int n = own_threads();
  if (n == 1) return;
  std::fprintf(stderr, "the test program ends with %d threads, not its main thread alone\n", n);
  std::fflush(stderr);
  std::_Exit(3);
}

TEST(TestProgramThreads, EndsWithOneThreadAfterScopedTracesAndFailureReports) {
  {
    SCOPED_TRACE("a trace");
    EXPECT_NONFATAL_FAILURE(ADD_FAILURE() << "reported and caught", "reported and caught");
  }
  ASSERT_EQ(std::atexit(check_one_thread_at_exit), 0);
}

}  // namespace
