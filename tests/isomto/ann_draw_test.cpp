// How one kind is drawn: texts with their prefix, blocks with the attribute
// ANNO, the coordinate pair in both forms, the second text, the leader of
// each mode, the link groups of each combination of mode, view and leader,
// and a text turned so that it reads from the left.
#include "ann_fixture.h"

#include "annotation/ann_text.h"
#include "cadkit/ucs.h"

namespace {

using namespace ann_test;

class ann_draw : public ann_fixture {
 protected:
  // The lines drawn on the leader layer, "x,y,z-x,y,z".
  static std::vector<std::string> leaders() {
    std::vector<std::string> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      if (grp_text(e, 0) != "LINE" || grp_text(e, 8) != "ANN_LEADER") continue;
      ads_point a, b;
      ent_pt_wcs(e, 10, a);
      ent_pt_wcs(e, 11, b);
      for (int i = 0; i < 3; i++) a[i] = std::round(a[i] * 1e6) / 1e6 + 0.0, b[i] = std::round(b[i] * 1e6) / 1e6 + 0.0;
      v.push_back(fmt(a) + "-" + fmt(b));
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  // The direction of a text's x axis in the world.
  static std::string text_dir(const std::string& handle) {
    ads_name e;
    EXPECT_EQ(acdbHandEnt(zs(handle).c_str(), e), RTNORM);
    EXPECT_EQ(ucs_object(e), RTNORM);
    ads_point x = {1, 0, 0}, w;
    EXPECT_EQ(trans_vec(x, 1, 0, w), RTNORM);
    ucs_world();
    for (double& c : w) c = std::round(c * 1000) / 1000 + 0.0;
    return fmt(w);
  }
  void line_kind(short mode, short view, short leader, const char* text = "") {
    ann_kind& k = iso_ann_tab[ISO_ANN_LIN];
    k.pos = mode;
    k.ucs = view;
    k.leader = leader;
    zt_strcpy_s(k.text, 101, zs(text).c_str());
    on(ISO_ANN_LIN);
  }
  // Draws the sheet, which must hold one annotation: its handle and its
  // insertion point (group 10) in the world.
  void draw_the_one(std::string* handle, ads_point at) {
    ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
    std::vector<seen> s = drawn();
    ASSERT_EQ(s.size(), 1u);
    *handle = s[0].handle;
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zs(s[0].handle).c_str(), e), RTNORM);
    ASSERT_EQ(ent_pt_wcs(e, 10, at), RTNORM);
  }
  void clear() {
    ads_name e;
    while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
    if (ss[0] || ss[1]) acedSSFree(ss);
    ss[0] = ss[1] = 0;
  }
};

TEST_F(ann_draw, texts_carry_the_prefix_and_a_prefix_of_blanks_is_none) {
  const struct {
    const char* prefix;
    const char* text;
  } cases[] = {{"LINE:", "LINE: 24001-CW-150-B1A"}, {"   ", "24001-CW-150-B1A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    clear();
    line_kind(1, 0, 0, c.prefix);
    pipe({0, 0, 0}, {20, 0, 0});
    ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].text, c.text);
  }
}

TEST_F(ann_draw, the_link_groups_of_each_mode_view_and_leader) {
  // Leader lines: one, and two for a text in the view whose underline
  // (half a text height below) lies off the annotated point's level.
  const struct {
    short mode, view, leader;
    bool code, ref;
    size_t lines;
  } cases[] = {
      {1, 0, 0, true, false, 0}, {1, 0, 1, true, false, 1}, {1, 1, 0, false, false, 0}, {1, 1, 1, false, false, 2},
      {2, 0, 0, true, false, 0}, {2, 0, 1, false, false, 1}, {2, 1, 1, true, true, 1},   {2, 1, 0, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + std::to_string(c.view) + std::to_string(c.leader));
    clear();
    line_kind(c.mode, c.view, c.leader, c.mode == 2 ? "ANN_BLC" : "");
    pipe({0, 0, 0}, {20, 0, 0});
    ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
    std::vector<seen> s = drawn();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].type, c.mode == 1 ? "TEXT" : "INSERT");
    EXPECT_EQ(s[0].text, "24001-CW-150-B1A");
    EXPECT_EQ(s[0].code, c.code ? "LIN" : "");
    EXPECT_EQ(!s[0].ref.empty(), c.ref);
    std::vector<std::string> lines = leaders();
    EXPECT_EQ(lines.size(), c.lines);
    if (c.ref) {
      // REF_HNDL names the leader line.
      ads_name l;
      ASSERT_EQ(acdbHandEnt(zs(s[0].ref).c_str(), l), RTNORM);
      EXPECT_EQ(grp_text(l, 8), "ANN_LEADER");
    }
  }
}

