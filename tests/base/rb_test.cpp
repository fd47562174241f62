// Result-buffer lists, the group-code mapping and the conversions to and
// from list cells.
#include <vector>

#include "base/list.h"
#include "base/rb.h"
#include "base_fixture.h"

namespace {
// Checks how result-buffer lists are built, searched, changed, copied and released, and how values
// pass between buffers and list cells. Most tests build a list with build_rb_list, work on it and
// hand it back to rb_release. Ownership is the common thread: copies must have their own texts,
// and a list joined to another is released only through the new head. Allocation failures are
// forced through the host, and the switch is put back to 0 before a later step that needs memory.
class resbufs : public base_test {};
}  // namespace

TEST_F(resbufs, group_code_mapping_at_every_boundary) {
  struct row {
    int code;
    int want;
  };
  // The rows sit on both sides of the range ends, so a limit moved by one shows up: 239 is still a
  // point while 240 has no kind, and 59 is an angle while 60 is a short. Codes above 2000 come
  // back as they are.
  const row rows[] = {
      {5005, 5005},     {2001, 2001},    {2000, RTSHORT},  {1071, RTSHORT}, {1070, RTSHORT}, {1069, RTNONE},
      {1043, RTNONE},   {1042, RTREAL},  {1040, RTREAL},   {1039, RTNONE},  {1034, RTNONE},  {1033, RT3DPOINT},
      {1010, RT3DPOINT}, {1009, RTNONE}, {1006, RTNONE},   {1005, RTSTR},   {1004, RTSTR},   {1000, RTSTR},
      {999, RTSTR},     {998, RTNONE},   {411, RTNONE},    {410, RTSTR},    {409, RTNONE},   {361, RTNONE},
      {360, RTENAME},   {359, RTNONE},   {331, RTNONE},    {330, RTENAME},  {329, RTNONE},   {240, RTNONE},
      {239, RT3DPOINT}, {210, RT3DPOINT}, {209, RTNONE},   {103, RTNONE},   {102, RTSTR},    {101, RTNONE},
      {100, RTSTR},     {99, RTNONE},    {92, RTNONE},     {91, RTSHORT},   {60, RTSHORT},   {59, RTANG},
      {50, RTANG},      {49, RTREAL},    {20, RTREAL},     {19, RT3DPOINT}, {10, RT3DPOINT}, {9, RTSTR},
      {0, RTSTR},       {-1, RTENAME},   {-2, RTENAME},    {-3, RTSHORT},   {-4, RTNONE},    {-100, RTNONE},
  };
  for (const row& r : rows) EXPECT_EQ(dxf_restype(r.code), r.want) << "group " << r.code;
}

TEST_F(resbufs, build_rb_list_values_and_end_rule) {
  ads_point p = {1, 2, 3};
  ads_name en = {7, 8};
  // A code of 0 ends the arguments, so a group 0 has to be written as RTDXF0; it is stored with
  // restype 0. The value 65539 is 65536 + 3 and leaves 3 in the 16-bit field.
  resbuf* l = build_rb_list(RTDXF0, ZT_T("INSERT"), 2, ZT_T("LINE"), 10, p, RTPOINT, p, 40, 2.5, RTANG, 1.5, 62, 65539,
                            -1, en, RTENAME, en, 1000, ZT_T("x"), 1070, 7, 0);
  const short types[] = {0, 2, 10, RTPOINT, 40, RTANG, 62, -1, RTENAME, 1000, 1070};
  resbuf* rb = l;
  for (short t : types) {
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, t);
    rb = rb->rbnext;
  }
  EXPECT_EQ(rb, nullptr);
  EXPECT_EQ(u8(l->resval.rstring), "INSERT");
  EXPECT_EQ(u8(l->rbnext->resval.rstring), "LINE");
  EXPECT_EQ(rb_find(10, l)->resval.rpoint[2], 3);
  EXPECT_EQ(rb_find(RTPOINT, l)->resval.rpoint[1], 2);
  EXPECT_EQ(rb_find(40, l)->resval.rreal, 2.5);
  EXPECT_EQ(rb_find(62, l)->resval.rint, 3);  // low 16 bits
  EXPECT_EQ(rb_find(-1, l)->resval.rlname[1], 8);
  EXPECT_EQ(rb_find(1070, l)->resval.rint, 7);
  EXPECT_EQ(rb_find(999, l), nullptr);
  EXPECT_EQ(rb_find(0x10000 + 10, l), rb_find(10, l));  // compared as 16-bit values
  EXPECT_EQ(rb_release(l), nullptr);  // the host release frees every text

  EXPECT_EQ(build_rb_list(0), nullptr);
  EXPECT_EQ(build_rb_list(5016, 0), nullptr);
  // The code 5010 ends the list as well: only the group 8 buffer is built, although arguments
  // follow.
  resbuf* one = build_rb_list(8, ZT_T("0"), 5010, 1, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->rbnext, nullptr);
  rb_release(one);
  // The first 0 is the value of RTSHORT and the second one the end. A zero ends the list only
  // where a code is expected.
  resbuf* filt = build_rb_list(RTSHORT, 0, 0);
  ASSERT_NE(filt, nullptr);
  EXPECT_EQ(filt->restype, RTSHORT);
  EXPECT_EQ(filt->resval.rint, 0);
  rb_release2(filt);
}

