// The real registry of a Windows build: the installation folder written as
// the installer writes it (a 32-bit program) is what the plug-in's start-up
// reads in a 32-bit and in a 64-bit build, through the 32-bit view and its
// redirection; text sizes are in bytes of 16-bit characters.
#include <gtest/gtest.h>

#include <string>

#include "host/control.h"
#include "host/win.h"
#include "host/win_control.h"
#include "host/zt_char.h"

namespace {

typedef std::basic_string<zt_char> zstr;

// The start-up's key of the plug-in: the 64-bit builds reach the 32-bit view
// through "Wow6432Node" in the key text, the 32-bit builds through Windows'
// redirection of their own "Software" key.
#if ZT_TARGET_BITS == 64
const zt_char* const k_vendor = ZT_T("Software\\Wow6432Node\\Kalmiro");
#else
const zt_char* const k_vendor = ZT_T("Software\\Kalmiro");
#endif

zstr module_key(const zt_char* module) { return zstr(k_vendor) + ZT_T("\\") + module + ZT_T("\\"); }

// Writes a text value as a 32-bit installer does: its "Software\Kalmiro" key
// in the 32-bit view.
LSTATUS installer_write(const zt_char* module, const zt_char* name, const zstr& value) {
  zstr key = zstr(ZT_T("Software\\Kalmiro\\")) + module;
  HKEY k;
  LSTATUS r = RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE | KEY_WOW64_32KEY, nullptr, &k, nullptr);
  if (r != ERROR_SUCCESS) return r;
  r = RegSetValueEx(k, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)((value.size() + 1) * sizeof(zt_char)));
  RegCloseKey(k);
  return r;
}

void installer_delete(const zt_char* module) {
  zstr key = zstr(ZT_T("Software\\Kalmiro\\")) + module;
  HKEY k;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ZT_T("Software\\Kalmiro"), 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &k) ==
      ERROR_SUCCESS) {
    RegDeleteKey(k, module);
    RegCloseKey(k);
  }
}

// Reads a text value as the start-up does: the key opened for reading with no
// view flag, the value queried into a buffer of 1001 characters, the text
// ended after the data read.
LSTATUS startup_read(const zstr& key, const zt_char* name, zstr* out, DWORD* type = nullptr) {
  HKEY k;
  LSTATUS r = RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &k);
  if (r != ERROR_SUCCESS) return r;
  zt_char buf[1001];
  DWORD size = sizeof buf - sizeof(zt_char), t = 0;
  r = RegQueryValueEx(k, name, nullptr, &t, (LPBYTE)buf, &size);
  RegCloseKey(k);
  if (r != ERROR_SUCCESS) return r;
  buf[size / sizeof(zt_char)] = 0;
  *out = buf;
  if (type) *type = t;
  return ERROR_SUCCESS;
}

class real_registry : public ::testing::Test {
 protected:
  void SetUp() override { host_reset(); }
  void TearDown() override { host_reset(); }
};

