// Host commands of plan extraction and model clean-up: the object UCS of
// each kind and the previous UCSs, 3D polylines and elliptical arcs with
// their extents, regions of curve loops, the application-name purge,
// renames, the explode mode, extended data removed by application and the
// damaged entity chain.
#include <algorithm>
#include <cmath>

#include "doc_fixture.h"

namespace {
class PlanCmdTest : public CmdDocTest {};

void ent_make(resbuf* rb) {
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
}

// The UCS form of "_OBJECT" in the profile's host.
int ucs_object(const ads_name e) {
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  return cmd({"_UCS", "_N", "_OB", T::ent(e)});
#else
  return cmd({"_UCS", "_OBJECT", T::ent(e)});
#endif
}

void expect_ucs(const double o[3], const double x[3], const double y[3], const std::string& what) {
  ucs_now u = current_ucs();
  expect_pt(u.org, o[0], o[1], o[2], what + " origin", 1e-9);
  expect_pt(u.x, x[0], x[1], x[2], what + " X", 1e-9);
  expect_pt(u.y, y[0], y[1], y[2], what + " Y", 1e-9);
}

void extents(const ads_name e, ads_point lo, ads_point hi) { ASSERT_EQ(host_ent_extents(e, lo, hi), RTNORM); }

std::vector<std::string> app_names(const ads_name e) {
  std::vector<std::string> out;
  resbuf* rb = ent_all(e);
  for (const resbuf* r = rb; r; r = r->rbnext)
    if (r->restype == 1001) out.push_back(zt_to_utf8(r->resval.rstring));
  acutRelRb(rb);
  return out;
}

bool has(const zt_char* tb, const zt_char* n) {
  resbuf* r = acdbTblSearch(tb, n, 0);
  acutRelRb(r);
  return r != nullptr;
}
}  // namespace