TEST_F(resbufs, builders_and_copies_stop_when_the_allocator_gives_nothing) {
#if !ZT_NARROW
  // The n-th allocation from here on fails, and 0 turns this off again. The failure thus falls on
  // a buffer or on a text at different places of the list, and the builder must return null rather
  // than a shortened list.
  for (long n = 1; n <= 4; n++) {
    host_alloc_fail_after(n);
    resbuf* l = build_rb_list(8, ZT_T("A"), 1000, ZT_T("B"), 62, 1, 0);
    host_alloc_fail_after(0);
    EXPECT_EQ(l, nullptr) << n;
    rb_release(l);
  }
  resbuf* l = build_rb_list(8, ZT_T("A"), 62, 1, 1000, ZT_T("B"), 0);
  // Three buffers and two texts make five allocations, so the loop lets every step of the copy
  // fail once.
  for (long n = 1; n <= 5; n++) {
    host_alloc_fail_after(n);
    resbuf* c = rb_copy(l);
    host_alloc_fail_after(0);
    EXPECT_EQ(c, nullptr) << n;
  }
  host_alloc_fail_after(1);
  EXPECT_EQ(rb_new(), nullptr);
  host_alloc_fail_after(1);
  EXPECT_EQ(rb_append_copy(l, l), l);  // the list is kept
  EXPECT_FALSE(host_journal_of("fail").empty());
  rb_release(l);
#endif
}

TEST_F(resbufs, search_delete_copy_and_link) {
  // Two groups with code 8 are needed to tell the first match from a later one. After the two
  // deletions below, the list is 62 = 3, then 8 = L2.
  resbuf* l = build_rb_list(RTDXF0, ZT_T("LINE"), 8, ZT_T("L1"), 62, 3, 8, ZT_T("L2"), 0);
  EXPECT_EQ(u8(rb_find(8, l)->resval.rstring), "L1");
  EXPECT_EQ(rb_del(999, l), l);
  l = rb_del(8, l);  // the first of the code only
  EXPECT_EQ(u8(rb_find(8, l)->resval.rstring), "L2");
  // Deleting the head changes the start of the list, so the result must be taken over; the old
  // pointer is no longer valid.
  l = rb_del(0, l);  // the head
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->restype, 62);

  resbuf* c = rb_copy(l);
  ASSERT_NE(c, nullptr);
  // Different text pointers prove a deep copy. With a shared text, releasing both lists would free
  // it twice.
  EXPECT_NE(c->rbnext->resval.rstring, l->rbnext->resval.rstring);
  EXPECT_EQ(u8(c->rbnext->resval.rstring), "L2");
  EXPECT_EQ(rb_copy(nullptr), nullptr);

  resbuf* a = rb_append_copy(l, nullptr);  // the first buffer, alone
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rbnext, nullptr);
  EXPECT_EQ(a->resval.rint, 3);
  a = rb_append_copy(l->rbnext, a);
  EXPECT_EQ(u8(a->rbnext->resval.rstring), "L2");
  EXPECT_EQ(rb_append_copy(nullptr, a), a);

  EXPECT_EQ(rb_concat(nullptr, a), a);
  EXPECT_EQ(rb_concat(c, nullptr), c);
  // The first argument goes behind the second: a has two buffers, so c becomes the third. From
  // here on c belongs to a and must not be released by itself.
  a = rb_concat(c, a);
  EXPECT_EQ(a->rbnext->rbnext, c);
  rb_release(a);
  rb_release(l);
  EXPECT_EQ(rb_release(nullptr), nullptr);
}

