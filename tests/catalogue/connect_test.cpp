// The connectivity model on small drawings: the connection-point table with
// its rounding and pipe axes, a line's connection list with on-pipe points,
// and the connections of a line in report and selection modes.
#include "cadkit/ucs.h"
#include "connect_fixture.h"
#include "host/ss.h"

namespace {

class ConnectTest : public connect_test {};
typedef std::vector<std::string> strs;

TEST_F(ConnectTest, PointsAreRoundedAndTheGapEndsTheScan) {
  std::string a = place({"CLR1", "PIP001", {{0, 0, 0.0054}, {100.0056, 0, 0}}});
  std::string b = place({"CLR1", "VAL001", {{1, 1, 1}, {2, 2, 2}, {4, 4, 4}}, {1, 2, 4}});
  std::string n = place({"EE1", "", {{7, 7, 7}}});
  std::string c = place({"CLR2", "VAL001", {{9, 9, 9}}});
  place({"LR2", "VAL001", {{8, 8, 8}}});  // no component layer
  points(0);
  EXPECT_EQ(rows(tcnpt, {"EN", "PT", "D", "LY", "XREF"}),
            (strs{a + " 0,0,0 1 CLR1 ", a + " 100.01,0,0 2 CLR1 ", b + " 1,1,1 1 CLR1 ", b + " 2,2,2 2 CLR1 ",
                  n + " 7,7,7 1 EE1 ", c + " 9,9,9 1 CLR2 "}));
  EXPECT_EQ(tcnpt_pipe->ok, 0);  // PIP_AXIS off: no pipe table
  // With PIP_AXIS on, inserts without a code contribute nothing and each
  // pipe has its unrounded ends.
  gen_def.pip_axis = 1;
  points(1, "CLR1", "EE1");
  EXPECT_EQ(rows(tcnpt, {"EN", "D"}), (strs{a + " 1", a + " 2", b + " 1", b + " 2"}));
  EXPECT_EQ(rows(tcnpt_pipe, {"EN", "PT1", "PT2", "LY"}), strs{a + " 0,0,0.0054 100.006,0,0 CLR1"});
  // Nothing on the layers: RTERROR.
  dbf* t = dbf_new();
  EXPECT_EQ(zt_cnpt_all(t, nullptr, 1, ZT_T("CLR9"), ZT_T("XLR9")), RTERROR);
  dbf_free(t);
}

TEST_F(ConnectTest, PipesGetThePointsOnTheirAxis) {
  std::string p = place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  // On the axis 15 from either end; 5 from an end; 0.02 off the axis.
  place({"CLR2", "VAL001", {{15, 0, 0}, {5, 0, 0}}});
  place({"CLR2", "VAL001", {{50, 0.02, 0}, {85, 0, 0}}});
  place({"CLR2", "VAL001", {{50, 0, -0.02}, {100, 0, 0}}});
  points(0);
  line_table("CLR1");
  model(1);
  EXPECT_EQ(rows(lpt, {"PT", "D"}), (strs{"0,0,0 1", "100,0,0 2", "15,0,0 3", "85,0,0 4"}));
  // The on-pipe points carry the text of 10 blanks and "0".
  EXPECT_EQ(u8(list->car->cdr->cdr->cdr->car->resval.rstring), "          0");
  // Without the on-pipe flag, only the pipe's own points.
  model(0);
  EXPECT_EQ(rows(lpt, {"D"}), (strs{"1", "2"}));
  // The public form does the same for one pipe.
  list_cell* lp_en = list_append_copy(list->car, nullptr);
  const ads_point e1 = {0, 0, 0}, e2 = {100, 0, 0};
  ASSERT_EQ(pipe_branch_pts(tcnpt, e1, e2, lp_en, 0), RTNORM);
  EXPECT_EQ(list_len(lp_en), 3);  // the entity and two on-pipe points
  list_free(lp_en);
}

TEST_F(ConnectTest, ConnectionListCellsAndItsBoxes) {
  std::string v = place({"CLR1", "VAL001", {{0, 0, 0}, {10, 0, 0}}});
  // Gap item and face points: the valve's D1 has a 1040 and a second point.
  ads_name e;
  acdbHandEnt(zs(v).c_str(), e);
  xdata(e, {{"D1", {{1000, "150   RF  B1A", {}}, {1011, "", {0, 0, 0}}, {1011, "", {-3, 0, 0}}, {1040, "", {1.5, 0, 0}}}},
            {"D2", {{1000, "150   RF  B1A", {}}, {1011, "", {10, 0, 0}}, {1011, "", {13, 0, 0}}}},
            {"FL", {{1070, "", {0, 0, 0}}}}});
  info[v].face = 1;
  line_table("CLR1");
  model();
  list_cell* d1 = list->car->cdr;
  EXPECT_EQ(u8(d1->car->resval.rstring), "150   RF  B1A");
  ASSERT_NE(d1->car->car, nullptr);
  EXPECT_DOUBLE_EQ(d1->car->car->resval.rreal, 1.5);
  EXPECT_EQ(cell_text(d1->car->cdr), "-3,0,0");
  EXPECT_EQ(d1->cdr->car->car, nullptr);  // no gap on D2
  EXPECT_EQ(cmp_cnpt_list(tcmp, 1012, 0, 0, 0, 1, nullptr, 0, 0, 0), nullptr);
  // The face point is missing: the err_opt50 box.
  xdata(e, {{"D1", {{1000, "150   RF  B1A", {}}, {1011, "", {0, 0, 0}}}}, {"FL", {{1070, "", {0, 0, 0}}}}});
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(cmp_cnpt_list(tcmp, 1011, 0, 0, 0, 1, nullptr, 0, 0, 0), nullptr);
  used_all();
  // The point item is missing: the err_pt_cn box.
  xdata(e, {{"D1", {{1000, "150   RF  B1A", {}}}}, {"FL", {{1070, "", {0, 0, 0}}}}});
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(cmp_cnpt_list(tcmp, 1011, 0, 0, 0, 1, nullptr, 0, 0, 0), nullptr);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M159 1"));
  // No D1: the box with the block name.
  xdata(e, {{"FL", {{1070, "", {0, 0, 0}}}}});
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(cmp_cnpt_list(tcmp, 1011, 0, 0, 0, 1, nullptr, 0, 0, 0), nullptr);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M107: CMP"));
}

TEST_F(ConnectTest, LineConnectionsInReportAndSelectionModes) {
  // The line on CLR1; at its end (100) a valve of line 2 and a nozzle, at
  // its start a component of another line and, at the same point, a second.
  place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  std::string v2 = place({"CLR2", "VAL001", {{100, 0, 0}, {200, 0, 0}}, {}, 0, "20-S-002"});
  place({"EE1", "NOZ001", {{100, 0, 0}}, {}, 0, "P-1", "N1"});
  std::string o3 = place({"CLR3", "VAL001", {{0, 0, 0}, {-50, 0, 0}}, {}, 0, "30-X-003"});
  place({"CLR4", "VAL001", {{0, 0, 0}, {0, 50, 0}}, {}, 0, "40-X-004"});
  place({"CLR5", "OLE001", {{0, 0, 0}}, {}, 0, "50-X-005"});
  points(0);
  line_table("CLR1");
  model();
  zt_char l1[] = ZT_T("CLR1"), l2[] = ZT_T("XLR1");
  dbf* tcnt = dbf_new();
  dbf* tline = dbf_new();
  int counter = 0;
  ads_name ss = {0, 0};
  ASSERT_EQ(build_cnt(tcnpt, lpt, l1, l2, ss, tline, tcnt, 0, &counter, 1, 1, nullptr), RTNORM);
  EXPECT_EQ(rows(tcnt, {"PT", "LY", "LE", "NAME"}),
            (strs{"0,0,0 CLR3 L 30-X-003", "0,0,0 CLR4 L 40-X-004", "100,0,0 CLR2 L 20-S-002", "100,0,0 EE1 E P-1 N1"}));
  EXPECT_EQ(rows(tline, {"LY"}), (strs{"CLR3", "CLR4", "CLR2", "EE1"}));
  EXPECT_EQ(counter, 4);
  // Selection mode: the first foreign component of each point.
  dbf_free(tcnt);
  tcnt = dbf_new();
  counter = 0;
  ASSERT_EQ(build_cnt(tcnpt, lpt, l1, l2, ss, nullptr, tcnt, 1, &counter, 1, 1, nullptr), RTNORM);
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  ASSERT_EQ(n, 2);
  ads_name e;
  acedSSName(ss, 0, e);
  EXPECT_EQ(handle_of(e), o3);
  acedSSName(ss, 1, e);
  EXPECT_EQ(handle_of(e), v2);
  EXPECT_EQ(rows(tcnt, {"PT"}), (strs{"0,0,0", "100,0,0"}));
  acedSSFree(ss);
  dbf_free(tcnt);
  dbf_free(tline);
}

TEST_F(ConnectTest, BranchOnTheAxisOfAnotherLinesPipe) {
  gen_def.pip_axis = 1;
  // Line 1's branch ends 12 from the end of line 2's pipe, on its axis.
  place({"CLR1", "VAL001", {{12, 0, 0}, {12, 50, 0}}});
  place({"CLR2", "PIP001", {{0, 0, 0}, {100, 0, 0}}, {}, 0, "20-S-002"});
  points(0);
  line_table("CLR1");
  model();
  dbf* tcnt = dbf_new();
  dbf* tline = dbf_new();
  int counter = 0;
  ads_name ss = {0, 0};
  ASSERT_EQ(build_cnt(tcnpt, lpt, ZT_T("CLR1"), ZT_T("XLR1"), ss, tline, tcnt, 0, &counter, 1, 1, tcnpt_pipe),
            RTNORM);
  EXPECT_EQ(rows(tcnt, {"PT", "LY", "NAME"}), (strs{"12,0,0 CLR2 20-S-002"}));
  dbf_free(tcnt);
  dbf_free(tline);
  ucs_world();
}

}  // namespace
