// "_SCALE" of every kind of entity the sheets are drawn with, and the rule of
// extended data through the sheet's whole path (move entry on exit, copy in
// place, scale, write out or block and explode): 1011 points go with their
// entity, 1010 points and 1040 reals stay.
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../test_paths.h"
#include "doc_fixture.h"
#include "host/dxf.h"

namespace {
class ScaleTest : public CmdDocTest {};

// One group of an entity's data, as read.
struct grp {
  int code = 0;
  int type = 0;
  double v[3] = {0, 0, 0};
  std::string s;
};

std::vector<grp> groups_of(const resbuf* rb) {
  std::vector<grp> out;
  for (; rb; rb = rb->rbnext) {
    grp g;
    g.code = rb->restype;
    g.type = host_dxf_type(rb->restype);
    if (rb->restype < 0 && rb->restype != -3) continue;  // names and the like
    if (g.type == RT3DPOINT || g.type == RTPOINT) {
      for (int k = 0; k < 3; k++) g.v[k] = rb->resval.rpoint[k];
    } else if (g.type == RTREAL) {
      g.v[0] = rb->resval.rreal;
    } else if (g.type == RTSHORT || g.type == RTLONG) {
      g.v[0] = g.type == RTSHORT ? rb->resval.rint : rb->resval.rlong;
    } else if (g.type == RTSTR && rb->resval.rstring) {
      g.s = zt_to_utf8(rb->resval.rstring);
    }
    out.push_back(g);
  }
  return out;
}

// The entity and its sub-entities (attributes, vertices, the end marker).
std::vector<std::vector<grp>> entity_groups(const ads_name e) {
  std::vector<std::vector<grp>> out;
  ads_name cur = {e[0], e[1]};
  for (;;) {
    resbuf* rb = ent_all(cur);
    out.push_back(groups_of(rb));
    std::string type = rb_text(rb, 0);
    bool complex = rb_find(rb, 66) && rb_find(rb, 66)->resval.rint == 1;
    acutRelRb(rb);
    if (out.size() == 1 && !complex) break;
    if (type == "SEQEND") break;
    ads_name nx;
    if (acdbEntNext(cur, nx) != RTNORM) break;
    cur[0] = nx[0], cur[1] = nx[1];
  }
  return out;
}

struct kind_case {
  const char* what;
  std::set<int> lengths;     // reals scaled by the factor
  std::set<int> directions;  // vectors scaled by the factor (not about the base)
  std::set<int> units;       // unit vectors that stay
};

// Whether a group changed as a scale by f about b must change it.
void expect_scaled(const std::vector<std::vector<grp>>& before, const std::vector<std::vector<grp>>& after,
                   const kind_case& k, const double b[3], double f) {
  ASSERT_EQ(before.size(), after.size());
  for (size_t e = 0; e < before.size(); e++) {
    ASSERT_EQ(before[e].size(), after[e].size()) << "entity " << e;
    std::string type;
    for (const grp& g : before[e])
      if (g.code == 0) type = g.s;
    for (size_t i = 0; i < before[e].size(); i++) {
      const grp &x = before[e][i], &y = after[e][i];
      std::string at = type + " group " + std::to_string(x.code);
      ASSERT_EQ(x.code, y.code) << at;
      bool pt = x.type == RT3DPOINT || x.type == RTPOINT;
      if (pt && (x.code == 210 || k.units.count(x.code))) {
        expect_pt(y.v, x.v[0], x.v[1], x.v[2], at);
      } else if (pt && k.directions.count(x.code)) {
        expect_pt(y.v, x.v[0] * f, x.v[1] * f, x.v[2] * f, at);
      } else if (pt && ((x.code >= 10 && x.code <= 18) || x.code == 1011)) {
        expect_pt(y.v, b[0] + f * (x.v[0] - b[0]), b[1] + f * (x.v[1] - b[1]), b[2] + f * (x.v[2] - b[2]), at);
      } else if (pt) {
        expect_pt(y.v, x.v[0], x.v[1], x.v[2], at);
      } else if (x.type == RTREAL) {
        bool scaled = k.lengths.count(x.code) || x.code == 39 || x.code == 1041 || x.code == 1042;
        EXPECT_NEAR(y.v[0], scaled ? x.v[0] * f : x.v[0], 1e-9) << at;
      } else {
        EXPECT_EQ(y.v[0], x.v[0]) << at;
        EXPECT_EQ(y.s, x.s) << at;
      }
    }
  }
}

void make(resbuf* rb) {
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
}

// The last main entity of the drawing (a polyline, not its end marker).
void last_main(ads_name e) {
  std::vector<std::string> h = host_db_handles(nullptr);
  ASSERT_FALSE(h.empty());
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(h.back()).c_str(), e), RTNORM);
}

