// The registry: keys and values from the text file, the Windows error
// codes, the 32-bit view, writes, and the file's round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/control.h"
#include "host/win.h"
#include "host/win_control.h"
#include "journal_util.h"
#include "test_paths.h"

namespace {
// Checks the registry calls, wide and narrow, against keys loaded from a text: return codes, sizes
// in bytes, the two views, and the journal lines they leave. The Registry fixture loads this text
// before each test and afterwards expects no open key handle, so a test must close each key it
// opens. One key lies under Wow6432Node and one directly under SOFTWARE, which lets the tests tell
// the 32-bit view from the 64-bit one. The RegistryFile tests use no fixture: they load their own
// texts and call host_reset themselves.
const char* const kRegistry =
    "; installation\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping]\n"
    "\"DestinationPath\"=\"C:\\\\Kalmiro\\\\VORNEX-Piping\"\n"
    "\"Count\"=dword:0000000a\n"
    "\"Paths\"=multi:\"A\",\"BC\"\n"
    "\"Name\"=\"CAF\xC3\x89\"\n"
    "\n"
    "[HKLM\\SOFTWARE\\Kalmiro\\Native]\n"
    "@=\"default \\\"quoted\\\"\"\n";

// The registry is state shared by the whole program, so it is reset on both sides of a test.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    host_reset();
    std::string err;
    ASSERT_EQ(host_reg_load_text(kRegistry, &err), 0) << err;
  }
  void TearDown() override {
    // Counted before the reset, while the handles are still as the test left them.
    EXPECT_EQ(host_reg_open_handles(), 0);
    host_reset();
  }
};

// Builds the string from the size the query reports, not up to the first zero, so terminating
// zeros are part of the result and the expected values must carry them. On failure it returns an
// empty string and the code is in *r, which must not be null.
std::wstring wide_value(HKEY k, const wchar_t* name, LSTATUS* r) {
  wchar_t buf[1001];
  DWORD size = sizeof buf, type = 0;
  *r = RegQueryValueExW(k, name, nullptr, &type, (LPBYTE)buf, &size);
  if (*r) return L"";
  return std::wstring(buf, size / sizeof(wchar_t));
}
}  // namespace

TEST_F(Registry, ReadsTheInstallationFolderAsTheSystemDoes) {
  HKEY k;
  // The trailing backslash and the case of "Software" make no difference to the lookup.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Kalmiro\\VORNEX-Piping\\", 0, KEY_READ, &k),
            ERROR_SUCCESS);
  wchar_t buf[1001];
  // The size goes in as the buffer's bytes and comes back as the bytes of the value.
  DWORD size = sizeof buf, type = 0;
  ASSERT_EQ(RegQueryValueExW(k, L"destinationpath", nullptr, &type, (LPBYTE)buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(size, (DWORD)(25 * sizeof(wchar_t)));  // 24 characters and the terminating zero
  EXPECT_EQ(std::wstring(buf), L"C:\\Kalmiro\\VORNEX-Piping");
  EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
  // The open line keeps the path as the caller wrote it, with its trailing backslash; the later
  // lines use the stored spelling of the key. The value name stays as asked for. 0x20019 is
  // KEY_READ, and the byte count is computed because wchar_t is 2 bytes on Windows and 4 on many
  // other systems.
  std::vector<std::string> want = {
      "open HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Kalmiro\\VORNEX-Piping\\ 0x20019 -> 0",
      "query HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping \"destinationpath\" -> 0 REG_SZ " +
          std::to_string(25 * sizeof(wchar_t)),
      "close HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping -> 0"};
  EXPECT_EQ(journal("reg"), want);
}

// Both builds must reach the same value by a path that does not name Wow6432Node: the 32-bit build
// by default, the 64-bit build through KEY_WOW64_32KEY.
TEST_F(Registry, AThirtyTwoBitReadOfSoftwareFindsTheWow6432NodeValue) {
  HKEY k;
  LSTATUS r;
#if ZT_TARGET_BITS == 32
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kalmiro\\VORNEX-Piping\\", 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(wide_value(k, L"DestinationPath", &r), std::wstring(L"C:\\Kalmiro\\VORNEX-Piping") + L'\0');
  RegCloseKey(k);
  // The native key is out of sight of a 32-bit program unless it asks for the 64-bit view.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kalmiro\\Native", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kalmiro\\Native", 0, KEY_READ | KEY_WOW64_64KEY, &k),
            ERROR_SUCCESS);
  RegCloseKey(k);
#else
  // A 64-bit program sees the native key, and the 32-bit view only when it asks.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kalmiro\\VORNEX-Piping\\", 0, KEY_READ, &k),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kalmiro\\VORNEX-Piping\\", 0, KEY_READ | KEY_WOW64_32KEY,
                          &k),
            ERROR_SUCCESS);
  EXPECT_EQ(wide_value(k, L"DestinationPath", &r), std::wstring(L"C:\\Kalmiro\\VORNEX-Piping") + L'\0');
  RegCloseKey(k);
