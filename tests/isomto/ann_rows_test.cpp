// What the annotation engine finds on a sheet: the line annotation at the
// longest pipe, spools at their longest pipe, elevations at elbows that
// change level, nozzles, joints by letter and flag, the components outside
// the sheet's list at the connection that touches another entity, and the
// order of the kinds.
#include "ann_fixture.h"

namespace {

using namespace ann_test;

class ann_rows : public ann_fixture {};

TEST_F(ann_rows, line_annotation_at_the_longest_pipe_the_first_of_equal_ones) {
  on(ISO_ANN_LIN);
  pipe({0, 0, 0}, {30, 0, 0});
  pipe({30, 0, 0}, {30, 40, 0});  // the first of the two longest
  pipe({30, 40, 0}, {70, 40, 0});
  // The reference entity (the last one not on the ISO_MTO_NO layer) names
  // the line; a component on ISO_MTO_NO does not.
  ent({"ISO", "FLG", "24001-CW-150-B1A", {{{70, 40, 0}}, {{72, 40, 0}}}});
  ent({"ISO_MTO_NO", "FLG", "OTHER-LINE", {{{90, 40, 0}}, {{92, 40, 0}}}});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIN 24001-CW-150-B1A @30,20,0"}));
  // Everything drawn went into the sheet's set.
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 1);
}

TEST_F(ann_rows, a_sheet_without_pipes_is_annotated_at_its_last_entity) {
  on(ISO_ANN_LIN);
  ent({"ISO", "FLG", "24001-CW-150-B1A", {{{0, 0, 0}}, {{2, 0, 0}}}});
  ent({"ISO", "ELB", "24001-CW-150-B1A", {{{10, 0, 0}}, {{10, 5, 0}}}});
  ent({"ISO_MTO_NO", "FLG", "OTHER-LINE", {{{50, 0, 0}}, {{52, 0, 0}}}});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIN 24001-CW-150-B1A @10,0,0"}));
}

TEST_F(ann_rows, spools_at_their_longest_pipe_or_their_first_entity) {
  on(ISO_ANN_SPL);
  ent({"ISO", "FLG", "L", {{{0, 0, 0}}, {{2, 0, 0}}}, {0, 0, 0}, {0, 0, 0}, "S01"});
  pipe({2, 0, 0}, {12, 0, 0}, "L", "S01");
  pipe({12, 0, 0}, {12, 30, 0}, "L", "S01");
  pipe({12, 30, 0}, {22, 30, 0}, "L", "S01");
  // A spool of fittings only, and an entity of no spool.
  ent({"ISO", "ELB", "L", {{{50, 0, 0}}, {{50, 5, 0}}}, {0, 0, 0}, {0, 0, 0}, "S02"});
  ent({"ISO", "FLG", "L", {{{60, 0, 0}}, {{62, 0, 0}}}, {0, 0, 0}, {0, 0, 0}, "S02"});
  ent({"ISO", "FLG", "L", {{{80, 0, 0}}, {{82, 0, 0}}}});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"SPL S01 @12,0,0", "SPL S02 @50,0,0"}));
}

TEST_F(ann_rows, elbows_changing_level_get_their_elevation_with_sign_and_no_decimals) {
  on(ISO_ANN_NLC, 2);
  // Level changes of 0.5 (TO_DIM) and less give nothing.
  ent({"ISO", "ELB", "L", {{{0, 0, 0}}, {{0, 5, 0.5}}}, {0, 0, 0}, {0, 0, 900}});
  ent({"ISO", "ELB", "L", {{{20, 0, 0}}, {{20, 0, 6}}}, {0, 0, 0}, {100, 200, 1250.4}});
  ent({"ISO", "ELB", "L", {{{40, 0, 0}}, {{40, 0, -6}}}, {0, 0, 0}, {100, 200, -3}});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"ELB +1250 @20,0,0", "ELB -3 @40,0,0"}));
}

TEST_F(ann_rows, nozzles_with_their_equipment_and_never_as_a_continuation) {
  on(ISO_ANN_NOZ);
  on(ISO_ANN_EQU);
  on(ISO_ANN_LIC);
  pipe({0, 0, 0}, {20, 0, 0});
  // The nozzle lies on the layer of components outside the list and touches
  // the pipe: a nozzle row only. Its point: D1's sheet point.
  ent({"ISO_MTO_NO", "NOZ", "T-2403", {{{20, 0, 0}, {500, 600, 700}}}, {22, 0, 0}, {0, 0, 0}, "", "N1"});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"NOZ N1 @20,0,0", "EQU T-2403 @20,0,0"}));
}

TEST_F(ann_rows, joints_by_letter_and_flag_of_their_kind) {
  on(ISO_ANN_JNT);
  gen_def.joint_f = {ZT_T("F"), 1};
  gen_def.joint_s = {ZT_T("S"), 0};
  const struct {
    const char* cls;
    const char* letter;
    bool row;
  } cases[] = {
      {"1B1A", "F", true},    // an annotated kind
      {"0B1A", "F", false},   // no joint at this connection
      {"1B1A", "S", false},   // its kind's flag is 0
      {"1B1A", "Q", false},   // not one of the joint kinds
  };
  double x = 0;
  for (const auto& c : cases) {
    ent({"ISO", "FLG", "L", {{{x, 0, 0}, {0, 0, 0}, c.cls, c.letter, "12"}, {{x + 2, 0, 0}}}});
    x += 10;
  }
  // On ISO_MTO_NO no joint is annotated.
  ent({"ISO_MTO_NO", "FLG", "L", {{{90, 0, 0}, {0, 0, 0}, "1B1A", "F", "13"}}});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"JNT F12 @0,0,0"}));
}

