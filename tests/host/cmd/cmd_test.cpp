// The command processor: the journal, follow-up questions, refusals,
// commands waiting for tokens, layers, UCS forms of the profile's host,
// named UCSs, editing with extended data, solids, area.
#include <cmath>

#include "cmd_fixture.h"
#include "host/docs.h"
#include "host/dxf.h"
#include "host/lisp.h"

namespace {
class CmdTest : public ::testing::Test {
 protected:
  host_doc* doc = nullptr;
  void SetUp() override {
    host_reset();
    std::string err;
    doc = host_doc_open("C:\\ZT_NO_SUCH_FOLDER\\CMDTEST.dwg", &err);
    ASSERT_NE(doc, nullptr) << err;
    host_journal_clear();
  }
  void TearDown() override {
    host_doc_close_all();
    host_reset();
  }
  static void last(ads_name n) { ASSERT_EQ(acdbEntLast(n), RTNORM); }
};

resbuf* layer_rec(const char* name) { return acdbTblSearch(ZT_T("LAYER"), zt_from_utf8(name).c_str(), 0); }

void expect_ucs(const double o[3], const double x[3], const double y[3], const char* what) {
  ucs_now u = current_ucs();
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(u.org[i], o[i], 1e-9) << what << " origin " << i;
    EXPECT_NEAR(u.x[i], x[i], 1e-9) << what << " x " << i;
    EXPECT_NEAR(u.y[i], y[i], 1e-9) << what << " y " << i;
  }
}
}  // namespace

TEST_F(CmdTest, JournalHoldsEveryTokenAndUnknownsFail) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(10, 0.5, 0), ""}), RTNORM);
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(1, 2, 3), 2.5}), RTNORM);
  EXPECT_EQ(host_journal_of("cmd"), (std::vector<std::string>{"_LINE 0,0,0 10,0.5,0 \"\"", "_CIRCLE 1,2,3 2.5"}));
  ads_name e;
  last(e);
  resbuf* rb = acdbEntGet(e);
  EXPECT_EQ(rb_text(rb, 0), "CIRCLE");
  acutRelRb(rb);
  host_journal_clear();
  EXPECT_EQ(cmd({"_FROBNICATE", "x"}), RTERROR);
  EXPECT_EQ(cmd({"_-LAYER", "_BOGUS", "A", ""}), RTERROR);
  EXPECT_EQ(cmd({"_CIRCLE", T::pt(1, 2, 3), "big"}), RTERROR);
  auto errs = host_journal_of("cmd-error");
  ASSERT_EQ(errs.size(), 3u);
  EXPECT_EQ(errs[0], "unknown command _FROBNICATE");
  EXPECT_EQ(errs[1], "_-LAYER: unknown option _BOGUS");
  EXPECT_EQ(errs[2], "_CIRCLE: expected a number, got big");
  EXPECT_EQ(layer_rec("A"), nullptr);
}

TEST_F(CmdTest, InjectedRefusalFailsTheCommandAndChangesNothing) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(1, 0, 0), ""}), RTNORM);
  ads_name e;
  last(e);
  host_cmd_refuse("_ERASE");
  EXPECT_EQ(cmd({"_ERASE", T::ent(e), ""}), RTERROR);
  EXPECT_EQ(host_journal_of("cmd-refused"), (std::vector<std::string>{"_ERASE"}));
  resbuf* rb = acdbEntGet(e);
  EXPECT_NE(rb, nullptr);
  acutRelRb(rb);
  host_cmd_refuse("_ERASE", false);
  EXPECT_EQ(cmd({"_ERASE", T::ent(e), ""}), RTNORM);
  EXPECT_EQ(acdbEntGet(e), nullptr);
}

