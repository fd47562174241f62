// The plane and orientation of dimensions and the drawing of one
// dimension.
#include "cadkit/ucs.h"
#include "dim_fixture.h"

namespace dim_test {
namespace {

class dim_drawing : public dim_fixture {
 protected:
  // The last "_UCS _X <angle>" sent.
  static std::string last_turn() {
    std::string t;
    for (const std::string& l : host_journal_of("cmd"))
      // The turn about X in either of the host's forms.
      if (l.rfind("_UCS _X ", 0) == 0) t = l.substr(8);
      else if (l.rfind("_UCS _N _X ", 0) == 0) t = l.substr(11);
    return t;
  }
  static void iso_view() { ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-VIEW"), RTSTR, ZT_T("_SEISO"), RTNONE), RTNORM); }
};

// The three tables as the drawings of the product show them: side and angle
// by axis kind group, end code 1 (row) and end code 2 (column).
const int k_side[3][5][5] = {
    {{-1, -1, -1, 1, 1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, 1, 1}, {1, 1, -1, 1, 1}},
    {{-1, -1, -1, 1, 1}, {-1, -1, -1, -1, 1}, {-1, -1, -1, -1, -1}, {1, -1, -1, 1, 1}, {1, 1, -1, 1, 1}},
    {{1, 1, -1, -1, 1}, {1, 1, 1, -1, 1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, 1}, {1, 1, -1, -1, 1}},
};
int angle_of(int g, int c1, int c2) {
  if (g == 0) return (c1 == 1 || c1 == 2) && c2 == 4 ? -90 : 0;
  if (g == 1) return (c1 == 2 && c2 == 4) || (c1 == 4 && c2 == 2) ? -90 : 0;
  static const int a[5][5] = {
      {90, 90, 0, 90, 0}, {90, 90, 90, 90, 0}, {0, 0, 0, 0, 0}, {90, 0, 0, 90, 0}, {90, 90, 90, 90, 0}};
  return a[c1][c2];
}

// Every cell of the three tables on an isometric view: the side, the turn
// about X, the same cell reached with the codes exchanged when the run
// faces the other way, and kind 0 sharing the table of kind 1.
TEST_F(dim_drawing, each_cell_of_the_orientation_tables_gives_its_side_and_turn) {
  iso_view();
  const ads_point i = {0, 0, 0}, j = {100, 0, 0};
  ads_point far_pt;
  int axis = 0, facing = 0;
  ASSERT_EQ(dim_plane_set(i, j, far_pt, &axis, &facing), RTNORM);
  for (int g = 0; g < 3; g++)
    for (int c1 = 0; c1 < 5; c1++)
      for (int c2 = 0; c2 < 5; c2++) {
        SCOPED_TRACE("kind " + std::to_string(g + 1) + " cell " + std::to_string(c1) + "," + std::to_string(c2));
        int side = 0;
        host_journal_clear();
        ASSERT_EQ(dim_orien(c1, c2, g + 1, 0, &side), RTNORM);
        EXPECT_EQ(side, k_side[g][c1][c2]);
        EXPECT_EQ(last_turn(), std::to_string(angle_of(g, c1, c2)));
        side = 0;
        ASSERT_EQ(dim_orien(c2, c1, g + 1, 1, &side), RTNORM);
        EXPECT_EQ(side, k_side[g][c1][c2]) << "facing";
        if (g == 0) {
          ASSERT_EQ(dim_orien(c1, c2, 0, 0, &side), RTNORM);
          EXPECT_EQ(side, k_side[0][c1][c2]) << "kind 0";
        }
      }
}

TEST_F(dim_drawing, the_plane_of_runs_seen_in_an_isometric_view) {
  struct c {
    const char* view;
    p3 i, j;
    int axis, facing;
  } cases[] = {
      // South-east: X and Y both point to the right of the screen.
      {"_SEISO", {0, 0, 0}, {100, 0, 0}, 1, 0},
      {"_SEISO", {100, 0, 0}, {0, 0, 0}, 1, 1},
      {"_SEISO", {0, 0, 0}, {0, 100, 0}, 2, 0},
      {"_SEISO", {0, 0, 0}, {0, 0, 100}, 3, 0},
      {"_SEISO", {0, 0, 100}, {0, 0, 0}, 3, 1},  // from top to bottom: facing
      {"_SEISO", {0, 0, 0}, {100, 100, 0}, 0, 0},
      // South-west: X to the right, Y to the left: the kinds exchanged.
      {"_SWISO", {0, 0, 0}, {100, 0, 0}, 2, 0},
      {"_SWISO", {0, 0, 0}, {0, 100, 0}, 1, 1},
  };
  for (const c& k : cases) {
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-VIEW"), RTSTR, zs(k.view).c_str(), RTNONE), RTNORM);
    ads_point i = {k.i[0], k.i[1], k.i[2]}, j = {k.j[0], k.j[1], k.j[2]}, far_pt;
    int axis = -1, facing = -1;
    ASSERT_EQ(dim_plane_set(i, j, far_pt, &axis, &facing), RTNORM);
    std::string at = std::string(k.view) + " to " + std::to_string(k.j[0]) + "," + std::to_string(k.j[1]) + "," +
                     std::to_string(k.j[2]);
    EXPECT_EQ(axis, k.axis) << at;
    EXPECT_EQ(facing, k.facing) << at;
    // The far point lies 1000 behind the start on the run line.
    double len = std::hypot(std::hypot(far_pt[0] - i[0], far_pt[1] - i[1]), far_pt[2] - i[2]);
    EXPECT_NEAR(len, 1000, 1e-6) << at;
  }
  int side = 0;
  EXPECT_EQ(dim_orien(0, 0, 4, 0, &side), RTERROR);
}

TEST_F(dim_drawing, one_dimension_its_text_block_and_short_form) {
  ASSERT_EQ(ucs_world(), RTNORM);
  zt_char arrow[ZT_PATH_CAP];
  dim_style st{};
  st.arrows = find_dwg_file(path_iso, iso_def.dim_ar, arrow, ZT_PATH_CAP) == RTNORM;
  ASSERT_TRUE(st.arrows);
  st.arrow = arrow;
  iso_def.dim_sp = 1;
  iso_def.dim_ti = 3;
  iso_def.dim_th = 2.5;
  gen_def.dim_mm_inc = 0;
  // The value is printed, whatever the drawn length: 1234.6 reads 1235.
  const ads_point a = {0, 6, 0}, b = {50, 6, 0};
  host_journal_clear();
  ASSERT_EQ(dim_draw(a, b, 1234.6, &st, 1, 6, 1.2, 0), RTNORM);
  std::vector<isod> d = isods();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].layer, "ISO_DIM");
  EXPECT_EQ(d[0].texts, std::vector<std::string>{"1235"});
  EXPECT_EQ(d[0].lines, 3);    // two extension lines and the dimension line
  EXPECT_EQ(d[0].inserts, 2);  // the arrows
  EXPECT_TRUE(journal_has("cmd", "_LINE 0,7.2,0 0,1.2,0 \"\"")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_TEXT _C 25,9,0 2.5 0 1235")) << journal_text();
  EXPECT_TRUE(insert_seen("_-INSERT ISOD1 0,0,0", "1 1 1 0")) << journal_text();
  // Not longer than ISO_DIM_SP: no line, no arrows, the text beside it on
  // the dimension's side.
  clear_sheet();
  host_journal_clear();
  const ads_point c = {0, 6, 0}, e = {0.8, 6, 0};
  ASSERT_EQ(dim_draw(c, e, 80, &st, 1, 6, 1.2, 0), RTNORM);
  d = isods();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].lines, 2);
  EXPECT_EQ(d[0].inserts, 0);
  EXPECT_TRUE(journal_has("cmd", "_TEXT _C 0.4,8.7,0 2.5 0 80")) << journal_text();
  host_journal_clear();
  ASSERT_EQ(dim_draw(c, e, 80, &st, -1, -6, -1.2, 0), RTNORM);
  EXPECT_TRUE(journal_has("cmd", "_TEXT _C 0.4,0.8,0 2.5 0 80")) << journal_text();
  // Without the arrow drawing the dimension has no arrows; imperial texts.
  clear_sheet();
  st.arrows = 0;
  gen_def.dim_mm_inc = 1;
  gen_def.dim_inc_pr = 16;
  ASSERT_EQ(dim_draw(a, b, 254, &st, 1, 6, 1.2, 0), RTNORM);
  d = isods();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].inserts, 0);
  zt_char inch[40];
  ASSERT_EQ(mm_to_imperial(254, 1, 16, inch, 40), RTNORM);
  EXPECT_EQ(d[0].texts, std::vector<std::string>{u8(inch)});
  gen_def.dim_mm_inc = 0;
}

