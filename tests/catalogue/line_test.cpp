// Lines: the split of a line name by the line-number format, new block and
// layer names, the LINE definition of a new line, the line list lookups,
// the chooser and the picks.
#include "base/dbf_typed.h"
#include "lines_fixture.h"
#include "catalogue/line.h"
#include "catalogue/registers.h"

namespace {

class LineTest : public lines_test {
 protected:
  struct split {
    std::string iso, fluid;
  };
  static split iso_name(const char* line, short iso_flag = 1) {
    zt_char iso[400], fluid[100];
    EXPECT_EQ(line_iso_name(zs(line).c_str(), iso, 400, fluid, 100, iso_flag, 0, nullptr), RTNORM);
    return {u8(iso), u8(fluid)};
  }
  static std::string block_name(const char* prefix) {
    zt_char out[64];
    if (new_block_name(zs(prefix).c_str(), out, 64) != RTNORM) return "<error>";
    return u8(out);
  }
  static void layer_ent(const char* layer) {
    ads_name e;
    const ads_point a = {0, 0, 0}, b = {1, 0, 0};
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, zs(layer).c_str(), 10, a, 11, b, 0), e);
  }
  static line_ap_rec rec(const char* name) {
    line_ap_rec l = {};
    zt_strcpy_s(l.line, 40, zs(name).c_str());
    zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
    zt_strcpy_s(l.d1, 7, ZT_T("150"));
    l.gas_fl = 2.0;
    return l;
  }
};

TEST_F(LineTest, FluidAndIsoNameFromTheFormat) {
  struct row {
    const char* fluid_item;
    const char* iso_item;
    const char* line;
    const char* fluid;
    const char* iso;
  };
  const row rows[] = {
      {"3", "&ISO-&2&/&3", "10-W-001", "001", "ISO-W_001"},
      {"0", "123", "10-W-001", "", "10W001"},
      {"2", "1&_&2&_&3", "10-W", "W", "10_W_"},         // the last field is missing
      {"2", "1&.&2&.&3", "10--001", "", "10__001"},     // two separators in a row; "." is unsafe
      {"3", "3", "10", "", ""},                          // every later field empty
      {"1", "1", "A-B-C-D", "A", "A"},                   // the last field keeps the rest
      {"3", "9&x&0", "10-W-001", "001", "x0"},           // a field beyond the format; "0" stays
      {"3", "&open", "10-W-001", "001", "open"},         // an unclosed literal takes the rest
  };
  for (const row& r : rows) {
    format("--", r.fluid_item, r.iso_item);
    split s = iso_name(r.line);
    EXPECT_EQ(s.fluid, r.fluid) << r.line << " " << r.fluid_item;
    EXPECT_EQ(s.iso, r.iso) << r.line << " " << r.iso_item;
  }
  // The last field holds what follows the last separator, separators
  // included.
  format("--", "3", "3");
  EXPECT_EQ(iso_name("A-B-C-D").iso, "C-D");
  // Without the isometric name only the fluid code is made.
  EXPECT_EQ(iso_name("10-W-001", 0).iso, "");
  // The name is cut to the line-name width before the split.
  format("-", "2", "2");
  EXPECT_EQ(iso_name("1-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA").fluid, std::string(33, 'A'));
}

TEST_F(LineTest, IsoNameIsBoundedAndCutToTheFileWidth) {
  // Twenty times a field of 35 characters: the name stops at 250.
  format("-", "1", "11111111111111111111");
  std::string field(35, 'X');
  EXPECT_EQ(iso_name((field + "-W").c_str()).iso, std::string(250, 'X'));
  format("-", "1", "&ABCDEFGHIJ&1&KLMNO&");
  EXPECT_EQ(iso_name("10-W").iso, "ABCDEFGHIJ10KLMNO");
  iso_def.frm_sc_n = 1;
  gen_def.n_file_max = 8;
  EXPECT_EQ(iso_name("10-W").iso, "ABCDEFGH");
  // A caller's small buffer gets what fits.
  zt_char small[5], fluid[10];
  EXPECT_EQ(line_iso_name(ZT_T("10-W"), small, 5, fluid, 10, 1, 0, nullptr), RTNORM);
  EXPECT_EQ(u8(small), "ABCD");
}

TEST_F(LineTest, IsoNameFromThePidLineList) {
  format("--", "2", "1&-&2");
  tkrm_lin = mem_table("PRJ/DBF_D/PRJLIN.DBF",
                       "field LINE C 35\nfield ISO_NAME C 20\nrows\n10-W-001 | ISO/W 1 \n10-W-002 |\n");
  fl_krm_lin = 1;
  line_frm.iso_name_n = 1;
  // Found: the value, trimmed, made safe.
  EXPECT_EQ(iso_name("10-W-001").iso, "ISO_W_1");
  // Found with a blank value: an empty name and the krm_lin_e4 box.
  answers("dialog ok_help_2\n  press accept\n");
  EXPECT_EQ(iso_name("10-W-002").iso, "");
  used_all();
  EXPECT_TRUE(printed("M1513"));
  // Not found: the krm_lin_e2 box, then the format.
  answers("dialog ok_help_2\n  press accept\n");
  EXPECT_EQ(iso_name("10-S-009").iso, "10-S");
  used_all();
  EXPECT_TRUE(printed("M1184 10-S-009"));
  // No ISO_NAME column: the krm_lin_e3 box, then the format.
  dbft_free(tkrm_lin);
  tkrm_lin = mem_table("PRJ/DBF_D/PRJLIN2.DBF", "field LINE C 35\nrows\n10-W-001\n");
  answers("dialog ok_help_2\n  press accept\n");
  EXPECT_EQ(iso_name("10-W-001").iso, "10-W");
  used_all();
  // With the switch off the list is not read.
  line_frm.iso_name_n = 0;
  EXPECT_EQ(iso_name("10-W-001").iso, "10-W");
}

