// The project registers on real table files: append, change by the previous
// name, delete; the check against the drawing and the list it gives; the
// DIR_N test of the 3D model report.
#include "lines_fixture.h"
#include "catalogue/line.h"
#include "catalogue/registers.h"

namespace {

const char* k_lin = "field FILE C 25\nfield LINE C 35\nfield PCLA C 9\nfield ICLA C 6\nfield DIAM C 6\n"
                    "field GAS C 6\nfield GAP C 6\nrows\n";

class RegisterTest : public lines_test {
 protected:
  static line_ap_rec rec(const char* name, const char* prev = "") {
    line_ap_rec l = {};
    zt_strcpy_s(l.line, 40, zs(name).c_str());
    zt_strcpy_s(l.line_prev, 40, zs(prev).c_str());
    zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
    zt_strcpy_s(l.d1, 7, ZT_T("150"));
    l.gas_fl = 2.0;
    l.gap_bw = 1.5;
    return l;
  }
  std::vector<std::string> reg_col(const char* file, const char* field) {
    dbft* t = read_table(std::string("PRJ/DBF/") + file);
    std::vector<std::string> c = column(t, field);
    dbft_free(t);
    return c;
  }
  dbft* out_table(const char* key, const char* out_col) {
    dbft* t = dbft_new();
    dbft_define(t, ZT_T("FILE"), zs(key).c_str(), zs(out_col).c_str(), ZT_T(""));
    return t;
  }
};

typedef std::vector<std::string> strs;

TEST_F(RegisterTest, LineRowsAppendedChangedAndDeleted) {
  make_table("PRJ/DBF/PRJLIN.DBF", std::string(k_lin) + "OTHER | 10-W-001 | B1A | | 150 | 2.00 | 0.00\n");
  line_ap_rec a = rec("10-W-001"), b = rec("10-W-002");
  ASSERT_EQ(lin_dbf_update(&a, 1), RTNORM);
  ASSERT_EQ(lin_dbf_update(&b, 1), RTNORM);
  EXPECT_EQ(reg_col("PRJLIN.DBF", "FILE"), (strs{"OTHER", "MODEL", "MODEL"}));
  EXPECT_EQ(reg_col("PRJLIN.DBF", "GAP"), (strs{"0.00", "  1.50", "  1.50"}));
  // Renamed: the row of the previous name of this drawing, not the other
  // drawing's row of the same name.
  line_ap_rec c = rec("10-W-009", "10-W-001");
  c.gas_fl = 3.0;
  ASSERT_EQ(lin_dbf_update(&c, 2), RTNORM);
  EXPECT_EQ(reg_col("PRJLIN.DBF", "LINE"), (strs{"10-W-001", "10-W-009", "10-W-002"}));
  EXPECT_EQ(reg_col("PRJLIN.DBF", "GAS"), (strs{"2.00", "  3.00", "  2.00"}));
  // A previous name not in the register: the 938 box, nothing written.
  line_ap_rec d = rec("10-W-010", "10-W-077");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(lin_dbf_update(&d, 2), RTERROR);
  used_all();
  EXPECT_TRUE(printed("M445 M938 C:\\PRJ\\DBF\\PRJLIN.DBF"));
  // Deleted rows are marked and no reader sees them.
  ASSERT_EQ(lin_dbf_update(&b, 3), RTNORM);
  EXPECT_EQ(reg_col("PRJLIN.DBF", "LINE"), (strs{"10-W-001", "10-W-009"}));
  EXPECT_EQ(lin_dbf_update(&b, 4), RTERROR);
}

TEST_F(RegisterTest, EquipmentRowsAndTheOpenRetry) {
  make_table("PRJ/DBF/PRJEQU.DBF", "field FILE C 25\nfield EQUIP C 25\nrows\n");
  ASSERT_EQ(equ_dbf_update(ZT_T("P-1"), nullptr, 1), RTNORM);
  ASSERT_EQ(equ_dbf_update(ZT_T("P-2"), ZT_T("P-1"), 2), RTNORM);
  EXPECT_EQ(reg_col("PRJEQU.DBF", "EQUIP"), strs{"P-2"});
  ASSERT_EQ(equ_dbf_update(ZT_T("P-2"), nullptr, 3), RTNORM);
  EXPECT_EQ(reg_col("PRJEQU.DBF", "EQUIP"), strs{});
  // A register that cannot be opened: asked again as long as accepted.
  std::filesystem::remove(dir / "PRJ" / "DBF" / "PRJEQU.DBF");
  answers("dialog ok_can_hlp_1\n  press accept\ndialog ok_can_hlp_1\n  press accept\n"
          "dialog ok_can_hlp_1\n  press cancel\n");
  EXPECT_EQ(equ_dbf_update(ZT_T("P-3"), nullptr, 1), RTERROR);
  used_all();
}

TEST_F(RegisterTest, CheckAgainstTheDrawingAndTheList) {
  make_table("PRJ/DBF/PRJLIN.DBF", std::string(k_lin) + "OTHER | 20-S-001 | B1A | | 150 | 2.00 | 0.00\n"
                                                         "MODEL | 10-W-002 | B1A | | 150 | 2.00 | 0.00\n"
                                                         "MODEL | 10-W-001 | B1A | | 150 | 2.00 | 0.00\n"
                                                         "ALPHA | 10-W-001 | B1A | | 150 | 2.00 | 0.00\n");
  ASSERT_EQ(line_list_refresh(), RTNORM);
  // Register rows for a drawing without lines: the 938 box, no rows.
  dbft* out = out_table("LINE", "LINE_FILE");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(check_lin_equ_dwg(out, 1), RTERROR);
  used_all();
  EXPECT_EQ(out->nrec, 0);
  ads_name e1, e2;
  line_def("LR1", "10-W-001", "B1A", "", "150", 2.0, 0.0, e1);
  ASSERT_EQ(line_list_refresh(), RTNORM);
  // One line short in the drawing.
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(check_lin_equ_dwg(out, 1), RTERROR);
  used_all();
  line_def("LR2", "10-W-002", "B1A", "", "150", 2.0, 0.0, e2);
  ASSERT_EQ(line_list_refresh(), RTNORM);
  ASSERT_EQ(check_lin_equ_dwg(out, 1), RTNORM);
  // Every row, this drawing's with an empty FILE; sorted on the key, the
  // file order kept among rows of one key.
  EXPECT_EQ(column(out, "FILE"), (strs{"", "ALPHA", "", "OTHER"}));
  strs lf = column(out, "LINE_FILE");
  ASSERT_EQ(lf.size(), 4u);
  EXPECT_EQ(lf[0], "10-W-001" + std::string(27, ' ') + "\t");
  EXPECT_EQ(lf[1], "10-W-001" + std::string(27, ' ') + "\tALPHA");
  dbft_free(out);
  // A line added to the drawing without a register row.
  ads_name e3;
  line_def("LR3", "10-W-003", "B1A", "", "150", 2.0, 0.0, e3);
  ASSERT_EQ(line_list_refresh(), RTNORM);
  out = out_table("LINE", "LINE_FILE");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(check_lin_equ_dwg(out, 1), RTERROR);
  used_all();
  EXPECT_EQ(out->nrec, 0);
  // No register: the 23 box.
  std::filesystem::remove(dir / "PRJ" / "DBF" / "PRJLIN.DBF");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(check_lin_equ_dwg(out, 1), RTERROR);
  used_all();
  EXPECT_TRUE(printed("M445 M23 C:\\PRJ\\DBF\\PRJLIN.DBF"));
  EXPECT_EQ(check_lin_equ_dwg(out, 3), RTERROR);
  dbft_free(out);
}

TEST_F(RegisterTest, EmptyDrawingAndRegisterPassTheCheck) {
  make_table("PRJ/DBF/PRJEQU.DBF", "field FILE C 25\nfield EQUIP C 25\nrows\nB | P-9\n");
  ASSERT_EQ(equ_index_build(), RTNORM);
  dbft* out = out_table("EQUIP", "EQUIP_FILE");
  ASSERT_EQ(check_lin_equ_dwg(out, 2), RTNORM);
  EXPECT_EQ(column(out, "EQUIP_FILE"), strs{"P-9" + std::string(22, ' ') + "\tB"});
  dbft_free(out);
}

TEST_F(RegisterTest, DirNDecidesWhetherTheReportIsWritten) {
  // The report's log beside the drawing tells that it was written.
  std::filesystem::path log = dir / "PRJ" / "MODEL.ERR";
  EXPECT_EQ(check_dir_n(), RTNORM);  // no DIR_N.DBF
  EXPECT_TRUE(std::filesystem::exists(log));
  // The log names the report of the DBF folder, its sections' counts (a
  // drawing without components fails the component table) and its outcome.
  std::ifstream in(log, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "M347 C:\\PRJ\\DBF\\MODEL.ZT1\r\nM447 M92\r\n\r\nM261 0\r\nM260 0\r\nM997 0\r\nM88\r\n");
  in.close();
  std::filesystem::remove(log);
  make_table("PRJ/DBF/DIR_N.DBF", "field FILE C 25\nrows\nOTHER\n");
  EXPECT_EQ(check_dir_n(), RTNORM);
  EXPECT_TRUE(std::filesystem::exists(log));
  std::filesystem::remove(log);
  make_table("PRJ/DBF/DIR_N.DBF", "field FILE C 25\nrows\nOTHER\nMODEL\n");
  EXPECT_EQ(check_dir_n(), RTNORM);
  EXPECT_FALSE(std::filesystem::exists(log));
}

}  // namespace
