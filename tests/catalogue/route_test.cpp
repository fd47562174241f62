// The start of a line's route and the breadth-first walk over it.
#include "connect_fixture.h"

namespace {

class RouteTest : public connect_test {
 protected:
  std::string start(short single = 0) {
    ads_name s;
    if (route_start_cmp(tcmp, s, list, lpt, single) != RTNORM) return "<error>";
    return handle_of(s);
  }
  // The tree as text: "H" for a node, "(k:H/d ...)" for its children.
  static std::string tree(list_cell* node) {
    std::string s = host_db_handle(node->resval.rlname);
    if (node->fl) s += "!";
    if (node->car) s += "/" + std::to_string(node->car->resval.rint);
    if (!node->cdr) return s;
    s += "(";
    for (list_cell* l = node->cdr; l; l = l->cdr) s += (l == node->cdr ? "" : " ") + std::to_string(l->resval.rint) + ":" + tree(l->car);
    return s + ")";
  }
  std::string walk(int* fail, const std::string& from = "") {
    ads_name s = {0, 0};
    if (!from.empty()) acdbHandEnt(zs(from).c_str(), s);
    list_cell* t = build_lt_en(tcmp, list, lpt, fail, 0, from.empty() ? 0 : 1, s, 0, nullptr);
    if (!t) return "<null>";
    std::string out = tree(t);
    list_free(t);
    return out;
  }
};

TEST_F(RouteTest, TheMarkedComponentStartsWhateverTheView) {
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  std::string b = place({"CLR1", "VAL001", {{100, 0, 0}, {150, 0, 0}}, {}, 1});
  std::string c = place({"CLR1", "PIP001", {{150, 0, 0}, {400, 0, 0}}});
  line_table("CLR1");
  model();
  EXPECT_EQ(start(), b);
  // Without the mark: both pipes have an open end and their insertion
  // points (0 and 150) lie 75 from the centre of all three (75): the tie
  // keeps the earlier row.
  info[b].ncp = 2;
  ads_name e;
  acdbHandEnt(zs(b).c_str(), e);
  xdata(e, {{"D1", {{1000, "150   RF  B1A", {}}, {1011, "", {100, 0, 0}}}},
            {"D2", {{1000, "150   RF  B1A", {}}, {1011, "", {150, 0, 0}}}},
            {"FL", {{1070, "", {0, 0, 0}}}}});
  line_table("CLR1");
  model();
  EXPECT_EQ(start(), a);
  (void)c;
}

TEST_F(RouteTest, AChangedViewFlipsTheStart) {
  // Open ends at A (0,0,500) and B (2000,500,1000); the insertion points
  // span 0 to 2000 in x and 0 to 1000 in y and in z. Seen from above, A is a
  // corner of their extent and B lies midway along an edge: A is farther
  // from the centre. Seen from the front (x and z), it is the other way.
  std::string a = place({"CLR1", "VAL001", {{0, 0, 500}, {0, 0, 0}}});
  place({"CLR1", "VAL001", {{0, 0, 0}, {0, 1000, 0}}});
  place({"CLR1", "VAL001", {{0, 1000, 0}, {2000, 1000, 0}}});
  place({"CLR1", "VAL001", {{2000, 1000, 0}, {2000, 1000, 1000}}});
  std::string b = place({"CLR1", "VAL001", {{2000, 500, 1000}, {2000, 1000, 1000}}});
  line_table("CLR1");
  model();
  EXPECT_EQ(start(), a);
  const double front[3] = {0, -1, 0};
  ASSERT_EQ(host_db_set_view(nullptr, front, nullptr, 0), RTNORM);
  EXPECT_EQ(start(), b);
  const double top[3] = {0, 0, 1};
  ASSERT_EQ(host_db_set_view(nullptr, top, nullptr, 0), RTNORM);
  EXPECT_EQ(start(), a);
}

TEST_F(RouteTest, TheFarthestOpenEndStarts) {
  // A run with a valve of one point at its far end: open ends at 0 (the
  // first pipe) and at the valve; insertion points 0, 100, 300. Centre 150:
  // the two tie and the earlier row wins; without the single-point flag the
  // valve does not compete.
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  place({"CLR1", "PIP001", {{100, 0, 0}, {300, 0, 0}}});
  std::string v = place({"CLR1", "VAL001", {{300, 0, 0}}});
  line_table("CLR1");
  model();
  EXPECT_EQ(start(0), a);
  EXPECT_EQ(start(1), a);
  // A closed component whose insertion point lies far beyond the first
  // pipe moves the centre to 0: the valve is farther.
  std::string w = place({"CLR1", "VAL001", {{100, 0, 0}, {100, 0, 0}}});
  ads_name e;
  acdbHandEnt(zs(w).c_str(), e);
  struct resbuf* d = acdbEntGet(e);
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 10) r->resval.rpoint[0] = -300;
  acdbEntMod(d);
  acutRelRb(d);
  line_table("CLR1");
  model();
  EXPECT_EQ(start(1), v);
  EXPECT_EQ(start(0), a);
  // Components of the classes left out count neither for the centre nor as
  // a start.
  info[w].cls = "OLET  ";
  line_table("CLR1");
  model();
  EXPECT_EQ(start(1), a);
}

