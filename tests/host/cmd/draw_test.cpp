// Drawing and editing commands: the entities each form makes and what each
// refuses; THICKNESS, CECOLOR; move, explode and purge.
#include <algorithm>

#include "doc_fixture.h"
#include "host/dxf.h"

namespace {
class DrawTest : public CmdDocTest {
 protected:
  // The last entity's data (released by the caller).
  static resbuf* last_data() {
    ads_name e;
    if (acdbEntLast(e) != RTNORM) return nullptr;
    return ent_all(e);
  }
};

double real_of(const resbuf* rb, int code) {
  const resbuf* r = rb_find(rb, code);
  return r ? r->resval.rreal : -12345;
}
int int_of(const resbuf* rb, int code) {
  const resbuf* r = rb_find(rb, code);
  return r ? r->resval.rint : -12345;
}
std::vector<double> reals_of(const resbuf* rb, int code) {
  std::vector<double> v;
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) v.push_back(std::round(rb->resval.rreal * 1e9) / 1e9);
  return v;
}
}  // namespace

TEST_F(DrawTest, ArcForms) {
  struct arc_case {
    const char* what;
    std::vector<T> toks;
    double cx, cy, r, a0, a1;  // degrees
  };
  const arc_case cases[] = {
      {"centre start end", {"_ARC", "_C", T::pt(0, 0), T::pt(2, 0), T::pt(0, 5)}, 0, 0, 2, 0, 90},
      {"centre start angle", {"_ARC", "_CE", T::pt(1, 1), T::pt(3, 1), "_A", 180.0}, 1, 1, 2, 0, 180},
      {"centre start negative angle", {"_ARC", "_CE", T::pt(0, 0), T::pt(1, 0), "_A", -90.0}, 0, 0, 1, 270, 0},
      {"start centre end", {"_ARC", T::pt(1, 0), "_C", T::pt(0, 0), T::pt(-1, 0)}, 0, 0, 1, 0, 180},
      {"start end radius", {"_ARC", T::pt(1, 0), "_E", T::pt(0, 1), "_R", 1.0}, 0, 0, 1, 0, 90},
      {"start end negative radius", {"_ARC", T::pt(1, 0), "_E", T::pt(0, 1), "_R", -1.0}, 1, 1, 1, 270, 180},
  };
  for (const arc_case& k : cases) {
    SCOPED_TRACE(k.what);
    resbuf* head = nullptr;
    (void)head;
    std::vector<T> toks = k.toks;
    // Send the tokens through the same builder the tests use.
    resbuf* list = nullptr;
    resbuf* tail = nullptr;
    for (const T& t : toks) {
      resbuf* rb = acutNewRb(t.type);
      if (t.type == RTSTR) rb->resval.rstring = acad_strdup(t.s.c_str());
      else if (t.type == RTREAL) rb->resval.rreal = t.v[0];
      else
        for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i];
      if (tail) tail->rbnext = rb;
      else list = rb;
      tail = rb;
    }
    ASSERT_EQ(acedCmdS(list), RTNORM);
    acutRelRb(list);
    resbuf* rb = last_data();
    EXPECT_EQ(rb_text(rb, 0), "ARC");
    expect_pt(rb_find(rb, 10)->resval.rpoint, k.cx, k.cy, 0, "centre");
    EXPECT_NEAR(real_of(rb, 40), k.r, 1e-9);
    EXPECT_NEAR(std::fmod(real_of(rb, 50), 2 * M_PI), k.a0 * M_PI / 180, 1e-9);
    EXPECT_NEAR(std::fmod(real_of(rb, 51), 2 * M_PI), k.a1 * M_PI / 180, 1e-9);
    acutRelRb(rb);
  }
}