TEST_F(ann_rows, continuation_rows_at_the_touching_connection_pulled_back_by_the_gap) {
  on(ISO_ANN_LIC);
  on(ISO_ANN_NLC);
  on(ISO_ANN_LIC, 2);  // elevations of those components
  iso_ann_tab[ISO_ANN_LIC].elev = 1;
  pipe({0, 0, 0}, {20, 0, 0});
  // A reducer touches the pipe with its second connection, which has a gap
  // of 10: the sheet point moves by ISO_GAP (3) towards the insertion point,
  // the model point by the gap towards the component's model point.
  ent({"ISO_MTO_NO", "RCO", "24002-CR", {{{30, 0, 0}, {0, 0, 100}}, {{20, 0, 0}, {0, 0, 200}, "0B1A", "", "", 10}},
       {30, 0, 0}, {0, 0, 300}, "", "", 7});
  // A flange (its script has face points) towards its face points instead.
  ent({"ISO_NOE", "FLG", "24004-CR",
       {{{0, 0, 0}, {0, 0, 50}, "0B1A", "", "", 10, true, {8, 0, 0}, {0, 0, 70}}, {{-1, 0, 0}}}, {5, 0, 0}});
  // Shares no point with another entity: left out, and said so.
  ent({"ISO_NOE", "FLG", "24003-CR", {{{60, 0, 0}}, {{62, 0, 0}}}});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIC 24002-CR 7 @23,0,0", "LIC 24004-CR @3,0,0", "ECL +210 @23,0,0",
                                                "ECL +60 @3,0,0", "NLC 7 @23,0,0"}));
  EXPECT_TRUE(printed("\nM107 24003-CR")) << host_transcript();
}

TEST_F(ann_rows, no_switch_on_reads_nothing_and_asks_nothing) {
  pipe({0, 0, 0}, {20, 0, 0});
  host_journal_clear();
  EXPECT_EQ(iso_ann_gen(1, 0, ss, 1), RTNORM);
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(host_journal_of("prompt").empty()) << journal_text();
}

TEST_F(ann_rows, spools_and_joints_off_in_the_project_are_said_so_and_the_rest_runs) {
  on(ISO_ANN_SPL);
  on(ISO_ANN_JNT);
  on(ISO_ANN_LIN);
  gen_def.fl_spool = 0;
  gen_def.fl_joint = 0;
  pipe({0, 0, 0}, {20, 0, 0}, "L", "S01");
  answers("dialog ok_help_1\n  press accept\ndialog ok_help_1\n  press accept\n");
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M448|M331}", "ok_help_1{M448|M514}"}));
  EXPECT_EQ(linked(), (std::vector<std::string>{"LIN L @10,0,0"}));
}

TEST_F(ann_rows, kinds_in_their_order_and_a_missing_block_leaves_the_others) {
  for (int k : {ISO_ANN_LIN, ISO_ANN_LIC, ISO_ANN_NLC, ISO_ANN_NOZ, ISO_ANN_EQU, ISO_ANN_SPL}) on(k);
  on(ISO_ANN_LIC, 1);
  on(ISO_ANN_LIC, 2);
  on(ISO_ANN_NOZ, 1);
  on(ISO_ANN_NOZ, 2);
  // The spool annotation is a block whose drawing is not there.
  iso_ann_tab[ISO_ANN_SPL].pos = 2;
  zt_strcpy_s(iso_ann_tab[ISO_ANN_SPL].text, 101, ZT_T("NO_SUCH_BLOCK"));
  pipe({0, 0, 0}, {20, 0, 0}, "L", "S01");
  ent({"ISO_MTO_NO", "RCO", "L2", {{{20, 0, 0}, {1, 2, 3}}, {{22, 0, 0}}}, {20, 0, 0}, {0, 0, 0}, "", "", 4});
  ent({"ISO_MTO_NO", "NOZ", "T-1", {{{0, 0, 0}, {4, 5, 6}}}, {-2, 0, 0}, {0, 0, 0}, "", "N2"});
  ASSERT_EQ(run_sheet(), RTNORM) << host_transcript();
  std::vector<std::string> codes;
  for (const seen& s : drawn()) codes.push_back(s.code + " " + s.text);
  EXPECT_EQ(codes, (std::vector<std::string>{"LIN L", "LIC L2", "COI +1", "COI +2", "ECL +3", "NLC 4", "NOZ N2",
                                             "COI +4", "COI +5", "ECL +6", "EQU T-1"}));
  EXPECT_TRUE(printed("\nM445 M23 " INST "\\ISO\\ISO_DIN\\NO_SUCH_BLOCK.DWG\nM248 ")) << host_transcript();
}

}  // namespace