// The object UCS, one rule per kind:
//   INSERT: origin at the insertion point, Z along the normal (210), X the
//           object X axis turned by the rotation (50);
//   CIRCLE: origin at the centre, in the circle's plane, X the object X axis;
//   ARC:    the same, X through the start point;
//   LINE:   origin at the first point, X towards the second;
//   LWPOLYLINE: origin at the first vertex, in its plane, X the object X axis.
TEST_F(PlanCmdTest, UcsObjectOfEachKindAndTheOtherFormsGiveTheirMatrices) {
  const double s5 = std::sqrt(0.5);
  struct ucs_case {
    const char* what;
    resbuf* ent;
    double o[3], x[3], y[3];
  };
  ads_point ins_p = {10, 20, 5}, arc_c = {5, 5, 2}, l1 = {1, 2, 3}, l2 = {4, 6, 3}, v1 = {2, 3, 0}, v2 = {5, 3, 0};
  double down[3] = {0, -1, 0}, tilt[3] = {0, -s5, s5};
  ads_point o = {0, 0, 0};
  ent_make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("B1"), 70, 0, 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("POINT"), 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  std::vector<ucs_case> cases = {
      // Normal (0,-1,0): object X (1,0,0), Y (0,0,1); the point (10,20,5)
      // of its object coordinates is (10,-5,20); turned 90 degrees, X is the
      // object Y axis.
      {"insert turned 90 with the normal 0,-1,0",
       acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("B1"), 10, ins_p, 50, M_PI / 2, 210, down, 0),
       {10, -5, 20}, {0, 0, 1}, {-1, 0, 0}},
      {"arc", acutBuildList(RTDXF0, ZT_T("ARC"), 10, arc_c, 40, 2.0, 50, M_PI / 6, 51, M_PI, 0), {5, 5, 2},
       {std::cos(M_PI / 6), std::sin(M_PI / 6), 0}, {-std::sin(M_PI / 6), std::cos(M_PI / 6), 0}},
      // Normal (0,-s,s): object X (1,0,0), Y (0,s,s); the centre (0,0,2)
      // of its object coordinates is (0,-2s,2s).
      {"tilted circle", acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, arc_c, 40, 1.0, 210, tilt, 0),
       {5, 5 * s5 - 2 * s5, 5 * s5 + 2 * s5}, {1, 0, 0}, {0, s5, s5}},
      {"line", acutBuildList(RTDXF0, ZT_T("LINE"), 10, l1, 11, l2, 0), {1, 2, 3}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}},
      {"polyline", acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 90, 2, 38, 7.0, 10, v1, 10, v2, 0), {2, 3, 7},
       {1, 0, 0}, {0, 1, 0}},
  };
  for (ucs_case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
    ent_make(c.ent);
    ads_name e;
    last(e);
    ASSERT_EQ(ucs_object(e), RTNORM);
    expect_ucs(c.o, c.x, c.y, c.what);
  }
  // A solid has no object UCS: refused, the UCS stays.
  ASSERT_EQ(cmd({"_BOX", T::pt(0, 0, 0), "_L", 1.0, 1.0, 1.0}), RTNORM);
  ads_name box;
  last(box);
  ucs_now before = current_ucs();
  EXPECT_EQ(ucs_object(box), RTERROR);
  expect_ucs(before.org, before.x, before.y, "after the refusal");

  // Z axis and three points in the profile's forms.
  const double O[3] = {0, 0, 0}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1}, mX[3] = {-1, 0, 0};
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", "_ZA", T::pt(0, 0, 0), T::pt(1, 0, 0)}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_ZA", T::pt(0, 0, 0), T::pt(1, 0, 0)}), RTNORM);
#endif
  expect_ucs(O, Y, Z, "Z axis along X");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(ucs_3pt(0, 0, 0, 0, 5, 0, -1, 0, 0), RTNORM);
  expect_ucs(O, Y, mX, "three points");

  // Previous goes back through ten earlier systems, one at a time.
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  std::vector<ucs_now> seen;
  for (int k = 1; k <= 11; k++) {
    seen.push_back(current_ucs());
    ASSERT_EQ(ucs_3pt(k, 0, 0, k + 1, 0, 0, k, 1, 0), RTNORM);
  }
  for (int k = 0; k < 10; k++) {
    ASSERT_EQ(cmd({"_UCS", "_PREVIOUS"}), RTNORM) << k;
    const ucs_now& w = seen[seen.size() - 1 - k];
    expect_ucs(w.org, w.x, w.y, "previous " + std::to_string(k + 1));
  }
  (void)X;
}

