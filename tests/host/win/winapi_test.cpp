// Message boxes, the shell, the Windows folder, the module file, the local
// time and the internet calls of the version check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/control.h"
#include "host/win.h"
#include "host/win_control.h"
#include "journal_util.h"
#include "test_paths.h"

namespace {
// Every test starts and ends with host_reset, so queued answers, address mappings, folder settings
// and journal lines of one test do not reach the next. The exact journal comparisons below depend
// on that.
struct Fresh : ::testing::Test {
  void SetUp() override { host_reset(); }
  void TearDown() override { host_reset(); }
};

std::string shown;  // the last box the responder was shown

// Says No only to a box captioned "Ask" whose buttons are exactly Yes and No. Masking with
// MB_TYPEMASK drops the icon and default-button bits before the comparison. For other boxes it
// returns 0, which is no button's id.
int terminal_answer(const std::string& caption, const std::string& text, unsigned type) {
  shown = caption + " | " + text;
  return caption == "Ask" && (type & MB_TYPEMASK) == MB_YESNO ? IDNO : 0;
}
}  // namespace

using MessageBoxes = Fresh;

TEST_F(MessageBoxes, AnswersComeFromTheQueue) {
  host_msgbox_push_answer(IDYES);
  host_msgbox_push_answer(IDCANCEL);
  // A box with only OK needs no answer and leaves the queue alone.
  EXPECT_EQ(MessageBoxW(nullptr, L"registry key not found", L"**ERROR**", MB_OK | MB_ICONERROR), IDOK);
  // Both answers are still queued, since the OK box took neither; the next two boxes use them up
  // in the order they were pushed.
  EXPECT_EQ(host_msgbox_pending(), 2);
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Question", MB_YESNO | MB_ICONQUESTION), IDYES);
  // A null caption is journaled as "Error", the title Windows itself gives such a box.
  EXPECT_EQ(MessageBoxA(nullptr, "Go on?", nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  // With the queue empty the result is IDCANCEL even though a Yes/No box has no such button, so a
  // caller testing for IDYES takes the cautious branch.
  EXPECT_EQ(MessageBoxW(nullptr, L"Again?", L"Q", MB_YESNO), IDCANCEL);  // nothing queued
  // IDRETRY is 4. The Yes/No box refuses it, falls back to IDCANCEL and journals the refused
  // number.
  host_msgbox_push_answer(IDRETRY);
  EXPECT_EQ(MessageBoxW(nullptr, L"Sure?", L"Q", MB_YESNO), IDCANCEL);  // not a button of this box
  host_msgbox_set_responder(terminal_answer);
  EXPECT_EQ(MessageBoxW(nullptr, L"Keep?", L"Ask", MB_YESNO), IDNO);
  // A box with only OK is shown through the responder too, and is OK
  // whatever the responder says.
  EXPECT_EQ(MessageBoxW(nullptr, L"Saved.", L"Note", MB_OK), IDOK);
  EXPECT_EQ(shown, "Note | Saved.");
  // The leading number is the type argument in hex: MB_YESNO (4) with MB_ICONQUESTION (0x20) gives
  // 0x24, and MB_OKCANCEL (1) with MB_DEFBUTTON2 (0x100) gives 0x101. Seven boxes make nine lines,
  // because a missing or refused answer adds a line after its box.
  std::vector<std::string> want = {"0x10 **ERROR** | registry key not found",
                                   "0x24 Question | Replace?",
                                   "0x101 Error | Go on?",
                                   "0x4 Q | Again?",
                                   "no answer",
                                   "0x4 Q | Sure?",
                                   "answer 4 is not a button of the box",
                                   "0x4 Ask | Keep?",
                                   "0x0 Note | Saved."};
  EXPECT_EQ(journal("msgbox"), want);
}

using Shell = Fresh;

TEST_F(Shell, ResultIsConfiguredAndMissingFilesFail) {
  HINSTANCE r = ShellExecuteW(nullptr, nullptr, L"https://example.invalid/zte/html/zte_c09.htm", nullptr, nullptr,
                              SW_SHOWNORMAL);
  // The returned HINSTANCE is only a number: values above 32 mean success, lower ones are SE_ERR
  // codes. 42 is the result the host gives until another is set.
  EXPECT_EQ((intptr_t)r, 42);
  // The set result stays in force for later calls, so it is put back to 42 before the missing-file
  // case. That way SE_ERR_FNF there can only come from the check for the file.
  host_shell_set_result(SE_ERR_NOASSOC);
  EXPECT_EQ((intptr_t)ShellExecuteA(nullptr, "open", "file.xyz", "-o", nullptr, SW_SHOW), SE_ERR_NOASSOC);
  host_shell_set_result(42);
  EXPECT_EQ((intptr_t)ShellExecuteW(nullptr, nullptr, L"C:\\NO\\SUCH\\HELP.PDF", nullptr, nullptr, SW_SHOWNORMAL),
            SE_ERR_FNF);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // A line holds the verb, the document, the parameters if there are some, and the show command as
  // a number (SW_SHOWNORMAL is 1, SW_SHOW is 5). A null verb is written as "-".
  std::vector<std::string> want = {"- https://example.invalid/zte/html/zte_c09.htm - 1", "open file.xyz -o 5",
                                   "- C:\\NO\\SUCH\\HELP.PDF - 1"};
  EXPECT_EQ(journal("shell"), want);
}

TEST_F(Shell, ARelativeDocumentIsLookedForInTheWorkingFolder) {
  // No such folder: the document in it is missing; a name without a
  // working folder is left to the shell's search.
  EXPECT_EQ((intptr_t)ShellExecuteW(nullptr, nullptr, L"A.PDF", nullptr, L"C:\\NO\\SUCH", SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_EQ((intptr_t)ShellExecuteW(nullptr, nullptr, L"A.PDF", nullptr, nullptr, SW_SHOWNORMAL), 42);
  // The "dir=" part appears only when a working folder was passed.
  std::vector<std::string> want = {"- A.PDF - 1 dir=C:\\NO\\SUCH", "- A.PDF - 1"};
  EXPECT_EQ(journal("shell"), want);
}

using WindowsFolders = Fresh;

TEST_F(WindowsFolders, WindowsDirectoryAndModuleFile) {
  wchar_t buf[260];
  // On success the count leaves out the terminator: "C:\WINDOWS" has 10 characters. A buffer of
  // exactly 10 therefore has no room for the terminating null, and the next call returns 11, which
  // includes it.
  EXPECT_EQ(GetWindowsDirectoryW(buf, 260), 10u);
  EXPECT_EQ(std::wstring(buf), L"C:\\WINDOWS");
  EXPECT_EQ(GetWindowsDirectoryW(buf, 10), 11u);  // the size needed
  host_win_set_windows_dir("D:\\WIN");
  char a[8];
  EXPECT_EQ(GetWindowsDirectoryA(a, 8), 6u);
  EXPECT_STREQ(a, "D:\\WIN");
  host_win_set_windows_dir("");
  EXPECT_EQ(GetWindowsDirectoryW(buf, 260), 0u);

  // No module file has been set since the reset, so the path lookup fails with 0 instead of
  // inventing a name.
  EXPECT_EQ(GetModuleFileNameW(nullptr, buf, 260), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
  host_win_set_module_file("C:\\ZT\\zt2021-x64.arx");
  EXPECT_EQ(GetModuleFileNameW(nullptr, buf, 260), 20u);
  EXPECT_EQ(std::wstring(buf), L"C:\\ZT\\zt2021-x64.arx");
  // Clears the ERROR_MOD_NOT_FOUND left by the earlier failure, so the error checked below must
  // come from the truncated call.
  SetLastError(0);
  // Eight places hold the seven characters "C:\ZT\z" and the null. The result is the buffer size,
  // not the text length, so callers detect a cut path by comparing the result with the size they
  // passed.
  EXPECT_EQ(GetModuleFileNameA(nullptr, a, 8), 8u);  // cut and terminated
  EXPECT_STREQ(a, "C:\\ZT\\z");
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  // The journal records the full path even where the caller's buffer was too small: the second and
  // the last line come from such calls.
  std::vector<std::string> want = {"windows-dir -> C:\\WINDOWS", "windows-dir -> C:\\WINDOWS",
                                   "windows-dir -> D:\\WIN",     "windows-dir -> failed",
                                   "module-file -> failed",      "module-file -> C:\\ZT\\zt2021-x64.arx",
                                   "module-file -> C:\\ZT\\zt2021-x64.arx"};
  EXPECT_EQ(journal("win"), want);
}

TEST_F(WindowsFolders, LocalTimeAndSleepUseTheHostClock) {
  // Half a second before midnight, so that a short sleep has to carry through seconds, minutes,
  // hours and the date.
  host_clock_set({2024, 10, 3, 23, 59, 59, 500});
  SYSTEMTIME st;
  GetLocalTime(&st);
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 10);
  EXPECT_EQ(st.wDay, 3);
  EXPECT_EQ(st.wDayOfWeek, 4);  // a Thursday
  EXPECT_EQ(st.wMilliseconds, 500);
  // Moves the host clock by 600 ms: 23:59:59.500 becomes 00:00:00.100 on the 4th, and the weekday
  // goes from 4 to 5 with it.
  Sleep(600);
  GetLocalTime(&st);
  EXPECT_EQ(st.wDay, 4);
  EXPECT_EQ(st.wHour, 0);
  EXPECT_EQ(st.wMilliseconds, 100);
  EXPECT_EQ(st.wDayOfWeek, 5);
}

// Gives each internet test a file to map addresses to, and a fetch that makes the calls in the
// order the version check does. Tests map an address, write the file, fetch, and then look at the
// text, the error and the journal.
class Internet : public Fresh {
 protected:
  std::string dir, file;
  void SetUp() override {
    Fresh::SetUp();
    // A folder of this test's own: the tests of this fixture run at once.
    dir = zt_test_temp_dir("inet");
    // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs; that is
    // why it checks for an empty dir before deleting.
    ASSERT_FALSE(dir.empty());
    file = dir + "/zt_web_version.txt";
  }
  void TearDown() override {
    // Checked before the host is reset, so a session or request that a test left open is reported
    // against that test.
    EXPECT_EQ(host_inet_open_handles(), 0);
    std::error_code ec;
    // The overload with an error code does not throw when a file cannot be deleted; the code is
    // ignored, so a failed clean-up does not fail the test.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    Fresh::TearDown();
  }
  // Binary mode keeps "\r\n" as two bytes on every platform, which the byte count in the journal
  // relies on. The temporary stream closes at the end of the statement, so the bytes are in the
  // file before the next fetch, and each call replaces the old content.
  void write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  // The version check's calls: open, request, read up to 6 bytes, close.
  std::string fetch(const wchar_t* url, DWORD* error) {
    *error = 0;
    HINTERNET net = InternetOpenW(L"VORNEX-Piping-V2024.0x64", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!net) {
      *error = GetLastError();
      return "";
    }
    HINTERNET req = InternetOpenUrlW(net, url, nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    if (!req) {
      *error = GetLastError();
      // The error is read before this close, because closing may itself change the last error.
      InternetCloseHandle(net);
      return "";
    }
    char buf[6];
    DWORD got = 0;
    std::string out;
    // The buffer is not terminated, so the text is built from the count in got, which can be less
    // than 6.
    if (InternetReadFile(req, buf, 6, &got)) out.assign(buf, got);
    else *error = GetLastError();
    // The request is closed before the session it belongs to, since closing the session would
    // already close it.
    InternetCloseHandle(req);
    InternetCloseHandle(net);
    return out;
  }
};

TEST_F(Internet, MappedAddressesReadTheirFiles) {
  const wchar_t* url = L"https://dl.example.invalid/web_ver/VORNEX-Piping_version.txt";
  host_inet_map_file("https://dl.example.invalid/web_ver/VORNEX-Piping_version.txt", file);
  write("2025.1\r\nmore");
  DWORD err;
  EXPECT_EQ(fetch(url, &err), "2025.1");
  EXPECT_EQ(err, 0u);
  // The address stays mapped to the path, not to the content at mapping time, so rewriting the
  // file changes what the next fetch reads.
  write("2025.");  // shorter than asked for
  EXPECT_EQ(fetch(url, &err), "2025.");
  std::vector<std::string> j = journal("inet");
  // Each fetch leaves five lines, so entry 7 is the third line of the second fetch, its read. The
  // url line counts the whole file, 12 bytes for "2025.1\r\nmore", while the read stops at 6.
  ASSERT_EQ(j.size(), 10u);
  EXPECT_EQ(j[0], "open VORNEX-Piping-V2024.0x64 access=0 flags=0x0 -> ok");
  EXPECT_EQ(j[1], "url https://dl.example.invalid/web_ver/VORNEX-Piping_version.txt flags=0x80000000 -> ok 12 bytes");
  EXPECT_EQ(j[2], "read https://dl.example.invalid/web_ver/VORNEX-Piping_version.txt 6 -> 6");
  EXPECT_EQ(j[7], "read https://dl.example.invalid/web_ver/VORNEX-Piping_version.txt 6 -> 5");
}

TEST_F(Internet, NeverTouchesTheNetwork) {
  DWORD err;
  // An address that is not in the map cannot be resolved, whatever it is.
  EXPECT_EQ(fetch(L"http://127.0.0.1/web_ver/VORNEX-Piping_version.txt", &err), "");
  EXPECT_EQ(err, (DWORD)ERROR_INTERNET_NAME_NOT_RESOLVED);
  host_inet_map_fail("http://a/x", ERROR_INTERNET_TIMEOUT);
  EXPECT_EQ(fetch(L"http://a/x", &err), "");
  EXPECT_EQ(err, (DWORD)ERROR_INTERNET_TIMEOUT);
  // fetch hands back an empty text and the error whichever of its calls failed, so the checks are
  // the same for this form with the third argument.
  host_inet_map_fail("http://a/y", ERROR_INTERNET_CONNECTION_RESET, true);
  EXPECT_EQ(fetch(L"http://a/y", &err), "");
  EXPECT_EQ(err, (DWORD)ERROR_INTERNET_CONNECTION_RESET);
  // The address is still mapped to a timeout; getting the internal error instead shows that the
  // session's open failed first and the address was not reached.
  host_inet_fail_open(ERROR_INTERNET_INTERNAL_ERROR);
  EXPECT_EQ(fetch(L"http://a/x", &err), "");
  EXPECT_EQ(err, (DWORD)ERROR_INTERNET_INTERNAL_ERROR);
  // Entry 0 is the opening of the session, entry 1 the address request of the first fetch; 12007
  // is ERROR_INTERNET_NAME_NOT_RESOLVED.
  EXPECT_EQ(journal("inet")[1],
            "url http://127.0.0.1/web_ver/VORNEX-Piping_version.txt flags=0x80000000 -> 12007 (not in the map)");
}

TEST_F(Internet, ClosingTheSessionClosesItsRequests) {
  host_inet_map_file("http://a/f", file);
  write("x");
  HINTERNET net = InternetOpenA("agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  // The request's handle is deliberately not kept: only closing the session can release it.
  ASSERT_NE(InternetOpenUrlA(net, "http://a/f", nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(InternetOpenUrlA(nullptr, "http://a/f", nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  // The session and its one request; the attempt with a null session added no handle.
  EXPECT_EQ(host_inet_open_handles(), 2);
  EXPECT_TRUE(InternetCloseHandle(net));
  EXPECT_EQ(host_inet_open_handles(), 0);
  // The handle is no longer open, so a second close reports failure.
  EXPECT_FALSE(InternetCloseHandle(net));
}
