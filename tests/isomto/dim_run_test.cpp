// The dimension engine on small sheets: runs, their points and dimensions,
// branches, the overall dimension, DIM_A and the one dimension it picks.
#include <algorithm>

#include "dim_fixture.h"
#include "records/cat_tab.h"

namespace dim_test {
namespace {

class dim_runs : public dim_fixture {
 protected:
  // A flange from model x0 along the axis (flanged face first when
  // face_first), drawn from sheet s0 along the sheet direction; a pipe; a
  // valve with flanged ends; an elbow; all on the sample's flag strings
  // (flanges: each flanged end; valves: each flanged end; elbows and tees:
  // the centre).
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // Sheet and model points along one axis: model = origin + t * dir3, sheet
  // = sheet origin + t / 20 * dir2.
  struct axis {
    p3 o3, d3, os, ds;
    p3 m(double t) const { return {o3[0] + t * d3[0], o3[1] + t * d3[1], o3[2] + t * d3[2]}; }
    p3 s(double t) const { return {os[0] + t / 20 * ds[0], os[1] + t / 20 * ds[1], os[2] + t / 20 * ds[2]}; }
  };
  void flange(const axis& a, double t0, bool face_first, ads_name e) {
    double t1 = t0 + 100;
    std::string c0 = face_first ? rf() : bw(), c1 = face_first ? bw() : rf();
    sheet_cmp("FLG", a.s(t0 + 50), a.m(t0 + 50), {{c0, a.m(t0), a.s(t0)}, {c1, a.m(t1), a.s(t1)}}, e);
  }
  void pipe(const axis& a, double t0, double t1, ads_name e) {
    sheet_cmp("PIP", a.s((t0 + t1) / 2), a.m((t0 + t1) / 2), {{bw(), a.m(t0), a.s(t0)}, {bw(), a.m(t1), a.s(t1)}}, e);
  }
  void valve(const axis& a, double t0, double t1, ads_name e) {
    sheet_cmp("VGA", a.s((t0 + t1) / 2), a.m((t0 + t1) / 2), {{rf(), a.m(t0), a.s(t0)}, {rf(), a.m(t1), a.s(t1)}}, e);
  }
  const axis x_axis{{0, 0, 0}, {1, 0, 0}, {10, 10, 0}, {1, 0, 0}};
};

TEST_F(dim_runs, a_straight_run_gets_its_model_lengths_and_four_points_an_overall_one) {
  ads_name e;
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 2100, e);
  flange(x_axis, 2100, false, e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  // Three points (the two faces and the far flange's weld): no overall.
  EXPECT_EQ(sorted(dim_texts()), (std::vector<std::string>{"100", "2100"}));
  for (const isod& d : isods()) EXPECT_EQ(d.layer, "ISO_DIM");
  // With a valve of flanged ends in it: five points and the overall length
  // outside the others, at ISO_DIM_DS x ISO_DIM_DF.
  clear_sheet();
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 1000, e);
  valve(x_axis, 1000, 1300, e);
  pipe(x_axis, 1300, 2200, e);
  flange(x_axis, 2200, false, e);
  host_journal_clear();
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  std::vector<std::string> t = dim_texts();
  EXPECT_EQ(sorted(t), (std::vector<std::string>{"100", "1000", "2300", "300", "900"}));
  EXPECT_EQ(t.back(), "2300");
  // Off by 6 x 2 = 12 instead of 6 (the walk starts at the far flange's
  // centre, the run's origin): its extension lines reach 12 + 2.4.
  EXPECT_TRUE(journal_has("cmd", "_LINE 2.5,-14.4,0 2.5,-2.4,0 \"\"")) << journal_text();
  // Switched off, no overall dimension.
  clear_sheet();
  iso_def.dim_df_n = 0;
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 1000, e);
  valve(x_axis, 1000, 1300, e);
  pipe(x_axis, 1300, 2200, e);
  flange(x_axis, 2200, false, e);
  ASSERT_EQ(dims(), RTNORM);
  EXPECT_EQ(dim_texts().size(), 4u);
}