TEST_F(CmdTest, UnfinishedCommandWaitsForTheNextCallAndEmptyCallCancels) {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0)}), RTNORM);
  EXPECT_TRUE(host_cmd_pending());
  EXPECT_TRUE(host_journal_of("cmd").empty());
  ASSERT_EQ(cmd({T::pt(3, 4, 0), ""}), RTNORM);
  EXPECT_FALSE(host_cmd_pending());
  EXPECT_EQ(host_journal_of("cmd"), (std::vector<std::string>{"_LINE 0,0,0 3,4,0 \"\""}));
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 0)}), RTNORM);
  ASSERT_EQ(acedCmdS(nullptr), RTNORM);
  EXPECT_FALSE(host_cmd_pending());
  EXPECT_EQ(host_journal_of("cmd-cancel"), (std::vector<std::string>{"_CIRCLE 0,0,0"}));
  // Several commands in one call run one after the other.
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(1, 0, 0), "", "_LINE", T::pt(0, 0, 0), T::pt(0, 1, 0), ""}), RTNORM);
  EXPECT_EQ(host_db_handles(nullptr).size(), 3u);
  // The variadic form.
  ads_point a = {5, 5, 0}, b = {6, 6, 0};
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_LINE"), RT3DPOINT, a, RT3DPOINT, b, RTSTR, ZT_T(""), RTNONE), RTNORM);
  EXPECT_EQ(host_db_handles(nullptr).size(), 4u);
}

TEST_F(CmdTest, LayerOptionsAndTheCurrentLayerQuestion) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "LR1", "_CO", 3, "LR1", "_LWEIGHT", 0.25, "LR1", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_THAW", "LR1", "_ON", "LR1", "_SET", "LR1", ""}), RTNORM);
  resbuf* l = layer_rec("LR1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(rb_find(l, 62)->resval.rint, 3);
  EXPECT_EQ(rb_find(l, 370)->resval.rint, 25);
  acutRelRb(l);
  ASSERT_EQ(cmd({"_-LAYER", "_LWEIGHT", "_Default", "LR1", ""}), RTNORM);
  l = layer_rec("LR1");
  EXPECT_EQ(rb_find(l, 370)->resval.rint, -3);
  acutRelRb(l);
  EXPECT_EQ(cmd({"_-LAYER", "_LWEIGHT", 0.26, "LR1", ""}), RTERROR);
  // Turning every layer off asks about the current one.
  ASSERT_EQ(cmd({"_-LAYER", "_N", "EE1", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "*", "_Y", ""}), RTNORM);
  for (const char* n : {"0", "LR1", "EE1"}) {
    l = layer_rec(n);
    EXPECT_LT(rb_find(l, 62)->resval.rint, 0) << n;
    acutRelRb(l);
  }
  // Off for a layer that is not current asks nothing.
  ASSERT_EQ(cmd({"_-LAYER", "_ON", "*", "_THAW", "*", "_UNLOCK", "*", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "EE1", ""}), RTNORM);
  // Freeze and lock in the flag word.
  ASSERT_EQ(cmd({"_-LAYER", "_LO", "EE1", "_F", "EE1", ""}), RTNORM);
  l = layer_rec("EE1");
  EXPECT_EQ(rb_find(l, 70)->resval.rint, 5);
  acutRelRb(l);
  EXPECT_EQ(cmd({"_-LAYER", "_SET", "EE1", ""}), RTERROR);  // a frozen layer cannot be current
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("CLAYER"), &v), RTNORM);
  EXPECT_EQ(zt_to_utf8(v.resval.rstring), "LR1");
  acad_free(v.resval.rstring);
}

TEST_F(CmdTest, UcsFormsOfTheProfilesHost) {
  const double O[3] = {0, 0, 0}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1};
  const double mX[3] = {-1, 0, 0};
