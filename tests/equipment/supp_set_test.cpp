// The settings of the 2D support drawings on the sample project: the
// drawing settings dialog, its checks of typed values and its rows of the
// project settings rewritten in place (read back by dbfread) or kept in
// memory.
#include <cstdio>

#include "equipment/supp.h"
#include "host/cmd.h"
#include "records/globals.h"
#include "routing/pick_fixture.h"

using namespace pick_test;

namespace {

std::string dbf_rows(const std::string& file, const std::string& prefix) {
  std::string cmd = "/usr/bin/python3 -c 'import dbfread\nfor r in dbfread.DBF(\"" + file +
                    "\"):\n  c = r[\"CODE\"]\n  if c.startswith(\"" + prefix +
                    "\"): print(\"%s|%s|%s|%s\" % (c, r[\"VALUE_C\"], r[\"VALUE_R\"], r[\"VALUE_N\"]))' 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "popen failed";
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

class supp_set_test : public pick_fixture {
 protected:
  int run(const std::string& ans) {
    answers(ans);
    int rc = dlg_supp_2d_s2();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
};

TEST_F(supp_set_test, without_fl_wrt_set_the_values_change_in_memory_only) {
#if defined(_WIN32)
  GTEST_SKIP() << "the check reads the written file with Python, which a Windows build cannot run";
#endif
  gen_def.fl_wrt_set = 0;
  std::string before = dbf_rows(prj_file("DBF/P2417SET.DBF").string(), "SUP_2D_");
  EXPECT_EQ(run("dialog supp_2d_s2\n  set scale 15\n  set ly \"A b.c" + std::string(40, 'x') +
                "\"\n  set lin_tog 0\n  press accept\ndialog ok_help_1\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M719|M1095}"}));
  EXPECT_DOUBLE_EQ(gen_def.sup_2d_dly.r, 15);
  EXPECT_EQ(u8(gen_def.sup_2d_dly.name), "A_b_c" + std::string(25, 'x'));
  EXPECT_EQ(gen_def.sup_2d_lx, 0);
  EXPECT_TRUE(journal_has("dialog", "supp_2d_s2 mode lin_x 1")) << journal_text();
  EXPECT_EQ(dbf_rows(prj_file("DBF/P2417SET.DBF").string(), "SUP_2D_"), before);
}

TEST_F(supp_set_test, the_rows_are_rewritten_in_place_after_the_question) {
#if defined(_WIN32)
  GTEST_SKIP() << "the check reads the written file with Python, which a Windows build cannot run";
#endif
  gen_def.fl_wrt_set = 1;
  EXPECT_EQ(run("dialog supp_2d_s2\n  set scale abc\n  dialog ok_1\n    press accept\n  set scale 12.5\n"
                "  set dia_tog 1\n  set dia_x 3\n  press accept\ndialog ok_can_hlp_1\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(boxes().front(), "ok_1{M448|M446 M687 M424}");
  std::string rows = dbf_rows(prj_file("DBF/P2417SET.DBF").string(), "SUP_2D_");
  EXPECT_NE(rows.find("SUP_2D_DLY|SUPP_PIPE|12.5|10"), std::string::npos) << rows;
  EXPECT_NE(rows.find("SUP_2D_DX||3.0|1"), std::string::npos) << rows;
  // Cancel of the question: memory only.
  EXPECT_EQ(run("dialog supp_2d_s2\n  set scale 30\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n"), RTNORM);
  EXPECT_DOUBLE_EQ(gen_def.sup_2d_dly.r, 30);
  rows = dbf_rows(prj_file("DBF/P2417SET.DBF").string(), "SUP_2D_");
  EXPECT_NE(rows.find("SUP_2D_DLY|SUPP_PIPE|12.5|10"), std::string::npos) << rows;
}

TEST_F(supp_set_test, the_text_settings_change_layer_style_sizes_and_line_weight) {
  gen_def.fl_wrt_set = 0;
  // The drawing's styles: Standard and ROMANS; keeping ROMANS asks for no font.
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, ZT_T("ROMANS"), RTSTR, ZT_T("romans"), RTREAL, 0.0, RTREAL, 1.0,
                         RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
            RTNORM);
  answers("dialog set_txt\n  set ly \"anno 2d\"\n  set th 4.5\n  set tw x\n  dialog ok_1\n    press accept\n"
          "  press accept\ndialog ok_help_1\n  press accept\n");
  EXPECT_EQ(dlg_set_txt_su(), RTNORM);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(u8(gen_def.sup_2d_aly.name), "anno_2d");
  EXPECT_DOUBLE_EQ(gen_def.sup_2d_ath, 4.5);
  EXPECT_DOUBLE_EQ(gen_def.sup_2d_atw, 0.9);  // the refused text kept the width
  EXPECT_DOUBLE_EQ(gen_def.sup_2d_aly.r, -3);  // the first line weight: the host's default
  EXPECT_EQ(u8(gen_def.sup_2d_ath_c), "ROMANS");
  std::vector<std::string> b = boxes();
  ASSERT_EQ(b.size(), 2u) << journal_text();
  EXPECT_EQ(b[0], "ok_1{M446|x M402}");
  EXPECT_EQ(b[1], "ok_help_1{M719|M1095}");
}

}  // namespace