TEST_F(ann_draw, leaders_of_texts_and_blocks) {
  iso_ann_tab[ISO_ANN_LIN].dx = 5;
  const struct {
    short mode, view;
    double dy;
    std::vector<std::string> lines;
  } cases[] = {
      // In the pipe's plane (x along the pipe, y up): at y = -dy from
      // x = -dx + 5 to the text's width, in the text's own axes.
      {1, 0, 10, {"15,0,0-45,0,0"}},
      // In the view: the underline, and a line down to the point when the
      // underline lies off its level; none when it lies on it.
      {1, 1, 10, {"15,8.75,0-45,8.75,0", "15,8.75,0-10,0,0"}},
      {1, 1, 1.25, {"15,0,0-45,0,0"}},
      // A block: from the annotated point to the placement point.
      {2, 1, 10, {"10,0,0-15,10,0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + std::to_string(c.view) + " " + std::to_string(c.dy));
    clear();
    line_kind(c.mode, c.view, 1, c.mode == 2 ? "ANN_BLC" : "");
    iso_ann_tab[ISO_ANN_LIN].dy = c.dy;
    // A name of 12 characters: 12 x 2.5 x 1 wide.
    pipe({0, 0, 0}, {20, 0, 0}, "24001-CW-150");
    ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
    EXPECT_EQ(leaders(), c.lines);
  }
}

TEST_F(ann_draw, a_text_that_would_read_leftwards_is_turned_half_round) {
  line_kind(1, 0, 0);
  // The plane of a pipe drawn from right to left has its x axis to the left.
  std::string h = pipe({20, 0, 0}, {0, 0, 0});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  std::vector<seen> s = drawn();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(text_dir(s[0].handle), "1,0,0");
}

TEST_F(ann_draw, an_annotated_point_right_of_the_base_moves_the_text_to_the_left) {
  // A component outside the list left of the pipe, touching its start: its
  // plane runs from the point (0) to its base (-10), so the text is turned
  // half round to read from the left; then the annotated point lies right
  // of the base in the text's axes and the text moves left by its width
  // and twice dx. The underline then runs to the left.
  on(ISO_ANN_LIC);
  iso_ann_tab[ISO_ANN_LIC].dx = 2;
  iso_ann_tab[ISO_ANN_LIC].leader = 1;
  pipe({0, 0, 0}, {20, 0, 0});
  ent({"ISO_MTO_NO", "RCO", "L-1", {{{0, 0, 0}}, {{-10, 0, 0}}}, {-10, 0, 0}});
  std::string h;
  ads_point at;
  ASSERT_NO_FATAL_FAILURE(draw_the_one(&h, at));
  // Turned: at 2; the width of "L-1" is 7.5: moved by -(7.5 + 4).
  EXPECT_NEAR(at[0], -9.5, 1e-6);
  EXPECT_EQ(text_dir(h), "1,0,0");
  EXPECT_EQ(leaders(), (std::vector<std::string>{"-5,0,0--9.5,0,0"}));
}

TEST_F(ann_draw, coordinates_as_x_and_y_or_as_north_and_east_texts) {
  on(ISO_ANN_NOZ, 1);
  pipe({0, 0, 0}, {20, 0, 0});
  ent({"ISO_MTO_NO", "NOZ", "T-1", {{{0, 0, 0}, {1250.4, -3, 6}}}, {-2, 0, 0}, {0, 0, 0}, "", "N2"});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  std::vector<std::string> texts;
  for (const seen& s : drawn()) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"+1250", "-3"}));
  iso_def.ann_coord_row = 2;
  const ads_point p = {1250.4, -3, 6};
  for (double north : {0.0, 90.0, 180.0, -90.0}) {
    SCOPED_TRACE(north);
    gen_def.north_ang = north;
    ads_name e;
    while (acdbEntNext(nullptr, e) == RTNORM && grp_text(e, 8) == "ISO_ANN") acdbEntDel(e);
    std::vector<seen> before = drawn();
    for (const seen& s : before) {
      ads_name x;
      acdbHandEnt(zs(s.handle).c_str(), x);
      acdbEntDel(x);
    }
    ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
    zt_char t1[ANN_COORD_CAP], t2[ANN_COORD_CAP];
    ASSERT_EQ(coord_ne_text(north, p, t1, t2), RTNORM);
    texts.clear();
    for (const seen& s : drawn()) texts.push_back(s.text);
    EXPECT_EQ(texts, (std::vector<std::string>{u8(t1), u8(t2)}));
  }
  // Any other north angle ends the kind (and is said so).
  gen_def.north_ang = 45;
  answers("dialog ok_help_1\n  press accept\n");
  for (const seen& s : drawn()) {
    ads_name x;
    acdbHandEnt(zs(s.handle).c_str(), x);
    acdbEntDel(x);
  }
  ASSERT_EQ(run_sheet(), RTNORM);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ann_draw, blocks_take_the_value_in_anno_and_a_block_without_it_ends_the_kind) {
  on(ISO_ANN_SPL);
  on(ISO_ANN_LIN);
  iso_ann_tab[ISO_ANN_SPL].pos = 2;
  zt_strcpy_s(iso_ann_tab[ISO_ANN_SPL].text, 101, ZT_T("ANN_BLC"));
  pipe({0, 0, 0}, {20, 0, 0}, "L", "S01");
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  // A spool is annotated at its pipe's insertion point.
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIN L @10,0,0", "SPL S01 @0,0,0"}));
  // The coordinate mark has no attribute ANNO: said so, the block stays.
  clear();
  zt_strcpy_s(iso_ann_tab[ISO_ANN_SPL].text, 101, ZT_T("ANN_COI"));
  pipe({0, 0, 0}, {20, 0, 0}, "L", "S01");
  answers("dialog ok_help_1\n  press accept\n");
  ASSERT_EQ(run_sheet(1), RTNORM) << host_transcript();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_TRUE(printed("\nM445 M237 " INST "\\ISO\\ISO_DIN\\ANN_COI.DWG M489 ANNO")) << host_transcript();
  EXPECT_EQ(drawn().size(), 1u);  // the line's text
  int marks = 0;
  ads_name e;
  if (acdbEntNext(nullptr, e) == RTNORM) do
      marks += grp_text(e, 0) == "INSERT" && grp_text(e, 2) == "ANN_COI";
    while (acdbEntNext(e, e) == RTNORM);
  EXPECT_EQ(marks, 1);
}

