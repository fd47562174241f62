// The progress window's Windows calls: the plug-in's module handle, a
// modeless dialog from its resource, its caption and static text, and its
// destruction, each journaled and each failure injectable.
#include <gtest/gtest.h>

#include <string>

#include "host/control.h"
#include "host/win.h"
#include "host/win_control.h"
#include "journal_util.h"

namespace {
// Starts each test with a plug-in module whose resources hold one dialog, 1001, with one control,
// 1002. The definitions must follow host_reset, which would otherwise discard them.
struct Windows : ::testing::Test {
  void SetUp() override {
    host_reset();
    host_win_set_module_file("C:\\ZT\\zt2021-x64.arx");
    host_win_define_dialog(1001, {1002});
  }
  void TearDown() override { host_reset(); }
};
}  // namespace

TEST_F(Windows, ProgressDialogIsMadeTitledAndDestroyed) {
  HMODULE m = GetModuleHandleW(L"C:\\ZT\\zt2021-x64.arx");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetModuleHandleA("ZT2021-X64.ARX"), m);  // the file name alone, any case
  HWND w = CreateDialogW(m, MAKEINTRESOURCEW(1001), nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(host_win_open_windows(), 1);
  EXPECT_TRUE(SetWindowTextW(w, L"Plan extraction"));
  EXPECT_TRUE(SetDlgItemTextA(w, 1002, "View V1 ..."));
  // Id 0 reads the window's own caption, other ids the text of that control.
  EXPECT_EQ(host_win_text(w, 0), "Plan extraction");
  EXPECT_EQ(host_win_text(w, 1002), "View V1 ...");
  // A control the resource lacks.
  EXPECT_FALSE(SetDlgItemTextW(w, 1003, L"x"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_CONTROL_ID_NOT_FOUND);
  EXPECT_TRUE(DestroyWindow(w));
  EXPECT_EQ(host_win_open_windows(), 0);
  // The handle went stale with the first call, so destroying twice is an error and not a silent
  // success.
  EXPECT_FALSE(DestroyWindow(w));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
  std::vector<std::string> j = journal("win");
  // Fatal on purpose: the entries indexed below must exist. Entries 0 and 1 are the two module
  // lookups, so the dialog is entry 2 and its title entry 3.
  ASSERT_GE(j.size(), 6u);
  // rfind with position 0 matches only at the start of the line; the window handle after the arrow
  // is left out because its value is not fixed.
  EXPECT_EQ(j[2].rfind("CreateDialog 1001 of 10000000 -> ", 0), 0u) << j[2];
  EXPECT_NE(j[3].find("SetWindowText"), std::string::npos);
  EXPECT_NE(j[3].find("Plan extraction"), std::string::npos);
}

TEST_F(Windows, UnknownModulesResourcesAndInjectedFailuresFail) {
  EXPECT_EQ(GetModuleHandleW(L"other.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
  HMODULE host = GetModuleHandleW(nullptr);
  ASSERT_NE(host, nullptr);
  // The host program's module has none of the plug-in's resources.
  EXPECT_EQ(CreateDialogW(host, MAKEINTRESOURCEW(1001), nullptr, nullptr), nullptr);
  HMODULE m = GetModuleHandleW(L"zt2021-x64.arx");
  EXPECT_EQ(CreateDialogW(m, MAKEINTRESOURCEW(1005), nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_NAME_NOT_FOUND);
  struct inj {
    const char* call;
    unsigned long code;
  };
  // Each round makes one call fail with a chosen code, checks that GetLastError returns that code,
  // and then shows that the window can still be destroyed.
  for (const inj& f : {inj{"GetModuleHandle", 126}, inj{"CreateDialog", 1813}, inj{"SetWindowText", 1400},
                       inj{"DestroyWindow", 5}}) {
    SCOPED_TRACE(f.call);
    // Made before the failure is injected, as in the CreateDialog round this call would fail too.
    HWND w = CreateDialogW(m, MAKEINTRESOURCEW(1001), nullptr, nullptr);
    host_win_fail(f.call, f.code);
    // Stays false if a name in the list has no matching branch, so a forgotten branch fails the
    // test.
    bool failed = false;
    if (std::string(f.call) == "GetModuleHandle") failed = GetModuleHandleW(nullptr) == nullptr;
    if (std::string(f.call) == "CreateDialog") failed = CreateDialogW(m, MAKEINTRESOURCEW(1001), nullptr, nullptr) == nullptr;
    if (std::string(f.call) == "SetWindowText") failed = !SetWindowTextW(w, L"x");
    if (std::string(f.call) == "DestroyWindow") failed = !DestroyWindow(w);
    EXPECT_TRUE(failed);
    EXPECT_EQ(GetLastError(), (DWORD)f.code);
    // Code 0 lifts the failure. Without it the DestroyWindow round could not clean up, and the
    // next round would start with the failure still set.
    host_win_fail(f.call, 0);
    EXPECT_TRUE(DestroyWindow(w));
  }
  EXPECT_EQ(host_win_open_windows(), 0);
}
