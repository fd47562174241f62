// Blocks defined in a UCS: the definition holds the entities in the UCS's
// coordinates, so an insert in the same UCS lies where they were drawn;
// extended-data world points (1011) go with them.
#include <algorithm>

#include "doc_fixture.h"

namespace {
class BlockTest : public CmdDocTest {};

// A point of a block definition placed by an insert of scale 1 (base point,
// rotation about the insert's normal, the insert's object coordinates).
void place(const resbuf* ins, const double base[3], const double q[3], double out[3]) {
  const double* p = rb_find(ins, 10)->resval.rpoint;
  double r = rb_find(ins, 50) ? rb_find(ins, 50)->resval.rreal : 0;
  double n[3] = {0, 0, 1};
  if (const resbuf* nr = rb_find(ins, 210))
    for (int i = 0; i < 3; i++) n[i] = nr->resval.rpoint[i];
  double dx = q[0] - base[0], dy = q[1] - base[1];
  ads_point e = {p[0] + dx * std::cos(r) - dy * std::sin(r), p[1] + dx * std::sin(r) + dy * std::cos(r),
                 p[2] + q[2] - base[2]};
  resbuf from, to;
  from.restype = RT3DPOINT;
  for (int i = 0; i < 3; i++) from.resval.rpoint[i] = n[i];
  to.restype = RTSHORT;
  to.resval.rint = 0;
  ASSERT_EQ(acedTrans(e, &from, &to, 0, out), RTNORM);
}
}  // namespace

TEST_F(BlockTest, DefinedAndInsertedInTheSameUcsLiesOnTheOriginal) {
  struct ucs_case {
    const char* what;
    double o[3], x[3], y[3];  // origin, a point on X, a point in the XY plane
  };
  const ucs_case cases[] = {
      {"world", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"turned 90 about Z at 100,0,0", {100, 0, 0}, {100, 1, 0}, {99, 0, 0}},
      {"moved to 5,6,7", {5, 6, 7}, {6, 6, 7}, {5, 7, 7}},
      {"tilted about X at 1,2,3", {1, 2, 3}, {2, 2, 3}, {1, 2, 4}},
  };
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  int k = 0;
  for (const ucs_case& u : cases) {
    SCOPED_TRACE(u.what);
    std::string name = "B" + std::to_string(k++);
    ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
    ASSERT_EQ(ucs_3pt(u.o[0], u.o[1], u.o[2], u.x[0], u.x[1], u.x[2], u.y[0], u.y[1], u.y[2]), RTNORM);
    ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(10, 0, 0), ""}), RTNORM);
    ads_name line;
    last(line);
    resbuf* before = acdbEntGet(line);
    double a[3], b[3];
    for (int i = 0; i < 3; i++) {
      a[i] = rb_find(before, 10)->resval.rpoint[i];
      b[i] = rb_find(before, 11)->resval.rpoint[i];
    }
    acutRelRb(before);
    // A world point on the line's end and a plain 1010 point beside it.
    resbuf* mod = acutBuildList(-1, line, -3, 1001, ZT_T("3R-EZ"), 1011, b, 1010, b, 0);
    ASSERT_EQ(acdbEntMod(mod), RTNORM);
    acutRelRb(mod);
    ASSERT_EQ(cmd({"_-BLOCK", name.c_str(), T::pt(0, 0, 0), T::ent(line), ""}), RTNORM);
    std::vector<std::string> main = host_db_handles(nullptr);
    EXPECT_EQ(std::count(main.begin(), main.end(), host_db_handle(line)), 0) << "the line went into the block";
    ASSERT_EQ(cmd({"_-INSERT", name.c_str(), T::pt(0, 0, 0), 1.0, 1.0, 0.0}), RTNORM);
    ads_name ins;
    last(ins);
    resbuf* ir = acdbEntGet(ins);
    // The definition: base point and the line in block coordinates.
    resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), zt_from_utf8(name).c_str(), 0);
    ASSERT_NE(rec, nullptr);
    double base[3];
    for (int i = 0; i < 3; i++) base[i] = rb_find(rec, 10)->resval.rpoint[i];
    acutRelRb(rec);
    ads_name bl, inner;
    ASSERT_EQ(acdbTblObjName(ZT_T("BLOCK"), zt_from_utf8(name).c_str(), bl), RTNORM);
    ASSERT_EQ(acdbEntNext(bl, inner), RTNORM);
    resbuf* lr = ent_all(inner);
    const resbuf* p10 = rb_find(lr, 10);
    const resbuf* p11 = rb_find(lr, 11);
    expect_pt(p10->resval.rpoint, 0, 0, 0, "block start");
    expect_pt(p11->resval.rpoint, 10, 0, 0, "block end");
    double w[3];
    place(ir, base, p10->resval.rpoint, w);
    expect_pt(w, a[0], a[1], a[2], "placed start");
    place(ir, base, p11->resval.rpoint, w);
    expect_pt(w, b[0], b[1], b[2], "placed end");
    // 1011 went with the line into block coordinates; 1010 stayed.
    const resbuf* x11 = rb_find(lr, 1011);
    const resbuf* x10 = rb_find(lr, 1010);
    ASSERT_NE(x11, nullptr);
    ASSERT_NE(x10, nullptr);
    expect_pt(x11->resval.rpoint, 10, 0, 0, "1011 in the block");
    expect_pt(x10->resval.rpoint, b[0], b[1], b[2], "1010 kept");
    place(ir, base, x11->resval.rpoint, w);
    expect_pt(w, b[0], b[1], b[2], "1011 placed");
    // The insert's extents are the line's.
    ads_point lo, hi;
    ASSERT_EQ(host_ent_extents(ins, lo, hi), RTNORM);
    for (int i = 0; i < 3; i++) {
      EXPECT_NEAR(lo[i], std::min(a[i], b[i]), 1e-9) << i;
      EXPECT_NEAR(hi[i], std::max(a[i], b[i]), 1e-9) << i;
    }
    acutRelRb(lr);
    acutRelRb(ir);
  }
}
