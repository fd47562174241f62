// The host's allocations failing one at a time during a full zt_ini on the
// sample project: whichever allocation fails, the start-up ends (well or
// with its error), nothing it allocated stays allocated once its drawings
// are closed and its records released, and no exception goes through the
// plug-in. The normal run tries a sample of the allocations; with
// ZT_ALLOC_SWEEP=full (the target alloc_sweep) it tries every one.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_fixture.h"

using namespace sample;

namespace {

class alloc_sweep : public sample_test {
 protected:
  // Back to no drawing, no records and no plug-in state, as after a
  // session, then the plug-in attached again.
  void session_end() {
    host_alloc_fail_after(0);
    host_doc_close_all();
    host_app_unload_all();
    ldwg_free_all();
    cat_tabs_free();
    msg_table_free();
    if (dcl_id >= 0) ads_unload_dialog(dcl_id);
    dcl_id = -1;
  }
  void session_begin() { ASSERT_EQ(host_app_attach("zt_plugin", ZT_ENTRY_POINT), 0); }
};

TEST_F(alloc_sweep, a_failed_allocation_anywhere_in_zt_ini_leaks_nothing) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  // The allocations of a good start-up.
  open(AREA100);
  long first = host_alloc_count();
  zt_ini();
  long total = host_alloc_count() - first;
  ASSERT_EQ(rec() ? rec()->zt_ok : 0, 1) << host_transcript();
  session_end();
  ASSERT_EQ(host_alloc_live(), live_at_start) << "a good start-up leaks";
  ASSERT_GT(total, 100);

  const char* mode = std::getenv("ZT_ALLOC_SWEEP");
  bool full = mode && std::string(mode) == "full";
  std::vector<long> ns;
  if (full) {
    for (long n = 1; n <= total; n++) ns.push_back(n);
  } else {
    // The first allocations, then about 60 spread over the rest.
    for (long n = 1; n <= 20; n++) ns.push_back(n);
    for (long n = 21; n <= total; n += total / 60 + 1) ns.push_back(n);
    ns.push_back(total);
  }
  int failures = 0;
  for (long n : ns) {
    session_begin();
    open(AREA100);
    host_journal_clear();
    host_transcript_clear();
    host_alloc_fail_after(n);
    zt_ini();
    host_alloc_fail_after(0);
    std::vector<std::string> faults = host_journal_of("fault");
    session_end();
    // The boxes of a failed start-up open without answers here.
    host_input_failures_clear();
    long left = host_alloc_live() - live_at_start;
    if (!faults.empty() || left != 0) {
      ADD_FAILURE() << "allocation " << n << " of " << total << " failing: " << left << " blocks left"
                    << (faults.empty() ? "" : ", " + faults[0]);
      if (++failures >= 10) break;
    }
  }
  std::printf("%zu of the %ld allocations of zt_ini failed in turn\n", ns.size(), total);
  session_begin();  // as the fixture's end expects
#endif
}

}  // namespace
