// The equipment commands of eq_cmd on the sample's pump P-2401A (layer EE1,
// a circle and a line besides its anchor), with the project register.
#include <filesystem>

#include "cadkit/ent.h"
#include "cadkit/trans.h"
#include "equipment/equ_cmd_fixture.h"
#include "host/cmd.h"
#include "host/db.h"

namespace equ_cmd_test {
namespace {

class equ_cmd : public equ_cmd_fixture {};

TEST_F(equ_cmd, del_counts_the_objects_less_the_anchor_and_erases_and_purges_the_layer) {
  ASSERT_EQ(on_layer("EE1").size(), 3u);
  // Declined: nothing changes.
  answers("dialog equ_sel\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n");
  eq_cmd("DEL");
  EXPECT_TRUE(journal_has("dialog", "equ_sel set equ_sel=M740")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set title=M448 M741 P-2401A ?"));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M742 2"));
  EXPECT_EQ(on_layer("EE1").size(), 3u);
  EXPECT_EQ(index_rows(), 1);
  // Accepted.
  host_journal_clear();
  answers("dialog equ_sel\n  press accept\ndialog ok_can_hlp_1\n  press accept\n");
  eq_cmd("DEL");
  EXPECT_TRUE(on_layer("EE1").empty()) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _THAW EE1 _ON EE1 _SET EE1 \"\"")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-PURGE _LAYERS EE1 _N"));
  EXPECT_EQ(index_rows(), 0);
  EXPECT_EQ(reg_rows(), std::vector<std::string>{"AREA200|E-2402"});
}

}  // namespace
}  // namespace equ_cmd_test

namespace equ_cmd_test {
namespace {

class equ_cmds : public equ_cmd_fixture {
 protected:
  // The answers of the point dialog for a typed point.
  static std::string point(const std::string& x, const std::string& y = "0", const std::string& z = "0") {
    return "dialog pt_aca_con\n  set x " + x + "\n  set y " + y + "\n  set z " + z + "\n  press accept\n";
  }
  std::string circle_handle() {
    std::vector<std::string> on = on_layer("EE1");
    for (const std::string& h : on) {
      ads_name e;
      by_handle(h, e);
      if (group_of(e, 0) == "CIRCLE") return h;
    }
    return "";
  }
  // An anchor of the attribute form: the insert of EQUIP with the
  // attribute EQUIP holding the name, and no data of its own.
  static void tag_anchor(const std::string& layer, const std::string& name, ads_name e) {
    const ads_point o = {0, 0, 0};
    zstr ly = zs(layer), v = zs(name);
    struct resbuf* head = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, ZT_T("EQUIP"), 10, o, 66, 1, 0);
    ASSERT_EQ(acdbEntMake(head), RTNORM);
    acutRelRb(head);
    struct resbuf* at = acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, ly.c_str(), 10, o, 40, 1.0, 1, v.c_str(), 2,
                                      ZT_T("EQUIP"), 70, 0, 0);
    ASSERT_EQ(acdbEntMake(at), RTNORM);
    acutRelRb(at);
    struct resbuf* end = acutBuildList(RTDXF0, ZT_T("SEQEND"), 0);
    ASSERT_EQ(acdbEntMake(end), RTNORM);
    acutRelRb(end);
    ASSERT_EQ(acdbEntLast(e), RTNORM);
  }
  // What the ROTATE command got after its selection set.
  static std::string rotate_tail() {
    for (const std::string& l : host_journal_of("cmd"))
      if (l.rfind("_ROTATE <ss", 0) == 0) return l.substr(l.find("> ") + 2);
    return "";
  }
  static int blocks_named(const std::string& name) {
    int n = 0;
    for (struct resbuf* b = acdbTblNext(ZT_T("BLOCK"), 1); b; b = acdbTblNext(ZT_T("BLOCK"), 0)) {
      for (struct resbuf* r = b; r; r = r->rbnext)
        if (r->restype == 2 && u8(r->resval.rstring) == name) n++;
      acutRelRb(b);
    }
    return n;
  }
};