TEST_F(DrawTest, ThicknessAndColourGoOnNewEntities) {
  ASSERT_EQ(set_real_var("THICKNESS", 2.5), RTNORM);
  ASSERT_EQ(cmd({"_-COLOR", 3}), RTNORM);
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("CECOLOR"), &v), RTNORM);
  EXPECT_EQ(zt_to_utf8(v.resval.rstring), "3");
  acad_free(v.resval.rstring);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(4, 0), ""}), RTNORM);
  ads_name line;
  last(line);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(10, 0), 1.0}), RTNORM);
  ads_name circ;
  last(circ);
  for (const ads_name* e : {&line, &circ}) {
    resbuf* rb = acdbEntGet(*e);
    EXPECT_NEAR(real_of(rb, 39), 2.5, 1e-12) << rb_text(rb, 0);
    EXPECT_EQ(int_of(rb, 62), 3) << rb_text(rb, 0);
    acutRelRb(rb);
  }
  // The extents reach up by the thickness.
  ads_point lo, hi;
  ASSERT_EQ(host_ent_extents(circ, lo, hi), RTNORM);
  EXPECT_NEAR(hi[2], 2.5, 1e-9);
  EXPECT_NEAR(lo[0], 9, 1e-9);
  // A face takes no thickness; BYLAYER puts the colour back.
  ASSERT_EQ(cmd({"_3DFACE", T::pt(0, 0), T::pt(1, 0), T::pt(1, 1), "", ""}), RTNORM);
  resbuf* rb = last_data();
  EXPECT_EQ(rb_find(rb, 39), nullptr);
  acutRelRb(rb);
  ASSERT_EQ(cmd({"_COLOR", "_BYLAYER"}), RTNORM);
  ASSERT_EQ(set_real_var("THICKNESS", 0), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(4, 0), ""}), RTNORM);
  rb = last_data();
  EXPECT_EQ(rb_find(rb, 62), nullptr);
  EXPECT_EQ(rb_find(rb, 39), nullptr);
  acutRelRb(rb);
  EXPECT_EQ(host_journal_of("cmd")[0], "_-COLOR 3");
}

TEST_F(DrawTest, PolylineWidthsArcsAndClosing) {
  // The sequence a script's PLINE with an arc sends.
  ASSERT_EQ(cmd({"_PLINE", T::pt(0, 0), "_W", 0.0, 0.0, T::pt(10, 0), "_A", T::pt(10, 10), "_L", T::pt(0, 10), "_C"}),
            RTNORM);
  resbuf* rb = last_data();
  EXPECT_EQ(rb_text(rb, 0), "LWPOLYLINE");
  EXPECT_EQ(int_of(rb, 90), 4);
  EXPECT_EQ(int_of(rb, 70), 1);
  // The arc leaves along +X and ends at (10,10): a half circle to the left.
  EXPECT_EQ(reals_of(rb, 42), (std::vector<double>{1}));
  acutRelRb(rb);
  ASSERT_EQ(cmd({"_PLINE", T::pt(0, 0), "_W", 1.0, 2.0, T::pt(5, 0), T::pt(5, 5), ""}), RTNORM);
  rb = last_data();
  EXPECT_EQ(int_of(rb, 70), 0);
  EXPECT_EQ(reals_of(rb, 40), (std::vector<double>{1, 2, 0}));
  EXPECT_EQ(reals_of(rb, 41), (std::vector<double>{2, 2, 0}));
  acutRelRb(rb);
}

