// Placement at a point: the line reference's offset by half the outside
// diameter, the placement UCS on a route line, the class confirmation of a
// picked component of another class, and the optional reduced diameter.
#include "routing/place_cpt.h"

#include "cadkit/ucs.h"
#include "cadkit/trans.h"
#include "pick_fixture.h"

using namespace pick_test;

namespace {

class place_cpt : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    cmp_init(&r);
    cmp_init(&p);
    cnpt_init(&t);
    gen_def.to_dim = 0.5;
    set(rec()->line_ap.pa, "A");
  }
  static void set(zt_char* f, const char* v) { zt_strcpy_s(f, 5, zs(v).c_str()); }
  cmp_p r{}, p{};
  cnpt_rec t{};
};

}  // namespace

TEST_F(place_cpt, the_line_reference_moves_the_point_by_half_the_outside_diameter) {
  ASSERT_EQ(ucs_world(), RTNORM);
  const struct {
    const char* ref;
    p3 off;
    int rc;
  } cases[] = {{"T", {0, 0, -84.15}, RTNORM}, {"B", {0, 0, 84.15}, RTNORM}, {"F", {0, 84.15, 0}, RTNORM},
               {"R", {0, -84.15, 0}, RTNORM}, {"C", {0, 0, 0}, RTERROR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    set(rec()->line_ap.lr_ref, c.ref);
    ads_point a = {10, 20, 30}, b = {0, 0, 0}, f = {100, 20, 30}, out = {0, 0, 0};
    ASSERT_EQ(align_offset_od(a, b, f, out, ZT_T("150   ")), c.rc);
    if (c.rc != RTNORM) continue;
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(a[k], (k == 0 ? 10 : k == 1 ? 20 : 30) + c.off[k], 1e-9);
      EXPECT_NEAR(b[k], c.off[k], 1e-9);
      EXPECT_NEAR(out[k], a[k], 1e-9);
    }
  }
  // An unknown diameter.
  set(rec()->line_ap.lr_ref, "T");
  ads_point a = {0, 0, 0}, b = {0, 0, 0}, f = {1, 0, 0}, out;
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(align_offset_od(a, b, f, out, ZT_T("999   ")), RTERROR);
}