// The block SYM: a line from its base point (0,0,0) to (10,0,0) and an
// attribute definition.
void define_sym() {
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(10, 0, 0), ""}), RTNORM);
  ads_name l;
  ASSERT_EQ(acdbEntLast(l), RTNORM);
  ASSERT_EQ(cmd({"_-BLOCK", "SYM", T::pt(0, 0, 0), T::ent(l), ""}), RTNORM);
}

// The entity of each kind, made at known places with known lengths, with
// extended data of every kind of item.
void make_kind(const std::string& what) {
  ads_point a = {1, 2, 0}, b = {5, 7, 0}, c = {3, 4, 0}, z = {0, 0, 1};
  if (what == "LINE") {
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 10, a, 11, b, 39, 1.5, 0));
  } else if (what == "CIRCLE") {
    make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, c, 40, 2.5, 210, z, 0));
  } else if (what == "ARC") {
    make(acutBuildList(RTDXF0, ZT_T("ARC"), 10, c, 40, 2.0, 50, 0.3, 51, 2.0, 0));
  } else if (what == "TEXT") {
    make(acutBuildList(RTDXF0, ZT_T("TEXT"), 10, a, 11, b, 40, 1.5, 41, 0.8, 50, 0.5, 72, 1, 1, ZT_T("T1"), 0));
  } else if (what == "MTEXT") {
    ads_point x = {0.6, 0.8, 0};
    make(acutBuildList(RTDXF0, ZT_T("MTEXT"), 10, a, 40, 2.0, 41, 12.0, 11, x, 1, ZT_T("M"), 0));
  } else if (what == "ELLIPSE") {
    ads_point ax = {3, 1, 0};
    make(acutBuildList(RTDXF0, ZT_T("ELLIPSE"), 10, c, 11, ax, 40, 0.5, 41, 0.0, 42, 2.0, 0));
  } else if (what == "INSERT") {
    define_sym();
    ASSERT_EQ(cmd({"_-INSERT", "SYM", T::pt(20, 10, 0), 2.0, 3.0, 25.0}), RTNORM);
  } else if (what == "LWPOLYLINE") {
    ads_point p0 = {0, 0, 0}, p1 = {4, 3, 0}, p2 = {8, 0, 0};
    make(acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 90, 3, 70, 0, 43, 0.2, 10, p0, 40, 0.1, 41, 0.3, 10, p1, 42,
                       0.5, 10, p2, 0));
  } else if (what == "POLYLINE") {
    ads_point o = {0, 0, 0}, v1 = {1, 1, 0}, v2 = {6, 2, 0};
    make(acutBuildList(RTDXF0, ZT_T("POLYLINE"), 66, 1, 10, o, 70, 0, 40, 0.25, 41, 0.25, 0));
    make(acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, v1, 40, 0.5, 41, 1.0, 0));
    make(acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, v2, 0));
    make(acutBuildList(RTDXF0, ZT_T("SEQEND"), 0));
  }
  ads_name e;
  last_main(e);
  ads_point p = {7, 8, 9}, q = {-1, 2, 3};
  resbuf* x = acutBuildList(-1, e, -3, 1001, ZT_T("3R-EZ"), 1002, ZT_T("{"), 1000, ZT_T("D1"), 1010, p, 1011, q,
                            1040, 3.5, 1041, 2.0, 1042, 4.0, 1070, 3, 1002, ZT_T("}"), 0);
  resbuf* rb = acdbEntGet(e);
  resbuf* t = rb;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = x->rbnext;  // the entity's data followed by the extended data
  x->rbnext = nullptr;
  acutRelRb(x);
  ASSERT_EQ(acdbEntMod(rb), RTNORM);
  acutRelRb(rb);
}
}  // namespace