#if ZT_HOST_PLATFORM == 2
  ASSERT_EQ(cmd({"_UCS", "_ORIGIN", T::pt(5, 6, 7)}), RTNORM);
  const double o1[3] = {5, 6, 7};
  expect_ucs(o1, X, Y, "origin");
  ASSERT_EQ(cmd({"_UCS", "_Z", 90.0}), RTNORM);
  expect_ucs(o1, Y, mX, "Z 90");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_3", T::pt(0, 0, 0), T::pt(0, 5, 0), T::pt(-1, 0, 0)}), RTNORM);
  expect_ucs(O, Y, mX, "3 point");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_ZA", T::pt(0, 0, 0), T::pt(1, 0, 0)}), RTNORM);
  expect_ucs(O, Y, Z, "Z axis");
  EXPECT_EQ(cmd({"_UCS", "_NAME", "_SAVE", "VX"}), RTERROR);  // not this host's form
#elif ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", T::pt(5, 6, 7)}), RTNORM);
  const double o1[3] = {5, 6, 7};
  expect_ucs(o1, X, Y, "origin");
  ASSERT_EQ(cmd({"_UCS", "_N", "_Z", 90.0}), RTNORM);
  expect_ucs(o1, Y, mX, "Z 90");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_NEW", "_3", T::pt(0, 0, 0), T::pt(0, 5, 0), ""}), RTNORM);
  expect_ucs(O, Y, mX, "3 point with Enter");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_N", "_ZA", T::pt(0, 0, 0), T::pt(1, 0, 0)}), RTNORM);
  expect_ucs(O, Y, Z, "Z axis");
  EXPECT_EQ(cmd({"_UCS", "_X", 90.0}), RTERROR);  // not this host's form
#else
  ASSERT_EQ(cmd({"_UCS", T::pt(5, 6, 7), ""}), RTNORM);
  const double o1[3] = {5, 6, 7};
  expect_ucs(o1, X, Y, "origin");
  ASSERT_EQ(cmd({"_UCS", "_Z", 90.0}), RTNORM);
  expect_ucs(o1, Y, mX, "Z 90");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_NEW", "_3", T::pt(0, 0, 0), T::pt(0, 5, 0), ""}), RTNORM);
  expect_ucs(O, Y, mX, "3 point with Enter");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_ZA", "", T::pt(1, 0, 0)}), RTNORM);
  expect_ucs(O, Y, Z, "Z axis, origin kept");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_N", "_ZA", T::pt(1, 1, 1), T::pt(1, 1, 2)}), RTNORM);
  const double o2[3] = {1, 1, 1};
  expect_ucs(o2, X, Y, "Z axis with origin");
  ASSERT_EQ(cmd({"_UCS", "_X", 90.0}), RTNORM);
  expect_ucs(o2, X, Z, "X 90");
  EXPECT_EQ(cmd({"_UCS", "_SAVE", "VX"}), RTERROR);  // not this host's form
#endif
  // Previous goes back one step; World is the same everywhere.
  ucs_now before = current_ucs();
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  expect_ucs(O, X, Y, "world");
  ASSERT_EQ(cmd({"_UCS", "_PREVIOUS"}), RTNORM);
  expect_ucs(before.org, before.x, before.y, "previous");
  // Object: a circle with the normal (1,0,0) gives its object coordinates.
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ads_point c = {0, 2, 3};
  double n[3] = {1, 0, 0};
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, c, 40, 1.0, 210, n, 0);
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
  ads_name e;
  last(e);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", "_OB", T::ent(e)}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_OBJECT", T::ent(e)}), RTNORM);
#endif
  const double wo[3] = {3, 0, 2};  // the ECS point (0,2,3) in world coordinates
  expect_ucs(wo, Y, Z, "object");
}

