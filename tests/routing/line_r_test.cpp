// LINE_R on the sample project: the start dialog, the confirmation of the
// line and the point dialog's steps, picks, checks and route lines.
#include <cmath>

#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/layer.h"
#include "cadkit/ucs.h"
#include "pick_fixture.h"
#include "routing/route_line.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class line_r_test : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    ASSERT_EQ(save_ucs_vx(), RTNORM);
    dlg_pos[1] = {1, 0, 0};
    host_journal_clear();
  }
  // The route lines on a layer, as "x1,y1,z1 x2,y2,z2", in drawing order.
  static std::vector<std::string> route(const std::string& layer) {
    std::vector<std::string> out;
    ads_name e;
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(e, e)) {
      struct resbuf* d = acdbEntGet(e);
      std::string ly, ty;
      ads_point a = {0, 0, 0}, b = {0, 0, 0};
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) ty = u8(r->resval.rstring);
        if (r->restype == 8) ly = u8(r->resval.rstring);
        if (r->restype == 10) for (int k = 0; k < 3; k++) a[k] = r->resval.rpoint[k];
        if (r->restype == 11) for (int k = 0; k < 3; k++) b[k] = r->resval.rpoint[k];
      }
      acutRelRb(d);
      if (ty == "LINE" && ly == layer) out.push_back(txt(a) + " " + txt(b));
    }
    return out;
  }
  static std::string txt(const ads_point p) {
    char b[120];
    snprintf(b, 120, "%g,%g,%g", p[0], p[1], p[2]);
    return b;
  }
  // One opening of "sel_lr_pt" with the actions and the button that ends it.
  static std::string pt_dlg(const std::string& actions, const std::string& end = "accept") {
    return "dialog sel_lr_pt\n" + actions + "  press " + end + "\n";
  }
  int dcl(const std::string& ans, const ads_point start, const char* diam = "150   ", const char* layer = "LR9") {
    answers(ans);
    int rc = line_r_dcl(start, zs(layer).c_str(), zs(diam).c_str());
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
};