TEST_F(DrawTest, FacesEllipsesAndPoints) {
  struct face_case {
    std::vector<const char*> inv;  // "_I" or "" before each of four points
    int flags;
  };
  const face_case faces[] = {{{"", "", "", ""}, 0},
                             {{"_I", "", "_I", ""}, 5},
                             {{"", "_I", "", "_I"}, 10},
                             {{"_I", "_I", "_I", "_I"}, 15}};
  for (const face_case& f : faces) {
    std::vector<T> t = {"_3DFACE"};
    const double p[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; k++) {
      if (*f.inv[k]) t.push_back(T(f.inv[k]));
      t.push_back(T::pt(p[k][0], p[k][1]));
    }
    t.push_back(T(""));
    resbuf* list = nullptr;
    resbuf* tail = nullptr;
    for (const T& x : t) {
      resbuf* rb = acutNewRb(x.type);
      if (x.type == RTSTR) rb->resval.rstring = acad_strdup(x.s.c_str());
      else
        for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = x.v[i];
      if (tail) tail->rbnext = rb;
      else list = rb;
      tail = rb;
    }
    ASSERT_EQ(acedCmdS(list), RTNORM);
    acutRelRb(list);
    resbuf* rb = last_data();
    EXPECT_EQ(int_of(rb, 70), f.flags);
    expect_pt(rb_find(rb, 13)->resval.rpoint, 0, 1, 0, "fourth point");
    acutRelRb(rb);
  }
  // A triangle: Enter for the fourth point repeats the third.
  ASSERT_EQ(cmd({"_3DFACE", "_I", T::pt(0, 0), T::pt(2, 0), "_I", T::pt(0, 2), "", ""}), RTNORM);
  resbuf* rb = last_data();
  EXPECT_EQ(int_of(rb, 70), 5);
  expect_pt(rb_find(rb, 13)->resval.rpoint, 0, 2, 0, "repeated third point");
  acutRelRb(rb);
  // The ellipse of a circular section drawn in a UCS turned about Y: the
  // other axis given by a point off the plane counts by its distance.
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", "_Y", 90.0}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_Y", 90.0}), RTNORM);
#endif
  ASSERT_EQ(cmd({"_ELLIPSE", "_C", T::pt(0, 0, 0), T::pt(0, 2, 0), T::pt(0, 0, 2)}), RTNORM);
  rb = last_data();
  EXPECT_EQ(rb_text(rb, 0), "ELLIPSE");
  EXPECT_NEAR(real_of(rb, 40), 1, 1e-12);
  expect_pt(rb_find(rb, 11)->resval.rpoint, 0, 2, 0, "major axis");
  expect_pt(rb_find(rb, 210)->resval.rpoint, 1, 0, 0, "normal");
  acutRelRb(rb);
  ASSERT_EQ(cmd({"_ELLIPSE", "_C", T::pt(0, 0, 0), T::pt(0, 1, 0), 3.0}), RTNORM);
  rb = last_data();
  EXPECT_NEAR(real_of(rb, 40), 1.0 / 3, 1e-12);
  acutRelRb(rb);
  ASSERT_EQ(cmd({"_POINT", T::pt(1, 2, 3)}), RTNORM);
  rb = last_data();
  EXPECT_EQ(rb_text(rb, 0), "POINT");
  expect_pt(rb_find(rb, 10)->resval.rpoint, 3, 2, -1, "point in the world");
  acutRelRb(rb);
}

TEST_F(DrawTest, MalformedInputIsRefusedAndChangesNothing) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 0), ""}), RTNORM);
  ads_name line;
  last(line);
  struct bad {
    std::vector<T> toks;
    const char* error;
  };
  const bad cases[] = {
      {{"_ARC", "_C", T::pt(0, 0), T::pt(0, 0), T::pt(1, 1)}, "_ARC: the start point is the centre"},
      {{"_ARC", T::pt(0, 0), "_E", T::pt(10, 0), "_R", 1.0}, "_ARC: the radius is too small for the two points"},
      {{"_ARC", T::pt(0, 0), T::pt(1, 1), T::pt(2, 0)}, "_ARC: the three-point form is not supported, got 1,1,0"},
      {{"_ARC", "_CE", T::pt(0, 0), T::pt(1, 0), "_A", 0.0},
       "_ARC: the included angle must lie between -360 and 360 and not be 0"},
      {{"_PLINE", T::pt(0, 0), T::pt(1, 0), "_A", "_C"}, "_PLINE: ambiguous option _C in arc mode (CEnter or CLose)"},
      {{"_PLINE", T::pt(0, 0), "_W", -1.0, 1.0}, "_PLINE: a width below 0"},
      {{"_PLINE", T::pt(0, 0), "_X"}, "_PLINE: unexpected token _X"},
      {{"_3DFACE", T::pt(0, 0), "big"}, "_3DFACE: expected a point, got big"},
      {{"_3DFACE", T::pt(0, 0), T::pt(1, 0), T::pt(1, 1), T::pt(0, 1), T::pt(0, 2)},
       "_3DFACE: only one face per command is supported, got "},
      {{"_ELLIPSE", T::pt(0, 0)}, "_ELLIPSE: only the centre and arc forms are supported, got "},
      {{"_ELLIPSE", "_C", T::pt(0, 0), T::pt(0, 0), 1.0}, "_ELLIPSE: the axis end point is the centre"},
      {{"_-COLOR", 300}, "_-COLOR: not a colour: 300"},
      {{"_COLOR", "_PINK"}, "_COLOR: not a colour: _PINK"},
      {{"_MOVE", T::ent(line), "", "here"}, "_MOVE: expected a point, got here"},
      {{"_EXPLODE", "x"}, "_EXPLODE: expected an object, got x"},
      {{"_-PURGE", "_NOTHING"}, "_-PURGE: unknown option _NOTHING"},
      {{"_PURGE", "_B", "*", "_MAYBE"}, "_PURGE: expected Yes or No, got _MAYBE"},
  };
  resbuf* before = acdbEntGet(line);
  std::vector<std::string> handles = host_db_handles(nullptr);
  for (const bad& b : cases) {
    SCOPED_TRACE(b.error);
    host_journal_clear();
    resbuf* list = nullptr;
    resbuf* tail = nullptr;
    for (const T& t : b.toks) {
      resbuf* rb = acutNewRb(t.type);
      switch (t.type) {
        case RTSTR: rb->resval.rstring = acad_strdup(t.s.c_str()); break;
        case RTREAL: rb->resval.rreal = t.v[0]; break;
        case RTSHORT: rb->resval.rint = (short)t.v[0]; break;
        case RT3DPOINT: for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i]; break;
        default: rb->resval.rlname[0] = t.n[0], rb->resval.rlname[1] = t.n[1]; break;
      }
      if (tail) tail->rbnext = rb;
      else list = rb;
      tail = rb;
    }
    EXPECT_EQ(acedCmdS(list), RTERROR);
    acutRelRb(list);
    auto errs = host_journal_of("cmd-error");
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_EQ(errs[0].substr(0, std::string(b.error).size()), b.error);
    EXPECT_EQ(host_journal_of("cmd").size(), 1u);
    EXPECT_EQ(host_db_handles(nullptr), handles);
    EXPECT_FALSE(host_cmd_pending());
  }
  resbuf* after = acdbEntGet(line);
  expect_pt(rb_find(after, 11)->resval.rpoint, 1, 0, 0, "the line stayed");
  acutRelRb(before);
  acutRelRb(after);
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("CECOLOR"), &v), RTNORM);
  EXPECT_EQ(zt_to_utf8(v.resval.rstring), "BYLAYER");
  acad_free(v.resval.rstring);
}

