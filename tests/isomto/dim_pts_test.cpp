// Which points of a run get dimensions: alignment, the class digits, the
// end-of-run rules, gaps and the class index.
#include "base/list.h"
#include "dim_fixture.h"
#include "records/cat_tab.h"

namespace dim_test {
namespace {

class dim_pts : public dim_fixture {
 protected:
  void SetUp() override {
    dim_fixture::SetUp();
    iso_def.dim_a1 = 1;
    iso_def.dim_a3 = 10;
    gen_def.to_dim = 0.5;
  }
  // A connection entry: the entity cell, then per point its code (with the
  // gap as its car when gap >= 0).
  static list_cell* entry(const std::vector<p3>& pts, const std::vector<std::string>& codes,
                          const std::vector<double>& gaps = {}) {
    ads_name none = {1, 1};
    list_cell* e = build_list(RTENAME, none, 0);
    list_cell* tail = e;
    for (size_t i = 0; i < pts.size(); i++) {
      ads_point p = {pts[i][0], pts[i][1], pts[i][2]};
      list_cell* c = build_list(RT3DPOINT, p, 0);
      c->car = build_list(1000, zs(i < codes.size() ? codes[i] : "").c_str(), 0);
      if (i < gaps.size() && gaps[i] >= 0) c->car->car = build_list(1040, gaps[i], 0);
      tail->cdr = c;
      tail = c;
    }
    return e;
  }
  // A class index of the names given, in order.
  static cls_index index_of(const std::vector<std::string>& names) {
    cls_index ix{};
    ix.count = CLS_INDEX_MAX;
    for (const std::string& n : names) zt_strcpy_s(ix.name[ix.n++], 7, zs(n).c_str());
    return ix;
  }
};

TEST_F(dim_pts, alignment_of_a_point_with_a_line) {
  struct c {
    p3 a, b, p;
    int mode;
    bool aligned;
    const char* why;
  } cases[] = {
      {{0, 0, 0}, {100, 0, 0}, {50, 0, 0}, 1, true, "on X"},
      {{0, 0, 0}, {100, 0, 0}, {-50, 0, 0}, 1, true, "behind the start, on the line"},
      {{0, 0, 0}, {100, 0, 0}, {50, 5, 0}, 1, false, "off X by a slope of 0.1"},
      {{0, 0, 0}, {0, 100, 0}, {0, 50, 0}, 1, true, "on Y"},
      {{0, 0, 0}, {0, 100, 0}, {3, 50, 0}, 1, false, "beside Y"},
      {{0, 0, 0}, {0, 0, 100}, {0, 0, 40}, 1, true, "on Z"},
      {{0, 0, 0}, {100, 100, 0}, {50, 50, 0}, 1, true, "oblique in XY"},
      {{0, 0, 0}, {100, 100, 0}, {50, 55, 0}, 1, false, "beside the oblique, A1 of 1 degree"},
      {{0, 0, 0}, {100, 100, 0}, {50, 55, 0}, 2, true, "the same within A3 of 10 degrees"},
      {{0, 0, 0}, {100, 100, 100}, {50, 50, 50}, 1, true, "oblique in space"},
      {{0, 0, 0}, {100, 100, 100}, {50, 50, 60}, 1, false, "beside the oblique in space"},
      {{0, 0, 0}, {100, 40, 0}, {0.3, 0.2, 0}, 1, true, "the start itself within TO_DIM"},
      {{0, 0, 0}, {100, 40, 0}, {100.4, 39.7, 0}, 1, true, "the end itself within TO_DIM"},
  };
  for (const c& k : cases) {
    ads_point a = {k.a[0], k.a[1], k.a[2]}, b = {k.b[0], k.b[1], k.b[2]}, p = {k.p[0], k.p[1], k.p[2]};
    EXPECT_EQ(pt_aligned(a, b, p, k.mode) == RTNORM, k.aligned) << k.why;
  }
  // accept_cmp moves the run's end to an aligned point only.
  ads_point i = {0, 0, 0}, j = {10, 0, 0}, on = {30, 0, 0}, off = {30, 9, 0};
  EXPECT_EQ(accept_cmp(off, i, j), RTERROR);
  EXPECT_EQ(j[0], 10);
  EXPECT_EQ(accept_cmp(on, i, j), RTNORM);
  EXPECT_EQ(j[0], 30);
}

// One component on the run along X from I = 0 to J = 100 (sheet points);
// its model points are the sheet points times 10, so the model x of each
// point added tells which one it was.
TEST_F(dim_pts, the_points_one_component_adds) {
  cls_index ix = index_of({"PIPE  ", "FLANGE", "VALVE ", "SOP   ", "OLET  "});
  struct c {
    const char* cls;
    const char* c1;
    const char* c2;
    const char* c3;
    const char* end1;
    const char* end2;
    int fl_end, conn;
    std::vector<double> want;  // model x of the points, in run order
    const char* why;
  } cases[] = {
      {"VALVE ", "001", "", "", "RF", "RF", 0, 0, {200, 400}, "C1 1: each flanged end"},
      {"VALVE ", "002", "", "", "RF", "RF", 0, 0, {300}, "C1 2: the centre, all ends flanged"},
      {"VALVE ", "002", "", "", "RF", "BW", 0, 0, {}, "C1 2: not every end flanged"},
      {"VALVE ", "001", "", "", "RF", "BW", 0, 0, {200}, "C1 1: only the flanged end"},
      {"VALVE ", "", "001", "", "RF", "BW", 0, 0, {400}, "C2 1: only the other end"},
      {"VALVE ", "", "002", "", "BW", "BW", 0, 0, {300}, "C2 2: the centre, no end flanged"},
      {"VALVE ", "", "002", "", "RF", "BW", 0, 0, {}, "C2 2: one end flanged"},
      {"VALVE ", "", "", "001", "BW", "BW", 0, 0, {300}, "C3 1: the centre"},
      {"VALVE ", "", "", "002", "BW", "BW", 0, 0, {200}, "C3 2: connection 1"},
      {"VALVE ", "", "", "003", "BW", "BW", 0, 0, {400}, "C3 3: connection 2"},
      {"VALVE ", "", "", "", "BW", "BW", 0, 0, {}, "no digit inside a run"},
      {"VALVE ", "", "", "", "BW", "BW", 2, 2, {400}, "no digit, last of a run: its entry"},
      {"VALVE ", "", "", "001", "BW", "BW", 2, 2, {300}, "a marked point keeps the end rule away"},
      {"SOP   ", "", "", "", "BW", "BW", 2, 2, {}, "SOP without digits: none even at an end"},
      {"SOP   ", "", "", "0001", "BW", "BW", 0, 0, {300}, "SOP with a digit"},
      {"FLANGE", "", "", "", "BW", "RF", 1, 2, {200}, "a flange at a run's start: connection 1"},
      {"OLET  ", "", "", "", "BW", "BW", 2, 2, {200}, "an olet at a run's end: connection 1"},
      {"PIPE  ", "", "", "", "BW", "BW", 3, 1, {400}, "a pipe leaving by 1 at the first run: its other end"},
      {"PIPE  ", "", "", "", "BW", "BW", 2, 2, {200}, "a pipe entered by 2 at a run's end: its other end"},
      {"PIPE  ", "", "", "", "BW", "BW", 1, 1, {}, "a pipe at a later run's start gives none"},
      {"PIPE  ", "", "", "", "BW", "BW", 0, 0, {}, "a pipe inside a run gives none"},
  };
  for (const c& k : cases) {
    zt_strcpy_s(iso_def.dim_c[0], 33, zs(k.c1).c_str());
    zt_strcpy_s(iso_def.dim_c[1], 33, zs(k.c2).c_str());
    zt_strcpy_s(iso_def.dim_c[2], 33, zs(k.c3).c_str());
    dim_cmp m{};
    list_cell* e3 = entry({{200, 0, 0}, {400, 0, 0}}, {dn("150", k.end1, "B1A"), dn("150", k.end2, "B1A")});
    list_cell* es = entry({{20, 0, 0}, {40, 0, 0}}, {dn("150", k.end1, "B1A"), dn("150", k.end2, "B1A")});
    m.e3 = e3;
    m.es = es;
    m.p10[0] = 30;
    m.lcc[0] = 300;
    zt_strcpy_s(m.cls, 7, zs(k.cls).c_str());
    m.ord = zt_strcmp(m.cls, ZT_T("PIPE  ")) == 0 ? ZT_T('1') : ZT_T('2');
    m.ncp = 2;
    ads_point i = {0, 0, 0}, j = {100, 0, 0}, far_pt = {-1000, 0, 0};
    dim_run_pts run;
    EXPECT_EQ(build_l_pt(&m, k.conn, &ix, k.fl_end, i, j, far_pt, &run), RTNORM) << k.why;
    std::vector<double> got;
    for (const dim_pt& p : run.p3) got.push_back(p[0]);
    EXPECT_EQ(got, k.want) << k.why;
    list_free(e3);
    list_free(es);
  }
}

TEST_F(dim_pts, points_off_the_run_duplicates_inner_points_and_gaps) {
  cls_index ix = index_of({"PIPE  ", "FLANGE", "VALVE "});
  dim_cmp m{};
  ads_point i = {0, 0, 0}, j = {100, 0, 0}, far_pt = {-1000, 0, 0};
  // A branch end beside the run is no point of it; two ends at one model
  // point give one point.
  zt_strcpy_s(iso_def.dim_c[0], 33, ZT_T("001"));
  zt_strcpy_s(iso_def.dim_c[1], 33, ZT_T(""));
  zt_strcpy_s(iso_def.dim_c[2], 33, ZT_T(""));
  list_cell* e3 = entry({{200, 0, 0}, {200, 0, 0}, {300, 500, 0}}, {rf(), rf(), rf()});
  list_cell* es = entry({{20, 0, 0}, {25, 0, 0}, {30, 20, 0}}, {rf(), rf(), rf()});
  m.e3 = e3, m.es = es, m.ncp = 3, m.ord = ZT_T('2');
  zt_strcpy_s(m.cls, 7, ZT_T("VALVE "));
  dim_run_pts run;
  ASSERT_EQ(build_l_pt(&m, 0, &ix, 0, i, j, far_pt, &run), RTNORM);
  EXPECT_EQ(run.count(), 1);
  list_free(e3), list_free(es);
  // A pipe's inner points on the run are dimensioned.
  zt_strcpy_s(iso_def.dim_c[0], 33, ZT_T(""));
  e3 = entry({{0, 0, 0}, {1000, 0, 0}, {400, 0, 0}}, {bw(), bw(), ""});
  es = entry({{0, 0, 0}, {100, 0, 0}, {40, 0, 0}}, {bw(), bw(), ""});
  m.e3 = e3, m.es = es, m.ncp = 2, m.ord = ZT_T('1');
  zt_strcpy_s(m.cls, 7, ZT_T("PIPE  "));
  run.clear();
  ASSERT_EQ(build_l_pt(&m, 0, &ix, 0, i, j, far_pt, &run), RTNORM);
  ASSERT_EQ(run.count(), 1);
  EXPECT_EQ(run.p3[0][0], 400);
  list_free(e3), list_free(es);
  // A gap of 10 at a point 100 from the centre moves it 10 towards it in
  // the model; the sheet point moves by ISO_GAP.
  iso_def.gap = 3;
  e3 = entry({{100, 0, 0}}, {bw()}, {10});
  es = entry({{50, 0, 0}}, {bw()}, {10});
  ads_point c3 = {0, 0, 0}, cs = {0, 0, 0}, o3, os;
  ASSERT_EQ(gap_pts(e3->cdr, es->cdr, c3, cs, o3, os), RTNORM);
  EXPECT_DOUBLE_EQ(o3[0], 90);
  EXPECT_DOUBLE_EQ(os[0], 47);
  // A gap cell without a real is refused.
  es->cdr->car->car->restype = RTSTR;
  es->cdr->car->car->resval.rstring = nullptr;
  EXPECT_EQ(gap_pts(e3->cdr, es->cdr, c3, cs, o3, os), RTERROR);
  es->cdr->car->car->restype = 1040;
  list_free(e3), list_free(es);
}

TEST_F(dim_pts, the_class_index_takes_the_rows_the_table_has) {
  cls_index ix{};
  ix.count = CLS_INDEX_MAX;
  ASSERT_EQ(cls_index_build(&ix), RTNORM);
  EXPECT_EQ(ix.n, 14);  // the sample's table has 15 rows; SOP is the 15th
  EXPECT_EQ(cls_pos(&ix, ZT_T("VALVE ")), 10);
  EXPECT_EQ(cls_pos(&ix, ZT_T("SOP   ")), 0);
  // A table of 10 rows gives those 10 positions; an empty one none.
  dbft* kept = tcls;
  dbft* small = dbft_new();
  ASSERT_EQ(dbft_define(small, ZT_T("CLS"), nullptr), RTNORM);
  for (int k = 0; k < 10; k++) {
    ASSERT_EQ(dbft_append_blank(small), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("CLS"), k == 9 ? ZT_T("VALVE ") : ZT_T("OTHER "), small), RTNORM);
  }
  tcls = small;
  EXPECT_EQ(cls_index_build(&ix), RTNORM);
  EXPECT_EQ(ix.n, 10);
  EXPECT_EQ(cls_pos(&ix, ZT_T("VALVE ")), 10);
  dbft* empty = dbft_new();
  ASSERT_EQ(dbft_define(empty, ZT_T("CLS"), nullptr), RTNORM);
  tcls = empty;
  EXPECT_EQ(cls_index_build(&ix), RTNORM);
  EXPECT_EQ(ix.n, 0);
  tcls = kept;
  dbft_free(small);
  dbft_free(empty);
  // The table filter: two points stay; one point needs a digit.
  ix.count = CLS_INDEX_MAX;
  ASSERT_EQ(cls_index_build(&ix), RTNORM);
  zt_strcpy_s(iso_def.dim_c[0], 33, ZT_T(""));
  zt_strcpy_s(iso_def.dim_c[1], 33, ZT_T(""));
  zt_strcpy_s(iso_def.dim_c[2], 33, ZT_T("0000000000001"));
  EXPECT_EQ(cls_dim_check(ZT_T("VALVE "), 2, &ix), RTNORM);
  EXPECT_EQ(cls_dim_check(ZT_T("CAP   "), 1, &ix), RTERROR);
  EXPECT_EQ(cls_dim_check(ZT_T("NOZZLE"), 1, &ix), RTNORM);
}

}  // namespace
}  // namespace dim_test