TEST_F(LineTest, NewBlockAndLayerNames) {
  EXPECT_EQ(block_name("TIP"), "<error>");  // an empty BLOCK table
  empty_block(ZT_T("OTHER"));
  EXPECT_EQ(block_name("TIP"), "TIP1");
  for (const zt_char* n : {ZT_T("TIP1"), ZT_T("TIP7"), ZT_T("TIP3")}) empty_block(n);
  EXPECT_EQ(block_name("TIP"), "TIP4");
  // The last name's successor exists already: counted up until free.
  for (const zt_char* n : {ZT_T("W~TEMP2"), ZT_T("W~TEMP3"), ZT_T("W~TEMP1")}) empty_block(n);
  EXPECT_EQ(block_name("W~TEMP"), "W~TEMP4");
  // The prefix is compared with its case; a name without digits after it
  // reads 0; the table's own names are not case-sensitive, so tip1 is taken.
  empty_block(ZT_T("tipx"));
  EXPECT_EQ(block_name("tip"), "tip2");

  for (const char* l : {"LR1", "LR12", "LR5", "LRX", "CLR40"}) layer_ent(l);
  zt_char out[32];
  int high = -1;
  ASSERT_EQ(new_layer_name(ZT_T("LR"), out, 32, &high), RTNORM);
  EXPECT_EQ(u8(out), "LR13");
  EXPECT_EQ(high, 12);
  ASSERT_EQ(new_layer_name(ZT_T("EE"), out, 32, &high), RTNORM);
  EXPECT_EQ(u8(out), "EE1");
  EXPECT_EQ(high, 0);
  // A name that does not fit the caller's buffer is refused.
  EXPECT_EQ(new_block_name(ZT_T("TIP"), out, 4), RTERROR);
}

TEST_F(LineTest, NewLineDefinitionsShareTheBlockAndJoinTheList) {
  ASSERT_EQ(line_list_refresh(), RTNORM);
  line_ap_rec a = rec("10-W-001"), b = rec("05-S-002");
  zt_char ly[33];
  ASSERT_EQ(line_def_block(&a, ly, 33), RTNORM);
  EXPECT_EQ(u8(ly), "LR1");
  EXPECT_EQ(u8(a.lycm), "CLR1");
  ASSERT_EQ(line_def_block(&b, ly, 33), RTNORM);
  EXPECT_EQ(u8(ly), "LR2");
  // One block LINE, two inserts at the origin on their layers.
  int blocks = 0;
  for (struct resbuf* r = acdbTblNext(ZT_T("BLOCK"), 1); r; r = acdbTblNext(ZT_T("BLOCK"), 0)) {
    for (struct resbuf* i = r; i; i = i->rbnext)
      if (i->restype == 2 && zt_strcmp(i->resval.rstring, ZT_T("LINE")) == 0) blocks++;
    acutRelRb(r);
  }
  EXPECT_EQ(blocks, 1);
  ads_name ins;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  zt_char lcc[80], dat[40];
  ASSERT_EQ(xdata_get(ins, app_zt, ZT_T("LCC"), 1000, lcc, 80), RTNORM);
  EXPECT_EQ(u8(lcc).substr(0, 31), "05-S-002                 B1A   ");
  EXPECT_EQ(xdata_get(ins, app_zt, ZT_T("DAT"), 1000, dat, 40), RTNORM);
  // The line list has both rows, sorted on the code: the lookups find them.
  EXPECT_EQ(ldwg_curr->l_lin->head->cdr->cdr, nullptr);
  line_ap_rec got = {};
  ASSERT_EQ(line_def_get(ZT_T("10-W-001"), 1, &got), RTNORM);
  EXPECT_EQ(u8(got.lylr), "LR1");
  EXPECT_EQ(u8(got.lycm), "CLR1");
  EXPECT_DOUBLE_EQ(got.gas_fl, 2.0);
  ASSERT_EQ(line_def_get(ZT_T("LR2"), 2, &got), RTNORM);
  EXPECT_EQ(u8(got.line).substr(0, 8), "05-S-002");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(line_def_get(ZT_T("LR"), 2, &got), RTERROR);  // the layer is compared in full
  used_all();
  EXPECT_EQ(line_def_get(ZT_T("LR1"), 3, &got), RTERROR);
}

