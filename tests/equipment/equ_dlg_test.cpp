// The name dialog in its three modes with the drawing's index, the project
// register and the P&ID list; the item chooser; the P&ID chooser.
#include <string>
#include <vector>

#include "equipment/equ_dlg.h"
#include "equipment/equ_fixture.h"
#include "host/ss.h"

namespace {

class equ_dlg_test : public equ_test {
 protected:
  void SetUp() override {
    equ_test::SetUp();
    gen_def.ext_lr_ee = 0;
    equip("EE1", "P-101", "", e1);
    equip("EE2", "V-200", "", e2);
    ASSERT_EQ(equ_index_build(), RTNORM);
    start();
  }
  ads_name e1 = {0, 0}, e2 = {0, 0};
};

// One accept case of the name dialog: the set-up, the mode and starting
// name, the answers, and what comes back.
struct new_case {
  const char* what;
  int reg;    // 1: the project register (this drawing's two items, one of OTHER)
  int krm;    // 1: the P&ID list "P-101", "K-300"
  short mode;
  const char* start;
  std::string answers;
  int rc;
  const char* name;                // the name afterwards
  std::vector<const char*> lines;  // journal lines that must be there
};

TEST_F(equ_dlg_test, the_name_dialog_accepts_a_free_name_and_refuses_one_in_use) {
  const std::string quit = "dialog equ_new\n  press cancel\n";
  const new_case cases[] = {
      {"leading blanks removed", 0, 0, 1, "", "dialog equ_new\n  set name \"   E-1\"\n  press accept\n", RTNORM, "E-1",
       {"dialog equ_new set equ_new=M155", "dialog equ_new set name_t=M490", "dialog equ_new set equ_t=M940",
        "dialog equ_new mode krm_copy 1", "dialog equ_new set name=E-1                      "}},
      {"cut to 25", 0, 0, 1, "", "dialog equ_new\n  set name ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\n  press accept\n",
       RTNORM, "ABCDEFGHIJKLMNOPQRSTUVWXY", {}},
      {"a copy starts with the name", 0, 0, 2, "P-101", "dialog equ_new\n  set name P-102\n  press accept\n", RTNORM,
       "P-102", {"dialog equ_new set name=P-101                    "}},
      {"in the drawing", 0, 0, 1, "",
       "dialog equ_new\n  set name V-200\n  press accept\ndialog ok_help_1\n  press accept\n" + quit, RTERROR, "",
       {"dialog ok_help_1 set title=M445 M490 V-200", "dialog ok_help_1 set t1=M738",
        "dialog equ_new set name=V-200                    "}},
      {"a rename to its own name", 0, 0, 0, "P-101",
       "dialog equ_new\n  press accept\ndialog ok_help_1\n  press accept\n" + quit, RTERROR, "P-101",
       {"dialog equ_new set equ_new=M185", "dialog equ_new set name_t=M578", "dialog equ_new set name_old=M577 P-101"}},
      {"the register: in another drawing", 1, 0, 1, "",
       "dialog equ_new\n  set name T-900\n  press accept\ndialog ok_help_2\n  press accept\n"
       "dialog equ_new\n  set name T-901\n  press accept\n",
       RTNORM, "T-901", {"dialog ok_help_2 set title=M445 M490 T-900", "dialog ok_help_2 set t2=M94 OTHER"}},
      {"the register: in this drawing", 1, 0, 1, "",
       "dialog equ_new\n  set name P-101\n  press accept\ndialog ok_help_1\n  press accept\n" + quit, RTERROR, "",
       {"dialog ok_help_1 set t1=M738"}},
      {"the register's list", 1, 0, 1, "", "dialog equ_new\n  set equ_list 1\n  press accept\ndialog ok_help_2\n"
       "  press accept\n" + quit, RTERROR, "", {"dialog equ_new set name=T-900                    "}},
      {"P&ID: asked also after a refusal", 0, 1, 1, "",
       "dialog equ_new\n  set name V-200\n  press accept\ndialog ok_help_1\n  press accept\n"
       "dialog ok_can_hlp_1\n  press accept\ndialog equ_new\n  set name E-7\n  press accept\n"
       "dialog ok_can_hlp_1\n  press accept\n",
       RTNORM, "E-7",
       {"dialog ok_can_hlp_1 set title=M447 M490 V-200", "dialog ok_can_hlp_1 set t1=M1392",
        "dialog ok_can_hlp_1 set title=M447 M490 E-7"}},
      {"P&ID: declined", 0, 1, 1, "",
       "dialog equ_new\n  set name E-7\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n" + quit, RTERROR, "", {}},
      {"P&ID: a known name is not asked", 0, 1, 1, "", "dialog equ_new\n  set name K-300\n  press accept\n", RTNORM,
       "K-300", {}},
      {"empty", 0, 0, 1, "", "dialog equ_new\n  press accept\ndialog ok_1\n  press accept\n" + quit, RTERROR, "",
       {"dialog ok_1 set t1=M1"}},
  };
  for (const new_case& c : cases) {
    SCOPED_TRACE(c.what);
    gen_def.ext_lr_ee = (short)c.reg;
    reg_rows("MODEL | P-101\nMODEL | V-200\nOTHER | T-900\n");
    if (c.krm) krm_list("P-101\nK-300\n");
    start();
    answers(c.answers);
    zt_char name[EQU_NAME_CAP];
    zt_strcpy_s(name, EQU_NAME_CAP, zs(c.start).c_str());
    EXPECT_EQ(dlg_equ_new(name, EQU_NAME_CAP, c.mode), c.rc);
    used_all();
    EXPECT_EQ(u8(name), c.name);
    for (const char* l : c.lines) EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
    tkrm_equ = dbft_free(tkrm_equ);
    fl_krm_equ = 0;
  }
}

TEST_F(equ_dlg_test, a_register_that_disagrees_opens_no_dialog_and_a_bad_mode_is_refused) {
  gen_def.ext_lr_ee = 1;
  reg_rows("MODEL | P-101\n");
  answers("dialog ok_help_1\n  press accept\n");
  zt_char name[EQU_NAME_CAP] = ZT_T("X");
  EXPECT_EQ(dlg_equ_new(name, EQU_NAME_CAP, 1), RTERROR);
  used_all();
  EXPECT_TRUE(journal_with("dialog", "equ_new").empty());
  EXPECT_EQ(u8(name), "X");
  EXPECT_EQ(dlg_equ_new(name, EQU_NAME_CAP, 3), RTERROR);
}

TEST_F(equ_dlg_test, the_pid_chooser_drops_the_names_in_use) {
  // Index: P-101 and V-200 are in use; the others come sorted.
  krm_list("V-200\nZ-9\nP-101\nA-1\n");
  start();
  answers("dialog equ_new\n  press krm_copy\ndialog krm_copy\n  set list 1\n  press accept\n  press accept\n");
  zt_char name[EQU_NAME_CAP] = ZT_T("");
  EXPECT_EQ(dlg_equ_new(name, EQU_NAME_CAP, 1), RTNORM);
  used_all();
  EXPECT_EQ(u8(name), "Z-9");
  for (const char* l : {"dialog krm_copy set krm_copy=M147", "dialog krm_copy set list_t=M737",
                        "dialog equ_new set name=Z-9                      "})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  // With the register its names count: T-900 of another drawing too.
  gen_def.ext_lr_ee = 1;
  reg_rows("MODEL | P-101\nMODEL | V-200\nOTHER | Z-9\nOTHER | A-1\n");
  start();
  answers("dialog equ_new\n  press krm_copy\ndialog ok_1\n  press accept\n  press cancel\n");
  zt_strcpy_s(name, EQU_NAME_CAP, ZT_T("KEPT"));
  EXPECT_EQ(dlg_equ_new(name, EQU_NAME_CAP, 2), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M1080")) << journal_text();
  EXPECT_EQ(u8(name), "KEPT");
}

TEST_F(equ_dlg_test, the_pid_chooser_reports_a_missing_or_empty_list) {
  dlg_def d;
  dlg_rec_reset(&d);
  answers("dialog ok_2\n  press accept\n");
  EXPECT_EQ(dlg_krm_copy_e(&d, nullptr), RTERROR);
  used_all();
  EXPECT_TRUE(printed("M445 M23 C:\\PRJ\\DBF_D\\PRJEQU.DBF")) << host_transcript();
  EXPECT_TRUE(journal_has("dialog ok_2 set t2=M519"));
  make_table("PRJ/DBF_D/PRJEQU.DBF", "field EQUIP C 25\nrows\n");
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(dlg_krm_copy_e(&d, nullptr), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M197"));
}

TEST_F(equ_dlg_test, the_chooser_gives_the_item_its_layer_anchor_and_objects) {
  const ads_point p = {0, 0, 0};
  ads_name body;
  make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("EE2"), 10, p, 40, 5.0, 0), body);
  answers("dialog equ_sel\n  set equ_list 1\n  press accept\n");
  zt_char name[EQU_NAME_CAP], layer[33];
  ads_name anchor = {0, 0}, ss = {0, 0};
  ASSERT_EQ(dlg_equ_sel(ZT_T("T148"), ZT_T("equ_add"), name, EQU_NAME_CAP, layer, 33, anchor, ss, 1), RTNORM);
  used_all();
  EXPECT_EQ(u8(name), "V-200                    ");
  EXPECT_EQ(u8(layer), "EE2");
  EXPECT_EQ(handle_of(anchor), handle_of(e2));
  int32_t n = 0;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  acedSSFree(ss);
  EXPECT_TRUE(journal_has("dialog equ_sel set equ_sel=T148")) << journal_text();
  // Cancel gives nothing.
  answers("dialog equ_sel\n  press cancel\n");
  EXPECT_EQ(dlg_equ_sel(ZT_T("T"), ZT_T("equ_add"), name, EQU_NAME_CAP, layer, 33, anchor, ss, 1), RTERROR);
  used_all();
}

}  // namespace