#endif
  // A key opened in the 32-bit view keeps it for the keys below it.
  HKEY sw, kal;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ | KEY_WOW64_32KEY, &sw), ERROR_SUCCESS);
  // Opened without a view flag: it is found because sw carries the 32-bit view. In a 64-bit build
  // the same path from HKEY_LOCAL_MACHINE without a flag is a miss, as tested above.
  ASSERT_EQ(RegOpenKeyExA(sw, "Kalmiro\\VORNEX-Piping", 0, KEY_READ, &kal), ERROR_SUCCESS);
  RegCloseKey(kal);
  RegCloseKey(sw);
}

TEST_F(Registry, MissesGiveWindowsErrorCodes) {
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Kalmiro\\VORNEX-LUV\\", 0, KEY_READ, &k),
            ERROR_FILE_NOT_FOUND);
  // k started as null, so this shows that a failed open stores no handle.
  EXPECT_EQ(k, nullptr);
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\KALMIRO\\vornex-piping", 0, KEY_READ, &k),
            ERROR_SUCCESS);
  LSTATUS r;
  wide_value(k, L"NoSuchValue", &r);
  EXPECT_EQ(r, ERROR_FILE_NOT_FOUND);

  // A buffer too small: ERROR_MORE_DATA with the size needed, the buffer untouched.
  wchar_t small[8];
  // Filled with a marker so that even a partial copy by the failing query would show.
  std::wmemset(small, L'#', 8);
  DWORD size = sizeof small, type = 0;
  EXPECT_EQ(RegQueryValueExW(k, L"DestinationPath", nullptr, &type, (LPBYTE)small, &size), ERROR_MORE_DATA);
  // 25 characters are needed and the buffer holds 8.
  EXPECT_EQ(size, (DWORD)(25 * sizeof(wchar_t)));
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(small[0], L'#');
  // No buffer: the size alone.
  size = 0;
  EXPECT_EQ(RegQueryValueExW(k, L"DestinationPath", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, (DWORD)(25 * sizeof(wchar_t)));
  // A buffer without a size is refused, since the call cannot know how much fits.
  EXPECT_EQ(RegQueryValueExW(k, L"DestinationPath", nullptr, nullptr, (LPBYTE)small, nullptr),
            ERROR_INVALID_PARAMETER);
  RegCloseKey(k);
  // The closed handle is used on purpose: both a query and a second close must refuse it.
  EXPECT_EQ(RegQueryValueExW(k, L"DestinationPath", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
  std::vector<std::string> j = journal("reg");
  EXPECT_EQ(j[0],
            "open HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Kalmiro\\VORNEX-LUV\\ 0x20019 -> 2");
  // Index 3 because the failed open, the good open and the query for NoSuchValue come before it.
  // 234 is ERROR_MORE_DATA, and the journal still gives the type and the size needed.
  EXPECT_EQ(j[3], "query HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping \"DestinationPath\" -> 234 "
                  "REG_SZ " + std::to_string(25 * sizeof(wchar_t)));
}

TEST_F(Registry, ValueKindsInWideAndNarrowCalls) {
  HKEY k;
  // The explicit 64-bit view makes a path with Wow6432Node mean the same in both builds.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping", 0,
                          KEY_READ | KEY_WOW64_64KEY, &k),
            ERROR_SUCCESS);
  DWORD n = 0, size = sizeof n, type = 0;
  EXPECT_EQ(RegQueryValueExA(k, "Count", nullptr, &type, (LPBYTE)&n, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  EXPECT_EQ(n, 10u);
  LSTATUS r;
  // Each text ends with a zero and one more ends the list: 2 for "A", 3 for "BC" and 1 make 6. The
  // length is given because the constructor would otherwise stop at the first zero.
  EXPECT_EQ(wide_value(k, L"Paths", &r), std::wstring(L"A\0BC\0\0", 6));
  char a[16];
  size = sizeof a;
  EXPECT_EQ(RegQueryValueExA(k, "Name", nullptr, &type, (LPBYTE)a, &size), ERROR_SUCCESS);
  // The É is two bytes of UTF-8 in the loaded text and one byte in a narrow read, so the size is 3
  // + 1 + 1 for the zero = 5.
  EXPECT_EQ(std::string(a, size), std::string("CAF\xC9\0", 5));  // code-page bytes
  RegCloseKey(k);
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kalmiro\\Native", 0, KEY_READ | KEY_WOW64_64KEY, &k),
            ERROR_SUCCESS);
  // A null name reads the key's default value, the "@=" line of the text.
  EXPECT_EQ(wide_value(k, nullptr, &r), std::wstring(L"default \"quoted\"") + L'\0');
  RegCloseKey(k);
}

TEST_F(Registry, WritesAsAnInstallerMakesThem) {
  HKEY k;
  DWORD disp = 0;
  // The path does not name Wow6432Node; the 32-bit flag places the key there, as the saved text
  // shows below.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Kalmiro\\VORNEX-New\\", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &k, &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, (DWORD)REG_CREATED_NEW_KEY);
  // A text written without its terminating zero is read back as written.
  const char* folder = "C:\\NEW";
  ASSERT_EQ(RegSetValueExA(k, "DestinationPath", 0, REG_SZ, (const BYTE*)folder, 6), ERROR_SUCCESS);
  char buf[260];
  DWORD size = sizeof buf;
  EXPECT_EQ(RegQueryValueExA(k, "DestinationPath", nullptr, nullptr, (LPBYTE)buf, &size), ERROR_SUCCESS);
  // Six bytes went in and six come back: no zero is added, so buf must not be used as a C string
  // here.
  EXPECT_EQ(size, 6u);
  uint64_t big = 1;
  // A REG_DWORD must be exactly 4 bytes, so 8 are refused.
  EXPECT_EQ(RegSetValueExA(k, "Bad", 0, REG_DWORD, (const BYTE*)&big, 8), ERROR_INVALID_PARAMETER);
  // Refused for its kind, whatever its size.
  EXPECT_EQ(RegSetValueExA(k, "Bin", 0, REG_BINARY, (const BYTE*)&big, 8), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValueA(k, "NoSuch"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(k);
  EXPECT_NE(host_reg_text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-New]\n"
                                 "\"DestinationPath\"=\"C:\\\\NEW\"\n"),
            std::string::npos);
  std::vector<std::string> j = journal("reg");
  // The entries follow the calls: create is 0, this set 1, the query 2, the refused "Bad" 3 and
  // "Bin" 4. The 87 in the last is ERROR_INVALID_PARAMETER.
  EXPECT_EQ(j[1], "set HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-New \"DestinationPath\" REG_SZ "
                  "C:\\NEW -> 0");
  EXPECT_EQ(j[4], "set HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-New \"Bin\" unsupported "
                  "REG_BINARY -> 87");

  // A key with sub-keys is not deleted; a leaf key is.
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Kalmiro"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-New"), ERROR_SUCCESS);
  // The second delete of the same key shows that the first one really removed it.
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-New"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, RefusedWritesLeaveTheRegistryAsItWas) {
  // The saved text serves as a snapshot of the whole registry, compared again after the last
  // refusal.
  std::string before = host_reg_text();
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping", 0, KEY_READ, &k),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(k, L"DestinationPath", 0, REG_SZ, (const BYTE*)L"X", 2 * sizeof(wchar_t)),
            ERROR_ACCESS_DENIED);  // opened for reading
  EXPECT_EQ(RegDeleteValueW(k, L"DestinationPath"), ERROR_ACCESS_DENIED);
  RegCloseKey(k);
  // From here even opening a key for writing fails, not just the write itself. The refused calls
  // give no handle, so w needs no close.
  host_reg_deny_writes(true);
  HKEY w = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping", 0, KEY_ALL_ACCESS, &w),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Other", 0, nullptr, 0, KEY_WRITE, nullptr, &w, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(host_reg_text(), before);
}

