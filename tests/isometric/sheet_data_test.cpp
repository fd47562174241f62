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