namespace {

TEST_F(equ_dlg_test, a_pick_in_the_chooser_selects_the_item_or_reports_a_layer_without_one) {
  const ads_point p = {0, 0, 0};
  ads_name body, stray;
  make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("EE2"), 10, p, 40, 5.0, 0), body);
  make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("EE9"), 10, p, 40, 5.0, 0), stray);
  answers("dialog equ_sel\n  press pick\npick " + handle_of(stray) +
          "\ndialog ok_help_1\n  press accept\ndialog ok_1\n  press accept\n"
          "dialog equ_sel\n  press pick\npick " + handle_of(body) +
          "\ndialog ok_1\n  press accept\ndialog equ_sel\n  press accept\n");
  zt_char name[EQU_NAME_CAP], layer[33];
  ads_name anchor = {0, 0}, ss = {0, 0};
  ASSERT_EQ(dlg_equ_sel(ZT_T("T"), ZT_T("equ_mod0"), name, EQU_NAME_CAP, layer, 33, anchor, ss, 0), RTNORM);
  used_all();
  EXPECT_EQ(u8(layer), "EE2");
  for (const char* l : {"dialog ok_help_1 set t1=M186", "dialog ok_1 set t1=M743", "dialog ok_1 set t1=M187: V-200"})
    EXPECT_TRUE(journal_has(l)) << l << "\n" << journal_text();
  // The list showed the first row after the refused pick, the item's row
  // after the other.
  std::vector<std::string> sets = journal_with("dialog", "set equ_list=");
  ASSERT_EQ(sets.size(), 3u) << journal_text();
  EXPECT_EQ(sets[1], "equ_sel set equ_list=0");
  EXPECT_EQ(sets[2], "equ_sel set equ_list=1");
}

}  // namespace
