// The size variables of a component: per connection its radius, flange
// sizes, end dimension and end type, then the component's values.
#include "catalogue/catalogue.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "records/cat_tab.h"
#include "records/set_row.h"
#include "pdl_fixture.h"

namespace {

class vars : public pdl_test {
 protected:
  void SetUp() override {
    pdl_test::SetUp();
    spec_fields_init();
    zt_strcpy_s(path_std, ZT_PATH_CAP, ZT_T("C:\\ZT\\STD"));
    zt_strcpy_s(gen_def.std, 11, ZT_T("DIN"));
    test_mode = 0;
    // The loaded tables hold their codes blank-padded, as read from the files.
    tpip = table({"DIAM", "VAL", "DD"}, {{"50    ", "60.3", " 50"}, {"80    ", "88.9", " 80"}});
    // FLG_END steers the end's sizes in the tests below: RF (1) gets flange sizes, BW (2) gets
    // zeros and SP (3) is looked up in a table named after the end.
    tend = table({"END", "FLG_END"}, {{"RF  ", "1"}, {"BW  ", "2"}, {"SP  ", "3"}});
    make_table("ZT/STD/DIN/FLGD.DBF",
               "field DIAM C 6\nfield RAT C 5\nfield VAL N 8 1\nrows\n50 | PN16 | 165\n80 | PN16 | 200\n80 | PN40 | 210\n");
    make_table("ZT/STD/DIN/FLGTRF.DBF",
               "field DIAM C 6\nfield RAT C 5\nfield VAL N 8 1\nrows\n50 | PN16 | 18\n80 | PN16 | 20\n80 | PN40 | 24\n");
    cmp_init(&cmp);
    zt_strcpy_s(cmp.rat, 7, ZT_T("PN16"));
    zt_strcpy_s(cmp.std, 55, ZT_T("DIN"));
    cmp.ncp = 2;
    zt_strcpy_s(cmp.diam[1], 20, ZT_T("50"));
    zt_strcpy_s(cmp.diam[2], 20, ZT_T("80"));
    zt_strcpy_s(cmp.end[1], 6, ZT_T("RF"));
    zt_strcpy_s(cmp.end[2], 6, ZT_T("BW"));
    cmp.gas_fl = 2;
    cmp.gap_bw = 3;
    cmp.ang = 90;
    cmp.length = 500;
    cmp.radius = 76;
  }
  void TearDown() override {
    tpip = dbft_free(tpip);
    tend = dbft_free(tend);
    dim_cache_free_all();
    pdl_test::TearDown();
  }
  // A row must have no more values than there are fields, since the field iterator advances
  // without a check. The caller owns the table; the list of names is freed once the fields are
  // defined.
  static dbft* table(std::initializer_list<const char*> fields,
                     std::initializer_list<std::initializer_list<const char*>> rows) {
    dbft* t = dbft_new();
    txt_node* names = nullptr;
    for (const char* f : fields) names = txt_append(zs(f).c_str(), names);
    dbft_define_list(t, names);
    txt_free(names);
    for (auto& r : rows) {
      dbft_append_blank(t);
      auto f = fields.begin();
      for (const char* v : r) dbft_replace(zs(*f++).c_str(), zs(v).c_str(), t);
    }
    return t;
  }
  // Slot 0 means not found, and the full name is compared so that a variable that merely begins
  // alike does not pass.
  double val(const char* name) {
    int slot = pdl_var_find(&ctx, zs(name).c_str(), std::strlen(name));
    EXPECT_NE(slot, 0) << name;
    EXPECT_EQ(u8(ctx.vars[slot].name), name);
    return slot ? ctx.vars[slot].value : -1;
  }
  cmp_p cmp;
};

TEST_F(vars, sizes_per_connection_then_the_component) {
  ctx.var_count = 2;  // P1 and P2
  zt_strcpy_s(cmp.rat2, 7, ZT_T("PN40"));
  ASSERT_EQ(pdl_load_vars(&cmp, &ctx, 2.9, 0), RTNORM) << said();
  // Two parameters, five variables for each of two connections (R, FR, FT, PE, E) and seven for
  // the component make 19. Connection 1 therefore takes slots 3 to 7, with E1 in the last.
  EXPECT_EQ(ctx.var_count, 2 + 2 * 5 + 7);
  // Table diameters are halved: 60.3 / 2 = 30.15, and the flange's 165 gives 82.5. The flange
  // thickness is taken whole.
  EXPECT_DOUBLE_EQ(val("R1"), 30.15);
  EXPECT_EQ(val("FR1"), 82.5);
  EXPECT_EQ(val("FT1"), 18.0);
  EXPECT_EQ(val("PE1"), 0.0);
  EXPECT_EQ(u8(ctx.vars[7].text), "RF");  // E1
  EXPECT_DOUBLE_EQ(val("R2"), 44.45);
  EXPECT_EQ(val("FR2"), 0.0);  // a butt-weld end
  EXPECT_EQ(val("GAS"), 2.0);
  EXPECT_EQ(val("WLD"), 3.0);
  EXPECT_EQ(val("TH"), 2.9);
  EXPECT_EQ(val("ANG"), 90.0);
  EXPECT_EQ(val("LEN"), 500.0);
  EXPECT_EQ(val("GAP"), 2.0);
  EXPECT_EQ(val("RAD"), 76.0);
  // Connection 2 flanged takes the second rating; the insulation body adds
  // its thickness to the radii.
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  ctx.run_mode = PDL_RUN_3D;
  zt_strcpy_s(cmp.end[2], 6, ZT_T("RF"));
  cmp.ins = 1;
  // R1 becomes 30.15 + 50 = 80.15, while the flange thickness gets no addition. trim_ang 30
  // displaces ang 90, and with gas_fl at 0 GAP takes the 3 of gap_bw.
  cmp.ins_thk = 50;
  cmp.trim_ang = 30;
  cmp.gas_fl = 0;
  ASSERT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTNORM) << said();
  EXPECT_DOUBLE_EQ(val("R1"), 80.15);
  EXPECT_EQ(val("FR2"), 155.0);  // 210 / 2 + 50
  EXPECT_EQ(val("FT2"), 24.0);
  EXPECT_EQ(val("ANG"), 30.0);
  EXPECT_EQ(val("GAP"), 3.0);
}