TEST_F(dim_runs, a_corner_cuts_two_runs_that_share_the_elbow) {
  ads_name e;
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 1900, e);
  // The elbow at model 2000,0,0 turns the line into +Y (sheet up).
  sheet_cmp("ELB", {110, 10, 0}, {2000, 0, 0},
            {{bw(), {1900, 0, 0}, {105, 10, 0}}, {bw(), {2000, 100, 0}, {110, 15, 0}}}, e);
  const axis y{{2000, 0, 0}, {0, 1, 0}, {110, 10, 0}, {0, 1, 0}};
  pipe(y, 100, 2100, e);
  flange(y, 2100, false, e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  // Along X: the face to the elbow's centre; along Y: the centre to the
  // weld and the face of the far flange.
  EXPECT_EQ(sorted(dim_texts()), (std::vector<std::string>{"100", "2000", "2100"}));
}

TEST_F(dim_runs, a_branch_is_dimensioned_after_the_main_way) {
  ads_name e;
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 900, e);
  sheet_cmp("TEE", x_axis.s(1000), x_axis.m(1000),
            {{bw(), x_axis.m(900), x_axis.s(900)},
             {bw(), x_axis.m(1100), x_axis.s(1100)},
             {bw(), {1000, 100, 0}, {60, 15, 0}}},
            e);
  pipe(x_axis, 1100, 1900, e);
  flange(x_axis, 1900, false, e);
  const axis y{{1000, 0, 0}, {0, 1, 0}, {60, 10, 0}, {0, 1, 0}};
  pipe(y, 100, 700, e);
  flange(y, 700, false, e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  std::vector<std::string> t = sorted(dim_texts());
  // The arm to the first flange, the arm to the second with its flange,
  // the branch with its flange.
  for (const char* want : {"1000", "900", "700"}) EXPECT_NE(std::find(t.begin(), t.end(), want), t.end()) << want;
  EXPECT_EQ(std::count(t.begin(), t.end(), "100"), 2);
}

TEST_F(dim_runs, components_left_out_and_a_class_table_of_ten_rows) {
  // An operator (order A) and a one-port symbol without digits take no
  // part; a valve whose class has no position is only an end.
  ads_name e;
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 2100, e);
  flange(x_axis, 2100, false, e);
  sheet_cmp("OHW", {60, 30, 0}, {1000, 0, 500}, {{bw(), {1000, 0, 500}, {60, 30, 0}}}, e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  EXPECT_EQ(sorted(dim_texts()), (std::vector<std::string>{"100", "2100"}));
  // A class table of 10 rows, the flange at position 2 with digit 1 in C1:
  // the classes it lists are dimensioned.
  clear_sheet();
  dbft* kept = tcls;
  dbft* small = dbft_new();
  ASSERT_EQ(dbft_define(small, ZT_T("CLS"), ZT_T("DES_E"), nullptr), RTNORM);
  for (const zt_char* c : {ZT_T("PIPE  "), ZT_T("FLANGE"), ZT_T("ELBOW "), ZT_T("TEE   "), ZT_T("REDUC "),
                           ZT_T("VALVE "), ZT_T("CAP   "), ZT_T("NOZZLE"), ZT_T("SYMBOL"), ZT_T("SOP   ")}) {
    ASSERT_EQ(dbft_append_blank(small), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("CLS"), c, small), RTNORM);
  }
  tcls = small;
  zt_strcpy_s(iso_def.dim_c[0], 33, ZT_T("01"));
  zt_strcpy_s(iso_def.dim_c[1], 33, ZT_T(""));
  zt_strcpy_s(iso_def.dim_c[2], 33, ZT_T(""));
  flange(x_axis, 0, true, e);
  pipe(x_axis, 100, 2100, e);
  flange(x_axis, 2100, false, e);
  int rc = dims();
  tcls = kept;
  dbft_free(small);
  ASSERT_EQ(rc, RTNORM) << journal_text();
  EXPECT_EQ(sorted(dim_texts()), (std::vector<std::string>{"100", "2100"}));
}

TEST_F(dim_runs, a_sheet_without_components_is_reported) {
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(dims(), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M204}"}));
}