// The view form in a front view, the three-point form with its third
// point, and a turn about Y.
TEST_F(CmdTest, UcsViewThreePointsAndYAxis) {
  const char* front =
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nVPORT\n 70\n1\n  0\nVPORT\n  2\n*ACTIVE\n 70\n0\n"
      " 16\n0.0\n 26\n-1.0\n 36\n0.0\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
  std::string err;
  ASSERT_EQ(host_dxf_read_text(host_db_of_doc(doc), front, &err), 0) << err;
  const double O[3] = {0, 0, 0}, X[3] = {1, 0, 0}, Y[3] = {0, 1, 0}, Z[3] = {0, 0, 1}, mZ[3] = {0, 0, -1},
               o1[3] = {1, 2, 3};
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", T::pt(1, 2, 3)}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_N", "_V"}), RTNORM);
#elif ZT_HOST_PLATFORM == 2
  ASSERT_EQ(cmd({"_UCS", "_ORIGIN", T::pt(1, 2, 3)}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_VIEW"}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", T::pt(1, 2, 3), ""}), RTNORM);
  ASSERT_EQ(cmd({"_UCS", "_VIEW"}), RTNORM);
#endif
  expect_ucs(o1, X, Z, "view, origin kept");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
#if ZT_HOST_PLATFORM == 2
  ASSERT_EQ(cmd({"_UCS", "_3", T::pt(0, 0, 0), T::pt(0, 5, 0), T::pt(0, 0, 2)}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_NEW", "_3", T::pt(0, 0, 0), T::pt(0, 5, 0), T::pt(0, 0, 2)}), RTNORM);
#endif
  expect_ucs(O, Y, Z, "three points");
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", "_Y", 90.0}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_Y", 90.0}), RTNORM);
#endif
  expect_ucs(O, mZ, Y, "Y 90");
}

TEST_F(CmdTest, NamedUcsSaveAsksWhenTheNameExistsAndRestoresExactly) {
#if ZT_HOST_PLATFORM == 2 || ZT_HOST_VER_MAX <= 2006
  auto save = [](bool exists) {
    return exists ? cmd({"_UCS", "_SAVE", "VX", "_YES"}) : cmd({"_UCS", "_SAVE", "VX"});
  };
  auto restore = [] { return cmd({"_UCS", "_R", "VX"}); };
  const char* save_line = "_UCS _SAVE VX";
#else
  auto save = [](bool exists) {
    return exists ? cmd({"_UCS", "_NAME", "_SAVE", "VX", "_YES"}) : cmd({"_UCS", "_NAME", "_SAVE", "VX"});
  };
  auto restore = [] { return cmd({"_UCS", "_NAME", "_RESTORE", "VX"}); };
  const char* save_line = "_UCS _NAME _SAVE VX";
#endif
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ads_point c = {1.25, -7.5, 3.0};
  double n[3] = {0.3, -0.4, 0.866};
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, c, 40, 1.0, 210, n, 0);
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
  ads_name e;
  last(e);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", "_OB", T::ent(e)}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_OBJECT", T::ent(e)}), RTNORM);
#endif
  ucs_now saved = current_ucs();
  host_journal_clear();
  ASSERT_EQ(save(false), RTNORM);
  ASSERT_EQ(save(true), RTNORM);
  EXPECT_EQ(host_journal_of("cmd"), (std::vector<std::string>{save_line, std::string(save_line) + " _YES"}));
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("UCSNAME"), &v), RTNORM);
  EXPECT_EQ(zt_to_utf8(v.resval.rstring), "VX");
  acad_free(v.resval.rstring);
  ASSERT_EQ(cmd({"_UCS", "_WORLD"}), RTNORM);
  ASSERT_EQ(restore(), RTNORM);
  ucs_now back = current_ucs();
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(back.org[i], saved.org[i]);
    EXPECT_EQ(back.x[i], saved.x[i]);
    EXPECT_EQ(back.y[i], saved.y[i]);
  }
  // Without the answer the question takes the next token: the streams go
  // out of step and the host refuses.
  EXPECT_EQ(save(false), RTNORM);
  EXPECT_TRUE(host_cmd_pending());
  EXPECT_EQ(cmd({"_UCS", "_WORLD"}), RTERROR);
}

