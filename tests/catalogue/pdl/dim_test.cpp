// The dimension tables: the cached size tables, the parameter tables and
// the chooser of several fitting rows.
#include <filesystem>

#include "catalogue/pdl/dim_table.h"
#include "pdl_fixture.h"

namespace {

class dim : public pdl_test {
 protected:
  void SetUp() override {
    pdl_test::SetUp();
    zt_strcpy_s(path_std, ZT_PATH_CAP, ZT_T("C:\\ZT\\STD"));
    zt_strcpy_s(gen_def.std, 11, ZT_T("DIN"));
    test_mode = 0;
  }
  void TearDown() override {
    dim_cache_free_all();
    pdl_test::TearDown();
  }
  // A table of the standard with the fields and rows given after the
  // table tool's "rows" line.
  void table(const std::string& rel, const std::string& fields, const std::string& rows) {
    make_table("ZT/STD/" + rel, fields + "rows\n" + rows);
  }
  int size(int kind, const char* diam, const char* rat, const char* sch, const char* end, const char* std,
           double* v) {
    return dim_table_lookup(&dim_caches[kind >= 1 && kind <= DIM_KINDS ? kind : 1], zs(diam).c_str(), kind, zs(rat).c_str(), zs(sch).c_str(),
                            zs(end).c_str(), zs(std).c_str(), v);
  }
  int param(const char* name, const char* d1, const char* d2, const char* e1, const char* e2, int16_t noend,
            const char* rat, const char* sch, double* v, int16_t zero_ok = 0) {
    return dim_table_lookup2(zs(name).c_str(), 1, zs(d1).c_str(), zs(d2).c_str(), zs(e1).c_str(), zs(e2).c_str(),
                             noend, zs(rat).c_str(), zs(sch).c_str(), ZT_T(""), v, zero_ok);
  }
};

const char* const flgd = "field DIAM C 6\nfield RAT C 5\nfield SCH C 6\nfield VAL N 8 1\n";

TEST_F(dim, size_tables_are_cached_per_standard_and_reloaded_when_it_changes) {
  table("DIN/FLGD.DBF", flgd, "50 | PN16 | S2 | 165.0\n50 | PN40 | S3 | 170.0\n");
  table("ANSI/FLGD.DBF", flgd, "50 | PN16 | S2 | 152.4\n");
  double v = 0;
  EXPECT_EQ(size(DIM_FLGD, "50", "PN40", "S2", "", "", &v), RTNORM);  // the project's standard
  EXPECT_EQ(v, 170.0);  // RAT is searched, SCH is not
  // The file changes: the cached table still answers.
  table("DIN/FLGD.DBF", flgd, "50 | PN40 | S3 | 999.0\n");
  EXPECT_EQ(size(DIM_FLGD, "50", "PN40", "", "", "DIN", &v), RTNORM);
  EXPECT_EQ(v, 170.0);
  EXPECT_EQ(size(DIM_FLGD, "50", "PN16", "", "", "ANSI      ", &v), RTNORM);
  EXPECT_EQ(v, 152.4);
  // Back to DIN: read again.
  EXPECT_EQ(size(DIM_FLGD, "50", "PN40", "", "", "DIN", &v), RTNORM);
  EXPECT_EQ(v, 999.0);
  EXPECT_EQ(u8(dim_caches[DIM_FLGD].key), "DIN");
}

TEST_F(dim, size_tables_by_schedule_or_diameter_alone_and_per_end_type) {
  table("DIN/PIPT.DBF", "field DIAM C 6\nfield SCH C 6\nfield VAL N 8 2\n", "50 | S2 | 2.0\n50 | S3 | 2.9\n");
  table("DIN/FLGTRF.DBF", "field DIAM C 6\nfield VAL N 8 1\n", "50 | 18.0\n");
  table("DIN/FLGTFF.DBF", "field DIAM C 6\nfield VAL N 8 1\n", "50 | 16.0\n");
  double v = 0;
  EXPECT_EQ(size(DIM_PIPT, "50", "PN40", "S3", "", "", &v), RTNORM);
  EXPECT_EQ(v, 2.9);
  EXPECT_EQ(size(DIM_FLGT, "50", "", "", "RF  ", "", &v), RTNORM);
  EXPECT_EQ(v, 18.0);
  EXPECT_EQ(u8(dim_caches[DIM_FLGT].key), "DINRF");
  EXPECT_EQ(size(DIM_FLGT, "50", "", "", "FF", "", &v), RTNORM);
  EXPECT_EQ(v, 16.0);
  EXPECT_EQ(size(9, "50", "", "", "", "", &v), RTERROR);
}

TEST_F(dim, size_table_failures) {
  table("DIN/FLGD.DBF", flgd, "50 | PN16 | S2 | 0.0\n");
  table("DIN/PIPT.DBF", "field DIAM C 6\nfield WALL N 8 2\n", "50 | 2.0\n");
  double v = 7;
  // A missing end table gives its line and leaves the value.
  EXPECT_EQ(size(DIM_END, "50", "", "", "SW", "", &v), RTNORM);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(said(), "\nM445 M23C:\\ZT\\STD\\DIN\\SW.DBF");
  // Other missing tables are shown.
  start();
  answers("dialog ok_1\npress accept\n");
  EXPECT_EQ(size(DIM_FLGT, "50", "", "", "RF", "", &v), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M23C:\\\\ZT\\\\STD\\\\DIN\\\\FLGTRF.DBF")) << journal_text();
  // No row.
  start();
  answers("dialog ok_help_2\npress accept\n");
  EXPECT_EQ(size(DIM_FLGD, "80", "PN16", "", "", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M93 -  DIAM=80 - RAT=PN16 M94 C:\\ZT\\STD\\DIN\\FLGD.DBF");
  EXPECT_TRUE(journal_has("dialog ok_help_2 set title=M445 M93 -  DIAM=80 - RAT=PN16"));
  // A value of 0.
  start();
  answers("dialog ok_help_2\npress help\ndialog win_help\npress accept\npress accept\n");
  EXPECT_EQ(size(DIM_FLGD, "50", "PN16", "", "", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M1286  DIAM=50 - RAT=PN16 M94 C:\\ZT\\STD\\DIN\\FLGD.DBF M228");
  EXPECT_EQ(v, 7.0);
  // A table without VAL.
  start();
  answers("dialog ok_help_1\npress accept\n");
  EXPECT_EQ(size(DIM_PIPT, "50", "", "", "", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M95 VAL\nM94 C:\\ZT\\STD\\DIN\\PIPT.DBF");
}

TEST_F(dim, parameter_tables_by_their_key_fields) {
  // Equal end types name the table once.
  table("DIN/FLG1RF.DBF", "field DIAM C 6\nfield SCH C 6\nfield VAL N 8 1\n", "50 | S2 | 62.0\n50 | S3 | 64.0\n");
  double v = 0;
  EXPECT_EQ(param("FLG1", "50", "", "RF", "RF", 0, "PN16", "S3", &v), RTNORM);
  EXPECT_EQ(v, 64.0);  // DIAM and SCH (no RAT)
  table("DIN/RED1BWSW.DBF", "field DIAM2 C 6\nfield DIAM C 6\nfield VAL N 8 1\n", "40 | 50 | 60.0\n25 | 50 | 75.0\n");
  EXPECT_EQ(param("RED1", "50", "25", "BW", "SW", 0, "", "", &v), RTNORM);
  EXPECT_EQ(v, 75.0);
  table("DIN/TEE2.DBF", "field DIAM C 6\nfield VAL N 8 1\n", "50 | 0.0\n");
  EXPECT_EQ(param("TEE2", "50", "", "BW", "BW", 1, "", "", &v, 1), RTNORM);  // PAR=0
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(said(), "");
  // Without PAR=0 the 0 is refused.
  answers("dialog ok_help_2\npress accept\n");
  EXPECT_EQ(param("TEE2", "50", "", "", "", 1, "", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M1286  DIAM=50 M94 C:\\ZT\\STD\\DIN\\TEE2.DBF M228");
  // A missing table, a missing diameter, a missing key.
  start();
  answers("dialog ok_help_1\npress accept\n");
  EXPECT_EQ(param("FLG2", "50", "", "RF", "", 0, "", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M23 C:\\ZT\\STD\\DIN\\FLG2RF.DBF");
  start();
  answers("dialog ok_help_2\npress accept\n");
  EXPECT_EQ(param("TEE2", "80", "", "", "", 1, "", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M93 DIAM=80 M94 C:\\ZT\\STD\\DIN\\TEE2.DBF");
  start();
  answers("dialog ok_help_2\npress accept\n");
  EXPECT_EQ(param("FLG1", "50", "", "RF", "", 0, "", "S9", &v), RTERROR);
  used_all();
  EXPECT_EQ(said(), "\nM445 M93  DIAM=50 SCH=S9 M94 C:\\ZT\\STD\\DIN\\FLG1RF.DBF");
  EXPECT_EQ(v, 0.0);
}

TEST_F(dim, several_fitting_rows_open_the_chooser) {
  table("DIN/VGA1RF.DBF", "field DIAM C 6\nfield RAT C 5\nfield VAL N 8 1\n",
        "50 | PN16 | 180.0\n50 | PN16 | 230.0\n50 | PN40 | 250.0\n");
  double v = 0;
  answers("dialog sel_dim\nset sel 1\npress accept\n");
  EXPECT_EQ(param("VGA1", "50", "", "RF", "RF", 0, "PN16", "", &v), RTNORM);
  used_all();
  EXPECT_EQ(v, 230.0);
  EXPECT_TRUE(journal_has("dialog sel_dim set sel_dim=M1232")) << journal_text();
  EXPECT_TRUE(journal_has("dialog sel_dim set file_t=M1183: VGA1RF.DBF"));
  EXPECT_TRUE(journal_has("dialog sel_dim set search_t=M1286  DIAM=50 RAT=PN16"));
  EXPECT_TRUE(journal_has("dialog sel_dim set sel=0"));
  // Accepted as opened: the first row.
  answers("dialog sel_dim\npress help\ndialog win_help\npress accept\npress accept\n");
  EXPECT_EQ(param("VGA1", "50", "", "RF", "", 0, "PN16", "", &v), RTNORM);
  used_all();
  EXPECT_EQ(v, 180.0);
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 M1232"));
  // Cancelled.
  answers("dialog sel_dim\npress cancel\n");
  EXPECT_EQ(param("VGA1", "50", "", "RF", "", 0, "PN16", "", &v), RTERROR);
  used_all();
  EXPECT_EQ(v, 0.0);
}

}  // namespace
