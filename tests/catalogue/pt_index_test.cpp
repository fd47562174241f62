// The point lookups a table keeps: reused while the table is unchanged, made
// again after any change of its rows (appended, replaced, deleted, relinked
// by hand), and a grid's boxes the same whatever its cell.
#include <gtest/gtest.h>

#include <vector>

#include "base/dbf_typed.h"
#include "catalogue/pt_index.h"
#include "catalogue/row_put.h"
#include "host/control.h"

namespace {
struct table {
  dbf* t = dbf_new();
  table() { EXPECT_EQ(dbf_define(t, RT3DPOINT, ZT_T("PT"), RTSHORT, ZT_T("N"), 0), RTNORM); }
  ~table() { dbf_free(t); }
  void add(double x, double y = 0, int n = 0) {
    const ads_real p[3] = {x, y, 0};
    ASSERT_EQ(dbf_append(t), RTNORM);
    ASSERT_EQ(row_put_pt(t, ZT_T("PT"), p), RTNORM);
    ASSERT_EQ(row_put_short(t, ZT_T("N"), n), RTNORM);
  }
  // The N of the rows at the point, in table order.
  std::vector<int> at(double x, double y = 0) {
    const pt_index* ix = pt_index_of(t, ZT_T("PT"));
    EXPECT_NE(ix, nullptr);
    if (!ix) return {};
    const double p[3] = {x, y, 0};
    size_t a, b;
    pt_index_find(ix, p, &a, &b);
    std::vector<int> out;
    for (size_t i = a; i < b; i++) out.push_back(row_cell(ix->e[i].row, 2)->resval.rint);
    return out;
  }
  std::vector<int> in_box(const pt_grid* g, double x0, double x1) {
    const double a[3] = {x0, 0, 0}, b[3] = {x1, 0, 0};
    std::vector<int32_t> idx;
    pt_grid_box(g, a, b, 0.5, &idx);
    std::vector<int> out;
    for (int32_t i : idx) out.push_back(row_cell(g->pts[(size_t)i].row, 2)->resval.rint);
    return out;
  }
};
}  // namespace

TEST(PtIndex, KeptLookupsFollowEveryChangeOfTheTable) {
  host_reset();
  table t;
  t.add(0, 0, 1);
  t.add(1, 0, 2);
  t.add(0, 0, 3);
  const pt_index* first = pt_index_of(t.t, ZT_T("PT"));
  EXPECT_EQ(pt_index_of(t.t, ZT_T("PT")), first);  // unchanged: the same index
  EXPECT_EQ(pt_index_of(t.t, ZT_T("NONE")), nullptr);
  EXPECT_EQ(t.at(0), (std::vector<int>{1, 3}));

  // A copy dropped from leaves the kept index whole.
  pt_index copy;
  ASSERT_EQ(pt_index_build(&copy, t.t, ZT_T("PT")), RTNORM);
  const double o[3] = {0, 0, 0};
  pt_index_drop(&copy, o, t.t->head);
  EXPECT_EQ(pt_index_count(&copy, o), 1);
  EXPECT_EQ(pt_index_count(pt_index_of(t.t, ZT_T("PT")), o), 2);

  t.t->curr = t.t->head->cdr->cdr;  // the third row moves
  const ads_real p5[3] = {5, 0, 0};
  ASSERT_EQ(row_put_pt(t.t, ZT_T("PT"), p5), RTNORM);
  EXPECT_EQ(t.at(0), std::vector<int>{1});
  EXPECT_EQ(t.at(5), std::vector<int>{3});
  t.add(0, 0, 4);
  EXPECT_EQ(t.at(0), (std::vector<int>{1, 4}));
  t.t->curr = t.t->head;
  ASSERT_EQ(dbf_delete(t.t), RTNORM);
  EXPECT_EQ(t.at(0), std::vector<int>{4});
  // The last row moved to the front by hand, counted with dbf_touch.
  list_cell* last = t.t->head;
  while (last->cdr->cdr) last = last->cdr;
  list_cell* moved = last->cdr;
  last->cdr = nullptr;
  moved->cdr = t.t->head;
  t.t->head = moved;
  dbf_touch(t.t);
  const pt_index* ix = pt_index_of(t.t, ZT_T("PT"));
  ASSERT_EQ(ix->e.size(), 3u);
  EXPECT_EQ(ix->e[0].order, 0);  // the moved row (at 0,0,0) is first now
  EXPECT_EQ(row_cell(ix->e[0].row, 2)->resval.rint, 4);
}

TEST(PtIndex, AKeptGridGivesTheBoxesOfAFreshGridOfAnyCell) {
  host_reset();
  table t;
  for (int i = 0; i < 40; i++) t.add(i * 0.75, (i % 3) * 0.25, i);
  pt_grid fresh;
  ASSERT_EQ(pt_grid_build(&fresh, t.t, ZT_T("PT"), 3.0), RTNORM);
  for (double cell : {0.0, 1.0, 3.0, 7.5, 1000.0}) {
    const pt_grid* g = pt_grid_of(t.t, ZT_T("PT"), cell);
    ASSERT_NE(g, nullptr);
    for (double x0 : {-5.0, 0.0, 4.2, 20.0})
      EXPECT_EQ(t.in_box(g, x0, x0 + 6), t.in_box(&fresh, x0, x0 + 6)) << cell << " " << x0;
  }
  EXPECT_EQ(pt_grid_of(t.t, ZT_T("PT"), 3.0), pt_grid_of(t.t, ZT_T("PT"), 3.5));  // one power-of-two cell
  t.add(1.1, 0, 99);
  EXPECT_EQ(t.in_box(pt_grid_of(t.t, ZT_T("PT"), 3.0), 1, 1.2), (std::vector<int>{1, 2, 99}));
}
