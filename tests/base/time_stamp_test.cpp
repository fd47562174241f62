// The time stamp of log-file names.
#include "base/util.h"
#include "base_fixture.h"
#include "host/win.h"

namespace {
class stamps : public base_test {};
}  // namespace

TEST_F(stamps, local_time_with_every_number_zero_padded) {
#if defined(_WIN32)
  // On Windows the local time is the machine's: the stamp is the clock read
  // just before or just after it.
  auto stamp_of = [](const SYSTEMTIME& st) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d-%02d-%02d-%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
    return std::string(b);
  };
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  zt_char now[20];
  ASSERT_EQ(time_stamp(now, 20), RTNORM);
  GetLocalTime(&after);
  EXPECT_TRUE(u8(now) == stamp_of(before) || u8(now) == stamp_of(after)) << u8(now);
#else
  struct row {
    host_time t;
    const char* want;
  };
  const row rows[] = {{{2024, 3, 5, 9, 7, 2, 0}, "2024-03-05-09-07-02"},
                      {{2025, 12, 31, 23, 59, 59, 999}, "2025-12-31-23-59-59"},
                      {{2001, 1, 1, 0, 0, 0, 0}, "2001-01-01-00-00-00"}};
  for (const row& r : rows) {
    host_clock_set(r.t);
    zt_char out[20];
    ASSERT_EQ(time_stamp(out, 20), RTNORM);
    EXPECT_EQ(u8(out), r.want);
  }
#endif
  zt_char small[19] = ZT_T("x");
  EXPECT_EQ(time_stamp(small, 19), RTERROR);  // 19 characters need a capacity of 20
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(time_stamp(nullptr, 20), RTERROR);
}