TEST_F(dim_drawing, a_chain_measures_model_lengths_and_needs_two_points) {
  ASSERT_EQ(ucs_world(), RTNORM);
  dim_style st{};
  iso_def.dim_ds = 6;
  // Sheet points of an isometric projection: the values are the model
  // lengths, not the drawn ones.
  std::vector<dim_pt> p3 = {{0, 0, 0}, {3000, 0, 0}, {3000, 0, 400}};
  std::vector<dim_pt> ps = {{0, 0, 0}, {26, 15, 0}, {26, 19, 0}};
  ASSERT_EQ(dim_chain_draw(p3, ps, &st, 1, 0), RTNORM);
  EXPECT_EQ(dim_texts(), (std::vector<std::string>{"3000", "400"}));
  // The offset 0 is ISO_DIM_DS: the first point is moved 6 along Y.
  EXPECT_TRUE(journal_has("cmd", "_LINE 0,7.2,0 0,1.2,0 \"\"")) << journal_text();
  EXPECT_EQ(dim_chain_draw({p3[0]}, {ps[0]}, &st, 1, 0), RTERROR);
}

TEST_F(dim_drawing, the_cross_of_the_symbol_test) {
  ASSERT_EQ(ucs_world(), RTNORM);
  const ads_point p = {10, 20, 0};
  ASSERT_EQ(cross_mark(p, 4, 0, ZT_T("D1")), RTNORM);
  EXPECT_TRUE(journal_has("cmd", "_LINE 10,22,0 10,18,0 \"\"")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_LINE 8,20,0 12,20,0 \"\""));
  EXPECT_TRUE(journal_has("cmd", "_TEXT _M 10,20,0 2 0 D1"));
}

}  // namespace
}  // namespace dim_test