TEST_F(LineTest, LineDefinitionTakesItsRegisterRowBackWhenTheInsertFails) {
  gen_def.ext_lr_ee = 1;
  const char* reg = "field FILE C 25\nfield LINE C 35\nfield PCLA C 9\nfield ICLA C 6\nfield DIAM C 6\n"
                    "field GAS C 6\nfield GAP C 6\nrows\n";
  make_table("PRJ/DBF/PRJLIN.DBF", reg);
  ASSERT_EQ(line_list_refresh(), RTNORM);
  line_ap_rec a = rec("10-W-001"), b = rec("10-W-002");
  zt_char ly[33];
  ASSERT_EQ(line_def_block(&a, ly, 33), RTNORM);
  // The insert's layer cannot be set: no line, and no register row for it.
  host_db_fail_entmod(1);
  EXPECT_EQ(line_def_block(&b, ly, 33), RTERROR);
  host_db_fail_entmod(0);
  dbft* t = read_table("PRJ/DBF/PRJLIN.DBF");
  EXPECT_EQ(column(t, "LINE"), std::vector<std::string>{"10-W-001"});
  EXPECT_EQ(column(t, "FILE"), std::vector<std::string>{"MODEL"});
  EXPECT_EQ(column(t, "GAS"), std::vector<std::string>{"  2.00"});
  dbft_free(t);
  // The drawing agrees with its register.
  dbft* out = dbft_new();
  dbft_define(out, ZT_T("FILE"), ZT_T("LINE"), ZT_T("LINE_FILE"), ZT_T(""));
  EXPECT_EQ(check_lin_equ_dwg(out, 1), RTNORM);
  dbft_free(out);
  // A register that cannot be opened asks again; declined, no line.
  std::filesystem::remove(dir / "PRJ" / "DBF" / "PRJLIN.DBF");
  answers("dialog ok_can_hlp_1\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n");
  EXPECT_EQ(line_def_block(&b, ly, 33), RTERROR);
  used_all();
}

TEST_F(LineTest, ChooserTakesTheRowOrThePickedLine) {
  ads_name l1, l2;
  line_def("LR2", "10-W-002", "B1A", "", "150", 2.0, 0.0, l2);
  line_def("LR1", "10-W-001", "B1A", "", "100", 1.5, 0.5, l1);
  ASSERT_EQ(line_list_refresh(), RTNORM);
  line_ap_rec got = {};
  zt_strcpy_s(got.pa, 5, ZT_T("L"));
  short opt = -1;
  answers("dialog line_sel\n  press accept\n");
  ASSERT_EQ(dlg_line_sel(&got, ZT_T("10-W-002"), ZT_T("T"), ZT_T("k"), 1, &opt), RTNORM);
  used_all();
  EXPECT_EQ(u8(got.lylr), "LR2");
  EXPECT_EQ(u8(got.pa), "L");  // the current-line letters stay
  EXPECT_EQ(opt, -1);
  // Kind 2: the option row; a pick in the drawing selects the picked line.
  answers("dialog line_sel_r\n  set rb_op rb2\n  press pick\npick " + handle_of(l1) +
          "\ndialog line_sel_r\n  press accept\n");
  ASSERT_EQ(dlg_line_sel(&got, ZT_T("10-W-002"), ZT_T("T"), ZT_T("k"), 2, &opt), RTNORM);
  used_all();
  EXPECT_EQ(u8(got.lylr), "LR1");
  EXPECT_EQ(u8(got.d1), "100   ");
  EXPECT_DOUBLE_EQ(got.gap_bw, 0.5);
  EXPECT_EQ(opt, 2);
  answers("dialog line_sel\n  press cancel\n");
  EXPECT_EQ(dlg_line_sel(&got, nullptr, ZT_T("T"), ZT_T("k"), 1, &opt), RTERROR);
  used_all();
  EXPECT_EQ(dlg_line_sel(&got, nullptr, ZT_T("T"), ZT_T("k"), 3, &opt), RTERROR);
}

TEST_F(LineTest, PicksGiveBothLayers) {
  ads_name c, r, o;
  const ads_point a = {0, 0, 0}, b = {1, 0, 0};
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR4"), 10, a, 11, b, 0), c);
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("LR4"), 10, a, 11, b, 0), r);
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("EE1"), 10, a, 11, b, 0), o);
  zt_char lr[33], cm[33];
  for (const ads_name* e : {&c, &r}) {
    answers("pick " + handle_of(*e) + "\n");
    ASSERT_EQ(pick_line_layers(lr, 33, cm, 33), RTNORM);
    EXPECT_EQ(u8(lr), "LR4");
    EXPECT_EQ(u8(cm), "CLR4");
  }
  answers("pick " + handle_of(o) + "\n");
  EXPECT_EQ(pick_line_layers(lr, 33, cm, 33), RTERROR);
  EXPECT_TRUE(printed("\nM78"));
  answers("cancel\n");
  EXPECT_EQ(pick_line_layers(lr, 33, cm, 33), RTCAN);
  // A component pick needs a component layer.
  ads_name e;
  answers("pick " + handle_of(r) + "\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(pick_cmp_layer(e, lr, 33, cm, 33), RTERROR);
  used_all();
}

}  // namespace