TEST_F(DrawTest, MoveByTwoPointsAndByDisplacement) {
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 0), ""}), RTNORM);
  ads_name e;
  last(e);
  ads_point w = {1, 0, 0};
  resbuf* mod = acutBuildList(-1, e, -3, 1001, ZT_T("3R-EZ"), 1011, w, 1010, w, 0);
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  ASSERT_EQ(cmd({"_MOVE", T::ent(e), "", T::pt(1, 1, 1), T::pt(2, 3, 4)}), RTNORM);
  ASSERT_EQ(cmd({"_MOVE", T::ent(e), "", "_D", T::pt(0, 0, 10)}), RTNORM);
  ASSERT_EQ(cmd({"_MOVE", T::ent(e), "", T::pt(-1, 0, 0), ""}), RTNORM);
  resbuf* rb = ent_all(e);
  expect_pt(rb_find(rb, 10)->resval.rpoint, 0, 2, 13, "start");
  expect_pt(rb_find(rb, 1011)->resval.rpoint, 1, 2, 13, "1011 moved");
  expect_pt(rb_find(rb, 1010)->resval.rpoint, 1, 0, 0, "1010 stayed");
  acutRelRb(rb);
}

TEST_F(DrawTest, LayerWithoutTheHyphenTakesTheSameOptions) {
  ASSERT_EQ(cmd({"_LAYER", "_THAW", "0", "_ON", "0", "_S", "0", ""}), RTNORM);
  ASSERT_EQ(cmd({"_LAYER", "_N", "CLR1", "_CO", 4, "CLR1", ""}), RTNORM);
  resbuf* l = acdbTblSearch(ZT_T("LAYER"), ZT_T("CLR1"), 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(int_of(l, 62), 4);
  acutRelRb(l);
}

// A block with an attribute definition, a circle and a line with extended
// data, inserted scaled by 2 and turned 90 degrees, then exploded.
TEST_F(DrawTest, ExplodeOfAScaledAndTurnedInsertWithAttributes) {
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  ads_point o = {0, 0, 0}, p = {1, 0, 0}, ap = {0, 1, 0};
  resbuf* l1 = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("VALVE"), 70, 2, 10, o, 0);
  resbuf* l2 = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 11, p, -3, 1001, ZT_T("3R-EZ"), 1011, p, 0);
  resbuf* l3 = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("0"), 10, p, 40, 0.5, 0);
  resbuf* l4 = acutBuildList(RTDXF0, ZT_T("ATTDEF"), 8, ZT_T("0"), 10, ap, 40, 0.25, 1, ZT_T("X"), 3, ZT_T("Tag?"), 2,
                             ZT_T("TAG"), 70, 0, 0);
  resbuf* l5 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  for (resbuf* r : {l1, l2, l3, l4, l5}) {
    ASSERT_EQ(acdbEntMake(r), RTNORM);
    acutRelRb(r);
  }
  ASSERT_EQ(cmd({"_-INSERT", "VALVE", T::pt(10, 10), 2.0, 2.0, 90.0, "V-1"}), RTNORM);
  ads_name ins;
  last(ins);
  ASSERT_EQ(ent_count(), 1u);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(ins)}), RTNORM);
  EXPECT_EQ(acdbEntGet(ins), nullptr);
  ASSERT_EQ(ent_count(), 3u);
  ads_name e;
  ASSERT_EQ(acdbEntNext(nullptr, e), RTNORM);
  while (ent_type(e) != "LINE") ASSERT_EQ(acdbEntNext(e, e), RTNORM);
  resbuf* rb = ent_all(e);
  expect_pt(rb_find(rb, 10)->resval.rpoint, 10, 10, 0, "line start");
  expect_pt(rb_find(rb, 11)->resval.rpoint, 10, 12, 0, "line end");
  expect_pt(rb_find(rb, 1011)->resval.rpoint, 10, 12, 0, "1011 went with it");
  acutRelRb(rb);
  ASSERT_EQ(acdbEntNext(e, e), RTNORM);
  rb = acdbEntGet(e);
  EXPECT_EQ(rb_text(rb, 0), "CIRCLE");
  EXPECT_NEAR(real_of(rb, 40), 1, 1e-12);
  expect_pt(rb_find(rb, 10)->resval.rpoint, 10, 12, 0, "circle centre");
  acutRelRb(rb);
  ASSERT_EQ(acdbEntNext(e, e), RTNORM);
  rb = acdbEntGet(e);
  EXPECT_EQ(rb_text(rb, 0), "ATTDEF");
  EXPECT_EQ(rb_text(rb, 2), "TAG");
  EXPECT_NEAR(real_of(rb, 40), 0.5, 1e-12);
  expect_pt(rb_find(rb, 10)->resval.rpoint, 8, 10, 0, "attribute definition");
  acutRelRb(rb);
  // Non-uniform scale: a text cannot follow it, so the host leaves the insert.
  ASSERT_EQ(cmd({"_-INSERT", "VALVE", T::pt(0, 0), 2.0, 1.0, 0.0, "V-2"}), RTNORM);
  last(ins);
  host_journal_clear();
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(ins), ""}), RTNORM);
  EXPECT_TRUE(host_journal_of("unsupported").size() == 1u) << "the attribute definition cannot be scaled so";
  rb = acdbEntGet(ins);
  EXPECT_NE(rb, nullptr);
  acutRelRb(rb);
}