TEST_F(RouteTest, WalkOfARunATeeAndARing) {
  // A straight run.
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  std::string b = place({"CLR1", "VAL001", {{100, 0, 0}, {150, 0, 0}}});
  std::string c = place({"CLR1", "PIP001", {{150, 0, 0}, {400, 0, 0}}});
  line_table("CLR1");
  model();
  int fail = 0;
  EXPECT_EQ(walk(&fail), a + "(2:" + b + "/1(2:" + c + "/1))");
  EXPECT_EQ(fail, 0);
  // Every visited row keeps FL 1.
  for (const std::string& r : rows(tcmp, {"FL_1070"})) EXPECT_EQ(r, "1");
  // Walked from the far end.
  line_table("CLR1");
  model();
  EXPECT_EQ(walk(&fail, c), c + "(1:" + b + "/2(1:" + a + "/2))");
}

TEST_F(RouteTest, TeeIsWalkedBreadthFirst) {
  // A tee with pipes on its three points, each run continued by a valve.
  std::string t = place({"CLR1", "TEE001", {{0, 0, 0}, {100, 0, 0}, {50, 50, 0}}});
  std::string p1 = place({"CLR1", "PIP001", {{0, 0, 0}, {-100, 0, 0}}});
  std::string p2 = place({"CLR1", "PIP001", {{100, 0, 0}, {200, 0, 0}}});
  std::string p3 = place({"CLR1", "PIP001", {{50, 50, 0}, {50, 150, 0}}});
  std::string v1 = place({"CLR1", "VAL001", {{-100, 0, 0}, {-150, 0, 0}}});
  std::string v3 = place({"CLR1", "VAL001", {{50, 150, 0}, {50, 200, 0}}});
  line_table("CLR1");
  model();
  int fail = 0;
  // All three neighbours of the tee hang on it, in the order of its points,
  // before anything deeper.
  EXPECT_EQ(walk(&fail, t), t + "(1:" + p1 + "/1(2:" + v1 + "/1) 2:" + p2 + "/1 3:" + p3 + "/1(2:" + v3 + "/1))");
  EXPECT_EQ(fail, 0);
}

TEST_F(RouteTest, RingIsWalkedOnce) {
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  std::string b = place({"CLR1", "PIP001", {{100, 0, 0}, {100, 100, 0}}});
  std::string c = place({"CLR1", "PIP001", {{100, 100, 0}, {0, 100, 0}}});
  std::string d = place({"CLR1", "PIP001", {{0, 100, 0}, {0, 0, 0}}});
  line_table("CLR1");
  model();
  int fail = 0;
  EXPECT_EQ(walk(&fail), a + "(1:" + d + "/2(1:" + c + "/2) 2:" + b + "/1)");
  EXPECT_EQ(fail, 0);
}

TEST_F(RouteTest, TwoPiecesSetTheFailureFlag) {
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  std::string b = place({"CLR1", "PIP001", {{100, 0, 0}, {200, 0, 0}}});
  place({"CLR1", "PIP001", {{500, 0, 0}, {600, 0, 0}}});
  line_table("CLR1");
  model();
  int fail = 0;
  answers("dialog ok_1\n  press accept\n");
  list_cell* t = build_lt_en(tcmp, list, lpt, &fail, 1, 0, nullptr, 0, nullptr);
  used_all();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(tree(t), a + "(2:" + b + "/1)");
  list_free(t);
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(printed("\nM445 M203"));
}

TEST_F(RouteTest, OrderCComponentsLeaveTheModel) {
  // A gasket of one point between two pipes: removed from both tables, the
  // link beside it marked.
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  place({"CLR1", "GAS001", {{100, 0, 0}}});
  std::string b = place({"CLR1", "PIP001", {{100, 0, 0}, {200, 0, 0}}});
  line_table("CLR1");
  model();
  int fail = 0;
  EXPECT_EQ(walk(&fail), a + "(2:" + b + "!/1)");
  EXPECT_EQ(fail, 0);
  EXPECT_EQ(rows(tcmp, {"-1"}), (std::vector<std::string>{a, b}));
  EXPECT_EQ(rows(lpt, {"EN"}).size(), 4u);
  // One met again through its other point: an inconsistency.
  place({"CLR2", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  place({"CLR2", "GAS001", {{100, 0, 0}, {100, 0, 0}}});
  place({"CLR2", "PIP001", {{100, 0, 0}, {200, 0, 0}}});
  line_table("CLR2");
  model();
  EXPECT_EQ(walk(&fail), "<null>");
}

TEST_F(RouteTest, WalkFailuresOfItsInputs) {
  place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  line_table("CLR1");
  model();
  int fail = 0;
  EXPECT_EQ(build_lt_en(tcmp, nullptr, lpt, &fail, 0, 0, nullptr, 0, nullptr), nullptr);
  EXPECT_TRUE(printed("lp_en == NULL 3"));
  ads_name none = {1, 2};
  EXPECT_EQ(build_lt_en(tcmp, list, lpt, &fail, 0, 1, none, 0, nullptr), nullptr);
  EXPECT_TRUE(printed("lp_en == NULL 2"));
}

}  // namespace