TEST_F(CmdTest, CopyAndRotateMove1011PointsButNot1010) {
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  ads_point o = {0, 0, 0}, p = {10, 0, 0}, w11 = {10, 0, 0}, w10 = {10, 0, 0};
  resbuf* l = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("B1"), 70, 0, 10, o, 0);
  resbuf* l2 = acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, p, 0);
  resbuf* l3 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  resbuf* ins = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("B1"), 10, p, -3, 1001, ZT_T("3R-EZ"), 1002, ZT_T("{"),
                              1000, ZT_T("D1"), 1011, w11, 1010, w10, 1002, ZT_T("}"), 0);
  for (resbuf* r : {l, l2, l3, ins}) {
    ASSERT_EQ(acdbEntMake(r), RTNORM);
    acutRelRb(r);
  }
  ads_name e, cp;
  last(e);
  ASSERT_EQ(cmd({"_COPY", T::ent(e), "", T::pt(0, 0, 0), T::pt(0, 5, 0)
#if ZT_HOST_PLATFORM == 2
                 , "_EXIT"
#endif
                }),
            RTNORM);
  last(cp);
  ASSERT_NE(cp[0], e[0]);
  auto pts = [](const ads_name n) {
    resbuf* apps = acutBuildList(RTSTR, ZT_T("3R-EZ"), 0);
    resbuf* rb = acdbEntGetX(n, apps);
    acutRelRb(apps);
    std::vector<double> v;
    for (int code : {10, 1011, 1010}) {
      const resbuf* r = rb_find(rb, code);
      for (int i = 0; i < 3; i++) v.push_back(std::round(r->resval.rpoint[i] * 1e9) / 1e9);
    }
    acutRelRb(rb);
    return v;
  };
  EXPECT_EQ(pts(cp), (std::vector<double>{10, 5, 0, 10, 5, 0, 10, 0, 0}));
  EXPECT_EQ(pts(e), (std::vector<double>{10, 0, 0, 10, 0, 0, 10, 0, 0}));
  ASSERT_EQ(cmd({"_ROTATE", T::ent(e), "", T::pt(0, 0, 0), 90.0}), RTNORM);
  EXPECT_EQ(pts(e), (std::vector<double>{0, 10, 0, 0, 10, 0, 10, 0, 0}));
  resbuf* rb = acdbEntGet(e);
  EXPECT_NEAR(rb_find(rb, 50)->resval.rreal, M_PI / 2, 1e-12);
  acutRelRb(rb);
  // Rotating about a world axis in 3D turns the normal.
  ASSERT_EQ(cmd({"_ROTATE3D", T::ent(cp), "", T::pt(1000, 0, 0), T::pt(0, 0, 0), 90.0}), RTNORM);
  rb = acdbEntGet(cp);
  const resbuf* nrm = rb_find(rb, 210);
  EXPECT_NEAR(nrm->resval.rpoint[1], 1, 1e-12);  // (0,0,1) turned about -X by 90 degrees
  acutRelRb(rb);
}

TEST_F(CmdTest, SolidsKeepTheirParametersAndExtents) {
  ASSERT_EQ(cmd({"_BOX", "_CE", T::pt(1, 2, 3), "_L", 2.0, 4.0, 6.0}), RTNORM);
  ads_name e;
  last(e);
  ads_point lo, hi;
  double vol = 0;
  ASSERT_EQ(host_solid_massprop(e, lo, hi, &vol), RTNORM);
  EXPECT_NEAR(lo[0], 0, 1e-12);
  EXPECT_NEAR(hi[2], 6, 1e-12);
  EXPECT_NEAR(vol, 48, 1e-9);
  ASSERT_EQ(cmd({"_CYLINDER", T::pt(0, 0, 0), 1.0, 5.0}), RTNORM);
  last(e);
  ASSERT_EQ(host_solid_massprop(e, lo, hi, &vol), RTNORM);
  EXPECT_NEAR(hi[2], 5, 1e-12);
  EXPECT_NEAR(vol, 5 * M_PI, 1e-9);
  // A line is no profile: nothing is made and the rest of the tokens is
  // not a command.
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(1, 0, 0), ""}), RTNORM);
  ads_name line;
  last(line);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  EXPECT_EQ(cmd({"_EXTRUDE", T::ent(line), "", 10.0, 0.0}), RTERROR);