TEST_F(PlanCmdTest, ThreeDPolylineAndEllipticalArcHaveTheirExtents) {
  // A long closed 3D polyline: a helix of 400 points.
  std::vector<T> toks = {"_3DPOLY"};
  for (int k = 0; k < 400; k++) {
    double a = k * M_PI / 20;
    toks.push_back(T::pt(100 + 50 * std::cos(a), 50 * std::sin(a), k * 2.0));
  }
  toks.push_back("_C");
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const T& t : toks) {
    resbuf* rb = acutNewRb(t.type);
    if (t.type == RTSTR) rb->resval.rstring = acad_strdup(t.s.c_str());
    else
      for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i];
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
  }
  ASSERT_EQ(acedCmdS(head), RTNORM);
  acutRelRb(head);
  ads_name pl;
  last(pl);
  resbuf* g = acdbEntGet(pl);
  EXPECT_EQ(rb_text(g, 0), "POLYLINE");
  EXPECT_EQ(rb_find(g, 70)->resval.rint, 8 | 1);
  acutRelRb(g);
  int verts = 0;
  ads_name cur = {pl[0], pl[1]}, n;
  while (acdbEntNext(cur, n) == RTNORM && ent_type(n) == "VERTEX") {
    verts++;
    cur[0] = n[0], cur[1] = n[1];
  }
  EXPECT_EQ(verts, 400);
  ads_point lo, hi;
  extents(pl, lo, hi);
  expect_pt(lo, 50, -50, 0, "polyline low", 1e-9);
  expect_pt(hi, 150, 50, 798, "polyline high", 1e-9);

  // Too few points or a token that is no point: refused, nothing made.
  size_t before = ent_count();
  EXPECT_EQ(cmd({"_3DPOLY", T::pt(0, 0, 0), ""}), RTERROR);
  EXPECT_EQ(cmd({"_3DPOLY", T::pt(0, 0, 0), T::pt(1, 0, 0), "_C"}), RTERROR);
  EXPECT_EQ(cmd({"_3DPOLY", T::pt(0, 0, 0), "_W", T::pt(1, 0, 0), ""}), RTERROR);
  EXPECT_EQ(ent_count(), before);
  EXPECT_EQ(host_journal_of("cmd-error").size(), 3u);

  // Elliptical arcs: angles from the first end of the first axis,
  // counter-clockwise. The first axis from (-a,0) to (a,0), the other
  // through (0,-d): 0 to 90 runs from (-a,0) to (0,-d).
  struct arc_case {
    const char* what;
    double a, d, a0, a1;
    double lo[2], hi[2];
  };
  const arc_case arcs[] = {
      {"major first, a quarter", 40, 10, 0, 90, {-40, -10}, {0, 0}},
      {"minor first, a quarter", 10, 40, 0, 90, {-10, -40}, {0, 0}},
  };
  for (const arc_case& c : arcs) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(cmd({"_ELLIPSE", "_ARC", T::pt(-c.a, 0, 5), T::pt(c.a, 0, 5), T::pt(0, -c.d, 5), c.a0, c.a1}), RTNORM);
    ads_name e;
    last(e);
    EXPECT_EQ(ent_type(e), "ELLIPSE");
    extents(e, lo, hi);
    expect_pt(lo, c.lo[0], c.lo[1], 5, "low");
    expect_pt(hi, c.hi[0], c.hi[1], 5, "high");
  }
  // 45 to 225 from (-40,0) passes the bottom (0,-10) and the right end
  // (40,0), and ends above the axis.
  ASSERT_EQ(cmd({"_ELLIPSE", "_A", T::pt(-40, 0, 0), T::pt(40, 0, 0), 10.0, 45.0, 225.0}), RTNORM);
  ads_name e;
  last(e);
  extents(e, lo, hi);
  EXPECT_NEAR(hi[0], 40, 1e-9);
  EXPECT_NEAR(lo[1], -10, 1e-9);
  EXPECT_GT(lo[0], -40);
  EXPECT_GT(hi[1], 0);
  EXPECT_LT(hi[1], 10 * 0.999);
  // The same angles are refused, as is an axis of length 0.
  host_journal_clear();
  EXPECT_EQ(cmd({"_ELLIPSE", "_ARC", T::pt(0, 0, 0), T::pt(10, 0, 0), 3.0, 30.0, 30.0}), RTERROR);
  EXPECT_EQ(cmd({"_ELLIPSE", "_ARC", T::pt(0, 0, 0), T::pt(0, 0, 0), 3.0, 0.0, 90.0}), RTERROR);
  EXPECT_EQ(host_journal_of("cmd-error").size(), 2u);
}

