// A component record takes its line's data from the current-line defaults
// or from the line of a layer.
#include "lines_fixture.h"
#include "catalogue/cmp_line.h"

namespace {

class CmpLineTest : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    format("--", "2", "1");
    tflu = mem_table("PRJ/DBF/PRJFLU.DBF", "field FLU C 6\nfield COLOR C 3\nrows\nCW | 5\nST | x\n");
    ticla = mem_table("PRJ/DBF/PRJIN.DBF", "field ICLA C 6\nrows\nH50\n");
    tdiam = mem_table("STD/PIP.DBF", "field DIAM C 6\nrows\n100\n150\n");
    zt_strcpy_s(ldwg_curr->pcla_load, LDWG_PCLA_CAP, ZT_T("B1A      "));
    gen_def.cmp_co = 1;
    gen_def.clr_co = 2;
  }
  static cmp_p with_ncp(int ncp) {
    cmp_p r = {};
    r.ncp = ncp;
    zt_strcpy_s(r.cod, 8, ZT_T("VALVE"));
    return r;
  }
};

TEST_F(CmpLineTest, FromTheCurrentLineDefaults) {
  line_ap_rec& ap = ldwg_curr->line_ap;
  zt_strcpy_s(ap.line, 40, ZT_T("10-CW-001"));
  zt_strcpy_s(ap.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(ap.d1, 7, ZT_T("150"));
  zt_strcpy_s(ap.lylr, 33, ZT_T("LR3"));
  zt_strcpy_s(ap.lycm, 33, ZT_T("CLR3"));
  ap.gas_fl = 2.0;
  ap.gap_bw = 1.0;
  cmp_p r = with_ncp(0);
  ASSERT_EQ(cmp_line_from_ap(&r), RTNORM);
  EXPECT_EQ(r.ncp, 1);
  EXPECT_EQ(u8(r.diam[1]), "150");
  EXPECT_EQ(u8(r.diam[2]), "");
  EXPECT_EQ(u8(r.lycm), "CLR3");
  EXPECT_EQ(u8(r.cod), "VALVE");  // other fields stay
  EXPECT_EQ(r.color, 5);          // the fluid's colour
  r = with_ncp(3);
  cmp_line_from_ap(&r);
  EXPECT_EQ(u8(r.diam[3]), "150");
  // A fluid missing from the table: the prjflu_err box and CLR_CO.
  zt_strcpy_s(ap.line, 40, ZT_T("10-N2-001"));
  answers("dialog ok_help_2\n  press accept\n");
  cmp_line_from_ap(&r);
  used_all();
  EXPECT_EQ(r.color, 2);
  // An unreadable colour gives CLR_CO; with CMP_CO 0 no lookup at all.
  zt_strcpy_s(ap.line, 40, ZT_T("10-ST-001"));
  cmp_line_from_ap(&r);
  EXPECT_EQ(r.color, 2);
  gen_def.cmp_co = 0;
  zt_strcpy_s(ap.line, 40, ZT_T("10-N2-001"));
  cmp_line_from_ap(&r);
  EXPECT_EQ(r.color, 2);
}

TEST_F(CmpLineTest, FromTheLineOfALayer) {
  ads_name e1, e2, e3, e4;
  line_def("LR1", "10-CW-001", "B1A", "", "150", 0.0, 1.0, e1);   // gasket 0: GAS_FL
  line_def("LR2", "10-CW-002", "B1A", "XX", "150", 2.0, 0.0, e2); // unknown insulation
  line_def("LR3", "10-CW-003", "B1A", "H50", "999", 2.0, 0.0, e3);  // unknown diameter
  line_def("LR4", "10-CW-004", "B1A", "H50", "100", 2.0, 0.0, e4);
  ASSERT_EQ(line_list_refresh(), RTNORM);
  gen_def.gas_fl = 3.0;
  cmp_p r = with_ncp(2);
  // An empty insulation class is accepted without lookup.
  ASSERT_EQ(cmp_line_from_layer(ZT_T("LR1"), &r), RTNORM);
  EXPECT_DOUBLE_EQ(r.gas_fl, 3.0);
  EXPECT_DOUBLE_EQ(r.gap_bw, 1.0);
  EXPECT_EQ(u8(r.diam[2]).substr(0, 3), "150");
  EXPECT_EQ(u8(r.lycm), "CLR1");
  EXPECT_EQ(r.color, 5);
  ASSERT_EQ(cmp_line_from_layer(ZT_T("LR4"), &r), RTNORM);
  EXPECT_EQ(u8(r.icla), "H50   ");
  // The failures leave the record as it was.
  cmp_p before = r;
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(cmp_line_from_layer(ZT_T("LR2"), &r), RTERROR);
  used_all();
  EXPECT_EQ(cmp_line_from_layer(ZT_T("LR3"), &r), RTERROR);
  EXPECT_TRUE(printed("\nM84 999    M219"));
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(cmp_line_from_layer(ZT_T("LR9"), &r), RTERROR);
  used_all();
  // A gasket thickness below TO_DIM is refused while GAS_FL's number is 0.
  gen_def.gas_fl = 0.2;
  answers("dialog ok_2\n  press accept\n");
  EXPECT_EQ(cmp_line_from_layer(ZT_T("LR1"), &r), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_2 set t1=M340   0.20"));
  EXPECT_EQ(u8(r.lylr), u8(before.lylr));
  gen_def.gas_fl_n = 1;
  EXPECT_EQ(cmp_line_from_layer(ZT_T("LR1"), &r), RTNORM);
}

}  // namespace
