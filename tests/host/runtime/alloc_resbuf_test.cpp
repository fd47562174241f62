#include <gtest/gtest.h>

#include "host/ads.h"
#include "host/control.h"

TEST(Allocator, BuildListReleasedLeavesNothing) {
  host_reset();
  long start = host_alloc_live();
  ads_point p = {1.5, 2.5, 3.5};
  ads_name en = {11, 22};
  resbuf* rb = acutBuildList(RTSTR, ZT_T("ABC"), RTSHORT, 3, RTREAL, 2.5, RT3DPOINT, p, RTENAME, en, RTLB, 8,
                             ZT_T("LAYER"), 10, p, RTLE, RTDXF0, ZT_T("LINE"), 1000, ZT_T("x"), 0);
  ASSERT_NE(rb, nullptr);
  EXPECT_GT(host_alloc_live(), start);
  int n = 0;
  for (resbuf* r = rb; r; r = r->rbnext) n++;
  EXPECT_EQ(n, 11);
  EXPECT_EQ(rb->restype, RTSTR);
  EXPECT_EQ(zt_to_utf8(rb->resval.rstring), "ABC");
  EXPECT_EQ(rb->rbnext->resval.rint, 3);
  resbuf* r = rb;
  for (int i = 0; i < 9; i++) r = r->rbnext;
  EXPECT_EQ(r->restype, 0);  // RTDXF0 is stored as group 0
  EXPECT_EQ(zt_to_utf8(r->resval.rstring), "LINE");
  acutRelRb(rb);
  EXPECT_EQ(host_alloc_live(), start);
}

TEST(Allocator, NthAllocationFailsWhenInjected) {
  host_reset();
  long start = host_alloc_live();
  host_alloc_fail_after(3);
  void* a = acad_malloc(8);
  void* b = acad_malloc(8);
  void* c = acad_malloc(8);
  void* d = acad_malloc(8);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_NE(d, nullptr);  // not sticky: the next one succeeds again
  acad_free(a);
  acad_free(b);
  acad_free(d);
  EXPECT_EQ(host_alloc_live(), start);

  // A list that runs out of memory part-way releases what it built.
  host_alloc_fail_after(4);
  resbuf* rb = acutBuildList(RTSTR, ZT_T("A"), RTSTR, ZT_T("B"), RTSHORT, 1, 0);
  EXPECT_EQ(rb, nullptr);
  EXPECT_EQ(host_alloc_live(), start);

  host_alloc_fail_after(2, true);
  void* e = acad_malloc(4);
  EXPECT_NE(e, nullptr);
  acad_free(e);
  EXPECT_EQ(acad_malloc(4), nullptr);
  EXPECT_EQ(acad_malloc(4), nullptr);
  host_reset();
}

TEST(Resbuf, UnknownBuildTypeFailsLoudly) {
  host_reset();
  long start = host_alloc_live();
  EXPECT_EQ(acutBuildList(RTSTR, ZT_T("A"), 1004, nullptr, 0), nullptr);
  EXPECT_EQ(host_alloc_live(), start);
  EXPECT_EQ(host_journal_of("unsupported").size(), 1u);
}

TEST(Resbuf, GroupCodeTypes) {
  struct row { int code, type; } rows[] = {
      {0, RTSTR},     {8, RTSTR},      {10, RT3DPOINT}, {37, RT3DPOINT}, {38, RTREAL}, {39, RTREAL}, {40, RTREAL},  {62, RTSHORT},
      {70, RTSHORT},  {90, RTLONG},    {210, RT3DPOINT}, {-1, RTENAME},  {330, RTENAME}, {1000, RTSTR},
      {1002, RTSTR},  {1010, RT3DPOINT}, {1011, RT3DPOINT}, {1040, RTREAL}, {1070, RTSHORT}, {1071, RTLONG},
      {RTSTR, RTSTR}, {RTSHORT, RTSHORT}};
  for (auto r : rows) EXPECT_EQ(host_dxf_type(r.code), r.type) << r.code;
}