TEST_F(equ_cmds, new_twice_gives_two_layers_one_block_and_the_register_rows) {
  answers("dialog equ_new\n  set name T-2403\n  press accept\ndialog ok_1\n  press accept\n"
          "dialog equ_new\n  set name X-9\n  press accept\ndialog ok_can_hlp_1\n  press accept\ndialog ok_1\n"
          "  press accept\n");
  eq_cmd("NEW");
  eq_cmd("NEW");
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M739 T-2403")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _N EE2 _C 4 EE2 \"\"")) << journal_text();
  ASSERT_EQ(on_layer("EE2").size(), 1u);
  ASSERT_EQ(on_layer("EE3").size(), 1u);
  ads_name a;
  ent_of(on_layer("EE3")[0], a);
  EXPECT_EQ(xd(a, "EQU"), "X-9");
  EXPECT_EQ(xd(a, "ST"), "");
  EXPECT_EQ(blocks_named("EQUIP"), 1);
  EXPECT_EQ(index_rows(), 3);
  EXPECT_EQ(reg_rows(), (std::vector<std::string>{"AREA100|P-2401A", "AREA200|E-2402", "AREA100|T-2403",
                                                  "AREA100|X-9"}));
}

TEST_F(equ_cmds, a_new_item_that_is_not_made_takes_its_register_row_back) {
  // The layer refused: the anchor goes and so does the row.
  host_cmd_refuse("_-LAYER");
  answers("dialog equ_new\n  set name T-2403\n  press accept\n");
  eq_cmd("NEW");
  host_cmd_refuse("_-LAYER", false);
  EXPECT_EQ(reg_rows(), (std::vector<std::string>{"AREA100|P-2401A", "AREA200|E-2402"})) << journal_text();
  EXPECT_FALSE(journal_has("dialog", "ok_1 set t1=M739 T-2403"));
  EXPECT_EQ(index_rows(), 1);
}

TEST_F(equ_cmds, app_moves_the_selected_objects_and_names_the_item_in_their_codes) {
  ads_name ln, cmp;
  line("0", {0, 0, 0}, {5, 0, 0}, ln);
  insert("CLR1", "CMP", {0, 0, 0}, cmp);
  xdata(cmp, {{"LCC", {{1000, lcc("NOZ", "10-W-001", "*"), {}}}}});
  answers("dialog equ_sel\n  press accept\nselect " + handle_of(ln) + " " + handle_of(cmp) + "\n");
  eq_cmd("APP");
  EXPECT_EQ(group_of(ln, 8), "EE1") << journal_text();
  EXPECT_EQ(group_of(cmp, 8), "EE1");
  EXPECT_EQ(line_field(cmp), "P-2401A                  ");
  EXPECT_EQ(xd(ln, "LCC"), "<none>");
}

// An allocation that fails, once or from some point on, takes back what
// was moved: every selected object stays on its own layer.
TEST_F(equ_cmds, app_short_of_memory_moves_nothing) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  ads_name ln, ln2;
  line("0", {0, 0, 0}, {5, 0, 0}, ln);
  line("0", {0, 5, 0}, {5, 5, 0}, ln2);
  const std::string run = "dialog equ_sel\n  press accept\nselect " + handle_of(ln) + " " + handle_of(ln2) + "\n";
  auto back = [&] {
    ASSERT_EQ(ent_set_layer(ln, ZT_T("0")), RTNORM);
    ASSERT_EQ(ent_set_layer(ln2, ZT_T("0")), RTNORM);
  };
  // The allocations of a whole run, then the objects back on layer 0.
  answers(run);
  const long at = host_alloc_count();
  eq_cmd("APP");
  const long allocs = host_alloc_count() - at;
  ASSERT_EQ(group_of(ln2, 8), "EE1") << journal_text();
  back();
  // Every point of the run: the window between the two objects is narrow.
  for (bool sticky : {false, true})
    for (long n = 1; n <= allocs; n++) {
      SCOPED_TRACE(std::to_string(n) + (sticky ? " and later" : " once"));
      answers(run);
      const long refused = host_alloc_refused();
      host_alloc_fail_after(n, sticky);
      eq_cmd("APP");
      host_alloc_fail_after(0);
      host_input_failures_clear();
      ASSERT_GT(host_alloc_refused(), refused);
      ASSERT_EQ(group_of(ln, 8), group_of(ln2, 8)) << host_transcript();
      back();
    }
