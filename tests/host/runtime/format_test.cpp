// Formatting must give the bytes the host platform gives for the same call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../test_paths.h"
#include "host/ads.h"
#include "host/control.h"

namespace {
std::string fmt(const zt_char* f, ...) {
  zt_char buf[512];
  va_list ap;
  va_start(ap, f);
  zt_vsnprintf(buf, 512, f, ap);
  va_end(ap);
  return zt_to_utf8(buf);
}
}  // namespace

TEST(Format, HostMeaningOfConversions) {
  const zt_char* own = ZT_T("Piping");
  EXPECT_EQ(fmt(ZT_T("[%s]"), own), "[Piping]");
  EXPECT_EQ(fmt(ZT_T("[%-8s|%8s]"), own, own), "[Piping  |  Piping]");
  EXPECT_EQ(fmt(ZT_T("[%.3s]"), own), "[Pip]");
  EXPECT_EQ(fmt(ZT_T("[%hs]"), "narrow"), "[narrow]");
  EXPECT_EQ(fmt(ZT_T("[%ls]"), L"wide"), "[wide]");
  EXPECT_EQ(fmt(ZT_T("[%8I64x]"), (long long)0x1234abcdLL), "[1234abcd]");
  EXPECT_EQ(fmt(ZT_T("[%8I64x]"), (long long)0xabcLL), "[     abc]");
  EXPECT_EQ(fmt(ZT_T("[%I64d]"), (long long)-9000000000LL), "[-9000000000]");
  EXPECT_EQ(fmt(ZT_T("[%*.*f]"), 9, 3, 3.14159), "[    3.142]");
  EXPECT_EQ(fmt(ZT_T("[%-*.*f]"), 7, 1, -2.25), "[-2.2   ]");
  EXPECT_EQ(fmt(ZT_T("[%05d|%+d|%x|%X|%o]"), 42, 7, 255, 255, 8), "[00042|+7|ff|FF|10]");
  EXPECT_EQ(fmt(ZT_T("[%hd]"), 70000), "[4464]");
  EXPECT_EQ(fmt(ZT_T("[%ld|%lu]"), -5L, 5UL), "[-5|5]");
  EXPECT_EQ(fmt(ZT_T("[%c%c]"), (zt_char)'A', (zt_char)'b'), "[Ab]");
  EXPECT_EQ(fmt(ZT_T("[%4.1f%%]"), 99.94), "[99.9%]");
  EXPECT_EQ(fmt(ZT_T("[%g|%e]"), 0.0001, 12345.678), "[0.0001|1.234568e+04]");
  EXPECT_EQ(fmt(ZT_T("[%s]"), (const zt_char*)nullptr), "[(null)]");
}

TEST(Format, NarrowTextKeepsCodePageLetters) {
  // An accented letter of the code page in a narrow text stays that letter.
  EXPECT_EQ(fmt(ZT_T("%hs"), "\xe9t\xe9"), "\xc3\xa9t\xc3\xa9");
}

TEST(Format, CutsToCapacityAndReportsFullLength) {
  zt_char buf[6];
  int n = zt_snprintf(buf, 6, ZT_T("%s-%d"), ZT_T("ABCDEFG"), 12);
  EXPECT_EQ(n, 10);
  EXPECT_EQ(zt_to_utf8(buf), "ABCDE");
}

TEST(Format, RefusesPercentN) {
  zt_char buf[32];
  int count = 0;
  EXPECT_LT(zt_snprintf(buf, 32, ZT_T("ab%n"), &count), 0);
  EXPECT_EQ(count, 0);
}

TEST(Print, TranscriptAndJournal) {
  host_reset();
  acutPrintf(ZT_T("\n**ERROR: %s %d"), ZT_T("x"), 3);
  EXPECT_EQ(host_transcript(), "\n**ERROR: x 3");
  ASSERT_EQ(host_journal_of("print").size(), 1u);
  EXPECT_EQ(host_journal_of("print")[0], "\\n**ERROR: x 3");
  acdbFail(ZT_T("Out of memory"));
  acedAlert(ZT_T("Careful"));
  EXPECT_EQ(host_journal_of("fail"), std::vector<std::string>{"Out of memory"});
  EXPECT_EQ(host_journal_of("alert"), std::vector<std::string>{"Careful"});
  // With a display set (the host program at its terminal) the alert is also
  // shown there.
  static std::string shown;
  host_alert_set_display([](const std::string& text) { shown = text; });
  acedAlert(ZT_T("Look out"));
  host_alert_set_display(nullptr);
  EXPECT_EQ(shown, "Look out");
}

TEST(Print, JournalAndTranscriptKeepABoundedTailWhileTheFileGetsEverything) {
  host_reset();
  std::string dir = zt_test_temp_dir("journal");
  ASSERT_FALSE(dir.empty());
  std::string path = dir + "/journal.txt";
  ASSERT_EQ(host_journal_file(path), 0);
  host_log_limit(1000);
  for (int i = 0; i < 200; i++) {
    std::string n = std::to_string(i);
    host_journal("event", "number " + n);
    acutPrintf(ZT_T("line %d\n"), i);
  }
  host_journal_file("");
  // In memory: at most the limit, the latest lines, in order.
  const std::vector<std::string>& kept = host_journal_lines();
  size_t bytes = 0;
  for (const std::string& l : kept) bytes += l.size() + 1;
  EXPECT_LE(bytes, 1000u);
  ASSERT_GE(kept.size(), 10u);
  EXPECT_EQ(kept.back(), "print line 199\\n");
  EXPECT_EQ(kept[kept.size() - 2], "event number 199");
  EXPECT_LE(host_transcript().size(), 1000u);
  EXPECT_EQ(host_transcript().rfind("line 199\n"), host_transcript().size() - 9);
  EXPECT_EQ(host_transcript().compare(0, 5, "line "), 0) << "the kept part starts at a line";
  // The file: every line.
  int events = 0;
  {
    std::ifstream in(path, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) events += l.compare(0, 6, "event ") == 0;
  }  // closed before the folder goes (Windows keeps an open file from being removed)
  EXPECT_EQ(events, 200);
  // A reset restores the default limit: a large run is kept whole again.
  host_reset();
  for (int i = 0; i < 200; i++) host_journal("event", "number");
  EXPECT_EQ(host_journal_lines().size(), 200u);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