class dim_a : public dim_runs {
 protected:
  void sheet() {
    ads_name e;
    flange(x_axis, 0, true, e);
    pipe(x_axis, 100, 2100, e);
    flange(x_axis, 2100, false, e);
  }
};

TEST_F(dim_a, over_the_whole_sheet_or_a_window_after_the_erase_offer) {
  sheet();
  answers("dialog iso_dim1\n  press accept\n");
  ASSERT_EQ(dim_a_cmd(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(isods().size(), 2u);
  // Again: the dimensions on the layer are offered for erasure (No keeps
  // them); a window around the first flange and the pipe.
  answers("dialog yes_no_1\n  press cancel\ndialog iso_dim1\n  set el_row rb_1\n  press accept\n"
          "point 0,0,0\npoint 200,50,0\n");
  ASSERT_EQ(dim_a_cmd(), RTNORM) << journal_text();
  used_all();
  EXPECT_TRUE(journal_has("dialog", "yes_no_1 set t1=M325 ISO_DIM M189 2 M326")) << journal_text();
  EXPECT_EQ(isods().size(), 4u);
  // Yes erases them first; cancel then leaves the sheet without them.
  answers("dialog yes_no_1\n  press accept\ndialog iso_dim1\n  press cancel\n");
  EXPECT_EQ(dim_a_cmd(), RTERROR);
  used_all();
  EXPECT_TRUE(isods().empty());
}

TEST_F(dim_a, in_a_model_drawing_nothing_is_dimensioned) {
  sheet();
  ldwg_curr->kind = DWG_KIND_3D;
  answers("dialog iso_dim1\n  press accept\n");
  EXPECT_EQ(dim_a_cmd(), RTNORM);
  used_all();
  ldwg_curr->kind = DWG_KIND_ISOE;
  EXPECT_TRUE(isods().empty());
}

TEST_F(dim_a, one_dimension_between_two_picked_points) {
  ads_name f1, p, f2;
  flange(x_axis, 0, true, f1);
  pipe(x_axis, 100, 2100, p);
  flange(x_axis, 2100, false, f2);
  answers("dialog iso_dim1\n  set el_row rb_3\n  press accept\n"
          "pick " + handle_of(f1) + " at 12.5,10,0\npick " + handle_of(f2) +
          " at 117.5,10,0\ndialog edit_1h\n  set edit 8\n  press accept\n");
  ASSERT_EQ(dim_a_cmd(), RTNORM) << journal_text();
  used_all();
  // Centre to centre in the model; a run along X: no mark.
  EXPECT_EQ(dim_texts(), std::vector<std::string>{"2100"});
  EXPECT_TRUE(journal_has("dialog", "edit_1h set title=M188")) << journal_text();
}

TEST_F(dim_a, a_reference_place_on_the_wrong_side_is_asked_again) {
  ads_name f1, p, f2;
  flange(x_axis, 0, true, f1);
  pipe(x_axis, 100, 2100, p);
  // The far flange's reference point lies 500 further along X and 300
  // along Y in the model.
  sheet_cmp("FLG", x_axis.s(2150), x_axis.m(2150),
            {{bw(), x_axis.m(2100), x_axis.s(2100)}, {rf(), x_axis.m(2200), x_axis.s(2200)}}, f2, "B1A",
            {{"PTREF", {{1000, "R1", {}}, {1000, "C", {}}, {1010, "", {2650, 300, 0}}}}});
  answers("dialog iso_dim1\n  set el_row rb_3\n  press accept\n"
          "pick " + handle_of(f2) + " at 117.5,10,0\ndialog ok_can_hlp_1\n  press accept\n"
          "point -20,10,0\ndialog ok_help_1\n  press accept\n"
          "point 20,-10,0\ndialog ok_help_1\n  press accept\n"
          "point 20,10,0\n");
  ASSERT_EQ(dim_a_cmd(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M447 M1145|M1146}", "ok_help_1{M446|M1147}",
                                               "ok_help_1{M446|M1148}"}));
  // The reference block with its name and its x and y legs.
  EXPECT_EQ(sorted(dim_texts()), (std::vector<std::string>{"300", "500"}));
}

}  // namespace
}  // namespace dim_test