#endif
}

TEST_F(equ_cmds, a_copy_of_an_item_with_two_nozzles_gets_a_new_layer_anchor_and_name) {
  ads_name n1, n2;
  nozzle("EE1", "P-2401A", {4500, 3200, 600}, {4500, 3200, 751.5}, n1);
  nozzle("EE1", "P-2401A", {4500, 3200, 0}, {4500, 3200, -151.5}, n2);
  const std::string pick = "pick " + circle_handle() + "\n";
  // Cancelled at the base point: the register row of the new name goes again.
  answers(pick + "dialog equ_new\n  set name P-2401B\n  press accept\ndialog ok_can_hlp_1\n  press accept\n"
                 "dialog pt_aca_con\n  press cancel\n");
  eq_cmd("C");
  EXPECT_EQ(reg_rows(), (std::vector<std::string>{"AREA100|P-2401A", "AREA200|E-2402"})) << journal_text();
  EXPECT_EQ(on_layer("EE2").size(), 0u);
  // A copy that the host refuses takes its row back too.
  host_cmd_refuse("_COPY");
  answers(pick + "dialog equ_new\n  set name P-2401B\n  press accept\ndialog ok_can_hlp_1\n  press accept\n" +
          point("0") + point("1000"));
  eq_cmd("C");
  host_cmd_refuse("_COPY", false);
  EXPECT_EQ(reg_rows(), (std::vector<std::string>{"AREA100|P-2401A", "AREA200|E-2402"})) << journal_text();
  // The copy.
  answers(pick + "dialog equ_new\n  set name P-2401B\n  press accept\ndialog ok_can_hlp_1\n  press accept\n" +
          point("0") + point("1000"));
  eq_cmd("C");
  std::vector<std::string> copy = on_layer("EE2");
  ASSERT_EQ(copy.size(), 5u) << journal_text();
  int anchors = 0, nozzles = 0;
  for (const std::string& h : copy) {
    ads_name e;
    ent_of(h, e);
    if (group_of(e, 2) == "EQUIP") {
      anchors++;
      EXPECT_EQ(xd(e, "EQU"), "P-2401B");
      EXPECT_EQ(xd(e, "ST"), "");
    } else if (group_of(e, 2) == "NOZ") {
      nozzles++;
      EXPECT_EQ(line_field(e), "P-2401B                  ");
    }
  }
  EXPECT_EQ(anchors, 1);
  EXPECT_EQ(nozzles, 2);
  EXPECT_EQ(on_layer("EE1").size(), 5u);
  EXPECT_EQ(line_field(n1), "P-2401A                  ");
  EXPECT_EQ(index_rows(), 2);
  EXPECT_EQ(reg_rows(), (std::vector<std::string>{"AREA100|P-2401A", "AREA200|E-2402", "AREA100|P-2401B"}));
  EXPECT_TRUE(journal_has("cmd", "_LAYER _N EE2 _C 4 EE2 \"\"")) << journal_text();
}