TEST_F(DrawTest, NonUniformExplodeMakesEllipsesFromCircles) {
  ads_point o = {0, 0, 0}, p = {1, 0, 0};
  resbuf* l1 = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("RING"), 70, 0, 10, o, 0);
  resbuf* l2 = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, p, 40, 1.0, 0);
  resbuf* l3 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  for (resbuf* r : {l1, l2, l3}) {
    ASSERT_EQ(acdbEntMake(r), RTNORM);
    acutRelRb(r);
  }
  ASSERT_EQ(cmd({"_-INSERT", "RING", T::pt(0, 0), 1.0, 3.0, 0.0}), RTNORM);
  ads_name ins, e;
  last(ins);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(ins)}), RTNORM);
  last(e);
  resbuf* rb = acdbEntGet(e);
  EXPECT_EQ(rb_text(rb, 0), "ELLIPSE");
  expect_pt(rb_find(rb, 10)->resval.rpoint, 1, 0, 0, "centre");
  expect_pt(rb_find(rb, 11)->resval.rpoint, 0, 3, 0, "major axis");
  EXPECT_NEAR(real_of(rb, 40), 1.0 / 3, 1e-12);
  acutRelRb(rb);
}

TEST_F(DrawTest, PurgeRemovesOnlyUnusedBlocksAndLayers) {
  ads_point o = {0, 0, 0};
  for (const zt_char* name : {ZT_T("NESTED"), ZT_T("USED"), ZT_T("UNUSED"), ZT_T("ISOD1")}) {
    resbuf* l1 = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 70, 0, 10, o, 0);
    resbuf* l2 = zt_to_utf8(name) == "USED" ? acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("NESTED"), 10, o, 0)
                                            : acutBuildList(RTDXF0, ZT_T("POINT"), 8, ZT_T("LR9"), 10, o, 0);
    resbuf* l3 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    for (resbuf* r : {l1, l2, l3}) {
      ASSERT_EQ(acdbEntMake(r), RTNORM);
      acutRelRb(r);
    }
  }
  ASSERT_EQ(cmd({"_-INSERT", "USED", T::pt(0, 0), 1.0, 1.0, 0.0}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_N", "LR1,LR2", ""}), RTNORM);
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 0), ""}), RTNORM);
  ads_name line;
  last(line);
  ASSERT_EQ(cmd({"_CHPROP", T::ent(line), "", "_LA", "LR2", ""}), RTNORM);
  auto has = [](const zt_char* tb, const zt_char* n) {
    resbuf* r = acdbTblSearch(tb, n, 0);
    acutRelRb(r);
    return r != nullptr;
  };
  ASSERT_EQ(cmd({"_-PURGE", "_BLOCKS", "ISOD*", "_NO"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("BLOCK"), ZT_T("ISOD1")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("UNUSED")));
  ASSERT_EQ(cmd({"_PURGE", "_BLOCKS", "", "_NO"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("BLOCK"), ZT_T("UNUSED")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("USED")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("NESTED")));
  ASSERT_EQ(cmd({"_-PURGE", "_LAYERS", "LR*", "_NO"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("LAYER"), ZT_T("LR1")));
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("LR2")));
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("LR9")));  // used inside a block
  // A block whose only insert is erased goes; one whose insert was erased
  // and brought back stays.
  for (const zt_char* name : {ZT_T("GONE1"), ZT_T("BACK1")}) {
    resbuf* l1 = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 70, 0, 10, o, 0);
    resbuf* l2 = acutBuildList(RTDXF0, ZT_T("POINT"), 10, o, 0);
    resbuf* l3 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    for (resbuf* r : {l1, l2, l3}) {
      ASSERT_EQ(acdbEntMake(r), RTNORM);
      acutRelRb(r);
    }
    ASSERT_EQ(cmd({"_-INSERT", zt_to_utf8(name).c_str(), T::pt(0, 0), 1.0, 1.0, 0.0}), RTNORM);
  }
  ASSERT_EQ(cmd({"_-PURGE", "_BLOCKS", "GONE1,BACK1", "_NO"}), RTNORM);  // the index of inserts is built
  ads_name back;
  last(back);
  ASSERT_EQ(acdbEntDel(back), RTNORM);
  EXPECT_EQ(selected_by(2, ZT_T("BACK1")), 0);  // the erased insert leaves the index
  ASSERT_EQ(acdbEntDel(back), RTNORM);
  EXPECT_EQ(selected_by(2, ZT_T("BACK1")), 1);
  ads_name gone;
  ASSERT_EQ(acdbEntNext(nullptr, gone), RTNORM);
  for (ads_name n; acdbEntNext(gone, n) == RTNORM && !(n[0] == back[0] && n[1] == back[1]);) gone[0] = n[0], gone[1] = n[1];
  ASSERT_EQ(acdbEntDel(gone), RTNORM);
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("BACK1")));
  ASSERT_EQ(cmd({"_-PURGE", "_BLOCKS", "GONE1,BACK1", "_NO"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("BLOCK"), ZT_T("GONE1")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("BACK1")));
  // With questions: one answer per name that can go.
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0), T::pt(1, 0), ""}), RTNORM);
  ads_name l2;
  last(l2);
  ASSERT_EQ(cmd({"_ERASE", T::ent(line), T::ent(l2), ""}), RTNORM);
  ASSERT_EQ(cmd({"_-PURGE", "_LA", "LR2", "_Y", "_N"}), RTNORM);
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("LR2")));
  ASSERT_EQ(cmd({"_-PURGE", "_LA", "LR2", "_Y", "_Y"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("LAYER"), ZT_T("LR2")));
  // Purged after an undo mark, back with the undo, and purged again.
  for (resbuf* r : {acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("AGAIN"), 70, 0, 10, o, 0),
                    acutBuildList(RTDXF0, ZT_T("POINT"), 10, o, 0), acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)}) {
    ASSERT_EQ(acdbEntMake(r), RTNORM);
    acutRelRb(r);
  }
  ASSERT_EQ(cmd({"_UNDO", "_M"}), RTNORM);
  ASSERT_EQ(cmd({"_-PURGE", "_BLOCKS", "", "_NO"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("BLOCK"), ZT_T("AGAIN")));
  ASSERT_EQ(cmd({"_UNDO", "_B"}), RTNORM);
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("AGAIN")));
  ASSERT_EQ(cmd({"_-PURGE", "_BLOCKS", "AGAIN", "_NO"}), RTNORM);
  EXPECT_FALSE(has(ZT_T("BLOCK"), ZT_T("AGAIN")));
  // The saved drawing has neither.
  std::string text, err;
  ASSERT_EQ(host_dxf_write_text(host_db_of_doc(doc), &text, &err), 0) << err;
  EXPECT_EQ(text.find("\nUNUSED\n"), std::string::npos);
  EXPECT_EQ(text.find("\nLR2\n"), std::string::npos);
}