TEST_F(vars, a_missing_end_table_gives_zero) {
  zt_strcpy_s(cmp.end[2], 6, ZT_T("SP"));
  // A missing end table is no failure: PE2 becomes 0 and a message names the file. The miss is not
  // remembered, so the table made next is found and PE2 becomes 12.
  ASSERT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTNORM);
  EXPECT_EQ(val("PE2"), 0.0);
  EXPECT_EQ(said(), "\nM445 M23C:\\ZT\\STD\\DIN\\SP.DBF");
  make_table("ZT/STD/DIN/SP.DBF", "field DIAM C 6\nfield VAL N 8 1\nrows\n80 | 12\n");
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  ctx.run_mode = PDL_RUN_3D;
  ASSERT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTNORM);
  EXPECT_EQ(val("PE2"), 12.0);
}

TEST_F(vars, nine_connections_fill_52_slots_and_the_2d_modes_stop_at_71) {
  cmp.ncp = 9;
  for (int n = 1; n <= 9; n++) {
    zt_strcpy_s(cmp.diam[n], 20, ZT_T("50"));
    zt_strcpy_s(cmp.end[n], 6, ZT_T("BW"));
  }
  ctx.var_count = 3;
  ASSERT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTNORM);
  // 9 * 5 + 7 = 52, behind three parameters.
  EXPECT_EQ(ctx.var_count, 52 + 3);
  // Run mode 4: seven per connection and eight more do not fit after nine
  // parameters.
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  ctx.run_mode = PDL_RUN_SUPP_2D;
  ctx.var_count = 9;
  ctx.pt[1][1] = 7;
  start();
  EXPECT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTERROR);
  // The whole set would need 9 + 9 * 7 + 8 = 80 slots. Filling stops at 71, within the ninth
  // connection, and what was stored before stays readable.
  EXPECT_EQ(ctx.var_count, PDL_VAR_MAX);
  EXPECT_EQ(val("PT1[1]"), 7.0);
  EXPECT_NE(said().find("Vi i > 71"), std::string::npos) << said();
  // With two connections the supports' distance comes last.
  std::memset(&ctx, 0, sizeof ctx);
  pdl_ctx_init(&ctx);
  ctx.run_mode = PDL_RUN_SUPP_2D;
  cmp.ncp = 2;
  // With r at 0, DSC comes out as 10.
  gen_def.sup_2d_dly.r = 0;
  ASSERT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTNORM);
  EXPECT_EQ(ctx.var_count, 2 * 7 + 8);
  EXPECT_EQ(val("DSC"), 10.0);
}

TEST_F(vars, a_failing_size_lookup_stops) {
  // 65 is in neither row of the pipe table, which holds 50 and 80. Unlike a missing end table,
  // this opens a box, and once it is accepted the load returns RTERROR.
  zt_strcpy_s(cmp.diam[1], 20, ZT_T("65"));
  answers("dialog ok_1\npress accept\n");
  EXPECT_EQ(pdl_load_vars(&cmp, &ctx, 0, 0), RTERROR);
  used_all();
}

}  // namespace
