// The marks of a dimensioned sheet: pipe-class changes, offsets, bent
// pipes, reference points, welds, insulation bands, slopes and skews.
#include <algorithm>

#include "cadkit/att.h"
#include "cadkit/ucs.h"
#include "dim_fixture.h"
#include "isomto/dim_marks.h"

namespace dim_test {
namespace {

class dim_marks : public dim_fixture {
 protected:
  // The inserts of a block in the drawing, with the values of their
  // attributes joined by "|".
  static std::vector<std::string> inserts_of(const std::string& block) {
    std::vector<std::string> out;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      if (grp_text(e, 0) != "INSERT" || grp_text(e, 2) != block) continue;
      std::string v = grp_text(e, 8);
      ads_name a = {e[0], e[1]};
      while (acdbEntNext(a, a) == RTNORM && grp_text(a, 0) == "ATTRIB") v += "|" + grp_text(a, 1);
      out.push_back(v);
    } while (acdbEntNext(e, e) == RTNORM);
    return out;
  }
  static std::string code(const std::string& end, const std::string& pcla, const std::string& letter, double num) {
    zt_char out[DN_LEN + 1];
    EXPECT_EQ(dn_pack(ZT_T("150"), zs(end).c_str(), zs(pcla).c_str(), zs(letter).c_str(), ZT_T(""), num, out,
                      DN_LEN + 1),
              RTNORM);
    return u8(out);
  }
  // Pipe, pipe along X: the first of class B1A, the second of the class
  // given; the codes of the shared end given.
  void two_pipes(const std::string& pcla2, const std::string& c_end = "", const std::vector<group>& more = {}) {
    ads_name e;
    std::string mid = c_end.empty() ? bw() : c_end;
    sheet_cmp("PIP", {30, 10, 0}, {1000, 0, 0}, {{bw(), {0, 0, 0}, {10, 10, 0}}, {mid, {2000, 0, 0}, {50, 10, 0}}}, e,
              "B1A", more);
    sheet_cmp("PIP", {70, 10, 0}, {3000, 0, 0}, {{mid, {2000, 0, 0}, {50, 10, 0}}, {bw(), {4000, 0, 0}, {90, 10, 0}}},
              e, pcla2);
  }
  dim_style plain() {
    dim_style st{};
    return st;
  }
};

TEST_F(dim_marks, a_pipe_class_change_is_marked_where_the_classes_meet) {
  iso_def.dim_sp_n = 1;
  two_pipes("B2A");
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  EXPECT_EQ(inserts_of("ISO_PCLA"), std::vector<std::string>{"ISO_DIM|B1A|B2A"});
  EXPECT_TRUE(insert_seen("_-INSERT D:\\\\KALMIRO\\\\VORNEX-PIPING\\\\ISO\\\\ISO_DIN\\\\ISO_PCLA 40,0,0", "1 1 1 0")) << journal_text();
  // One class: no mark; switched off: no mark.
  clear_sheet();
  two_pipes("B1A");
  ASSERT_EQ(dims(), RTNORM);
  EXPECT_TRUE(inserts_of("ISO_PCLA").empty());
  clear_sheet();
  iso_def.dim_sp_n = 0;
  two_pipes("B2A");
  ASSERT_EQ(dims(), RTNORM);
  EXPECT_TRUE(inserts_of("ISO_PCLA").empty());
}

TEST_F(dim_marks, a_change_next_to_a_nozzle_is_not_marked) {
  iso_def.dim_sp_n = 1;
  ads_name e;
  sheet_cmp("NOZ", {10, 10, 0}, {0, 0, 0}, {{bw("NOZ"), {0, 0, 0}, {10, 10, 0}}}, e, "NOZ");
  sheet_cmp("PIP", {30, 10, 0}, {1000, 0, 0}, {{bw(), {0, 0, 0}, {10, 10, 0}}, {bw(), {2000, 0, 0}, {50, 10, 0}}}, e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  EXPECT_TRUE(inserts_of("ISO_PCLA").empty());
}

TEST_F(dim_marks, offsets_of_a_pipe_get_dimensions_with_joined_feet) {
  iso_def.frm_of = 5;
  iso_def.frm_of_n = 1;
  two_pipes("B1A", "", {{"PT_OFF", {{1040, "", {250, 0, 0}}, {1011, "", {30, 14, 0}}}}});
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  std::vector<isod> d = isods();
  auto off = std::find_if(d.begin(), d.end(), [](const isod& x) { return x.texts == std::vector<std::string>{"250"}; });
  ASSERT_NE(off, d.end()) << journal_text();
  EXPECT_EQ(off->lines, 4);  // extension lines, dimension line, joined feet
}

TEST_F(dim_marks, a_bent_pipe_shows_length_radius_and_arc_height) {
  // A bent pipe takes the digits of the pipes' class (PIPE, position 1):
  // C2 1 for its unflanged ends. The bend's entity lies at the arc's
  // centre, its ends a quarter round.
  zt_strcpy_s(iso_def.dim_c[1], 33, ZT_T("1"));
  ads_name e;
  sheet_cmp("BEN", {50, 50, 0}, {0, 0, 0}, {{bw(), {300, 0, 0}, {60, 50, 0}}, {bw(), {0, 300, 0}, {50, 60, 0}}}, e,
            "B1A", {{"PARAM", {{1040, "", {471, 0, 0}}, {1040, "", {300, 0, 0}}}}});
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  std::vector<isod> d = isods();
  ASSERT_EQ(d.size(), 1u) << journal_text();
  EXPECT_EQ(d[0].texts, (std::vector<std::string>{"L=471", "R=300", "C=88"}));
  EXPECT_EQ(d[0].lines, 2);
  // A sheet point at the centre: no mark, and no failure.
  clear_sheet();
  sheet_cmp("BEN", {50, 50, 0}, {0, 0, 0}, {{bw(), {300, 0, 0}, {50, 50, 0}}, {bw(), {0, 300, 0}, {50, 60, 0}}}, e,
            "B1A", {{"PARAM", {{1040, "", {471, 0, 0}}, {1040, "", {300, 0, 0}}}}});
  EXPECT_EQ(dims(), RTNORM) << journal_text();
  EXPECT_TRUE(isods().empty());
  // Its class's C2 digit 0 (an unflanged end): nothing drawn.
  clear_sheet();
  zt_strcpy_s(iso_def.dim_c[1], 33, ZT_T(""));
  sheet_cmp("BEN", {50, 50, 0}, {0, 0, 0}, {{bw(), {300, 0, 0}, {60, 50, 0}}, {bw(), {0, 300, 0}, {50, 60, 0}}}, e,
            "B1A", {{"PARAM", {{1040, "", {471, 0, 0}}, {1040, "", {300, 0, 0}}}}});
  EXPECT_EQ(dims(), RTNORM);
  EXPECT_TRUE(isods().empty());
}

TEST_F(dim_marks, a_reference_point_straight_above_its_component_gets_no_mark) {
  ads_name e;
  sheet_cmp("FLG", {15, 10, 0}, {50, 0, 0}, {{rf(), {0, 0, 0}, {10, 10, 0}}, {bw(), {100, 0, 0}, {20, 10, 0}}}, e,
            "B1A", {{"PTREF", {{1000, "R1", {}}, {1000, "C", {}}, {1010, "", {50, 0, 900}}}}});
  sheet_cmp("PIP", {30, 10, 0}, {1100, 0, 0}, {{bw(), {100, 0, 0}, {20, 10, 0}}, {bw(), {2100, 0, 0}, {40, 10, 0}}},
            e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  EXPECT_TRUE(printed("M445 M1182")) << host_transcript();
  EXPECT_TRUE(inserts_of("ISO_PTREF").empty());
  // Beside it in x only: the block with its x leg alone; not on spool
  // sheets.
  clear_sheet();
  sheet_cmp("FLG", {15, 10, 0}, {50, 0, 0}, {{rf(), {0, 0, 0}, {10, 10, 0}}, {bw(), {100, 0, 0}, {20, 10, 0}}}, e,
            "B1A", {{"PTREF", {{1000, "R1", {}}, {1000, "C", {}}, {1010, "", {-450, 0, 0}}}}});
  ASSERT_EQ(dims(1), RTNORM);
  EXPECT_TRUE(inserts_of("ISO_PTREF").empty());
  ASSERT_EQ(dims(0), RTNORM) << journal_text();
  EXPECT_EQ(inserts_of("ISO_PTREF"), std::vector<std::string>{"ISO_DIM|R1"});
  EXPECT_EQ(dim_texts(), std::vector<std::string>{"500"});
}

TEST_F(dim_marks, weld_numbers_and_field_welds) {
  iso_def.dim_fw = 1;
  gen_def.fl_joint = 1;
  zt_strcpy_s(gen_def.joint_f.letter, 2, ZT_T("F"));
  // The shared end: weld 12 with the field letter (only the number shows);
  // the far end: the field letter alone.
  ads_name e;
  std::string both = code("BW", "B1A", "F", 12), field = code("BW", "B1A", "F", 0);
  sheet_cmp("PIP", {30, 10, 0}, {1000, 0, 0}, {{bw(), {0, 0, 0}, {10, 10, 0}}, {both, {2000, 0, 0}, {50, 10, 0}}}, e);
  sheet_cmp("PIP", {70, 10, 0}, {3000, 0, 0}, {{bw(), {2000, 0, 0}, {50, 10, 0}}, {field, {4000, 0, 0}, {90, 10, 0}}},
            e);
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  EXPECT_EQ(inserts_of("WLD_F2"), std::vector<std::string>{"ISO_DIM|12"});
  EXPECT_EQ(inserts_of("WLD_F1").size(), 1u);
  // A spool sheet: WLD_F3 and no field welds.
  clear_sheet();
  sheet_cmp("PIP", {30, 10, 0}, {1000, 0, 0}, {{bw(), {0, 0, 0}, {10, 10, 0}}, {both, {2000, 0, 0}, {50, 10, 0}}}, e);
  sheet_cmp("PIP", {70, 10, 0}, {3000, 0, 0}, {{bw(), {2000, 0, 0}, {50, 10, 0}}, {field, {4000, 0, 0}, {90, 10, 0}}},
            e);
  ASSERT_EQ(dims(1), RTNORM) << journal_text();
  EXPECT_EQ(inserts_of("WLD_F3"), std::vector<std::string>{"ISO_DIM|12"});
  EXPECT_TRUE(inserts_of("WLD_F1").empty());
}

TEST_F(dim_marks, an_insulated_run_gets_its_band) {
  iso_def.dim_in_n = 1;
  iso_def.dim_in_r = 1;
  zt_strcpy_s(iso_def.dim_in, 33, ZT_T("CONTINUOUS"));
  ads_name e;
  // Insulation class in the component code of both pipes.
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, ZT_T("10-W-001"));
  zt_strcpy_s(r.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(r.icla, 8, ZT_T("I50"));
  zt_char l[LCC_CMP_LEN + 1];
  ASSERT_EQ(lcc_pack(l, LCC_CMP_LEN + 1, &r), RTNORM);
  for (int k = 0; k < 2; k++) {
    double x0 = 2000 * k;
    line("ISO", {10 + 40.0 * k, 10, 0}, {50 + 40.0 * k, 10, 0}, e);
    xdata(e, {{"LCC", {{1000, u8(l), {}}, {1010, "", {x0 + 1000, 0, 0}}}},
              {"D1", {{1000, bw(), {}}, {1010, "", {x0, 0, 0}}, {1011, "", {10 + 40.0 * k, 10, 0}}}},
              {"D2", {{1000, bw(), {}}, {1010, "", {x0 + 2000, 0, 0}}, {1011, "", {50 + 40.0 * k, 10, 0}}}}});
  }
  ASSERT_EQ(dims(), RTNORM) << journal_text();
  int bands = 0;
  for (const isod& d : isods())
    if (d.layer == "ISO_DIM_INS") {
      bands++;
      EXPECT_EQ(d.lines, 2);
    }
  EXPECT_GE(bands, 1) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _L CONTINUOUS ISO_DIM_INS \"\"")) << journal_text();
}

// The mark of a run from its model direction (ISO_DIM_A2 2 degrees,
// ISO_DIM_A3 0.5 percent), the sheet points a plain isometric drawing.
TEST_F(dim_marks, slope_and_skew_marks_by_the_runs_direction) {
  iso_def.dim_a2 = 2;
  iso_def.dim_a3 = 0.5;
  struct c {
    p3 p2;
    const char* mark;  // the block inserted, "" none
    const char* why;
  } cases[] = {
      {{3000, 0, 0}, "", "along X"},
      {{3000, 0, 10}, "", "falling 0.33 percent: below A3"},
      {{3000, 0, 30}, "ISO_SLP", "falling 1 percent"},
      {{3000, 2000, 0}, "ISO_PRJ2", "kind 1: skewed in the horizontal plane"},
      {{3000, 0, 2000}, "ISO_PRJ2", "kind 2: skewed in X and Z"},
      {{0, 3000, 2000}, "ISO_PRJ2", "kind 3: skewed in Y and Z"},
      {{3000, 2000, 1500}, "ISO_PRJ3", "kind 4: skewed in space"},
      {{3000, 2000, 40}, "ISO_PRJ3", "falling 1.1 percent and skewed in X and Y: a box"},
  };
  for (const c& k : cases) {
    clear_sheet();
    ASSERT_EQ(ucs_world(), RTNORM);
    std::vector<dim_pt> p3 = {{0, 0, 0}, {k.p2[0], k.p2[1], k.p2[2]}};
    std::vector<dim_pt> ps = {{10, 10, 0}, {10 + k.p2[0] / 40 + k.p2[1] / 60, 10 + k.p2[1] / 50 + k.p2[2] / 40, 0}};
    dim_style st{};
    EXPECT_EQ(run_marks(p3, ps, &st, 0, 0, 6, 1, nullptr), RTNORM) << k.why << journal_text();
    std::vector<std::string> marks;
    for (const char* b : {"ISO_SLP1", "ISO_SLP2", "ISO_PRJ2", "ISO_PRJ3"})
      if (!inserts_of(b).empty()) marks.push_back(b);
    if (!k.mark[0]) {
      EXPECT_TRUE(marks.empty()) << k.why;
    } else {
      ASSERT_FALSE(marks.empty()) << k.why;
      EXPECT_EQ(marks.back().substr(0, zt_strlen(zs(k.mark).c_str())), k.mark) << k.why;
    }
  }
}

TEST_F(dim_marks, the_legs_of_a_triangle_are_model_lengths) {
  iso_def.dim_a2 = 2;
  ASSERT_EQ(ucs_world(), RTNORM);
  std::vector<dim_pt> p3 = {{0, 0, 0}, {3000, 2000, 0}};
  std::vector<dim_pt> ps = {{10, 10, 0}, {40, 30, 0}};
  dim_style st{};
  ASSERT_EQ(run_marks(p3, ps, &st, 0, 0, 6, 1, nullptr), RTNORM) << journal_text();
  std::vector<std::string> t = dim_texts();
  std::sort(t.begin(), t.end());
  EXPECT_EQ(t, (std::vector<std::string>{"2000", "3000"}));
  // The slope mark reads its percent.
  clear_sheet();
  p3 = {{0, 0, 0}, {3000, 0, 30}};
  ps = {{10, 10, 0}, {85, 11, 0}};
  ASSERT_EQ(run_marks(p3, ps, &st, 0, 0, 6, 1, nullptr), RTNORM) << journal_text();
  std::vector<std::string> slp = inserts_of("ISO_SLP2");
  if (slp.empty()) slp = inserts_of("ISO_SLP1");
  EXPECT_EQ(slp, std::vector<std::string>{"ISO_DIM|% 1.00"});
}

}  // namespace
}  // namespace dim_test
