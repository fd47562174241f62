// The position on a picked pipe: a typed distance with elevation and slope
// kept in step, a negative distance, a picked point measured to the top of
// the pipe, a picked point that gives no distance, and the reference fixed
// to the picked point for components of order 3.
#include "routing/sel_dis.h"

#include "base/dbft.h"
#include "pick_fixture.h"
#include "records/cat_tab.h"

using namespace pick_test;

namespace {

class sel_dis : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    cmp_init(&pipe);
    cnpt_init(&cp);
    zt_strcpy_s(pipe.ord, 3, ZT_T("1"));
    const ads_point gap = {200, 0, 0};
    for (int k = 0; k < 3; k++) cp.pt_gap[k] = gap[k], cp.pt_ins[k] = 0, cp.pt_face[k] = 0;
    zt_strcpy_s(cp.diam, 11, ZT_T("100   "));
  }
  void TearDown() override {
    if (kept) {
      dbft_free(tpip);
      tpip = kept;
    }
    pick_fixture::TearDown();
  }
  // The diameter table with one row: 100 of outside diameter 100.
  void pip_100() {
    dbft* t = dbft_new();
    txt_node* names = nullptr;
    for (const char* f : {"DIAM", "VAL", "DD", "LINE_D"}) names = txt_append(zs(f).c_str(), names);
    ASSERT_EQ(dbft_define_list(t, names), RTNORM);
    txt_free(names);
    ASSERT_EQ(dbft_append_blank(t), RTNORM);
    dbft_replace(ZT_T("DIAM"), ZT_T("100   "), t);
    dbft_replace(ZT_T("VAL"), ZT_T("100.0"), t);
    dbft_replace(ZT_T("DD"), ZT_T("100"), t);
    dbft_replace(ZT_T("LINE_D"), ZT_T("1"), t);
    t->curr = t->head;
    kept = tpip;
    tpip = t;
  }
  static std::string pt(const ads_point p) {
    char b[100];
    snprintf(b, 100, "%.4f,%.4f,%.4f", p[0], p[1], p[2]);
    return b;
  }
  cmp_p pipe{};
  cnpt_rec cp{};
  dbft* kept = nullptr;
};

}  // namespace

TEST_F(sel_dis, elevation_and_slope_are_kept_in_step) {
  answers(
      "dialog sel_dis\n  set tog_z 1\n  set dist 1000\n"
      "dialog sel_dis\n  set dist_z 10\n"
      "dialog sel_dis\n  set rb_z rb2\n  set slop_z 2\n"
      "dialog sel_dis\n  set dist -250\n"
      "dialog ok_1\n  press accept\n"
      "dialog sel_dis\n  press accept\n");
  ASSERT_EQ(dlg_sel_dis(&pipe, &cp), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_TRUE(journal_has("dialog", "sel_dis set slop_z=  1.00")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "sel_dis set dist_z= 20.00"));
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M859}"});
  // The negative distance counts as 250; the slope stays, the elevation
  // follows it.
  EXPECT_DOUBLE_EQ(cp.r1, 250);
  EXPECT_DOUBLE_EQ(cp.r2, 5);
  EXPECT_EQ(cp.w1, 1);
  EXPECT_EQ(pt(cp.pt_on_pipe), "250.0000,0.0000,5.0000");
  // The position is shown with the reference after each change.
  EXPECT_GE(host_journal_of("grdraw").size(), 4u);
}

TEST_F(sel_dis, a_point_picked_to_the_top_of_the_pipe) {
  pip_100();
  // ZWCAD-like hosts also show the new position in WCS after a picked point.
  const bool zw = ZT_HOST_PLATFORM == 2;
  answers(
      "dialog sel_dis\n  set tog_tb 1\n  set rb_tb rb_top\n  press pt_acad\n"
      "point 500,0,0\n"
      "dialog ok_help_1\n  press accept\n" +
      std::string(zw ? "dialog ok_1\n  press accept\n" : "") + "dialog sel_dis\n  press accept\n");
  ASSERT_EQ(dlg_sel_dis(&pipe, &cp), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_DOUBLE_EQ(cp.r1, 450);
  EXPECT_EQ(pt(cp.pt_on_pipe), "450.0000,0.0000,0.0000");
  std::vector<std::string> want = {"ok_help_1{M447 M1275       500.00|M1277       450.00}"};
  if (zw) want.push_back("ok_1{PT ZWCAD WCS|X:450.00  Y:0.00  Z:0.00 }");
  EXPECT_EQ(boxes(), want);
  EXPECT_TRUE(journal_has("dialog", "sel_dis set dist=      450.00")) << journal_text();
}

TEST_F(sel_dis, a_picked_point_behind_the_reference_is_refused) {
  answers(
      "dialog sel_dis\n  press pt_acad\n"
      "point -20,0,0\n"
      "dialog ok_help_1\n  press accept\n"
      "dialog sel_dis\n  press cancel\n");
  EXPECT_EQ(dlg_sel_dis(&pipe, &cp), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M447 M1275       -20.00|M1278}"});
}

TEST_F(sel_dis, order_3_measures_from_the_picked_point_only) {
  zt_strcpy_s(pipe.ord, 3, ZT_T("3"));
  cp.r1 = 30;
  answers("dialog sel_dis\n  press accept\n");
  ASSERT_EQ(dlg_sel_dis(&pipe, &cp), RTNORM) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "sel_dis mode rb_ref 1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "sel_dis set rb_ref=rb_sel"));
  EXPECT_EQ(cp.w1, 2);
  EXPECT_EQ(pt(cp.pt_on_pipe), "230.0000,0.0000,0.0000");
}

TEST_F(sel_dis, a_snapped_connection_point_gives_the_distance_from_the_picked_point) {
  ads_name e;
  component("CLR12", "ELB", {0, 0, 0}, {{dn("80", "BW", "1B1A"), {260, 0, 0}}}, e, "ELB_BLK");
  zstr b = zs("ELB_BLK");
  struct resbuf* rec_b = acdbTblSearch(ZT_T("BLOCK"), b.c_str(), 0);
  ads_name f = {0, 0};
  for (struct resbuf* q = rec_b; q; q = q->rbnext)
    if (q->restype == -2) f[0] = q->resval.rlname[0], f[1] = q->resval.rlname[1];
  acutRelRb(rec_b);
  answers(
      "dialog sel_dis\n  set rb_ref rb_sel\n"
      "dialog sel_dis\n  press pt_conn\n"
      "pick " + handle_of(f) + " at 260,0,0 in " + handle_of(e) + "\n"
      "dialog ok_1\n  press accept\n"
      "dialog sel_dis\n  press accept\n");
  ASSERT_EQ(dlg_sel_dis(&pipe, &cp), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  // From the picked point at 200: 60 further along the axis.
  EXPECT_DOUBLE_EQ(cp.r1, 60);
  EXPECT_EQ(cp.w1, 2);
  EXPECT_EQ(pt(cp.pt_on_pipe), "260.0000,0.0000,0.0000");
  EXPECT_TRUE(journal_begins("prompt", "nentselp 0 M840")) << journal_text();
}
