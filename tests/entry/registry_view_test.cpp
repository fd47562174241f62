// The installation folder as the installer writes it (a 32-bit program: its
// "Software\Kalmiro" key in the 32-bit view) is what the start-up reads, in
// the 32-bit and the 64-bit builds. The registry is the substitute's here and
// the real one on a Windows build; the calls are the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/startup.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/win.h"
#include "records/globals.h"

namespace {

typedef std::basic_string<zt_char> zstr;

const zt_char* const k_installer_key = ZT_T("Software\\Kalmiro\\VORNEX-Piping");

void installer_delete() {
  HKEY k;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, k_installer_key, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &k) == ERROR_SUCCESS) {
    RegDeleteValue(k, ZT_T("DestinationPath"));
    RegCloseKey(k);
  }
}

LSTATUS installer_write(const zstr& value) {
  HKEY k;
  LSTATUS r = RegCreateKeyEx(HKEY_LOCAL_MACHINE, k_installer_key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE | KEY_WOW64_32KEY, nullptr, &k, nullptr);
  if (r != ERROR_SUCCESS) return r;
  r = RegSetValueEx(k, ZT_T("DestinationPath"), 0, REG_SZ, (const BYTE*)value.c_str(),
                    (DWORD)((value.size() + 1) * sizeof(zt_char)));
  RegCloseKey(k);
  return r;
}

class registry_view : public ::testing::Test {
 protected:
  void SetUp() override {
    host_reset();
    std::string err;
    ASSERT_NE(host_doc_open("C:\\P1\\MODEL.dwg", &err), nullptr) << err;
    installer_delete();
  }
  void TearDown() override {
    installer_delete();
    host_reset();
  }
};

TEST_F(registry_view, the_installers_value_is_the_installation_folder_of_the_start_up) {
  ASSERT_EQ(installer_write(ZT_T("d:\\Kalmiro\\Vornex-Piping")), ERROR_SUCCESS);
  // The start-up goes on to the system settings, which this folder lacks;
  // the installation folder has been read by then.
  EXPECT_EQ(cad_setup(1529), RTERROR);
  EXPECT_EQ(zstr(path_zt), ZT_T("D:\\KALMIRO\\VORNEX-PIPING"));
#if ZT_TARGET_BITS == 64
  EXPECT_EQ(zstr(gen_def.reg_key), ZT_T("Software\\Wow6432Node\\Kalmiro\\VORNEX-Piping\\"));
#else
  EXPECT_EQ(zstr(gen_def.reg_key), ZT_T("Software\\Kalmiro\\VORNEX-Piping\\"));
#endif
}

TEST_F(registry_view, without_the_value_the_start_up_stops_with_the_registry_box) {
  EXPECT_EQ(cad_setup(1529), RTERROR);
  EXPECT_EQ(zstr(path_zt), ZT_T(""));
  std::string key = zt_to_utf8(gen_def.reg_key);
  EXPECT_NE(host_transcript().find("\n**ERROR: registry key not found:" + key + " DestinationPath"), std::string::npos)
      << host_transcript();
  // The stop box with the key as its text.
  EXPECT_EQ(host_journal_of("msgbox"),
            std::vector<std::string>{"0x10 **ERROR: registry key not found | " + host_journal_escape(key)});
}

}  // namespace