TEST_F(DrawTest, ZoomScaleRelativeAndAbsolute) {
  auto viewsize = [] {
    resbuf rb;
    return acedGetVar(ZT_T("VIEWSIZE"), &rb) == RTNORM ? rb.resval.rreal : -1;
  };
  ASSERT_EQ(cmd({"_ZOOM", "_W", T::pt(0, 0), T::pt(30, 20)}), RTNORM);
  EXPECT_DOUBLE_EQ(viewsize(), 20);
  // ".5x": half the magnification, twice the view height.
  ASSERT_EQ(cmd({"_ZOOM", "_S", ".5x"}), RTNORM);
  EXPECT_DOUBLE_EQ(viewsize(), 40);
  ASSERT_EQ(cmd({"_ZOOM", "_S", "2X"}), RTNORM);
  EXPECT_DOUBLE_EQ(viewsize(), 20);
  ASSERT_EQ(cmd({"_ZOOM", "_S", "2"}), RTNORM);
  EXPECT_DOUBLE_EQ(viewsize(), 5);
  for (const char* bad : {"x", "0x", "-1", "half"}) EXPECT_EQ(cmd({"_ZOOM", "_S", bad}), RTERROR) << bad;
  EXPECT_DOUBLE_EQ(viewsize(), 5);
}