TEST_F(resbufs, set_copies_values_and_releases_the_old_text) {
  resbuf* t = build_rb_list(1000, ZT_T("old"), 0);
  resbuf* s = build_rb_list(8, ZT_T("new"), 0);
  // The source gets a successor so that the check of t->rbnext below means something: rb_set must
  // copy the value but not the link.
  s->rbnext = build_rb_list(62, 1, 0);
  EXPECT_EQ(rb_set(t, s), RTNORM);
  EXPECT_EQ(t->restype, 8);
  EXPECT_EQ(t->rbnext, nullptr);  // successor untouched
  EXPECT_EQ(u8(t->resval.rstring), "new");
  EXPECT_NE(t->resval.rstring, s->resval.rstring);
  // Source and target are the same buffer here. Releasing the old text before copying it would
  // read freed memory.
  EXPECT_EQ(rb_set(t, t), RTNORM);
  EXPECT_EQ(rb_set(t, nullptr), RTERROR);

  ads_point p = {4, 5, 6}, out = {0, 0, 0};
  EXPECT_EQ(rb_set_pt(t, p), RTNORM);  // releases "new"
  EXPECT_EQ(t->restype, RT3DPOINT);
  EXPECT_EQ(rb_get_pt(out, t), RTNORM);
  EXPECT_EQ(out[2], 6);
  // Group 11 is a point group too, so the getter goes by the kind of the code and not only by
  // RT3DPOINT.
  t->restype = 11;
  EXPECT_EQ(rb_get_pt(out, t), RTNORM);
  t->restype = RTPOINT;
  ads_point o2 = {9, 9, 9};
  EXPECT_EQ(rb_get_pt(o2, t), RTERROR);  // a 2D point is not taken
  EXPECT_EQ(o2[0], 9);
  EXPECT_EQ(rb_set_pt(t, nullptr), RTERROR);
  ads_name en = {1, 2}, eo = {0, 0};
  EXPECT_EQ(rb_set_ename(s, en), RTNORM);
  EXPECT_EQ(rb_get_ename(eo, s), RTNORM);
  EXPECT_EQ(eo[1], 2);
  EXPECT_EQ(rb_get_ename(eo, t), RTERROR);
  rb_release(t);
  rb_release(s);
}

TEST_F(resbufs, cells_and_buffers_round_trip_every_value_type) {
  ads_point p = {1, 2, 3};
  ads_name en = {5, 6};
  resbuf* l = build_rb_list(1000, ZT_T("txt"), 40, 1.5, 50, 0.5, 70, 12, 10, p, -1, en, 0);
  for (resbuf* rb = l; rb; rb = rb->rbnext) {
    // Cell and buffer both start with a text, so each pass also covers the change from an owned
    // text to another kind of value. The flag in fl is not part of the value and must survive.
    list_cell* c = build_list(RTSTR, ZT_T("was text"), 0);  // its text is released
    c->fl = 3;
    ASSERT_EQ(list_set_rb(c, rb), RTNORM);
    EXPECT_EQ(c->restype, rb->restype);
    EXPECT_EQ(c->fl, 3);
    resbuf* back = build_rb_list(8, ZT_T("was text"), 0);
    ASSERT_EQ(rb_set_list(back, c), RTNORM);
    EXPECT_EQ(back->restype, rb->restype);
    list_cell* c2 = list_new();
    ASSERT_EQ(list_set_rb(c2, back), RTNORM);
    // When the values are equal, list_val_eqx returns its second argument, hence the comparison
    // with c2.
    EXPECT_EQ(list_val_eqx(c, c2), c2) << rb->restype;
    list_free(c);
    list_free(c2);
    rb_release(back);
  }
  rb_release(l);
  EXPECT_EQ(list_set_rb(nullptr, l), RTERROR);
  EXPECT_EQ(rb_set_list(nullptr, nullptr), RTERROR);
}

TEST_F(resbufs, groups_the_host_holds_in_another_form_stay_releasable) {
  // Group 1004 is a text to the system and a binary chunk to the host; group
  // 1006 has no value kind here and is a text to the host. Every copy must
  // leave what the host's release expects.
  resbuf* chunk = build_rb_list(1004, ZT_T("AB\xE9"), 0);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->resval.rbinary.clen, 3);
  EXPECT_EQ((unsigned char)chunk->resval.rbinary.buf[2], 0xE9);
  list_cell* c = list_new();
  ASSERT_EQ(list_set_rb(c, chunk), RTNORM);
  EXPECT_EQ(u8(c->resval.rstring), u8(ZT_T("AB\xE9")));
  resbuf* copy = rb_copy(chunk);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->resval.rbinary.clen, 3);
  EXPECT_NE(copy->resval.rbinary.buf, chunk->resval.rbinary.buf);
  // The way back from the cell must build a binary chunk again, with its length of 3, because the
  // restype is 1004 and the host releases the buffer by that code.
  resbuf* back = rb_new();
  ASSERT_EQ(rb_set_list(back, c), RTNORM);
  EXPECT_EQ(back->resval.rbinary.clen, 3);

  resbuf* h = acutBuildList(1006, ZT_T("host text"), 0);
  ASSERT_NE(h, nullptr);
  resbuf* hc = rb_copy(h);
  ASSERT_NE(hc, nullptr);
  EXPECT_NE(hc->resval.rstring, h->resval.rstring);
  EXPECT_EQ(u8(hc->resval.rstring), "host text");
  list_cell* hcell = list_new();
  ASSERT_EQ(list_set_rb(hcell, h), RTNORM);  // no value kind: the cell keeps no pointer
  EXPECT_EQ(hcell->resval.rstring, nullptr);
  // The five buffers are separate lists, and each one goes through the release. A copy that shared
  // its text or chunk with the source would be freed twice here.
  for (resbuf* r : {chunk, copy, back, h, hc}) rb_release(r);
  list_free(c);
  list_free(hcell);
}