TEST_F(line_r_test, a_scripted_sequence_draws_one_route_line_per_accepted_point) {
  answers(
      "dialog sel_lr1\n  press accept\n"
      "dialog ok_can_hlp_2\n  press accept\n"
      "point 100,200,300\n" +
      pt_dlg("  set dis_x 1000\n") + pt_dlg("  set dis_y -500\n  set dis_z 250\n") + pt_dlg("", "cancel"));
  // Cancelling the point dialog is the normal end: the lines stay.
  EXPECT_EQ(line_r_cmd(), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  std::vector<std::string> lines = route("LR1");
  ASSERT_EQ(lines.size(), 4u) << journal_text();  // two of the sample, two new
  EXPECT_EQ(lines[2], "100,200,300 1100,200,300");
  EXPECT_EQ(lines[3], "1100,200,300 1100,-300,550");
  // Line confirmation from the current-line defaults; the layer takes LR_CO.
  EXPECT_TRUE(journal_begins("dialog", "ok_can_hlp_2 set t1=M66 24001-CW-150-B1A ")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_2 set t2=M65"));
  EXPECT_TRUE(journal_has("cmd", "_-COLOR _BYLAYER"));
  int color = 0;
  ASSERT_EQ(layer_color_get(ZT_T("LR1"), &color), RTNORM);
  EXPECT_EQ(color, gen_def.lr_co);
  // The inclination after the Z step: 250 over a horizontal 500.
  EXPECT_TRUE(journal_has("dialog", "sel_lr_pt set incl_z= 50.00"));
  // The first opening at the host's place, the later ones where it was left.
  std::vector<std::string> opens;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("sel_lr_pt open", 0) == 0) opens.push_back(l);
  ASSERT_EQ(opens.size(), 3u);
  EXPECT_EQ(opens[0], "sel_lr_pt open");
  EXPECT_EQ(opens[1].rfind("sel_lr_pt open at ", 0), 0u) << opens[1];
  EXPECT_EQ(dlg_pos[1].first, 0);
}

TEST_F(line_r_test, the_line_chosen_in_the_start_dialog_gets_the_route) {
  answers(
      "dialog sel_lr1\n  set tog 1\n  set line 1\n  press accept\n"
      "dialog ok_can_hlp_2\n  press accept\n"
      "point 0,0,0\n" +
      pt_dlg("  set pt_x 700\n") + pt_dlg("", "cancel"));
  EXPECT_EQ(line_r_cmd(), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  std::vector<std::string> lines = route("LR2");
  ASSERT_EQ(lines.size(), 2u) << journal_text();
  EXPECT_EQ(lines[1], "0,0,0 700,0,0");
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_2 set t2=M942"));
}

TEST_F(line_r_test, without_anchor_data_or_lines_nothing_is_routed) {
  rec()->line_ok = 0;
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(line_r_cmd(), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M427}"});
  // No line list: the toggle is disabled.
  rec()->line_ok = 1;
  dbf* keep = rec()->l_lin;
  rec()->l_lin = nullptr;
  host_journal_clear();
  answers("dialog sel_lr1\n  press cancel\n");
  EXPECT_EQ(line_r_cmd(), RTERROR);
  rec()->l_lin = keep;
  EXPECT_TRUE(journal_has("dialog", "sel_lr1 mode tog 1")) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(line_r_test, an_unchanged_point_and_a_short_segment_are_refused_or_asked) {
  const ads_point s = {0, 0, 0};
  gen_def.min_pipe = 50;
  EXPECT_EQ(dcl(pt_dlg("") + "dialog ok_1\n  press accept\n" +
                    pt_dlg("  set dis_x 49\n") + "dialog ok_can_hlp_1\n  press cancel\n" +
                    pt_dlg("  set dis_x 50\n") + pt_dlg("", "cancel"),
                s),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M888")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set title=M447 M889 49.00"));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M406"));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 mode cancel 2"));  // the focus on Cancel
  // Only the segment of exactly MIN_PIPE is drawn, and without a question.
  EXPECT_EQ(route("LR9"), std::vector<std::string>{"0,0,0 50,0,0"});
  int asked = 0;
  for (const std::string& l : host_journal_of("dialog"))
    if (l == "ok_can_hlp_1 open") asked++;
  EXPECT_EQ(asked, 1);
}