TEST_F(PlanCmdTest, RegionOfArcsAnEllipticalArcAndLinesAndRefusedLoops) {
  // The half profile of a dished end: an elliptical arc from (-40,0) to
  // (0,-10), turned to (40,0)-(0,10), and two lines back to the origin.
  ASSERT_EQ(cmd({"_ELLIPSE", "_ARC", T::pt(-40, 0, 0), T::pt(40, 0, 0), T::pt(0, -10, 0), 0.0, 90.0}), RTNORM);
  ads_name el, l1, l2;
  last(el);
  ASSERT_EQ(cmd({"_ROTATE", T::ent(el), "", T::pt(0, 0, 0), 180.0}), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(40, 0, 0), T::pt(0, 0, 0), ""}), RTNORM);
  last(l1);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 10, 0), T::pt(0, 0, 0), ""}), RTNORM);
  last(l2);
  ASSERT_EQ(cmd({"_REGION", T::ent(el), T::ent(l1), T::ent(l2), ""}), RTNORM);
  ads_name r;
  last(r);
  EXPECT_EQ(ent_type(r), "REGION");
  ads_point lo, hi;
  extents(r, lo, hi);
  expect_pt(lo, 0, 0, 0, "region low", 1e-6);
  expect_pt(hi, 40, 10, 0, "region high", 1e-6);
  // Two arcs and two lines: a slot.
  ads_name arc1, arc2, s1, s2;
  ASSERT_EQ(cmd({"_ARC", T::pt(0, 10, 0), "_C", T::pt(0, 5, 0), T::pt(0, 0, 0)}), RTNORM);
  last(arc1);
  ASSERT_EQ(cmd({"_ARC", T::pt(20, 0, 0), "_C", T::pt(20, 5, 0), T::pt(20, 10, 0)}), RTNORM);
  last(arc2);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(20, 0, 0), ""}), RTNORM);
  last(s1);
  ASSERT_EQ(cmd({"_LINE", T::pt(20, 10, 0), T::pt(0, 10, 0), ""}), RTNORM);
  last(s2);
  ASSERT_EQ(cmd({"_REGION", T::ent(arc1), T::ent(s1), T::ent(arc2), T::ent(s2), ""}), RTNORM);
  last(r);
  EXPECT_EQ(ent_type(r), "REGION");
  extents(r, lo, hi);
  expect_pt(lo, -5, 0, 0, "slot low", 1e-6);
  expect_pt(hi, 25, 10, 0, "slot high", 1e-6);

  // A triangle in a tilted plane is planar: one region of three lines.
  ads_name t[3];
  const double tri[4][3] = {{200, 0, 0}, {210, 0, 0}, {210, 10, 5}, {200, 0, 0}};
  for (int k = 0; k < 3; k++) {
    ASSERT_EQ(cmd({"_LINE", T::pt(tri[k][0], tri[k][1], tri[k][2]), T::pt(tri[k + 1][0], tri[k + 1][1], tri[k + 1][2]),
                   ""}),
              RTNORM);
    last(t[k]);
  }
  size_t before = ent_count();
  ASSERT_EQ(cmd({"_REGION", T::ent(t[0]), T::ent(t[1]), T::ent(t[2]), ""}), RTNORM);
  EXPECT_EQ(ent_count(), before - 2);

  // An open chain, and a closed one out of its plane: refused, the curves stay.
  ads_name open1, skew, back;
  ASSERT_EQ(cmd({"_LINE", T::pt(100, 0, 0), T::pt(110, 0, 0), ""}), RTNORM);
  last(open1);
  ASSERT_EQ(cmd({"_3DPOLY", T::pt(300, 0, 0), T::pt(310, 0, 0), T::pt(310, 10, 0), T::pt(300, 10, 7), ""}), RTNORM);
  last(skew);
  ASSERT_EQ(cmd({"_LINE", T::pt(300, 10, 7), T::pt(300, 0, 0), ""}), RTNORM);
  last(back);
  before = ent_count();
  host_journal_clear();
  EXPECT_EQ(cmd({"_REGION", T::ent(open1), ""}), RTERROR);
  EXPECT_EQ(cmd({"_REGION", T::ent(skew), T::ent(back), ""}), RTERROR);
  EXPECT_EQ(ent_count(), before);
  std::vector<std::string> errs = host_journal_of("cmd-error");
  ASSERT_EQ(errs.size(), 2u);
  EXPECT_NE(errs[0].find("no closed loop"), std::string::npos) << errs[0];
  EXPECT_NE(errs[1].find("not planar"), std::string::npos) << errs[1];
}

