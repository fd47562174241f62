// The data of sheet entities over small fixture lines, the drawn pipe
// lengths and the symbols of the components.
#include "iso_fixture.h"

namespace {

using namespace iso_test;

class SheetData : public iso_fixture {
 protected:
  // Pipe - flange - valve - flange - pipe along X; the first flange is
  // turned round so that its flanged end D1 faces the valve.
  void run_line() {
    symbols();
    p1 = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}}, 0, "CLR9", {{"PARAM", {{1040, "", {1000, 0, 0}}}}});
    f1 = part("FLG", {{"RF", {1100, 0, 0}, {1105, 0, 0}, true}, {"BW", {1000, 0, 0}, {1000, 0, 0}, true}}, 180);
    v1 = part("VGA", {{"RF", {1100, 0, 0}, {1095, 0, 0}, true}, {"RF", {1400, 0, 0}, {1405, 0, 0}, true}}, 0, "CLR9",
              {{"PTREF", {{1000, "GRID-A", {}}, {1000, "E1", {}}, {1010, "", {5, 6, 7}}}}});
    f2 = part("FLG", {{"RF", {1400, 0, 0}, {1395, 0, 0}, true}, {"BW", {1500, 0, 0}, {1500, 0, 0}, true}});
    p2 = part("PIP", {{"BW", {1500, 0, 0}}, {"BW", {2500, 0, 0}}});
    tables();
    route(p1);
  }
  std::string p1, f1, v1, f2, p2;
};

TEST_F(SheetData, TheGroupsOfAStraightRunInTheirOrder) {
  run_line();
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  const std::string face = "1000,1010,1011,1010,1011";
  for (const auto& [h, g] : std::vector<std::pair<std::string, std::string>>{
           {p1, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011) PARAM(1040)"},
           {f1, "LCC(1000,1010) D1(" + face + ") D2(" + face + ")"},
           {v1, "LCC(1000,1010) D1(" + face + ") D2(" + face + ") PTREF(1000,1000,1010)"},
           {f2, "LCC(1000,1010) D1(" + face + ") D2(" + face + ")"},
           {p2, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011)"}}) {
    ads_name e;
    sheet_ent(h, e);
    ASSERT_TRUE(e[0] || e[1]) << h;
    EXPECT_EQ(groups(e), g) << h;
    EXPECT_EQ(layer_of(e), "ISO") << h;
  }
  EXPECT_EQ(more, 0);
}

TEST_F(SheetData, ConsecutiveComponentsMeet) {
  run_line();
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  // Along the route: the exit point of each equals the entry point of the
  // next, on the sheet.
  int links = 0;
  for (list_cell* node = tree; node && node->cdr; node = node->cdr->car) {
    list_cell* link = node->cdr;
    ads_name a, b;
    sheet_ent(host_db_handle(node->resval.rlname), a);
    sheet_ent(host_db_handle(link->car->resval.rlname), b);
    p3 out = pt_of(a, "D" + std::to_string(link->resval.rint));
    p3 in = pt_of(b, "D" + std::to_string(link->car->car->resval.rint));
    EXPECT_LT(dist(out, in), 1e-6) << links;
    links++;
  }
  EXPECT_EQ(links, 4);
  // The pipes are equally long: both drawn ISO_FRM_MA long.
  ads_name e;
  sheet_ent(p2, e);
  EXPECT_NEAR(dist(pt_of(e, "D1"), pt_of(e, "D2")), 20.0, 1e-6);
  // A symbol's connection points lie as its drawing has them: the valve's
  // 6 apart, its face points 1 inside.
  sheet_ent(v1, e);
  EXPECT_NEAR(dist(pt_of(e, "D1"), pt_of(e, "D2")), 6.0, 1e-6);
  EXPECT_NEAR(dist(pt_of(e, "D1"), pt_of(e, "D1", 1011, 2)), 1.0, 1e-6);
  // The model points stay the model's.
  p3 m = pt_of(e, "D2", 1010);
  EXPECT_NEAR(dist(m, {1400, 0, 0}), 0, 1e-6);
}

}  // namespace

