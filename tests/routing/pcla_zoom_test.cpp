// The class-change question of automatic placement: the zoom onto the
// existing components, their highlight and the answers of "zoom_pc_v".
#include "catalogue/lines_fixture.h"
#include "routing/pcla_zoom.h"

namespace {

class pcla_zoom_test : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    for (cmp_p* c : {&place, &c1, &c2}) *c = cmp_p{};
    set(&place, "FLW", "Flange", "B1");
    set(&c1, "PIP", "Pipe", "A1");
    set(&c2, "ELB90L", "Elbow", "A2");
    const ads_point o = {0, 0, 0}, x = {100, 0, 0};
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR1"), 10, o, 11, x, 0), e1);
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR1"), 10, x, 11, o, 0), e2);
    start();
  }
  static void set(cmp_p* c, const char* cod, const char* des, const char* pcla) {
    zt_strcpy_s(c->cod, 8, zs(cod).c_str());
    zt_strcpy_s(c->des, 31, zs(des).c_str());
    zt_strcpy_s(c->pcla, 12, zs(pcla).c_str());
  }
  int ask(short two, double dist) {
    ads_point p1 = {0, 0, 0}, p2 = {dist, 0, 0};
    return pcla_change_zoom(&place, &c1, &c2, e1, e2, two, &check, p1, p2);
  }
  std::vector<std::string> zooms() { return journal_with("cmd", "_ZOOM"); }
  cmp_p place, c1, c2;
  ads_name e1 = {0, 0}, e2 = {0, 0};
  int check = 1;
};

TEST_F(pcla_zoom_test, one_component_is_zoomed_highlighted_and_accepted) {
  answers("dialog zoom_pc_v\n  press accept\n");
  EXPECT_EQ(ask(0, 0), RTNORM);
  used_all();
  EXPECT_EQ(check, 1);
  // The view's UCS first (the 2004 host's form is "_N" "_V").
  const std::string ucs = journal("cmd").at(0);
  EXPECT_TRUE(ucs == "_UCS _VIEW" || ucs == "_UCS _N _V") << ucs;
  EXPECT_EQ(zooms(), (std::vector<std::string>{"_ZOOM _W -500,-500,0 500,500,0"}));
  std::string h = handle_of(e1);
  EXPECT_EQ(journal("redraw"), (std::vector<std::string>{h + " 3", h + " 4"}));
  EXPECT_TRUE(journal_has("dialog zoom_pc_v set zoom_pc_v=M447 M1416: B1"));
  EXPECT_TRUE(journal_has("dialog zoom_pc_v set t1=M1419: FLW Flange"));
  EXPECT_TRUE(journal_has("dialog zoom_pc_v set t2=M1417"));
  EXPECT_TRUE(journal_has("dialog zoom_pc_v set cmp_t1=PIP: Pipe"));
  EXPECT_TRUE(journal_has("dialog zoom_pc_v set pcla_t1=M111: A1"));
  EXPECT_TRUE(journal_with("dialog", "cmp_t2").empty());
  // Cancel is a refusal.
  answers("dialog zoom_pc_v\n  press cancel\n");
  EXPECT_EQ(ask(0, 0), RTERROR);
  used_all();
}

TEST_F(pcla_zoom_test, two_components_zoom_to_twice_their_distance_but_not_below_400) {
  struct zoom_case {
    double dist;
    const char* zoom;
  };
  const zoom_case cases[] = {
      {150, "_ZOOM _W -425,-500,0 575,500,0"},  // side 300 < 400: 1000
      {199.9, "_ZOOM _W -400.05,-500,0 599.95,500,0"},
      {200, "_ZOOM _W -100,-200,0 300,200,0"},  // side 400
      {300, "_ZOOM _W -150,-300,0 450,300,0"},  // side 600
  };
  for (const zoom_case& c : cases) {
    start();
    answers("dialog zoom_pc_v\n  press accept\n");
    EXPECT_EQ(ask(1, c.dist), RTNORM) << c.dist;
    used_all();
    EXPECT_EQ(zooms(), (std::vector<std::string>{c.zoom})) << c.dist;
    EXPECT_TRUE(journal_has("dialog zoom_pc_v set t2=M1418"));
    EXPECT_TRUE(journal_has("dialog zoom_pc_v set cmp_t2=ELB90L: Elbow"));
    EXPECT_TRUE(journal_has("dialog zoom_pc_v set pcla_t2=M111: A2"));
    EXPECT_EQ(journal_with("redraw", " 3").size(), 2u);
    EXPECT_EQ(journal_with("redraw", " 4").size(), 2u);
  }
}

TEST_F(pcla_zoom_test, the_stop_toggle_clears_the_flag_at_once_and_the_dialog_returns_where_it_was_left) {
  answers(
      "dialog zoom_pc_v\n  set stop_pcla 1\n  move 120 80\n  press z_out\n"
      "dialog zoom_pc_v\n  press cancel\n");
  EXPECT_EQ(ask(1, 300), RTERROR);
  used_all();
  EXPECT_EQ(check, 0);
  EXPECT_EQ(zooms().size(), 2u);
  EXPECT_EQ(zooms()[1], "_ZOOM _S .5x");
  EXPECT_TRUE(journal_has("dialog zoom_pc_v open at 120,80")) << journal_text();
  // Both components are highlighted for each showing.
  EXPECT_EQ(journal_with("redraw", " 3").size(), 4u);
}

TEST_F(pcla_zoom_test, a_window_and_a_query_show_the_dialog_again) {
  answers(
      "dialog zoom_pc_v\n  press z_win\npoint 10,10\npoint 50,40\n"
      "dialog zoom_pc_v\n  press z_win\ncancel\n"
      "dialog zoom_pc_v\n  press query\ncancel\n"
      "dialog zoom_pc_v\n  press accept\n");
  EXPECT_EQ(ask(1, 300), RTNORM);
  used_all();
  EXPECT_EQ(check, 1);
  std::vector<std::string> z = zooms();
  ASSERT_EQ(z.size(), 2u) << journal_text();
  EXPECT_EQ(z[1], "_ZOOM _W 10,10,0 50,40,0");
  EXPECT_EQ(journal_with("redraw", " 3").size(), 8u);
}

}  // namespace