TEST_F(equ_cmds, move_and_rotate_turn_the_item_and_then_rewrite_the_model_report) {
  const std::string pick = "pick " + circle_handle() + "\n";
  std::filesystem::path report = prj_file("DBF/AREA100.ZT1");
  std::filesystem::remove(report);
  answers(pick + point("0") + point("1000", "500"));
  eq_cmd("M");
  EXPECT_TRUE(journal_begins("cmd", "_MOVE <ss")) << journal_text();
  ads_name c;
  ent_of(circle_handle(), c);
  ads_point at;
  ASSERT_EQ(ent_pt_wcs(c, 10, at), RTNORM);
  EXPECT_DOUBLE_EQ(at[0], 5500);
  EXPECT_DOUBLE_EQ(at[1], 3700);
  // The report was written after the move: it shows the anchor at its new
  // place.
  ASSERT_TRUE(std::filesystem::exists(report));
  const std::string text = read_text(report.string());
  const size_t at_equip = text.find("1EQUIP");
  ASSERT_NE(at_equip, std::string::npos) << text;
  const std::string row = text.substr(at_equip, text.find('\n', at_equip) - at_equip);
  EXPECT_NE(row.find("1000       500         0"), std::string::npos) << row;
  // An empty angle turns by 0; a typed one in degrees.
  host_journal_clear();
  answers(pick + point("0") + "enter\n");
  eq_cmd("R");
  EXPECT_EQ(rotate_tail(), "\"\" 0,0,0 0") << journal_text();
  host_journal_clear();
  answers(pick + point("0") + "type 90\n");
  eq_cmd("R");
  ent_of(circle_handle(), c);
  ASSERT_EQ(ent_pt_wcs(c, 10, at), RTNORM);
  EXPECT_NEAR(at[0], -3700, 1e-6) << journal_text();
  EXPECT_NEAR(at[1], 5500, 1e-6);
}

TEST_F(equ_cmds, mod_renames_the_item_and_its_nozzles_and_empties_the_status) {
  ads_name n1;
  nozzle("EE1", "P-2401A", {0, 0, 0}, {0, 0, 151.5}, n1);
  ads_name a;
  for (const std::string& h : on_layer("EE1")) {
    ent_of(h, a);
    if (group_of(a, 2) == "EQUIP") break;
  }
  xdata(a, {{"EQU", {{1000, "P-2401A", {}}}}, {"ST", {{1000, "ERECTED", {}}}}});
  answers("dialog equ_sel\n  press accept\ndialog equ_new\n  press accept\ndialog ok_help_1\n  press accept\n"
          "dialog equ_new\n  set name P-2401C\n  press accept\ndialog ok_can_hlp_1\n  press accept\n");
  eq_cmd("MOD");
  EXPECT_TRUE(journal_has("dialog", "equ_new set name_old=M577 P-2401A")) << journal_text();
  EXPECT_EQ(xd(a, "EQU"), "P-2401C");
  EXPECT_EQ(xd(a, "ST"), "");
  EXPECT_EQ(line_field(n1), "P-2401C                  ");
  EXPECT_EQ(reg_rows(), (std::vector<std::string>{"AREA100|P-2401C", "AREA200|E-2402"}));
}

TEST_F(equ_cmds, the_attribute_conversion_names_the_item_and_its_nozzle_and_skips_an_unmatched_insert) {
  // The item of the old form: an anchor with the attribute EQUIP on EE7.
  ads_name old_anchor;
  tag_anchor("EE7", "V-700", old_anchor);
  ads_name n7, stray;
  nozzle("EE7", "", {0, 0, 0}, {0, 0, 151.5}, n7);
  nozzle("EE8", "", {0, 0, 0}, {0, 0, 151.5}, stray);
  answers("dialog ok_can_hlp_1\n  press accept\ndialog ok_1\n  press accept\ndialog ok_1\n  press accept\n");
  eq_cmd("EQUIP_UPD_50");
  EXPECT_EQ(xd(old_anchor, "EQU"), "V-700") << journal_text();
  EXPECT_EQ(line_field(n7), "V-700                    ");
  EXPECT_TRUE(printed("M736 V-700"));
  EXPECT_TRUE(printed("M186 EE8")) << host_transcript();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M735 1"));
  EXPECT_EQ(index_rows(), 2);
}

}  // namespace
}  // namespace equ_cmd_test