TEST(RegistryFile, BadTextLoadsNothingAndSaysWhere) {
  // Line numbers in the messages count from 1. The second text has two good lines before the bad
  // third, which shows that a late error also discards what was read before it. In the "P" text
  // the C++ literal yields a single backslash, which the file format does not allow inside quotes.
  struct {
    const char* text;
    const char* err;
  } cases[] = {
      {"\"A\"=\"x\"\n", "line 1: a value must follow a key line"},
      {"[HKLM\\NEW]\n\"V\"=\"2\"\n[HKEY_CLASSES_ROOT\\X]\n",
       "line 3: a key must begin with HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER"},
      {"[HKLM\\X]\n\"P\"=\"C:\\KALMIRO\"\n", "line 2: a backslash inside quotes must be written \\\\ (or \\\" for a quote)"},
      {"[HKLM\\X]\n\"N\"=dword:123456789\n", "line 2: dword: takes 1 to 8 hexadecimal digits"},
      {"[HKLM\\X]\n\"N\"=\"open\n", "line 2: the quoted text has no closing quote"},
      {"[HKLM\\X]\nrubbish\n", "line 2: not a key, a value or a comment"},
      {"[HKLM\\X]\n\"M\"=multi:\"a\",\n", "line 2: a text was expected after ','"},
      {"[HKLM\\X\n", "line 1: a key line must end with ']'"},
  };
  for (auto& c : cases) {
    host_reset();
    // A known key is loaded first, so that both a partial load and a wiped registry would show.
    // The error text is optional and may be null.
    ASSERT_EQ(host_reg_load_text("[HKLM\\KEEP]\n\"V\"=\"1\"\n", nullptr), 0);
    std::string before = host_reg_text(), err;
    EXPECT_EQ(host_reg_load_text(c.text, &err), -1) << c.text;
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(host_reg_text(), before);  // nothing of the file, not even its good lines
  }
  host_reset();
}

