// NEW_OLD, DEF_PURGE and DEL_CMP_ND on the sample drawing AREA100.
#include "checks/checks.h"
#include "checks/new_old.h"
#include "model_fixture.h"

using namespace model_test;

namespace {

class model_tidy : public model_fixture {};

std::string choose(const std::string& rb) {
  return "dialog new_old\n  set rb_sel " + rb + "\n  press accept\n";
}

}  // namespace

TEST_F(model_tidy, new_old_moves_components_and_equipment_both_ways_and_purges_empty_old_layers) {
  std::string c = cmp("CLR1", "PIP", "24001-CW-150-B1A", {0, 300, 0});
  std::string alone = cmp("CLR7", "PIP", "L7", {0, 400, 0});
  std::string noz = cmp("EE1", "NOZ", "P-2401A", {0, 500, 0});
  std::string equ = inserts_of("EQUIP", "EE1").at(0);
  std::string r = route("LR1", 600), other = route("0", 700);
  route("XLR9", 800);
  ads_name e;
  ASSERT_EQ(acdbHandEnt(zs(route("XLR8", 900)).c_str(), e), RTNORM);
  ASSERT_EQ(acdbEntDel(e), RTNORM);  // XLR8 exists and is empty
  std::vector<std::string> picked = {c, alone, noz, equ, r, other};
  answers(choose("rb1") + select(picked) + yes());
  ASSERT_EQ(new_old_cmd(), RTNORM) << host_transcript();
  EXPECT_EQ(layer(c), "XLR1");
  EXPECT_EQ(layer(alone), "XLR7");
  EXPECT_EQ(layer(noz), "XE1");
  EXPECT_EQ(layer(equ), "XE1");
  EXPECT_EQ(layer(r), "LR1");
  EXPECT_EQ(layer(other), "0");
  EXPECT_TRUE(journal_has("cmd", "_-PURGE _LAYERS XLR*,XE* _NO")) << journal_text();
  EXPECT_FALSE(layer_exists("XLR8"));
  EXPECT_TRUE(layer_exists("XLR9"));
  EXPECT_TRUE(layer_exists("CLR7"));  // empty new layers stay
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{" + msg(448) + "|" + msg(1012) + "}"});

  host_journal_clear();
  answers(choose("rb2") + select(picked) + yes());
  ASSERT_EQ(new_old_cmd(), RTNORM) << host_transcript();
  EXPECT_EQ(layer(c), "CLR1");
  EXPECT_EQ(layer(alone), "CLR7");
  EXPECT_EQ(layer(noz), "EE1");
  EXPECT_EQ(layer(equ), "EE1");
  EXPECT_FALSE(layer_exists("XLR1"));
  EXPECT_FALSE(layer_exists("XE1"));
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{" + msg(448) + "|" + msg(1013) + "}"});

  // Cancel in the question moves nothing.
  answers(choose("rb1") + select({c}) + no());
  EXPECT_EQ(new_old_cmd(), RTERROR);
  EXPECT_EQ(layer(c), "CLR1");
  answers("dialog new_old\n  press cancel\n");
  EXPECT_EQ(new_old_cmd(), RTERROR);
}

TEST_F(model_tidy, def_purge_deletes_definitions_that_nothing_supports_and_counts_them) {
  std::string empty_line = line_def("LR5", "L-EMPTY");
  std::string old_line = line_def("LR6", "L-OLD");
  std::string old_cmp = cmp("XLR6", "PIP", "L-OLD", {0, 300, 0});
  std::string empty_equ = equ_def("EE5", "E-EMPTY");
  answers(yes() + "dialog ok_2\n  press accept\n");
  ASSERT_EQ(def_purge_cmd(), RTNORM) << host_transcript();
  EXPECT_FALSE(alive(empty_line));
  EXPECT_FALSE(alive(empty_equ));
  EXPECT_TRUE(alive(old_line));
  EXPECT_TRUE(alive(old_cmp));
  EXPECT_FALSE(layer_exists("LR5"));
  EXPECT_FALSE(layer_exists("EE5"));
  EXPECT_TRUE(layer_exists("LR6"));
  EXPECT_TRUE(journal_has("cmd", "_-PURGE _LAYERS LR*,CLR*,EE* _NO")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_2 set title=" + msg(447) + " " + msg(1050)));
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t1=" + msg(1051) + " 1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t2=" + msg(260) + " 1"));
  // The lists were rebuilt: the sample's two lines and the old one.
  EXPECT_EQ(rec()->l_lin->head ? list_len(rec()->l_lin->head) : 0, 3);
  answers(no());
  EXPECT_EQ(def_purge_cmd(), RTERROR);
}

TEST_F(model_tidy, del_cmp_nd_compares_whole_names_and_leaves_old_objects_and_definitions_alone) {
  line_def("LR5", "L10");
  lists();
  struct row {
    std::string what, handle;
    bool gone;
  } rows[] = {
      {"L1 against L10", cmp("CLR9", "PIP", "L1", {0, 300, 0}), true},
      {"L10 itself", cmp("CLR5", "PIP", "L10", {0, 310, 0}), false},
      {"a sample component", cmp("CLR1", "PIP", "24001-CW-150-B1A", {0, 320, 0}), false},
      {"an old component", cmp("XLR9", "PIP", "L1", {0, 330, 0}), false},
      {"a nozzle of the pump", cmp("EE1", "NOZ", "P-2401A", {0, 340, 0}), false},
      {"a nozzle of no item", cmp("EE7", "NOZ", "P-99", {0, 350, 0}, "B1A", "150", "N-1"), true},
      {"an old nozzle", cmp("XE7", "NOZ", "P-99", {0, 360, 0}), false},
      {"the pump's definition", inserts_of("EQUIP", "EE1").at(0), false},
  };
  std::vector<std::string> defs = inserts_of("LINE");
  answers(yes());
  ASSERT_EQ(del_cmp_nd_cmd(), RTNORM) << host_transcript();
  for (const row& r : rows) EXPECT_EQ(alive(r.handle), !r.gone) << r.what;
  for (const std::string& d : defs) EXPECT_TRUE(alive(d));
  EXPECT_TRUE(printed("\n" + msg(447) + " COD=PIP    " + msg(1219) + " L1")) << host_transcript();
  EXPECT_TRUE(printed("\n" + msg(447) + " " + msg(1221) + " P-99" + std::string(21, ' ') + " " + msg(126) + "N-1"));
  EXPECT_TRUE(printed("\n" + msg(416) + " 1\n" + msg(1223) + " 1"));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set title=" + msg(1224)));
  // Nothing left to delete: the counts are still printed.
  host_transcript_clear();
  answers(yes());
  ASSERT_EQ(del_cmp_nd_cmd(), RTNORM);
  EXPECT_TRUE(printed("\n" + msg(416) + " 0\n" + msg(1223) + " 0")) << host_transcript();
}
