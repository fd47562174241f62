// Box lists: containment with its ratio, the list operations and the
// quadrant tree.
#include <cmath>
#include <string>
#include <vector>

#include "base/lbox.h"
#include "base_fixture.h"

namespace {

class box_lists : public base_test {};

TEST_F(box_lists, containment_and_ratio) {
  struct row {
    const char* what;
    ads_point bmin, bmax;
    int dims;
    double tol;
    int rc;
    double ratio;
  };
  const ads_point c0 = {0, 0, 0}, c1 = {10, 10, 0};
  const row rows[] = {
      {"small box inside", {1, 1, 0}, {2, 2, 0}, 2, 0.01, RTNORM, std::sqrt(2.0) / std::sqrt(200.0)},
      {"reaches the lower-left corner", {0, 0, 0}, {5, 5, 0}, 2, 0.01, RTNORM, 1},
      {"reaches the upper-right corner", {5, 5, 0}, {10, 10, 0}, 2, 0.01, RTNORM, 1},
      {"excess within the tolerance", {9, 9, 0}, {10.005, 10.005, 0}, 2, 0.01, RTNORM, 1},
      {"excess beyond the tolerance", {9, 9, 0}, {10.005, 10.005, 0}, 2, 0.001, RTERROR, 0},
      {"outside in y", {1, 11, 0}, {2, 12, 0}, 2, 0.01, RTERROR, 0},
      {"z not tested in 2D", {1, 1, 50}, {2, 2, 60}, 2, 0.01, RTNORM, std::sqrt(2.0) / std::sqrt(200.0)},
      {"z tested in 3D", {1, 1, 50}, {2, 2, 60}, 3, 0.01, RTERROR, 0},
      {"3D inside a flat container", {1, 1, 0}, {2, 2, 0}, 3, 0.01, RTNORM, std::sqrt(2.0) / std::sqrt(200.0)},
      {"four dimensions", {1, 1, 0}, {2, 2, 0}, 4, 0.01, RTERROR, 0},
  };
  for (const row& r : rows) {
    double ratio = 99;
    EXPECT_EQ(box_in_box(c0, c1, r.bmin, r.bmax, r.dims, r.tol, 1, &ratio), r.rc) << r.what;
    EXPECT_NEAR(ratio, r.ratio, 1e-12) << r.what;
    ratio = 99;
    EXPECT_EQ(box_in_box(c0, c1, r.bmin, r.bmax, r.dims, r.tol, 0, &ratio), r.rc) << r.what;
    EXPECT_EQ(ratio, 0) << r.what << ": no ratio asked";
  }
  // A container without size: the ratio is 1, never a division by zero.
  const ads_point p = {3, 3, 3};
  double ratio = 0;
  EXPECT_EQ(box_in_box(p, p, p, p, 3, 0.01, 1, &ratio), RTNORM);
  EXPECT_EQ(ratio, 1);
}

lbox* box_with(const zt_char* handle, short fl) {
  lbox* b = lbox_new();
  zt_strcpy_s(b->handle, LBOX_HANDLE_CAP, handle);
  b->fl_store = fl;
  b->ename[0] = fl;
  return b;
}

std::vector<std::string> handles(const lbox* parent) {
  std::vector<std::string> out;
  for (const lbox* b = parent->car; b; b = b->cdr) out.push_back(u8(b->handle));
  return out;
}

TEST_F(box_lists, add_in_front_and_delete_by_handle) {
  lbox* root = lbox_new();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(u8(root->handle), "");
  EXPECT_EQ(root->car, nullptr);
  EXPECT_EQ(root->fl_store, 0);
  for (const zt_char* h : {ZT_T("1A"), ZT_T("2F"), ZT_T("30")}) {
    lbox* b = box_with(h, 7);
    b->pt_max[0] = 4;
    EXPECT_EQ(lbox_add_car(root, b), RTNORM);
    lbox_free(b);
  }
  EXPECT_EQ(handles(root), (std::vector<std::string>{"30", "2F", "1A"}));
  EXPECT_EQ(root->car->fl_store, 7);
  EXPECT_EQ(root->car->ename[0], 7);
  EXPECT_EQ(root->car->pt_max[0], 4);

  // Handles compare over 32 characters with blank padding.
  EXPECT_EQ(lbox_del(root, ZT_T("2F  ")), RTNORM);
  EXPECT_EQ(handles(root), (std::vector<std::string>{"30", "1A"}));
  EXPECT_EQ(lbox_del(root, ZT_T("2F")), RTERROR);
  EXPECT_EQ(lbox_del(root, ZT_T("1a")), RTERROR);  // case counts
  EXPECT_EQ(lbox_del(root, ZT_T("30")), RTNORM);
  EXPECT_EQ(lbox_del(root, ZT_T("1A")), RTNORM);
  EXPECT_EQ(lbox_del(root, ZT_T("1A")), RTERROR);  // no children left
  EXPECT_EQ(lbox_del(nullptr, ZT_T("1A")), RTERROR);
  EXPECT_EQ(lbox_add_car(nullptr, root), RTERROR);
  EXPECT_EQ(lbox_add_car(root, nullptr), RTERROR);
  EXPECT_EQ(lbox_free(root), nullptr);
}

TEST_F(box_lists, the_copy_takes_over_children_and_the_first_insert_keeps_the_nodes_sibling) {
  lbox* root = lbox_new();
  lbox* node = box_with(ZT_T("A"), 1);
  lbox* child = box_with(ZT_T("CHILD"), 2);
  lbox* sibling = box_with(ZT_T("SIB"), 3);
  node->car = child;
  node->cdr = sibling;
  ASSERT_EQ(lbox_add_car(root, node), RTNORM);
  node->car = node->cdr = nullptr;
  lbox_free(node);
  EXPECT_EQ(handles(root), (std::vector<std::string>{"A", "SIB"}));
  EXPECT_EQ(root->car->car, child);
  // A box whose subtree is deleted goes with its children.
  EXPECT_EQ(lbox_del(root, ZT_T("A")), RTNORM);
  EXPECT_EQ(handles(root), (std::vector<std::string>{"SIB"}));
  lbox_free(root);
}

TEST_F(box_lists, out_of_memory_is_refused_and_leaks_nothing) {
#if ZT_NARROW
  // The 8-bit build aborts the host instead.
  EXPECT_EXIT(
      {
        host_alloc_fail_after(1);
        lbox_new();
      },
      ::testing::ExitedWithCode(70), "Out of memory");
#else
  lbox* root = lbox_new();
  lbox* b = box_with(ZT_T("X"), 0);
  host_alloc_fail_after(1);
  EXPECT_EQ(lbox_add_car(root, b), RTERROR);
  EXPECT_EQ(root->car, nullptr);
  lbox_free(b);
  // A split that runs out part-way: RTERROR, and the tree made so far goes
  // with the root.
  const ads_point lo = {0, 0, 0}, hi = {8, 8, 8};
  for (long n = 1; n <= 12; n++) {
    host_alloc_fail_after(n);
    EXPECT_EQ(lbox_init(root, lo, hi, 2), RTERROR) << n;
    host_alloc_fail_after(0);
    root->car = lbox_free(root->car);
  }
  lbox_free(root);
#endif
}

TEST_F(box_lists, quadrant_tree_order_and_corners) {
  lbox* root = lbox_new();
  const ads_point lo = {100, 100, 100}, hi = {1000, 1000, 1000};
  zt_strcpy_s(root->handle, LBOX_HANDLE_CAP, ZT_T("R"));
  root->fl_store = 9;
  ASSERT_EQ(lbox_init(root, lo, hi, 1), RTNORM);
  // Fourth, third, second and first quadrant, then the catch-all box.
  struct corners {
    double x0, y0, x1, y1;
  };
  const corners want[] = {{100, 550, 550, 1000}, {550, 550, 1000, 1000}, {550, 100, 1000, 550}, {100, 100, 550, 550}};
  const lbox* b = root->car;
  for (const corners& c : want) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pt_min[0], c.x0);
    EXPECT_EQ(b->pt_min[1], c.y0);
    EXPECT_EQ(b->pt_max[0], c.x1);
    EXPECT_EQ(b->pt_max[1], c.y1);
    EXPECT_EQ(b->pt_min[2], 100);
    EXPECT_EQ(b->pt_max[2], 1000);
    EXPECT_EQ(u8(b->handle), "") << "level 1 carries no handle";
    EXPECT_EQ(b->fl_store, 0);
    EXPECT_EQ(b->car, nullptr);
    b = b->cdr;
  }
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->pt_min[0], -1e100);
  EXPECT_EQ(b->pt_max[2], 1e100);
  EXPECT_EQ(b->cdr, nullptr);
  lbox_free(root);

  // Depth 2: each quadrant holds a copy of itself last and four quadrants
  // that inherit its handle and kind.
  root = lbox_new();
  zt_strcpy_s(root->handle, LBOX_HANDLE_CAP, ZT_T("R"));
  ASSERT_EQ(lbox_init(root, lo, hi, 2), RTNORM);
  int n = 0;
  for (const lbox* q = root->car; q && q->car; q = q->cdr, n++) {
    std::vector<const lbox*> kids;
    for (const lbox* k = q->car; k; k = k->cdr) kids.push_back(k);
    ASSERT_EQ(kids.size(), 5u);
    const lbox* self = kids[4];
    EXPECT_EQ(self->pt_min[0], q->pt_min[0]);
    EXPECT_EQ(self->pt_max[1], q->pt_max[1]);
    EXPECT_EQ(self->car, nullptr);
    // The first sub-quadrant listed is the fourth: lower x half, upper y half.
    EXPECT_EQ(kids[0]->pt_min[0], q->pt_min[0]);
    EXPECT_EQ(kids[0]->pt_max[1], q->pt_max[1]);
    EXPECT_EQ(kids[0]->pt_max[0], (q->pt_min[0] + q->pt_max[0]) / 2);
  }
  EXPECT_EQ(n, 4);
  lbox_free(root);
}

}  // namespace
