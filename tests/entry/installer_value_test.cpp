// The value "DestinationPath" as the installation programs write it (a
// string without a terminating zero, in the registry's 32-bit view) is read
// by the start-up's registry reader as the folder written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "entry/registry.h"
#include "setup/svc/registry_win.h"

namespace {

TEST(InstallerValue, WrittenByTheInstallationProgramsReadByTheStartUp) {
  const char key[] = "Software\\Kalmiro\\VORNEX-Reader-Test\\";
  ASSERT_EQ(reg_value_write(key, "DestinationPath", "D:\\VORNEX\\Piping 5"), 1);
#if ZT_TARGET_BITS == 64
  const zt_char* read_key = ZT_T("Software\\Wow6432Node\\Kalmiro\\VORNEX-Reader-Test\\");
#else
  const zt_char* read_key = ZT_T("Software\\Kalmiro\\VORNEX-Reader-Test\\");
#endif
  zt_char out[300] = {};
  ASSERT_EQ(reg_read_hklm(read_key, ZT_T("DestinationPath"), out, 300, REG_KIND_TEXT, 0), 1);
  EXPECT_EQ(std::basic_string<zt_char>(out), std::basic_string<zt_char>(ZT_T("D:\\VORNEX\\Piping 5")));
  EXPECT_EQ(reg_value_delete(key, "DestinationPath"), 1);
  EXPECT_EQ(reg_read_hklm(read_key, ZT_T("DestinationPath"), out, 300, REG_KIND_TEXT, 0), 0);
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kalmiro\\VORNEX-Reader-Test", KEY_WOW64_32KEY, 0);
}

}  // namespace