TEST_F(ScaleTest, EveryKindScalesAboutTheBaseAndRefusesAFactorNotAboveZero) {
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  const kind_case kinds[] = {
      {"LINE", {}, {}, {}},
      {"CIRCLE", {40}, {}, {}},
      {"ARC", {40}, {}, {}},
      {"TEXT", {40}, {}, {}},
      {"MTEXT", {40, 41}, {}, {11}},
      {"ELLIPSE", {}, {11}, {}},
      {"INSERT", {41, 42, 43}, {}, {}},
      {"LWPOLYLINE", {40, 41, 43}, {}, {}},
      {"POLYLINE", {40, 41}, {}, {}},
  };
  const double base[3] = {10, 5, 0};
  for (const kind_case& k : kinds) {
    SCOPED_TRACE(k.what);
    make_kind(k.what);
    ads_name e;
    last_main(e);
    for (double f : {0.5, 2.0}) {
      SCOPED_TRACE(f);
      std::vector<std::vector<grp>> before = entity_groups(e);
      ASSERT_EQ(cmd({"_SCALE", T::ent(e), "", T::pt(base[0], base[1], base[2]), f}), RTNORM);
      expect_scaled(before, entity_groups(e), k, base, f);
    }
    for (double f : {0.0, -1.0}) {
      SCOPED_TRACE(f);
      std::vector<std::vector<grp>> before = entity_groups(e);
      host_journal_clear();
      EXPECT_EQ(cmd({"_SCALE", T::ent(e), "", T::pt(base[0], base[1], base[2]), f}), RTERROR);
      EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
      expect_scaled(before, entity_groups(e), k, base, 1.0);
      EXPECT_FALSE(host_cmd_pending());
    }
    ASSERT_EQ(acdbEntDel(e), RTNORM);
  }
  // Malformed input is refused too.
  make_kind("LINE");
  ads_name e;
  last_main(e);
  for (const char* bad : {"x", "_R"}) {
    SCOPED_TRACE(bad);
    std::vector<std::vector<grp>> before = entity_groups(e);
    EXPECT_EQ(cmd({"_SCALE", T::ent(e), "", T::pt(0, 0, 0), bad}), RTERROR);
    expect_scaled(before, entity_groups(e), kinds[0], base, 1.0);
  }
}

