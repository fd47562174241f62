// Shared set-up of the base tests: a clean host and a check that every test
// returns the allocator to where it started.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/control.h"
#include "host/zt_char.h"

inline std::string u8(const zt_char* s) { return s ? zt_to_utf8(s) : std::string("<null>"); }

class base_test : public ::testing::Test {
 protected:
  void SetUp() override {
    host_reset();
    live_at_start = host_alloc_live();
  }
  void TearDown() override {
    host_alloc_fail_after(0);
    EXPECT_EQ(host_alloc_live(), live_at_start) << "blocks leaked";
  }
  long live_at_start = 0;
};