#else
  EXPECT_EQ(cmd({"_EXTRUDE", T::ent(line), "", "_T", 0.0, 10.0}), RTERROR);
#endif
  last(e);
  EXPECT_EQ(e[0], line[0]);
  // A circle extrudes; the solid's extents and the perimeter of the area.
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(0, 0, 0), 2.0}), RTNORM);
  ads_name circ;
  last(circ);
  ASSERT_EQ(cmd({"_AREA", "_OBJECT", T::ent(circ)}), RTNORM);
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("PERIMETER"), &v), RTNORM);
  EXPECT_NEAR(v.resval.rreal, 4 * M_PI, 1e-12);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", 10.0, 0.0}), RTNORM);
#else
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(circ), "", "_T", 0.0, 10.0}), RTNORM);
#endif
  last(e);
  ASSERT_EQ(host_ent_extents(e, lo, hi), RTNORM);
  EXPECT_NEAR(lo[0], -2, 1e-9);
  EXPECT_NEAR(hi[2], 10, 1e-9);
  EXPECT_EQ(host_solid_massprop(circ, lo, hi, nullptr), RTERROR);  // erased with the extrusion
  // Profiles only inside a layout viewport.
  EXPECT_EQ(cmd({"_SOLPROF", T::ent(e), "", "_YES", "_YES", "_YES"}), RTERROR);
}

TEST_F(CmdTest, RenameBlockAndQuit) {
  ads_point o = {0, 0, 0};
  resbuf* l = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("OLD"), 70, 0, 10, o, 0);
  resbuf* l2 = acutBuildList(RTDXF0, ZT_T("POINT"), 10, o, 0);
  resbuf* l3 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  resbuf* ins = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("OLD"), 10, o, 0);
  for (resbuf* r : {l, l2, l3, ins}) {
    ASSERT_EQ(acdbEntMake(r), RTNORM);
    acutRelRb(r);
  }
  ads_name e;
  last(e);
  ASSERT_EQ(cmd({"_-RENAME", "_BLOCK", "OLD", "NEW"}), RTNORM);
  resbuf* rb = acdbEntGet(e);
  EXPECT_EQ(rb_text(rb, 2), "NEW");
  acutRelRb(rb);
  EXPECT_EQ(acdbTblSearch(ZT_T("BLOCK"), ZT_T("OLD"), 0), nullptr);
  EXPECT_EQ(cmd({"_-RENAME", "_BLOCK", "OLD", "X"}), RTERROR);
  EXPECT_FALSE(host_doc_close_requested(doc));
  ASSERT_EQ(cmd({"_QUIT", "_YES"}), RTNORM);
  EXPECT_TRUE(host_doc_close_requested(doc));
}