TEST_F(PlanCmdTest, PurgeOfApplicationNamesCountsEntitiesBlocksAndTables) {
  for (const zt_char* a :
       {ZT_T("USED_ENT"), ZT_T("USED_NESTED"), ZT_T("UNUSED1"), ZT_T("UNUSED2"), ZT_T("UNUSED3"), ZT_T("KEEP_X")})
    ASSERT_EQ(acdbRegApp(a), RTNORM);
  ads_point o = {0, 0, 0}, p = {1, 0, 0};
  ent_make(acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, p, -3, 1001, ZT_T("USED_ENT"), 1000, ZT_T("x"), 0));
  // Used only inside a block that is inserted inside another block.
  ent_make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("INNER"), 70, 0, 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("POINT"), 10, o, -3, 1001, ZT_T("USED_NESTED"), 1070, 1, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("OUTER"), 70, 0, 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("INNER"), 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  ASSERT_EQ(cmd({"_-INSERT", "OUTER", T::pt(0, 0, 0), 1.0, 1.0, 0.0}), RTNORM);
  // A list purges only the names it matches.
  ASSERT_EQ(cmd({"_-PURGE", "_R", "UNUSED1,KEEP", "_N"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("APPID"), ZT_T("UNUSED1")));
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("UNUSED2")));
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("KEEP_X")));
  ASSERT_EQ(cmd({"_-PURGE", "_REGAPPS", "", "_NO"}), RTNORM);
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("USED_ENT")));
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("USED_NESTED")));
  EXPECT_FALSE(has(ZT_T("APPID"), ZT_T("UNUSED2")));
  EXPECT_FALSE(has(ZT_T("APPID"), ZT_T("KEEP_X")));
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("ACAD")));
  // Nothing left to purge is accepted too.
  ASSERT_EQ(cmd({"_-PURGE", "_REGAPPS", "UNUSED*", "_NO"}), RTNORM);

  // "_ALL": every kind; layer 0 and the current layer stay, used blocks too.
  ASSERT_EQ(cmd({"_-LAYER", "_M", "LR1", "_N", "LR2,LR3", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-PURGE", "_ALL", "", "_NO"}), RTNORM);
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("0")));
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("LR1")));
  EXPECT_FALSE(has(ZT_T("LAYER"), ZT_T("LR2")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("OUTER")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("INNER")));
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("USED_NESTED")));
}

TEST_F(PlanCmdTest, RenameLayerWithoutTheHyphenAndItsRefusals) {
  ASSERT_EQ(cmd({"_-LAYER", "_M", "OLD", "_N", "OTHER", ""}), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 0), ""}), RTNORM);
  ads_name l;
  last(l);
  ads_point o = {0, 0, 0};
  ent_make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("OLDB"), 70, 0, 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("POINT"), 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("OTHER"), 2, ZT_T("OLDB"), 10, o, 0));
  // Whole-drawing selections by name, before and after the renames (the
  // first ones build the drawing's indexes by layer and block name).
  EXPECT_EQ(selected_by(8, ZT_T("OLD")), 1);
  EXPECT_EQ(selected_by(2, ZT_T("OLDB")), 1);
  ASSERT_EQ(cmd({"_RENAME", "_LAYER", "OLD", "NEW_NAME"}), RTNORM);
  ASSERT_EQ(cmd({"_RENAME", "_B", "OLDB", "NEWB"}), RTNORM);
  resbuf* g = acdbEntGet(l);
  EXPECT_EQ(rb_text(g, 8), "NEW_NAME");
  acutRelRb(g);
  EXPECT_EQ(selected_by(8, ZT_T("NEW_NAME")), 1);
  EXPECT_EQ(selected_by(8, ZT_T("OLD")), 0);
  EXPECT_EQ(selected_by(2, ZT_T("NEWB")), 1);
  EXPECT_EQ(selected_by(2, ZT_T("OLDB")), 0);
  host_journal_clear();
  EXPECT_EQ(cmd({"_RENAME", "_LAYER", "NEW_NAME", "OTHER"}), RTERROR);   // exists
  EXPECT_EQ(cmd({"_RENAME", "_LAYER", "NEW_NAME", "BAD<NAME"}), RTERROR);  // invalid
  EXPECT_EQ(cmd({"_RENAME", "_LAYER", "NOPE", "X1"}), RTERROR);         // missing
  EXPECT_EQ(host_journal_of("cmd-error").size(), 3u);
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("NEW_NAME")));
}

