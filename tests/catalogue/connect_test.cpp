// The connectivity model on small drawings: the connection-point table with
// its rounding and pipe axes, a line's connection list with on-pipe points,
// the connections of a line in report and selection modes, and those to the
// components of an attached drawing.
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/ucs.h"
#include "connect_fixture.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/ss.h"

namespace {

typedef std::vector<std::string> strs;

class ConnectTest : public connect_test {
 protected:
  void TearDown() override {
    tcnt = dbf_free(tcnt);
    tline = dbf_free(tline);
    connect_test::TearDown();
  }
  // The connections of line CLR1 (route layer XLR1) into new tcnt and, in
  // report mode (0), tline; in selection mode (1) the touching components
  // into ss. counter counts the tcnt rows.
  int connections(short mode, dbf* pipes = nullptr) {
    tcnt = dbf_free(tcnt);
    tline = dbf_free(tline);
    tcnt = dbf_new();
    tline = mode == 0 ? dbf_new() : nullptr;
    counter = 0;
    return build_cnt(tcnpt, lpt, l1, l2, ss, tline, tcnt, mode, &counter, 1, 1, pipes);
  }
  // The live inserts of temporary "W~TEMP" blocks in the drawing.
  static int temp_inserts() {
    int n = 0;
    ads_name e;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(e, e)) {
      zt_char blk[64];
      if (ins_blk_name(e, blk, 64) == RTNORM && u8(blk).rfind("W~TEMP", 0) == 0) n++;
    }
    return n;
  }
  zt_char l1[5] = ZT_T("CLR1"), l2[5] = ZT_T("XLR1");
  dbf* tcnt = nullptr;
  dbf* tline = nullptr;
  int counter = 0;
  ads_name ss = {0, 0};
};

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
  ASSERT_EQ(connections(0), RTNORM);
  EXPECT_EQ(rows(tcnt, {"PT", "LY", "LE", "NAME"}),
            (strs{"0,0,0 CLR3 L 30-X-003", "0,0,0 CLR4 L 40-X-004", "100,0,0 CLR2 L 20-S-002", "100,0,0 EE1 E P-1 N1"}));
  EXPECT_EQ(rows(tline, {"LY"}), (strs{"CLR3", "CLR4", "CLR2", "EE1"}));
  EXPECT_EQ(counter, 4);
  // Selection mode: the first foreign component of each point.
  ASSERT_EQ(connections(1), RTNORM);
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
}

TEST_F(ConnectTest, BranchOnTheAxisOfAnotherLinesPipe) {
  gen_def.pip_axis = 1;
  // Line 1's branch ends 12 from the end of line 2's pipe, on its axis.
  place({"CLR1", "VAL001", {{12, 0, 0}, {12, 50, 0}}});
  place({"CLR2", "PIP001", {{0, 0, 0}, {100, 0, 0}}, {}, 0, "20-S-002"});
  points(0);
  line_table("CLR1");
  model();
  ASSERT_EQ(connections(0, tcnpt_pipe), RTNORM);
  EXPECT_EQ(rows(tcnt, {"PT", "LY", "NAME"}), (strs{"12,0,0 CLR2 20-S-002"}));
  ucs_world();
}

TEST_F(ConnectTest, ComponentsOfAnAttachedDrawingTouchTheLine) {
  // The attached drawing PIPE holds a valve of line 70-X-007 on CLR7 from
  // 100 to 200; the line here ends at 100.
  {
    std::string err;
    host_doc* here = host_doc_current();
    host_doc* other = host_doc_open("C:\\PRJ\\PIPE.dwg", &err);
    ASSERT_NE(other, nullptr) << err;
    acdbRegApp(app_zt);
    place({"CLR7", "VAL001", {{100, 0, 0}, {200, 0, 0}}, {}, 0, "70-X-007"});
    ASSERT_EQ(host_doc_save(other, "", &err), RTNORM) << err;
    ASSERT_EQ(host_doc_close(other), RTNORM);
    host_doc_switch(here);
  }
  place({"CLR1", "PIP001", {{0, 0, 0}, {100, 0, 0}}});
  const ads_point o = {0, 0, 0};
  ASSERT_EQ(xref_attach(ZT_T("C:\\PRJ\\PIPE"), o, 1, 1, 1, 0), RTNORM);
  // Mode 1 takes the line's layers only; mode 0 also the attached drawing's
  // points, as stored there and marked XREF "1" (the drawing's own: empty).
  points(1, "CLR1", "XLR1");
  EXPECT_EQ(rows(tcnpt, {"PT", "LY", "XREF"}), (strs{"0,0,0 CLR1 ", "100,0,0 CLR1 "}));
  points(0);
  EXPECT_EQ(rows(tcnpt, {"PT", "LY", "D", "XREF"}),
            (strs{"0,0,0 CLR1 1 ", "100,0,0 CLR1 2 ", "100,0,0 PIPE|CLR7 1 1", "200,0,0 PIPE|CLR7 2 1"}));
  line_table("CLR1");
  model();
  ASSERT_EQ(connections(0), RTNORM);
  EXPECT_EQ(rows(tcnt, {"PT", "LY", "LE", "NAME"}), (strs{"100,0,0 PIPE|CLR7 L 70-X-007"}));
  // Selection mode: the attached valve stands in the set as a temporary
  // copy "W~TEMP<n>" here, at its point with its data; erasing the copy and
  // purging its block is the caller's.
  ASSERT_EQ(connections(1), RTNORM);
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  ASSERT_EQ(n, 1);
  ads_name copy;
  acedSSName(ss, 0, copy);
  acedSSFree(ss);
  struct resbuf* d = acdbEntGet(copy);
  ASSERT_NE(d, nullptr);
  std::string block;
  ads_point at = {-1, -1, -1};
  for (struct resbuf* r = d; r; r = r->rbnext) {
    if (r->restype == 2) block = u8(r->resval.rstring);
    if (r->restype == 10)
      for (int i = 0; i < 3; i++) at[i] = r->resval.rpoint[i];
  }
  acutRelRb(d);
  EXPECT_EQ(block.rfind("W~TEMP", 0), 0u) << block;
  EXPECT_EQ(p3({at[0], at[1], at[2]}), p3({100, 0, 0}));
  zt_char lcc[LCC_CMP_LEN + 1];
  ASSERT_EQ(xdata_get(copy, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1), RTNORM);
  EXPECT_EQ(u8(lcc).rfind("70-X-007", 0), 0u) << u8(lcc);
  // Erased with its block by the helper the commands use.
  ASSERT_EQ(acedSSAdd(copy, nullptr, ss), RTNORM);
  xref_copies_erase(ss);
  acedSSFree(ss);
  EXPECT_EQ(temp_inserts(), 0);
  // A copy whose data cannot be written is not left behind.
  host_db_fail_entmod(1);
  EXPECT_EQ(connections(1), RTERROR);
  if (ss[0] || ss[1]) acedSSFree(ss);
  EXPECT_EQ(temp_inserts(), 0);
}

}  // namespace