TEST_F(CmdTest, LayoutViewportSpacesProfilesAndPaperCoordinates) {
  ads_point pc = {100, 80, 0};
  resbuf* vp = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 67, 1, 410, ZT_T("Layout1"), 10, pc, 40, 200.0, 41, 150.0,
                             69, 2, 45, 300.0, 0);
  ASSERT_EQ(acdbEntMake(vp), RTNORM);
  acutRelRb(vp);
  EXPECT_EQ(cmd({"_MSPACE"}), RTERROR);  // not in the Model tab
  resbuf v;
  v.restype = RTSHORT;
  v.resval.rint = 0;
  ASSERT_EQ(acedSetVar(ZT_T("TILEMODE"), &v), RTNORM);
  resbuf* list = nullptr;
  ASSERT_EQ(acedVports(&list), RTNORM);
  EXPECT_EQ(list->resval.rint, 1);  // paper space first
  acutRelRb(list);
  ASSERT_EQ(cmd({"_MSPACE"}), RTNORM);
  ASSERT_EQ(acedVports(&list), RTNORM);
  EXPECT_EQ(list->resval.rint, 2);
  acutRelRb(list);
  // Model-space display coordinates to paper space: scale 150/300 about
  // the viewport centre.
  resbuf dcs, ps;
  dcs.restype = RTSHORT, dcs.resval.rint = 2;
  ps.restype = RTSHORT, ps.resval.rint = 3;
  ads_point p = {10, 20, 0}, r;
  ASSERT_EQ(acedTrans(p, &dcs, &ps, 0, r), RTNORM);
  EXPECT_DOUBLE_EQ(r[0], 105);
  EXPECT_DOUBLE_EQ(r[1], 90);
  ASSERT_EQ(cmd({"_BOX", "_CE", T::pt(0, 0, 0), "_L", 2.0, 2.0, 2.0}), RTNORM);
  ads_name box;
  ASSERT_EQ(acdbEntLast(box), RTNORM);
  host_journal_clear();
#if ZT_HOST_EXACT_SOLIDS
#if ZT_HOST_PLATFORM == 2
  ASSERT_EQ(cmd({"_SOLPROF", T::ent(box), "", "_YES", "_YES"}), RTNORM);
  EXPECT_EQ(host_journal_of("cmd").size(), 1u);
#else
  ASSERT_EQ(cmd({"_SOLPROF", T::ent(box), "", "_YES", "_YES", "_YES"}), RTNORM);
  ASSERT_EQ(acedCmdS(nullptr), RTNORM);  // the extra empty call
  std::string h = host_db_handle(box);
  EXPECT_EQ(host_journal_of("cmd"), (std::vector<std::string>{"_SOLPROF <ent " + h + "> \"\" _YES _YES _YES", ""}));
#endif
  resbuf* flt = acutBuildList(8, ZT_T("PV-*"), 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, flt, ss), RTNORM);
  int32_t n = 0;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 1);  // the insert of the visible edges' block
  acedSSFree(ss);
  acutRelRb(flt);
#endif
  ASSERT_EQ(cmd({"_PSPACE"}), RTNORM);
  EXPECT_EQ(acedTrans(p, &dcs, &ps, 0, r), RTERROR);
}

TEST_F(CmdTest, LispCommandReachesTheProcessor) {
  host_lisp_result res;
  ASSERT_EQ(host_lisp_eval("(command \"_LINE\" '(0 0) '(1 2 3) \"\")", &res), RTNORM);
  EXPECT_EQ(host_journal_of("cmd"), (std::vector<std::string>{"_LINE 0,0 1,2,3 \"\""}));
  EXPECT_EQ(host_db_handles(nullptr).size(), 1u);
  EXPECT_NE(host_lisp_eval("(command \"_NOSUCH\")", &res), RTNORM);
}

TEST_F(CmdTest, WindowSelectionUsesTheCurrentUcs) {
  ASSERT_EQ(cmd({"_LINE", T::pt(1, 1, 0), T::pt(2, 1, 0), ""}), RTNORM);
  // In a UCS turned 90 degrees about Z the line lies at UCS x 1, y -1 .. -2.
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_UCS", "_N", "_Z", 90.0}), RTNORM);
#else
  ASSERT_EQ(cmd({"_UCS", "_Z", 90.0}), RTNORM);
#endif
  ads_point a = {0, 0, 0}, b = {3, 3, 0}, c = {0, -3, 0}, d = {3, 0, 0};
  ads_name ss;
  EXPECT_EQ(acedSSGet(ZT_T("_W"), a, b, nullptr, ss), RTERROR);
  ASSERT_EQ(acedSSGet(ZT_T("_W"), c, d, nullptr, ss), RTNORM);
  acedSSFree(ss);
}
