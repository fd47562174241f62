// What the sheet commands draw and ask besides the editing commands: the
// bent pipe's arc from its start by centre and included angle, an angle
// picked from a base point in a turned UCS, and temporary vectors kept with
// their colour and highlight until a redraw.
#include <cmath>

#include "doc_fixture.h"
#include "host/input.h"

namespace {
class SheetDrawTest : public CmdDocTest {};

// The world point of an arc at an angle of its object coordinates (normal Z).
void arc_point(const resbuf* rb, double a, double out[3]) {
  const double* c = rb_find(rb, 10)->resval.rpoint;
  double r = rb_find(rb, 40)->resval.rreal;
  out[0] = c[0] + r * std::cos(a);
  out[1] = c[1] + r * std::sin(a);
  out[2] = c[2];
}
}  // namespace

TEST_F(SheetDrawTest, ArcFromStartByCentreAndAngleTurnsBySign) {
  struct arc_case {
    double deg;
    double end[2];  // where the arc ends, seen from its start (10,0)
  };
  // Centre (10,5): start below it; +90 turns counter-clockwise to (15,5),
  // -90 clockwise to (5,5).
  const arc_case cases[] = {{90, {15, 5}}, {-90, {5, 5}}};
  for (const arc_case& k : cases) {
    SCOPED_TRACE(k.deg);
    ASSERT_EQ(cmd({"_ARC", T::pt(10, 0, 0), "_CE", T::pt(10, 5, 0), "_A", k.deg}), RTNORM);
    ads_name e;
    last(e);
    resbuf* rb = acdbEntGet(e);
    ASSERT_EQ(rb_text(rb, 0), "ARC");
    double s[3], f[3];
    arc_point(rb, rb_find(rb, 50)->resval.rreal, s);
    arc_point(rb, rb_find(rb, 51)->resval.rreal, f);
    // The entity runs counter-clockwise from 50 to 51: a clockwise arc
    // starts where the command ends it.
    const double* from = k.deg > 0 ? s : f;
    const double* to = k.deg > 0 ? f : s;
    expect_pt(from, 10, 0, 0, "start", 1e-9);
    expect_pt(to, k.end[0], k.end[1], 0, "end", 1e-9);
    EXPECT_NEAR(rb_find(rb, 40)->resval.rreal, 5, 1e-12);
    acutRelRb(rb);
  }
  for (double bad : {0.0, 360.0}) {
    SCOPED_TRACE(bad);
    size_t n = ent_count();
    EXPECT_EQ(cmd({"_ARC", T::pt(10, 0, 0), "_CE", T::pt(10, 5, 0), "_A", bad}), RTERROR);
    EXPECT_EQ(ent_count(), n);
  }
}

TEST_F(SheetDrawTest, AngleFromABasePointIsInTheCurrentUcs) {
  // A UCS turned by 90 degrees about Z: its X axis is the world Y axis.
  ASSERT_EQ(ucs_3pt(0, 0, 0, 0, 1, 0, -1, 0, 0), RTNORM);
  std::string err;
  ASSERT_EQ(host_answers_load_text("point 3,3\ntype 30\n", "answers", &err), 0) << err;
  ads_point base = {1, 1, 0};
  ads_real a = -1;
  ASSERT_EQ(acedGetAngle(base, ZT_T("\nAngle: "), &a), RTNORM);
  EXPECT_NEAR(a, M_PI / 4, 1e-12);
  ASSERT_EQ(acedGetAngle(base, ZT_T("\nAngle: "), &a), RTNORM);
  EXPECT_NEAR(a, M_PI / 6, 1e-12);  // typed: degrees from the UCS X axis
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(SheetDrawTest, TemporaryVectorsAreKeptUntilARedraw) {
  ads_point p = {0, 0, 0}, q = {1, 2, 0}, r = {3, 1, 0};
  ASSERT_EQ(acedGrDraw(p, q, 1, 0), RTNORM);
  ASSERT_EQ(acedGrDraw(q, r, -1, 1), RTNORM);
  EXPECT_EQ(acedGrDraw(nullptr, r, 1, 0), RTERROR);
  std::vector<host_temp_vector> v = host_db_temp_vector_list();
  ASSERT_EQ(v.size(), 2u);
  expect_pt(v[0].from, 0, 0, 0, "first from");
  expect_pt(v[0].to, 1, 2, 0, "first to");
  EXPECT_EQ(v[0].color, 1);
  EXPECT_EQ(v[0].highlight, 0);
  expect_pt(v[1].from, 1, 2, 0, "second from");
  expect_pt(v[1].to, 3, 1, 0, "second to");
  EXPECT_EQ(v[1].color, -1);
  EXPECT_EQ(v[1].highlight, 1);
  // A redraw of one entity keeps them; a redraw of the drawing clears them.
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(1, 0, 0), ""}), RTNORM);
  ads_name l;
  last(l);
  ASSERT_EQ(acedRedraw(l, 1), RTNORM);
  EXPECT_EQ(host_db_temp_vector_list().size(), 2u);
  ASSERT_EQ(acedRedraw(nullptr, 1), RTNORM);
  EXPECT_TRUE(host_db_temp_vector_list().empty());
}
