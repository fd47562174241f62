#include <gtest/gtest.h>

#include "host/control.h"

TEST(Clock, FixedClockAndAdvance) {
  host_reset();
  host_clock_set({2024, 3, 5, 9, 7, 2, 0});
  host_time t = host_clock_now();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 5);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.second, 2);
  host_clock_advance_ms(86400000LL - 7LL * 60000 - 2000);  // to 09:00 next day
  t = host_clock_now();
  EXPECT_EQ(t.day, 6);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  host_clock_set({2024, 2, 28, 23, 59, 59, 500});
  host_clock_advance_ms(500);
  EXPECT_EQ(host_clock_now().day, 29);  // leap year
  host_reset();
}

TEST(Random, SeededFifteenBitSequence) {
  host_srand(1);
  // The host C library's generator: the well-known first values for seed 1.
  EXPECT_EQ(host_rand(), 41);
  EXPECT_EQ(host_rand(), 18467);
  EXPECT_EQ(host_rand(), 6334);
  for (int i = 0; i < 1000; i++) {
    int r = host_rand();
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 32767);
  }
}
