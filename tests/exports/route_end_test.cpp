// The other end of a route node, on the tree and connection list that the
// connectivity model builds for a small line.
#include <cstdio>
#include <functional>

#include "catalogue/connect_fixture.h"
#include "exports/route_end.h"

namespace {

class RouteEndTest : public connect_test {
 protected:
  void TearDown() override {
    tree = list_free(tree);
    connect_test::TearDown();
  }
  // A pipe A, a tee T on its end with a pipe C on the run and a cap K (one
  // point) on the branch, walked from A: A(2:T/1(2:C/1 3:K/1)).
  void build() {
    a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}, {}, 1});
    t = place({"CLR1", "TEE001", {{100, 0, 0}, {200, 0, 0}, {150, 50, 0}}});
    c = place({"CLR1", "PIP001", {{200, 0, 0}, {300, 0, 0}}});
    k = place({"CLR1", "VAL001", {{150, 50, 0}}});
    line_table("CLR1");
    model();
    ads_name s;
    ASSERT_EQ(route_start_cmp(tcmp, s, list, lpt, 0), RTNORM);
    int fail = 0;
    tree = build_lt_en(tcmp, list, lpt, &fail, 0, 1, s, 0, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(fail, 0);
  }
  list_cell* node(const std::string& h) {
    std::function<list_cell*(list_cell*)> find = [&](list_cell* n) -> list_cell* {
      if (host_db_handle(n->resval.rlname) == h) return n;
      for (list_cell* l = n->cdr; l; l = l->cdr)
        if (list_cell* f = find(l->car)) return f;
      return nullptr;
    };
    return find(tree);
  }
  // "x,y,z #n", or "error".
  std::string other(const std::string& h, short mode, int num_in, const lp_en_index* idx) {
    ads_point p = {-1, -1, -1};
    int n = num_in;
    if (route_other_end(mode, node(h), list, p, &n, idx) != RTNORM) return "error";
    char b[100];
    snprintf(b, sizeof b, "%g,%g,%g #%d", p[0], p[1], p[2], n);
    return b;
  }
  list_cell* tree = nullptr;
  std::string a, t, c, k;
};

TEST_F(RouteEndTest, OtherEndByModeWithAndWithoutTheIndex) {
  build();
  lp_en_index idx;
  ASSERT_EQ(lp_en_index_build(&idx, list), RTNORM);
  struct row {
    std::string* h;
    short mode;
    int num_in;
    const char* want;
  } cases[] = {
      {&a, 1, 0, "0,0,0 #1"},        // first exit 2: point 1
      {&a, 2, 0, "error"},           // the start has no entry
      {&a, 3, 1, "100,0,0 #2"},      // from point 1: point 2
      {&t, 2, 0, "200,0,0 #2"},      // entered at 1
      {&t, 1, 0, "100,0,0 #1"},      // left through 2
      {&t, 3, 3, "100,0,0 #1"},      // any number but 1 gives point 1
      {&c, 2, 0, "300,0,0 #2"},
      {&c, 1, 0, "error"},           // no exit
      {&k, 2, 0, "150,50,0 #0"},     // a single point seen from itself
      {&k, 3, 5, "150,50,0 #1"},
      {&a, 0, 1, "error"},
      {&a, 4, 1, "error"},
  };
  for (const row& r : cases) {
    SCOPED_TRACE(*r.h + " mode " + std::to_string(r.mode));
    EXPECT_EQ(other(*r.h, r.mode, r.num_in, nullptr), r.want);
    EXPECT_EQ(other(*r.h, r.mode, r.num_in, &idx), r.want);
  }
}

TEST_F(RouteEndTest, ComponentMissingFromTheListOrWithoutPoints) {
  build();
  ads_point p;
  int n = 1;
  // The tee's element taken out of the list.
  list_cell* el = list;
  list_cell* prev = nullptr;
  for (; el && host_db_handle(el->car->resval.rlname) != t; prev = el, el = el->cdr) {
  }
  ASSERT_NE(el, nullptr);
  (prev ? prev->cdr : list) = el->cdr;
  el->cdr = nullptr;
  lp_en_index idx;
  lp_en_index_build(&idx, list);
  EXPECT_EQ(route_other_end(2, node(t), list, p, &n, nullptr), RTERROR);
  EXPECT_EQ(route_other_end(2, node(t), list, p, &n, &idx), RTERROR);
  // Back in the list, but without its point cells.
  el->car->cdr = list_free(el->car->cdr);
  el->cdr = list;
  list = el;
  lp_en_index_build(&idx, list);
  EXPECT_EQ(route_other_end(2, node(t), list, p, &n, nullptr), RTERROR);
  EXPECT_EQ(route_other_end(2, node(t), list, p, &n, &idx), RTERROR);
  EXPECT_EQ(lp_en_find(list, node(t)->resval.rlname, &idx), el->car);
  EXPECT_EQ(route_other_end(1, nullptr, list, p, &n, nullptr), RTERROR);
}

}  // namespace