TEST_F(PlanCmdTest, ExplodeModeZeroRefusesANonUniformInsert) {
  ads_point o = {0, 0, 0}, p = {1, 0, 0};
  ent_make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("B"), 70, 0, 10, o, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, p, 0));
  ent_make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  ASSERT_EQ(cmd({"_-INSERT", "B", T::pt(0, 0, 0), 2.0, 1.0, 0.0}), RTNORM);
  ads_name ins, after;
  last(ins);
  ASSERT_EQ(set_int_var("EXPLMODE", 0), RTNORM);
  cmd({"_EXPLODE", T::ent(ins), ""});
  last(after);
  EXPECT_EQ(host_db_handle(after), host_db_handle(ins)) << "no new entity";
  ASSERT_EQ(set_int_var("EXPLMODE", 1), RTNORM);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(ins), ""}), RTNORM);
  last(after);
  EXPECT_EQ(ent_type(after), "LINE");
}

TEST_F(PlanCmdTest, BareApplicationNameDeletesItsDataAndAppsComeInStoredOrder) {
  for (const zt_char* a : {ZT_T("ZZ_APP"), ZT_T("AA_APP"), ZT_T("MM_APP")}) ASSERT_EQ(acdbRegApp(a), RTNORM);
  ads_point o = {0, 0, 0}, p = {1, 0, 0};
  ent_make(acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, p, -3, 1001, ZT_T("ZZ_APP"), 1000, ZT_T("z"), 1001,
                         ZT_T("AA_APP"), 1070, 1, 1001, ZT_T("MM_APP"), 1040, 2.5, 0));
  ads_name e;
  last(e);
  EXPECT_EQ(app_names(e), (std::vector<std::string>{"ZZ_APP", "AA_APP", "MM_APP"}));
  resbuf* apps = acutBuildList(RTSTR, ZT_T("MM_APP"), RTSTR, ZT_T("ZZ_APP"), 0);
  resbuf* two = acdbEntGetX(e, apps);
  acutRelRb(apps);
  std::vector<std::string> got;
  for (const resbuf* r = two; r; r = r->rbnext)
    if (r->restype == 1001) got.push_back(zt_to_utf8(r->resval.rstring));
  acutRelRb(two);
  EXPECT_EQ(got, (std::vector<std::string>{"ZZ_APP", "MM_APP"})) << "stored order, not the asked order";
  resbuf* mod = acutBuildList(-1, e, -3, 1001, ZT_T("AA_APP"), 0);
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  EXPECT_EQ(app_names(e), (std::vector<std::string>{"ZZ_APP", "MM_APP"}));
}

TEST_F(PlanCmdTest, InjectedEntityChainFaultGivesTheEntityItselfOrAnEarlierOne) {
  ads_point o = {0, 0, 0}, p = {1, 0, 0};
  for (int k = 0; k < 4; k++) ASSERT_EQ(make_line(o, p), RTNORM);
  std::vector<std::string> hs = host_db_handles(nullptr);
  ASSERT_EQ(hs.size(), 4u);
  auto walk = [&](size_t steps) {
    std::vector<std::string> seen;
    ads_name cur, n;
    if (acdbEntNext(nullptr, cur) != RTNORM) return seen;
    seen.push_back(host_db_handle(cur));
    for (size_t k = 0; k < steps && acdbEntNext(cur, n) == RTNORM; k++) {
      seen.push_back(host_db_handle(n));
      cur[0] = n[0], cur[1] = n[1];
    }
    return seen;
  };
  ASSERT_EQ(host_db_entnext_cycle(hs[2], hs[2]), RTNORM);
  EXPECT_EQ(walk(4), (std::vector<std::string>{hs[0], hs[1], hs[2], hs[2], hs[2]}));
  ASSERT_EQ(host_db_entnext_cycle(hs[3], hs[1]), RTNORM);
  EXPECT_EQ(walk(6), (std::vector<std::string>{hs[0], hs[1], hs[2], hs[3], hs[1], hs[2], hs[3]}));
  EXPECT_EQ(host_db_entnext_cycle("FFFF", hs[1]), RTERROR);
  ASSERT_EQ(host_db_entnext_cycle("", ""), RTNORM);
  EXPECT_EQ(walk(6), (std::vector<std::string>{hs[0], hs[1], hs[2], hs[3]}));
}