TEST_F(line_r_test, a_vertical_step_has_no_inclination_and_an_axis_switched_off_keeps_its_value) {
  const ads_point s = {10, 20, 30};
  EXPECT_EQ(dcl(pt_dlg("  set dis_z 300\n  set rb_col rb2\n  set incl_z 5\ndialog ok_1\n  press accept\n") +
                    pt_dlg("  set tog_z 0\n", "sel_ptacad") + "point 500,20,80\n" + pt_dlg("") +
                    pt_dlg("", "cancel"),
                s),
            RTERROR);
  // The vertical step shows an inclination of 0; typing one shows 887.
  EXPECT_TRUE(journal_has("dialog", "sel_lr_pt set incl_z=  0.00")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M887"));
  EXPECT_TRUE(journal_has("dialog", "sel_lr_pt mode incl_z 1"));  // tog_z 0 disables it
  // The step of 300 went up first; with tog_z off the picked Z is ignored.
  EXPECT_EQ(route("LR9"), (std::vector<std::string>{"10,20,30 10,20,330", "10,20,330 500,20,330"}));
}

TEST_F(line_r_test, picked_points_move_by_half_the_outside_diameter_to_the_bottom_or_top) {
  struct side_case {
    const char* side;
    const char* layer;
    const char* end;
  };
  // Outside diameter 60.3: a point picked at Z 100 is taken at 69.85 or
  // 130.15.
  for (const side_case& c : {side_case{"rbbop", "LR8", "69.85"}, side_case{"rbtop", "LR9", "130.15"}}) {
    SCOPED_TRACE(c.side);
    const ads_point s = {0, 0, 0};
    EXPECT_EQ(dcl(pt_dlg(std::string("  set rb_tog 1\n  set rb_row ") + c.side + "\n", "sel_ptacad") +
                      "point 1000,0,100\n" + pt_dlg("") + pt_dlg("", "cancel"),
                  s, "50    ", c.layer),
              RTERROR);
    EXPECT_EQ(route(c.layer), std::vector<std::string>{std::string("0,0,0 1000,0,") + c.end}) << journal_text();
  }
}

TEST_F(line_r_test, a_route_from_a_components_connection_starts_there_and_picks_take_its_diameter) {
  // An elbow of 80 of the supply line; the route starts at its second
  // connection, picked near it.
  ads_name e;
  component("CLR1", "ELB", {0, 0, 0}, {{dn("80", "BW", "1B1A"), {0, 0, 500}}, {dn("80", "BW", "1B1A"), {100, 0, 0}}},
            e, "CMP");
  ads_name prim;
  ASSERT_EQ(block_first_ent(ZT_T("CMP"), prim), RTNORM);
  answers("dialog sel_lr1\n  set rb_col rb3\n  press accept\n"
          "pick " + handle_of(prim) + " at 95,0,0 in " + handle_of(e) + "\n" +
          // The picked connection reported with its bottom and top.
          "dialog ok_2\n  press accept\n"
          "dialog ok_can_hlp_2\n  press accept\n" +
          // A point picked 100 above the start, moved down by half of 88.9.
          pt_dlg("  set rb_tog 1\n", "sel_ptacad") + "point 1100,0,100\n" + pt_dlg("") +
          // Then to the elbow's first connection, picked, moved down alike.
          pt_dlg("", "sel_ptconn") + "pick " + handle_of(prim) + " at 0,0,490 in " + handle_of(e) + "\n" +
          "dialog ok_2\n  press accept\n" + pt_dlg("") + pt_dlg("", "cancel"));
  EXPECT_EQ(line_r_cmd(), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t2=Bop= -44.45 - Top= 44.45")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_2 set t2=M885"));
  std::vector<std::string> lines = route("LR1");
  ASSERT_EQ(lines.size(), 4u) << journal_text();
  EXPECT_EQ(lines[2], "100,0,0 1100,0,55.55");
  EXPECT_EQ(lines[3], "1100,0,55.55 0,0,455.55");
}

TEST_F(line_r_test, an_allocation_that_fails_takes_back_the_route_lines_drawn) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  const ads_point start = {100, 200, 300};
  const std::string legs = pt_dlg("  set dis_x 1000\n") + pt_dlg("  set dis_y -500\n") + pt_dlg("", "cancel");
  // The allocations of a whole route of two legs.
  answers(legs);
  long at = host_alloc_count();
  line_r_dcl(start, ZT_T("LR9"), ZT_T("150   "));
  const long allocs = host_alloc_count() - at;
  ASSERT_EQ(route("LR9").size(), 2u) << journal_text();
  for (bool sticky : {false, true})
    for (double part : {0.3, 0.6, 0.9}) {
      SCOPED_TRACE(std::to_string(part) + (sticky ? " and later" : " once"));
      answers(legs);
      const long refused = host_alloc_refused();
      host_alloc_fail_after(std::max(1L, (long)(allocs * part)), sticky);
      const int rc = line_r_dcl(start, ZT_T("LR9"), ZT_T("150   "));
      host_alloc_fail_after(0);
      host_input_failures_clear();
      ASSERT_GT(host_alloc_refused(), refused);
      EXPECT_EQ(rc, RTERROR);
      // The two lines of the whole route, none more.
      EXPECT_EQ(route("LR9").size(), 2u) << journal_text();
    }
#endif
}

}  // namespace