namespace {

using namespace iso_test;

class PipeLengths : public iso_fixture {
 protected:
  // Pipes of the lengths in a row along X; the drawn lengths in order.
  std::vector<double> drawn(const std::vector<double>& lengths) {
    double x = 0;
    for (double l : lengths) {
      part("PIP", {{"BW", {x, 0, 0}}, {"BW", {x + l, 0, 0}}});
      x += l;
    }
    tables();
    double big = 0;
    list_cell* l = iso_pipe_lengths(tcmp, list, &big);
    std::vector<double> out;
    for (list_cell* el = l; el; el = el->cdr) out.push_back(el->car->cdr->resval.rreal);
    list_free(l);
    largest = big;
    return out;
  }
};

TEST_F(PipeLengths, RealLengthsMapOntoTheDrawnRange) {
  struct row {
    const char* what;
    std::vector<double> lengths;
    double m3;  // ISO_FRM_M3's real value
    std::vector<double> want;
    double largest;
  } rows[] = {
      {"linear map of [d, c] onto [MI, MA]", {100, 400, 700}, 1e9, {10, 15, 20}, 700},
      {"all equal: each ISO_FRM_MA", {500, 500}, 1e9, {20, 20}, 500},
      {"total above ISO_FRM_M3: the longest MI x 3", {100, 400, 700}, 1000, {10, 20, 30}, 700},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    iso_def.frm_m3 = r.m3;
    std::vector<double> got = drawn(r.lengths);
    ASSERT_EQ(got.size(), r.want.size());
    for (size_t i = 0; i < got.size(); i++) EXPECT_NEAR(got[i], r.want[i], 1e-9) << i;
    EXPECT_NEAR(largest, r.largest, 1e-9);
    // A fresh drawing for the next row.
    ads_name ss2;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss2) == RTNORM) {
      acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss2, RTSTR, ZT_T(""), RTNONE);
      acedSSFree(ss2);
    }
  }
}

TEST_F(PipeLengths, PipesOfNoLengthAreDrawnAtTheLongest) {
  // Every measured length 0 (both points of each pipe alike in the
  // connection list): no range to map and no ratio to take.
  drawn({100, 300});
  for (list_cell* el = list; el; el = el->cdr) {
    list_cell* p = el->car->cdr;
    for (int k = 0; k < 3; k++) p->cdr->resval.rpoint[k] = p->resval.rpoint[k];
  }
  double big = -1;
  list_cell* l = iso_pipe_lengths(tcmp, list, &big);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(big, 0);
  for (list_cell* el = l; el; el = el->cdr) EXPECT_EQ(el->car->cdr->resval.rreal, 20);
  list_free(l);
}

}  // namespace

namespace {

using namespace iso_test;

class Symbols : public iso_fixture {};

TEST_F(Symbols, NamesFallbackAndConnectionErrors) {
  symbols();
  // A flange of two different ends and a valve of two equal ones: the
  // symbol names FLGFLBW and VGAFL (the line tests draw them). A gate
  // valve with butt-weld ends has no drawing: DUM_ISO in its place, with
  // the message; a tee against a symbol with only D1 and D2 is refused.
  symbol("DUM_ISO", {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}});
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string v = part("VGA", {{"BW", {1000, 0, 0}, {1000, 0, 0}, true}, {"BW", {1300, 0, 0}, {1300, 0, 0}, true}});
  tables();
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name e;
  sheet_ent(v, e);
  EXPECT_EQ(grp_text(e, 2), "DUM_ISO");
  EXPECT_NE(host_transcript().find("M23 " INST "\\ISO\\ISO_DIN\\VGABW.DWG"), std::string::npos) << host_transcript();
}

TEST_F(Symbols, MissingFallbackEndsTheSheet) {
  remove_symbol("DUM_ISO");
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  part("VGA", {{"BW", {1000, 0, 0}, {1000, 0, 0}, true}, {"BW", {1300, 0, 0}, {1300, 0, 0}, true}});
  tables();
  route(p);
  EXPECT_EQ(sheet(1), RTERROR);
  EXPECT_NE(host_transcript().find("M23 " INST "\\ISO\\ISO_DIN\\DUM_ISO.DWG"), std::string::npos) << host_transcript();
}

TEST_F(Symbols, ATeeAgainstASymbolOfTwoPoints) {
  symbol("TEEBW", {{0, 0, 0}, {4, 0, 0}});
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  part("TEE", {{"BW", {1000, 0, 0}}, {"BW", {1200, 0, 0}}, {"BW", {1100, 200, 0}}});
  tables();
  route(p);
  EXPECT_EQ(sheet(1), RTERROR);
  EXPECT_NE(host_transcript().find("M445 M226 TEEBW"), std::string::npos) << host_transcript();
}

TEST_F(Symbols, AThirdPointTheSymbolLacksIsEstimated) {
  symbols();
  // A valve (two points in the catalogue) whose insert carries a third one
  // 150 above its first: D3 is written, estimated in that direction at the
  // symbol's scale (its points 3 from the centre where the model's are 150).
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string v = part("VGA", {{"RF", {1000, 0, 0}, {1005, 0, 0}, true},
                               {"RF", {1300, 0, 0}, {1295, 0, 0}, true},
                               {"RF", {1000, 0, 150}, {1000, 0, 150}, true}});
  tables();
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name e;
  sheet_ent(v, e);
  EXPECT_EQ(groups(e).substr(0, 4), "LCC(");
  p3 d1 = pt_of(e, "D1"), d3 = pt_of(e, "D3");
  // Straight up from the insertion point (D1), scaled by 3 / 150.
  EXPECT_NEAR(d3[0] - d1[0], 0, 1e-6);
  EXPECT_NEAR(d3[1] - d1[1], 0, 1e-6);
  EXPECT_GT(d3[2] - d1[2], 0);
}

}  // namespace