namespace {
// A symbol insert of the sheet: SYM at its entry point, with the groups D1
// (entry) and D2 (exit): the connection text, the model point (1010), the
// sheet point (1011) and, for D1, the gap (1040).
const double k_model1[3] = {5000, 3000, 700}, k_model2[3] = {5400, 3000, 700};

void symbol_at(double x, double y, ads_name out) {
  ASSERT_EQ(cmd({"_-INSERT", "SYM", T::pt(x, y, 0), 1.0, 1.0, 0.0}), RTNORM);
  ASSERT_EQ(acdbEntLast(out), RTNORM);
  ads_point s1 = {x, y, 0}, s2 = {x + 10, y, 0}, m1, m2;
  for (int k = 0; k < 3; k++) m1[k] = k_model1[k], m2[k] = k_model2[k];
  resbuf* rb = acdbEntGet(out);
  resbuf* t = rb;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = acutBuildList(-3, 1001, ZT_T("3R-EZ"), 1002, ZT_T("{"), 1000, ZT_T("D1"), 1000, ZT_T("C1"), 1010, m1,
                            1011, s1, 1040, 3.5, 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("D2"), 1000, ZT_T("C2"),
                            1010, m2, 1011, s2, 1002, ZT_T("}"), 0);
  ASSERT_EQ(acdbEntMod(rb), RTNORM);
  acutRelRb(rb);
}

// The sheet fit as the extraction sends it: the symbol moved so that its
// entry lies on the exit before it (200,80), copied in place, and both
// scaled by 0.5 about (150,60).
void fitted_pair(ads_name a, ads_name b) {
  define_sym();
  symbol_at(100, 50, a);
  ASSERT_EQ(cmd({"_MOVE", T::ent(a), "", T::pt(100, 50, 0), T::pt(200, 80, 0)}), RTNORM);
#if ZT_HOST_PLATFORM == 2
  ASSERT_EQ(cmd({"_COPY", T::ent(a), "", T::pt(0, 0, 0), T::pt(0, 0, 0), ""}), RTNORM);
#else
  ASSERT_EQ(cmd({"_COPY", T::ent(a), "", T::pt(0, 0, 0), T::pt(0, 0, 0)}), RTNORM);
#endif
  ASSERT_EQ(acdbEntLast(b), RTNORM);
  ASSERT_NE(b[0], a[0]);
  ASSERT_EQ(cmd({"_SCALE", T::ent(a), T::ent(b), "", T::pt(150, 60, 0), 0.5}), RTNORM);
}

// Every symbol insert of the current drawing: D1's sheet point on the
// insertion point, D2's on the block's (10,0,0) as the insert places it;
// the model points and the gap as they were written. Returns the inserts
// checked.
int expect_rule_holds() {
  int n = 0;
  for (const std::string& h : host_db_handles(nullptr)) {
    ads_name e;
    EXPECT_EQ(acdbHandEnt(zt_from_utf8(h).c_str(), e), RTNORM);
    resbuf* rb = ent_all(e);
    if (rb_text(rb, 0) != "INSERT" || rb_text(rb, 2) != "SYM") {
      acutRelRb(rb);
      continue;
    }
    n++;
    SCOPED_TRACE("insert " + h);
    const double* p = rb_find(rb, 10)->resval.rpoint;
    double s = rb_find(rb, 41) ? rb_find(rb, 41)->resval.rreal : 1;
    double r = rb_find(rb, 50) ? rb_find(rb, 50)->resval.rreal : 0;
    double exit[3] = {p[0] + 10 * s * std::cos(r), p[1] + 10 * s * std::sin(r), p[2]};
    int group = 0, pts = 0;
    for (const resbuf* t = rb_find(rb, -3); t; t = t->rbnext) {
      if (t->restype == 1000 && t->resval.rstring && zt_to_utf8(t->resval.rstring)[0] == 'D')
        group = zt_to_utf8(t->resval.rstring)[1] - '0';
      if (t->restype == 1011) {
        expect_pt(t->resval.rpoint, group == 1 ? p[0] : exit[0], group == 1 ? p[1] : exit[1], p[2], "1011 D" + std::to_string(group));
        pts++;
      }
      if (t->restype == 1010) {
        const double* m = group == 1 ? k_model1 : k_model2;
        expect_pt(t->resval.rpoint, m[0], m[1], m[2], "1010 D" + std::to_string(group));
        pts++;
      }
      if (t->restype == 1040) {
        EXPECT_EQ(t->resval.rreal, 3.5);
      }
    }
    EXPECT_EQ(pts, 4);
    acutRelRb(rb);
  }
  return n;
}
}  // namespace

TEST_F(ScaleTest, SheetPointsFollowTheSymbolThroughFitAndWblock) {
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  ads_name a, b;
  fitted_pair(a, b);
  ASSERT_EQ(expect_rule_holds(), 2);
  // The insertion point itself: (200,80) scaled by 0.5 about (150,60).
  resbuf* rb = acdbEntGet(a);
  expect_pt(rb_find(rb, 10)->resval.rpoint, 175, 70, 0, "insertion point");
  EXPECT_DOUBLE_EQ(rb_find(rb, 41)->resval.rreal, 0.5);
  acutRelRb(rb);

  std::string dir = zt_test_temp_dir("scale");
  ASSERT_FALSE(dir.empty());
  std::string file = zt_test_win_path(dir + "/SHEET1.dwg");
  ASSERT_EQ(cmd({"_WBLOCK", file.c_str(), "", T::pt(0, 0, 0), T::ent(a), T::ent(b), ""}), RTNORM);
  EXPECT_EQ(expect_rule_holds(), 0);  // written out and erased
  std::string err;
  host_doc* sheet = host_doc_open(file, &err);
  ASSERT_NE(sheet, nullptr) << err;
  EXPECT_EQ(expect_rule_holds(), 2);
  host_doc_close(sheet);
  std::filesystem::remove_all(dir);
}

TEST_F(ScaleTest, SheetPointsFollowTheSymbolThroughBlockAndExplode) {
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  ads_name a, b;
  fitted_pair(a, b);
  ASSERT_EQ(cmd({"_-BLOCK", "SHEET", T::pt(0, 0, 0), T::ent(a), T::ent(b), ""}), RTNORM);
  EXPECT_EQ(expect_rule_holds(), 0);
  ASSERT_EQ(cmd({"_-INSERT", "SHEET", T::pt(30, 40, 0), 2.0, 2.0, 90.0}), RTNORM);
  ads_name sheet;
  last(sheet);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(sheet)}), RTNORM);
  EXPECT_EQ(expect_rule_holds(), 2);
}