TEST(RegistryFile, SavedFileLoadsBackTheSame) {
  host_reset();
  // Covers the forms a file may have: a UTF-8 byte order mark, short root names, escaped
  // backslashes and quotes, expand, multi with and without texts, an upper-case dword, an empty
  // default value and a key without values.
  ASSERT_EQ(host_reg_load_text("\xEF\xBB\xBF[HKLM\\SOFTWARE\\A]\n\"S\"=\"x \\\\ \\\"y\\\"\"\n\"E\"=expand:\"%W%\\\\F\"\n"
                               "\"M\"=multi:\"1\",\"2\"\n\"Z\"=multi:\n\"D\"=dword:FFFFFFFF\n@=\"\"\n"
                               "[HKCU\\Empty]\n",
                               nullptr),
            0);
  ASSERT_EQ(host_reg_set_string("HKEY_LOCAL_MACHINE\\SOFTWARE\\B", "Name", "\xC3\xA9t\xC3\xA9"), 0);
  // Taken before saving; this is the normal form, with full root names and lower-case digits, as
  // the two find checks below confirm.
  std::string text = host_reg_text();
  std::string dir = zt_test_temp_dir("reg");
  ASSERT_FALSE(dir.empty());
  std::string file = dir + "/zt_reg_roundtrip.reg";
  std::string err;
  ASSERT_EQ(host_reg_save(file, &err), 0) << err;
  // Emptied first, so that what is compared next can come from the file alone.
  host_reset();
  ASSERT_EQ(host_reg_load(file, &err), 0) << err;
  EXPECT_EQ(host_reg_text(), text);
  EXPECT_NE(text.find("\"D\"=dword:ffffffff\n"), std::string::npos);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Empty]\n"), std::string::npos);
  EXPECT_EQ(host_reg_load("/nonexistent/zt.reg", &err), -1);
  // The file goes first, because a folder must be empty to be removed.
  std::remove(file.c_str());
  std::remove(dir.c_str());
  host_reset();
}