TEST_F(place_cpt, a_component_on_a_route_line_drawn_by_its_top) {
  ads_name e;
  line("LR12", {0, 0, 0}, {1000, 0, 0}, e);
  zt_strcpy_s(rec()->line_ap.lylr, 33, ZT_T("LR12"));
  set(rec()->line_ap.lr_ref, "T");
  zt_strcpy_s(r.cls, 8, ZT_T("VALVE "));
  zt_strcpy_s(r.diam[1], 20, ZT_T("150   "));
  r.snap2 = 1;
  r.dia_n = 1;
  zt_strcpy_s(t.kind, 5, ZT_T("L"));
  answers("dialog sel_mode1\n  press accept\npick " + handle_of(e) + " at 300,0,0\nsnap 300,0,0\nenter\n");
  ASSERT_EQ(place_ucs_at_cpt(&r, &p, &t), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(u8(r.snap_w1), "L");
  // The UCS origin lies 84.15 below the route point, its X axis along the
  // route.
  ads_point o = {0, 0, 0}, x = {1, 0, 0}, wo, wx;
  ASSERT_EQ(trans_pt(o, 1, 0, wo), RTNORM);
  ASSERT_EQ(trans_pt(x, 1, 0, wx), RTNORM);
  EXPECT_NEAR(wo[0], 300, 1e-9);
  EXPECT_NEAR(wo[2], -84.15, 1e-9);
  EXPECT_NEAR(wx[0] - wo[0], 1, 1e-9);
  // With the reference "C" the origin stays on the point.
  set(rec()->line_ap.lr_ref, "C");
  ASSERT_EQ(ucs_world(), RTNORM);
  cnpt_init(&t);
  zt_strcpy_s(t.kind, 5, ZT_T("L"));
  answers("dialog sel_mode1\n  press accept\npick " + handle_of(e) + " at 300,0,0\nsnap 300,0,0\nenter\n");
  ASSERT_EQ(place_ucs_at_cpt(&r, &p, &t), RTNORM) << journal_text();
  ASSERT_EQ(trans_pt(o, 1, 0, wo), RTNORM);
  EXPECT_NEAR(wo[2], 0, 1e-9);
}

TEST_F(place_cpt, a_picked_component_of_another_class_is_confirmed_with_the_focus_on_cancel) {
  ads_name e;
  component("CLR12", "ELB", {0, 0, 0}, {{dn("80", "BW", "1B1A"), {0, 0, 0}}, {dn("80", "BW", "1B1A"), {50, 0, 0}}}, e,
            "ELB_BLK", "B2A");
  zt_strcpy_s(r.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(r.ord, 3, ZT_T("1"));
  zt_strcpy_s(r.cls, 8, ZT_T("VALVE "));
  zt_strcpy_s(r.pcla, 12, ZT_T("B2A"));
  r.snap2 = 0;
  zt_strcpy_s(t.kind, 5, ZT_T("C"));
  std::string blk_line;
  {
    struct resbuf* rec_b = acdbTblSearch(ZT_T("BLOCK"), ZT_T("ELB_BLK"), 0);
    ads_name f = {0, 0};
    for (struct resbuf* q = rec_b; q; q = q->rbnext)
      if (q->restype == -2) f[0] = q->resval.rlname[0], f[1] = q->resval.rlname[1];
    acutRelRb(rec_b);
    blk_line = handle_of(f);
  }
  // The line data come from the anchor; the boxes: the layer question of
  // another line, then the class confirmation, cancelled.
  answers("pick " + blk_line + " at 0,0,0 in " + handle_of(e) +
          "\ndialog ok_can_hlp_1\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n");
  EXPECT_EQ(place_conn_end(&r, &p, &t), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  std::vector<std::string> b = boxes();
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.back(), "ok_can_hlp_1{M447 M1414 = " + u8(p.pcla) + "|M1415 = " + u8(r.pcla) + "}");
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 mode cancel 2")) << journal_text();
}

TEST_F(place_cpt, the_reduced_diameter_popup_keeps_the_diameter_until_switched_on) {
  zt_strcpy_s(r.diam[2], 20, ZT_T("80    "));
  answers("dialog popup_1e\n  press accept\n");
  ASSERT_EQ(dlg_popup_1e(&r, ZT_T("Second"), ZT_T("diam2_red")), RTNORM) << journal_text();
  EXPECT_EQ(u8(r.diam[2]), "80    ");
  EXPECT_EQ(r.diam_done, 1);
  EXPECT_TRUE(journal_has("dialog", "popup_1e mode pop1 1"));
  // Switched on, another row is taken.
  r.diam_done = 0;
  answers("dialog popup_1e\n  set tog_pop 1\n  set pop1 0\n  press accept\n");
  ASSERT_EQ(dlg_popup_1e(&r, ZT_T("Second"), ZT_T("diam2_red")), RTNORM) << journal_text();
  EXPECT_NE(u8(r.diam[2]), "80    ");
  EXPECT_EQ(r.diam_done, 1);
  // Cancel, and a diameter that is no line diameter.
  r.diam_done = 0;
  answers("dialog popup_1e\n  press cancel\n");
  EXPECT_EQ(dlg_popup_1e(&r, ZT_T("Second"), ZT_T("diam2_red")), RTERROR);
  EXPECT_EQ(r.diam_done, 0);
  zt_strcpy_s(r.diam[2], 20, ZT_T("999   "));
  EXPECT_EQ(dlg_popup_1e(&r, ZT_T("Second"), ZT_T("diam2_red")), RTERROR);
}

TEST_F(place_cpt, the_second_end_of_a_pipe_by_length_or_free_point) {
  cmp_p w, p2, r1;
  cmp_init(&w);
  cmp_init(&p2);
  cmp_init(&r1);
  cnpt_rec t1, t2;
  cnpt_init(&t1);
  cnpt_init(&t2);
  w.snap2 = 1;
  // A bent pipe takes its length and radius from the arc.
  zt_strcpy_s(w.cls, 8, ZT_T("CPIPE "));
  answers("dialog sel_mode3\n  set rb_col rb7\n  set ang 90\n  set rad 200\n  press accept\n");
  ASSERT_EQ(place_pipe_end2(&w, &p2, &t2, &t1, &r1), RTNORM) << journal_text();
  EXPECT_NEAR(w.length, 314.1593, 5e-5);
  EXPECT_DOUBLE_EQ(w.radius, 200);
  // A straight pipe started on a pipe's axis uses form 6; a free point is
  // picked with a rubber band from the first end.
  zt_strcpy_s(w.cls, 8, ZT_T("PIPE  "));
  zt_strcpy_s(t1.kind, 5, ZT_T("CX"));
  const ads_point a = {10, 0, 0};
  for (int k = 0; k < 3; k++) t1.pt_cn[k] = a[k];
  cnpt_init(&t2);
  host_journal_clear();
  answers("dialog sel_mode6\n  set rb_col rb6\n  press accept\npoint 400,0,0\n");
  ASSERT_EQ(place_pipe_end2(&w, &p2, &t2, &t1, &r1), RTNORM) << journal_text();
  EXPECT_EQ(u8(t2.kind), "AD");
  EXPECT_DOUBLE_EQ(t2.pt_cn[0], 400);
  EXPECT_TRUE(journal_begins("prompt", "getpoint 1 M1271")) << journal_text();
  // Another class is refused before any dialog.
  zt_strcpy_s(w.cls, 8, ZT_T("VALVE "));
  host_journal_clear();
  EXPECT_EQ(place_pipe_end2(&w, &p2, &t2, &t1, &r1), RTERROR);
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(place_cpt, a_reducer_on_a_route_line_asks_its_point_mode_and_reduced_diameter) {
  ads_name e;
  line("LR12", {0, 0, 0}, {1000, 0, 0}, e);
  zt_strcpy_s(rec()->line_ap.lylr, 33, ZT_T("LR12"));
  set(rec()->line_ap.lr_ref, "C");
  zt_strcpy_s(r.cls, 8, ZT_T("REDUC "));
  zt_strcpy_s(r.diam[1], 20, ZT_T("100   "));
  zt_strcpy_s(r.diam[2], 20, ZT_T("100   "));
  r.snap2 = 1;
  r.snap4 = 3;
  r.dia_n = 2;
  r.ncp = 2;
  zt_strcpy_s(t.kind, 5, ZT_T("L"));
  // The point mode: the second connection; the reduced diameter is then
  // the first one's.
  answers("dialog sel_mode1\n  press accept\npick " + handle_of(e) +
          " at 300,0,0\nsnap 300,0,0\nenter\n"
          "dialog pos_mode\n  set rb_col rb3\n  press accept\n"
          "dialog popup_1h\n  set pop1 0\n  press accept\n");
  ASSERT_EQ(place_ucs_at_cpt(&r, &p, &t), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(u8(r.snap_kind), "2");
  EXPECT_EQ(r.diam_done, 1);
  EXPECT_NE(u8(r.diam[1]), "100   ");
  EXPECT_TRUE(journal_has("dialog", "popup_1h set pop1_t=M84")) << journal_text();
}
