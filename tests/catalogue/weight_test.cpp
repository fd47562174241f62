// The weights of components from the weight tables of their standard, on
// the sample installation (DIN\WEI).
#include "spec_fixture.h"

using namespace sample;

namespace {

class weight : public spec_sample {
 protected:
  // A record of the order code, code key, ends, diameter and data.
  static cmp_p part(const char* ord, const char* key, const char* e1, const char* e2, const char* d1,
                    const char* rat = "PN16 ", const char* sch = "S3    ") {
    cmp_p r = component("B1A", key);
    zt_strcpy_s(r.ord, 3, zs(ord).c_str());
    zt_strcpy_s(r.cod_key, 5, zs(key).c_str());
    zt_strcpy_s(r.end[1], 6, zs(e1).c_str());
    zt_strcpy_s(r.end[2], 6, zs(e2).c_str());
    zt_strcpy_s(r.diam[1], 20, zs(d1).c_str());
    zt_strcpy_s(r.rat, 7, zs(rat).c_str());
    zt_strcpy_s(r.sch, 8, zs(sch).c_str());
    zt_strcpy_s(r.std, 55, ZT_T("DIN"));
    r.weight = 99;
    return r;
  }
  std::string wei(const std::string& name) const { return INST "\\STD\\DIN\\WEI\\" + name; }
};

TEST_F(weight, the_weight_tables_of_pipes_fittings_and_studs) {
  struct tcase {
    cmp_p r;
    double p1;
    double weight;
  } cases[] = {
      {part("1", "PIP", "BW  ", "BW  ", "80    "), 0, 0.00862},  // kg per metre to kg per mm
      {part("2", "ELB", "BW  ", "BW  ", "80    "), 0, 1.85},     // one symbol for equal ends
      {part("3", "FLG", "RF  ", "BW  ", "80    "), 0, 4.1},      // both symbols: FLGFLBWW
      {part("6", "STU", "    ", "    ", "80    "), 120, 0.0122 * 120},
  };
  for (tcase& c : cases) {
    c.r.param[1] = c.p1;
    EXPECT_EQ(weight_lookup(&c.r), RTNORM) << u8(c.r.cod_key) << host_transcript();
    EXPECT_NEAR(c.r.weight, c.weight, 1e-12) << u8(c.r.cod_key);
  }
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(weight, orders_without_weight_open_no_table) {
  for (const char* ord : {"5", "W", "I"}) {
    cmp_p r = part(ord, "XYZ", "BW  ", "BW  ", "80    ");
    zt_strcpy_s(r.std, 55, ZT_T("NOSTD"));
    EXPECT_EQ(weight_lookup(&r), RTNORM) << ord;
    EXPECT_EQ(r.weight, 0);
  }
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(weight, missing_tables_columns_rows_and_weights_are_reported) {
  // No table for a valve with flanged ends (VGAFLW.DBF); in test mode also
  // in a box.
  cmp_p v = part("4", "VGA", "RF  ", "RF  ", "80    ");
  EXPECT_EQ(weight_lookup(&v), RTERROR);
  EXPECT_EQ(v.weight, 0);
  EXPECT_EQ(host_transcript(), "\n" + msg(445) + " " + msg(23) + " " + wei("VGAFLW.DBF"));
  test_mode = 1;
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(weight_lookup(&v), RTERROR);
  used_all();
  test_mode = 0;

  // No row of the diameter.
  host_transcript_clear();
  cmp_p p = part("1", "PIP", "BW  ", "BW  ", "32    ");
  EXPECT_EQ(weight_lookup(&p), RTERROR);
  EXPECT_TRUE(printed("\n" + msg(445) + " " + msg(93) + "  DIAM=32     SCH=S3     " + msg(94) + " " + wei("PIPW.DBF")))
      << host_transcript();

  // A table without DIAM, one without its value column, and a weight of 0.
  make_table(inst_file("STD/DIN/WEI/CAPBWW.DBF"), "field SCH C 6\nfield VAL N 8 3\nrows\nS3 | 1\n");
  make_table(inst_file("STD/DIN/WEI/TEEBWW.DBF"), "field DIAM C 6\nfield KG N 8 3\nrows\n80 | 1\n");
  make_table(inst_file("STD/DIN/WEI/REDBWW.DBF"), "field DIAM C 6\nfield VAL N 8 3\nrows\n80 | 0\n");
  host_transcript_clear();
  cmp_p c = part("2", "CAP", "BW  ", "    ", "80    ");
  EXPECT_EQ(weight_lookup(&c), RTERROR);
  EXPECT_EQ(host_transcript(), "\n" + msg(445) + " " + msg(95) + " DIAM\n" + msg(94) + " " + wei("CAPBWW.DBF"));
  host_transcript_clear();
  cmp_p t = part("2", "TEE", "BW  ", "BW  ", "80    ");
  EXPECT_EQ(weight_lookup(&t), RTERROR);
  EXPECT_TRUE(printed("\n" + msg(445) + " " + msg(95) + " VAL")) << host_transcript();
  host_transcript_clear();
  cmp_p z = part("2", "RED", "BW  ", "BW  ", "80    ");
  EXPECT_EQ(weight_lookup(&z), RTERROR);
  EXPECT_EQ(host_transcript(), "\n" + msg(445) + " " + msg(1286) + "  DIAM=80     " + msg(94) + " " +
                                   wei("REDBWW.DBF") + " " + msg(228));
}

}  // namespace