TEST_F(ann_draw, the_coordinate_block_with_its_two_texts) {
  on(ISO_ANN_NOZ, 1);
  iso_ann_tab[ISO_ANN_COI].pos = 2;
  zt_strcpy_s(iso_ann_tab[ISO_ANN_COI].text, 101, ZT_T("ANN_COI"));
  pipe({0, 0, 0}, {20, 0, 0});
  ent({"ISO_MTO_NO", "NOZ", "T-1", {{{0, 0, 0}, {500, 600, 6}}}, {-2, 0, 0}, {0, 0, 0}, "", "N2"});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  // The block lies on the leader layer, the texts on the text layer; none
  // is linked.
  std::vector<seen> s = drawn();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].text + " " + s[1].text, "+500 +600");
  EXPECT_EQ(s[0].code + s[1].code, "");
  EXPECT_EQ(drawn("ANN_LEADER").size(), 1u);
}

// At a free place: during the extraction the sheet's layers are off, and a
// crossing window sees only what is shown; the search still steps past
// what the sheet draws at its first candidate (a line on the switched-off
// route layer), to the next one a quarter turn on.
TEST_F(ann_draw, a_free_place_is_looked_for_among_what_the_switched_off_sheet_draws) {
  line_kind(1, 1, 0);
  iso_ann_tab[ISO_ANN_LIN].apos = 1;
  pipe({0, 0, 0}, {20, 0, 0});
  // The name 16 x 2.5 wide, the search's box twice its width and height: the
  // first ring at four half diagonals from the pipe's middle.
  const double r = 4 * std::sqrt(40.0 * 40.0 + 5.0 * 5.0) / 2, d = r * std::sqrt(0.5);
  ads_name e;
  line("ISO", {10 + d - 5, d - 5, 0}, {10 + d + 5, d + 5, 0}, e);
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_OFF"), RTSTR, ZT_T("ISO*"), RTSTR, ZT_T(""), RTNONE),
            RTNORM);
  std::string h;
  ads_point at;
  ASSERT_NO_FATAL_FAILURE(draw_the_one(&h, at));
  EXPECT_NEAR(at[0], 10 - d, 1e-6);
  EXPECT_NEAR(at[1], d, 1e-6);
}

}  // namespace