TEST_F(real_registry, InstallerValueIsWhatStartUpReads) {
  // A module key of this test alone: tests of one program run in parallel.
  const zt_char* module = ZT_T("VORNEX-Piping-RegTest1");
  installer_delete(module);
  zstr path = ZT_T("D:\\KALMIRO\\VORNEX-PIPING");
  ASSERT_EQ(installer_write(module, ZT_T("DestinationPath"), path), ERROR_SUCCESS);
  zstr got;
  DWORD type = 0;
  ASSERT_EQ(startup_read(module_key(module), ZT_T("DestinationPath"), &got, &type), ERROR_SUCCESS);
  EXPECT_EQ(got, path);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  // The size of a text value counts its terminator, in bytes of the build's
  // characters (two bytes a character in the wide builds).
  HKEY k;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, module_key(module).c_str(), 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(k, ZT_T("DestinationPath"), nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, (DWORD)((path.size() + 1) * sizeof(zt_char)));
  EXPECT_EQ(sizeof(wchar_t), 2u);
  // A value that is not there fails with the Windows code.
  EXPECT_EQ(RegQueryValueEx(k, ZT_T("NoSuchValue"), nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(k);
  installer_delete(module);
  EXPECT_EQ(startup_read(module_key(module), ZT_T("DestinationPath"), &got), ERROR_FILE_NOT_FOUND);
}

TEST_F(real_registry, ThirtyTwoBitViewLiesUnderWow6432Node) {
  const zt_char* module = ZT_T("VORNEX-Piping-RegTest2");
  installer_delete(module);
  ASSERT_EQ(installer_write(module, ZT_T("DestinationPath"), ZT_T("C:\\X")), ERROR_SUCCESS);
  // In the 64-bit view the value is under Wow6432Node ...
  zstr key64 = zstr(ZT_T("SOFTWARE\\Wow6432Node\\Kalmiro\\")) + module;
  HKEY k;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key64.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &k), ERROR_SUCCESS);
  RegCloseKey(k);
  // ... and not in the 64-bit view's own Software key.
  zstr plain = zstr(ZT_T("Software\\Kalmiro\\")) + module;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, plain.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &k), ERROR_FILE_NOT_FOUND);
  // The key text of this build without a view flag reaches it too.
  zstr got;
  EXPECT_EQ(startup_read(module_key(module), ZT_T("DestinationPath"), &got), ERROR_SUCCESS);
  EXPECT_EQ(got, ZT_T("C:\\X"));
  installer_delete(module);
}

TEST_F(real_registry, HostProgramInstallFolderIsWhatStartUpReads) {
  // zthost --install writes the folder with host_reg_set_string, the key
  // given in the 64-bit view as the registry file writes it.
  const zt_char* module = ZT_T("VORNEX-Piping-RegTest3");
  installer_delete(module);
  ASSERT_EQ(host_reg_set_string("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping-RegTest3",
                                "DestinationPath", "E:\\PLANT\\VX \xc3\xa9t\xc3\xa9"),
            0);
  zstr got;
  ASSERT_EQ(startup_read(module_key(module), ZT_T("DestinationPath"), &got), ERROR_SUCCESS);
  EXPECT_EQ(zt_to_utf8(got.c_str()), "E:\\PLANT\\VX \xc3\xa9t\xc3\xa9");
  installer_delete(module);
}

TEST_F(real_registry, NumbersAndMultiTexts) {
  const zt_char* module = ZT_T("VORNEX-Piping-RegTest4");
  installer_delete(module);
  zstr key = zstr(ZT_T("Software\\Kalmiro\\")) + module;
  HKEY k;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr, &k,
                           nullptr),
            ERROR_SUCCESS);
  DWORD n = 42;
  EXPECT_EQ(RegSetValueEx(k, ZT_T("Count"), 0, REG_DWORD, (const BYTE*)&n, sizeof n), ERROR_SUCCESS);
  const zt_char multi[] = ZT_T("ONE\0TWO\0");
  EXPECT_EQ(RegSetValueEx(k, ZT_T("Paths"), 0, REG_MULTI_SZ, (const BYTE*)multi, sizeof multi), ERROR_SUCCESS);
  RegCloseKey(k);

  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, module_key(module).c_str(), 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD got = 0, size = sizeof got, type = 0;
  EXPECT_EQ(RegQueryValueEx(k, ZT_T("Count"), nullptr, &type, (LPBYTE)&got, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  EXPECT_EQ(got, 42u);
  zt_char buf[64];
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(k, ZT_T("Paths"), nullptr, &type, (LPBYTE)buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_MULTI_SZ);
  EXPECT_EQ(size, (DWORD)sizeof multi);
  EXPECT_EQ(zstr(buf), ZT_T("ONE"));
  EXPECT_EQ(zstr(buf + 4), ZT_T("TWO"));
  // A buffer too small: ERROR_MORE_DATA and the size needed.
  size = 2;
  EXPECT_EQ(RegQueryValueEx(k, ZT_T("Paths"), nullptr, &type, (LPBYTE)buf, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, (DWORD)sizeof multi);
  RegCloseKey(k);
  installer_delete(module);
}

}  // namespace
