// The nozzle dialog: the root from a typed or picked flange face in both
// modes, the checks of OK, the standard no longer in the catalogue, and
// the decisions of a change (LCC only, moved only, rebuilt).
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/cmp_rec.h"
#include "equipment/equ_fixture.h"
#include "equipment/nozzle.h"
#include "records/cat_tab.h"

namespace {

class nozzle_dlg_test : public equ_test {
 protected:
  void SetUp() override {
    equ_test::SetUp();
    std::filesystem::create_directories(dir / "ZT" / "STD" / "DIN");
    std::filesystem::create_directories(dir / "ZT" / "STD" / "ANSI");
    zt_strcpy_s(path_std, ZT_PATH_CAP, ZT_T("C:\\ZT\\STD"));
    zt_strcpy_s(gen_def.std, 11, ZT_T("DIN"));
    gen_def.to_dim = 0.5;
    tdiam = mem_table("ZT/STD/DIN/PIP.DBF", "field DIAM C 6\nrows\n50\n100\n150\n");
    tend = mem_table("ZT/STD/END.DBF", "field END C 4\nfield FLG_END N 1\nrows\nRF | 1\nBW | 0\n");
    trat = mem_table("ZT/STD/RAT.DBF", "field RAT C 5\nrows\nPN16\nPN40\n\" \"\n");
    tsch = mem_table("ZT/STD/SCH.DBF", "field SCH C 6\nrows\nSTD\nXS\n");
    rec = cmp_p{};
    cmp_init(&rec);
    zt_strcpy_s(rec.line, 40, ZT_T("V-100"));
    zt_strcpy_s(rec.diam[1], 20, ZT_T("100   "));
    zt_strcpy_s(rec.end[1], 6, ZT_T("RF"));
    zt_strcpy_s(rec.rat, 7, ZT_T("PN16"));
    zt_strcpy_s(rec.sch, 8, ZT_T("STD"));
    zt_strcpy_s(rec.std, 55, ZT_T("DIN"));
    rec.gas_fl = 3;
    rec.param[1] = 150;
    start();
  }
  void TearDown() override {
    for (dbft** t : {&tend, &trat, &tsch}) *t = dbft_free(*t);
    equ_test::TearDown();
  }
  int run(short mode, ads_point pos, const std::string& ans) {
    answers(ans);
    int rc = dlg_nozzle(&rec, pos, mode);
    used_all();
    return rc;
  }
  cmp_p rec{};
};

TEST_F(nozzle_dlg_test, a_flange_face_puts_the_root_length_and_half_the_gasket_back) {
  struct face_case {
    const char* what;
    short mode;
    double start[3], cnpt1[3];  // starting position (root) and connection point 1
    std::string answers;
    double root[3];
    const char* shown = nullptr;  // a journal line that must be there
  } const cases[] = {
      {"new, the root typed", 1, {0, 0, 0}, {0, 0, 0},
       "dialog nozzle\n  set x 500\n  set y 20\n  set z 30\n  press accept\n", {500, 20, 30}},
      {"new, the face typed", 1, {0, 0, 0}, {0, 0, 0},
       "dialog nozzle\n  set rb_ori rb2\n  set x 1000\n  press accept\n", {848.5, 0, 0}},
      {"new, the face picked", 1, {0, 0, 0}, {0, 0, 0},
       "dialog nozzle\n  set rb_ori rb2\n  press pick_acad\npoint 700,10,0\ndialog nozzle\n  press accept\n",
       {548.5, 10, 0}},
      {"change, the face at connection point 1", 0, {100, 0, 0}, {251.5, 0, 0},
       "dialog nozzle\n  set rb_ori rb2\n  press accept\n", {100, 0, 0}, "dialog nozzle set x=251.500"},
      {"change, a face along Z", 0, {0, 0, 0}, {0, 0, 151.5},
       "dialog nozzle\n  set rb_ori rb2\n  set z 400\n  press accept\n", {0, 0, 248.5}},
      {"change, back to the root", 0, {5, 6, 7}, {5, 6, 158.5},
       "dialog nozzle\n  set rb_ori rb2\n  set rb_ori rb1\n  press accept\n", {5, 6, 7}},
  };
  for (const face_case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    for (int i = 0; i < 3; i++) rec.pt[1][i] = c.cnpt1[i];
    ads_point pos = {c.start[0], c.start[1], c.start[2]};
    ASSERT_EQ(run(c.mode, pos, c.answers), RTNORM);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(pos[i], c.root[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(rec.param[1], 150);
    EXPECT_DOUBLE_EQ(rec.gas_fl, 3);
    if (c.shown) {
      EXPECT_TRUE(journal_has(c.shown)) << c.shown << "\n" << journal_text();
    }
  }
}

TEST_F(nozzle_dlg_test, the_dialog_shows_the_nozzle_and_takes_the_choices) {
  ads_point pos = {1, 2, 3};
  ASSERT_EQ(run(1, pos,
                "dialog nozzle\n  set name N1-ABCDEFGHIJKLMNOP\n  set diam 2\n  set end 0\n  set rat 1\n"
                "  set sch 1\n  set std 0\n  set gas 2.5\n  set len 12.3456\n  set x 12.3456\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(u8(rec.coda), "N1-ABCDEFGHIJKLM");
  EXPECT_EQ(trimmed(rec.diam[1]), "150");
  EXPECT_EQ(u8(rec.end[1]), "RF");
  EXPECT_EQ(u8(rec.rat), "PN40");
  EXPECT_EQ(u8(rec.sch), "XS");
  EXPECT_DOUBLE_EQ(rec.gas_fl, 2.5);
  EXPECT_DOUBLE_EQ(rec.param[1], 12.35);
  EXPECT_DOUBLE_EQ(pos[0], 12.35);
  for (const char* l : {"dialog nozzle set nozzle=M285 V-100", "dialog nozzle set diam_t=M50:",
                        "dialog nozzle set diam=1", "dialog nozzle set gas=3.00", "dialog nozzle set len=150.00",
                        "dialog nozzle set y=2.000", "dialog nozzle set rb_ori=rb1", "dialog nozzle set x=12.35",
                        "dialog nozzle set len=12.35", "dialog nozzle set name=N1-ABCDEFGHIJKLM"})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  // Cancel leaves the record.
  start();
  EXPECT_EQ(run(0, pos, "dialog nozzle\n  set len 99\n  press cancel\n"), RTERROR);
  EXPECT_DOUBLE_EQ(rec.param[1], 12.35);
  EXPECT_TRUE(journal_has("dialog nozzle set nozzle=M177 V-100"));
}

TEST_F(nozzle_dlg_test, ok_refuses_a_length_a_flanged_gasket_and_rating_and_a_bad_number) {
  ads_point pos = {0, 0, 0};
  ASSERT_EQ(run(1, pos,
                "dialog nozzle\n  set len 0\n  press accept\ndialog ok_1\n  press accept\n"
                "dialog nozzle\n  set len 80\n  set gas 0\n  press accept\ndialog ok_2\n  press accept\n"
                "dialog nozzle\n  set gas 2\n  set rat 2\n  press accept\ndialog ok_1\n  press accept\n"
                "dialog nozzle\n  set gas x\ndialog ok_1\n  press accept\n  set end 1\n  set gas 0\n  press accept\n"),
            RTNORM);
  for (const char* l : {"dialog ok_1 set t1=M25", "dialog ok_2 set t1=M340 0.00", "dialog ok_2 set t2=M341 0.50",
                        "dialog ok_1 set t1=M506", "dialog ok_1 set t1=M328 M424"})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  // A butt-weld end takes no gasket and no rating.
  EXPECT_EQ(u8(rec.end[1]), "BW");
  EXPECT_EQ(trimmed(rec.rat), "");
  EXPECT_DOUBLE_EQ(rec.param[1], 80);
}

TEST_F(nozzle_dlg_test, a_standard_no_longer_in_the_catalogue_falls_back_to_the_default) {
  ads_point pos = {0, 0, 0};
  zt_strcpy_s(rec.std, 55, ZT_T("OLD"));
  ASSERT_EQ(run(0, pos, "dialog ok_help_1\n  press accept\ndialog nozzle\n  press accept\n"), RTNORM);
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M1176 OLD")) << journal_text();
  EXPECT_EQ(u8(rec.std), "DIN");
  // Neither is there: the second box, and the first standard of the list.
  zt_strcpy_s(rec.std, 55, ZT_T("OLD"));
  zt_strcpy_s(gen_def.std, 11, ZT_T("GONE"));
  start();
  ASSERT_EQ(run(0, pos, "dialog ok_help_1\n  press accept\ndialog ok_help_1\n  press accept\n"
                        "dialog nozzle\n  press accept\n"),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M1176 GONE")) << journal_text();
  EXPECT_EQ(u8(rec.std), "ANSI");
}

TEST_F(nozzle_dlg_test, a_change_rebuilds_moves_or_rewrites_the_lcc) {
  noz_kept k;
  noz_keep(&rec, &k);
  struct change_case {
    const char* what;
    void (*change)(cmp_p*);
    int rebuild, lcc;
  } const cases[] = {
      {"nothing", [](cmp_p*) {}, 0, 0},
      {"name", [](cmp_p* r) { zt_strcpy_s(r->coda, 21, ZT_T("N2")); }, 0, 1},
      {"schedule", [](cmp_p* r) { zt_strcpy_s(r->sch, 8, ZT_T("XS")); }, 0, 1},
      {"trailing blanks", [](cmp_p* r) { zt_strcpy_s(r->sch, 8, ZT_T("STD   ")); }, 0, 0},
      {"length within TO_DIM", [](cmp_p* r) { r->param[1] = 150.4; }, 0, 0},
      {"length beyond TO_DIM", [](cmp_p* r) { r->param[1] = 150.6; }, 1, 0},
      {"diameter", [](cmp_p* r) { zt_strcpy_s(r->diam[1], 20, ZT_T("150")); }, 1, 0},
      {"end", [](cmp_p* r) { zt_strcpy_s(r->end[1], 6, ZT_T("BW")); }, 1, 0},
      {"gasket", [](cmp_p* r) { r->gas_fl = 3.01; }, 1, 0},
      {"rating", [](cmp_p* r) { zt_strcpy_s(r->rat, 7, ZT_T("PN40")); }, 1, 0},
      {"standard", [](cmp_p* r) { zt_strcpy_s(r->std, 55, ZT_T("ANSI")); }, 1, 0},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.what);
    cmp_p r = rec;
    c.change(&r);
    EXPECT_EQ(noz_rebuild_needed(&k, &r, gen_def.to_dim), c.rebuild);
    EXPECT_EQ(noz_lcc_changed(&k, &r), c.lcc);
  }
  // A stored gasket of more decimals than the dialog shows: its round trip
  // differs, so the nozzle is rebuilt although nothing was changed.
  rec.gas_fl = 3.004;
  noz_keep(&rec, &k);
  ads_point pos = {0, 0, 0};
  ASSERT_EQ(run(0, pos, "dialog nozzle\n  press accept\n"), RTNORM);
  EXPECT_DOUBLE_EQ(rec.gas_fl, 3.0);
  EXPECT_EQ(noz_rebuild_needed(&k, &rec, gen_def.to_dim), 1);
}

}  // namespace