// A command whose entity cannot be made (here for lack of memory for its
// data) fails and makes nothing; it is never passed over as done.
TEST_F(DrawTest, AnEntityThatCannotBeMadeFailsTheCommand) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  const std::vector<std::string> handles = host_db_handles(nullptr);
  struct make_case {
    const char* what;
    std::vector<T> toks;
  };
  const make_case cases[] = {
      {"_CIRCLE", {"_CIRCLE", T::pt(0, 0), 5.0}},
      {"_LINE", {"_LINE", T::pt(0, 0), T::pt(1, 0), ""}},
      {"_TEXT", {"_TEXT", T::pt(0, 0), 2.5, 0.0, "A"}},
  };
  for (const make_case& k : cases) {
    SCOPED_TRACE(k.what);
    resbuf* list = nullptr;
    resbuf* tail = nullptr;
    for (const T& t : k.toks) {
      resbuf* rb = acutNewRb(t.type);
      if (t.type == RTSTR) rb->resval.rstring = acad_strdup(t.s.c_str());
      else if (t.type == RTREAL) rb->resval.rreal = t.v[0];
      else for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i];
      if (tail) tail->rbnext = rb;
      else list = rb;
      tail = rb;
    }
    host_journal_clear();
    host_alloc_fail_after(1, true);
    const int rc = acedCmdS(list);
    host_alloc_fail_after(0);
    acutRelRb(list);
    EXPECT_EQ(rc, RTERROR);
    const auto errs = host_journal_of("cmd-error");
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_NE(errs[0].find("could not make"), std::string::npos) << errs[0];
    EXPECT_EQ(host_db_handles(nullptr), handles);
    EXPECT_FALSE(host_cmd_pending());
  }
#endif
}
