// Picks of objects by handle: plain picks give the outermost object, nested
// picks the innermost with its transform and containers; misses, empty
// answers and unknown handles.
#include <cstring>

#include "host/db.h"
#include "host/docs.h"
#include "input_fixture.h"

namespace {

int errno_now() {
  struct resbuf rb;
  if (acedGetVar(ZT_T("ERRNO"), &rb) != RTNORM) return -1;
  return rb.resval.rint;
}

TEST_F(InputTest, PlainPicks) {
  ASSERT_NE(host_doc_open("Z:\\PRJ\\PICKS.dwg", nullptr), nullptr);
  answers(
      "pick 2f at 1,2\n"
      "pick 2F in 10 20\n"
      "miss at 4,4\n"
      "enter\n"
      "type foo\ntype u\n"
      "cancel\n"
      "pick DEAD\n");
  ads_name e;
  ads_point p;
  ASSERT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTNORM);
  EXPECT_EQ(e[0], 0x2F);
  EXPECT_EQ(e[1], 0xE);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  // Inside inserts: the plain pick gives the outermost insert.
  ASSERT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTNORM);
  EXPECT_EQ(e[0], 0x20);
  EXPECT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTERROR);
  EXPECT_EQ(errno_now(), 7);
  EXPECT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTERROR);
  EXPECT_EQ(errno_now(), 52);
  // Typed text: a keyword when one is declared, else asked again.
  acedInitGet(0, ZT_T("Undo"));
  EXPECT_EQ(acedEntSel(ZT_T("\nSelect object or [Undo]: "), e, p), RTKWORD);
  zt_char kw[10];
  acedGetInput(kw, 10);
  EXPECT_EQ(u8(kw), "Undo");
  EXPECT_TRUE(journal_has("answer refused *Invalid selection*"));
  EXPECT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTCAN);
  // An object the drawing does not have: the script is wrong.
  EXPECT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTERROR);
  EXPECT_EQ(host_input_failures(), 1);
  EXPECT_TRUE(journal_has("script answers:8: no object with the handle DEAD"));
  host_doc_close(host_doc_current());
}

TEST_F(InputTest, PicksFindObjectsOfTheDrawingDatabase) {
  host_input_set_pick_hooks(nullptr, nullptr);
  ASSERT_NE(host_doc_open("Z:\\PRJ\\DB.dwg", nullptr), nullptr);
  ads_point a = {0, 0, 0}, b = {10, 0, 0};
  struct resbuf* line = acutBuildList(RTDXF0, ZT_T("LINE"), 10, a, 11, b, 0);
  ads_name made;
  ASSERT_EQ(acdbEntMakeX(line, made), RTNORM);
  acutRelRb(line);
  std::string handle;
  struct resbuf* data = acdbEntGet(made);
  for (struct resbuf* r = data; r; r = r->rbnext)
    if (r->restype == 5) handle = u8(r->resval.rstring);
  acutRelRb(data);
  ASSERT_FALSE(handle.empty());
  answers("pick " + handle + " at 5,0\n");
  ads_name e;
  ads_point p;
  ASSERT_EQ(acedEntSel(ZT_T("\nSelect object: "), e, p), RTNORM);
  EXPECT_EQ(e[0], made[0]);
  EXPECT_EQ(e[1], made[1]);
  host_doc_close(host_doc_current());
}

TEST_F(InputTest, NestedPickGivesTransformAndContainers) {
  answers("pick 2F at 1,1 in 10 20\npick 2F in 10 20\npick 31\n");
  long live = host_alloc_live();
  ads_name e;
  ads_point p;
  ads_matrix m;
  struct resbuf* refs = nullptr;
  ASSERT_EQ(acedNEntSelP(ZT_T("\nPick: "), e, p, 0, m, &refs), RTNORM);
  EXPECT_EQ(e[0], 0x2F);
  // Innermost container first.
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs->restype, RTENAME);
  EXPECT_EQ(refs->resval.rlname[0], 0x10);
  ASSERT_NE(refs->rbnext, nullptr);
  EXPECT_EQ(refs->rbnext->resval.rlname[0], 0x20);
  EXPECT_EQ(refs->rbnext->rbnext, nullptr);
  // The inner move applies first, then the outer turn: (16,0,0) -> (0,16,0).
  EXPECT_NEAR(m[0][3], 0, 1e-12);
  EXPECT_NEAR(m[1][3], 16, 1e-12);
  EXPECT_NEAR(m[1][0], 1, 1e-12);
  acutRelRb(refs);
  // acedNEntSel gives the transposed rows, translation last.
  ads_point rows[4];
  refs = nullptr;
  ASSERT_EQ(acedNEntSel(ZT_T("\nPick: "), e, p, rows, &refs), RTNORM);
  EXPECT_NEAR(rows[3][1], 16, 1e-12);
  EXPECT_NEAR(rows[0][1], 1, 1e-12);
  EXPECT_NEAR(rows[1][0], -1, 1e-12);
  acutRelRb(refs);
  // A plain object: identity and no containers.
  refs = (struct resbuf*)1;
  ASSERT_EQ(acedNEntSelP(ZT_T("\nPick: "), e, p, 0, m, &refs), RTNORM);
  EXPECT_EQ(refs, nullptr);
  EXPECT_EQ(m[0][0], 1);
  EXPECT_EQ(m[0][3], 0);
  EXPECT_EQ(host_alloc_live(), live);
  // A pick at a point the program gives is beyond this host.
  EXPECT_EQ(acedNEntSelP(ZT_T("\nPick: "), e, p, 1, m, &refs), RTERROR);
  EXPECT_TRUE(journal_has("unsupported acedNEntSelP at a given point (pickflag 1)"));
}

TEST_F(InputTest, NestedPickOutOfMemoryLeaksNothing) {
  ASSERT_NE(host_doc_open("Z:\\PRJ\\PICKS.dwg", nullptr), nullptr);
  answers("pick 2F in 10 20\n");
  long live = host_alloc_live();
  ads_name e;
  ads_point p;
  ads_matrix m;
  struct resbuf* refs = nullptr;
  host_alloc_fail_after(2);  // the second container
  EXPECT_EQ(acedNEntSelP(ZT_T("\nPick: "), e, p, 0, m, &refs), RTERROR);
  host_alloc_fail_after(0);
  EXPECT_EQ(refs, nullptr);
  EXPECT_EQ(host_alloc_live(), live);
  // ERRNO tells the failure from a pick that hit nothing.
  EXPECT_EQ(errno_now(), 71);
}

}  // namespace
