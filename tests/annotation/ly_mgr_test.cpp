// The layer managers of lines and equipment and the multiple-select
// helpers they share.
#include <gtest/gtest.h>

#include "annotation/annotation.h"
#include "annotation/msel.h"
#include "base/dbft.h"
#include "base/list.h"
#include "catalogue/line_list.h"
#include "ly_fixture.h"

namespace ly_test {
namespace {

class ly_mgr : public ly_fixture {
 protected:
  // The rows the list tile showed at its last filling.
  static std::vector<std::string> list_rows(const std::string& dlg) {
    std::vector<std::string> rows;
    const std::string head = dlg + " list list";
    for (const std::string& l : host_journal_of("dialog")) {
      if (l.rfind(head + " start", 0) == 0 || l.rfind(head + " new", 0) == 0) rows.clear();
      if (l.rfind(head + " row ", 0) == 0) {
        std::string r = l.substr(head.size() + 5);
        rows.push_back(r.substr(r.find(' ') + 1));
      }
    }
    return rows;
  }
};

// The sample's lines 24001 (LR1 with its components on CLR1) and 24002
// (LR2, no component layer) and the line A-LINE-1 of the attached drawing A.
const std::string own_a =
    "_T LR1 _ON LR1 _T CLR1 _ON CLR1 _T LR2 _ON LR2 _T A|LR12 _ON A|LR12 _T A|CLR12 _ON A|CLR12";

TEST_F(ly_mgr, own_and_attached_lines_are_listed_and_accepting_reapplies_every_state) {
  attach("A");
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_F"), RTSTR, ZT_T("LR1"), RTSTR, ZT_T(""), 0), RTNORM);
  ASSERT_TRUE(frozen("LR1"));
  answers("dialog zt_layer\n press accept\n");
  host_journal_clear();
  EXPECT_EQ(eval("(zt_ly \"LAYERS\")"), "");
  EXPECT_EQ(list_rows("zt_layer"), (std::vector<std::string>{
                                       "24001-CW-150-B1A                   \\tON\\tON\\t",
                                       "24002-CR-150-B1A                   \\tON\\t \\t",
                                       "A-LINE-1                           \\tON\\tON\\tA",
                                   }));
  EXPECT_EQ(layer_cmds(), std::vector<std::string>{"_LAYER " + own_a + " \"\""});
  // A frozen layer listed as on comes back thawed.
  EXPECT_FALSE(frozen("LR1"));
  EXPECT_EQ(msel_table, nullptr);
  EXPECT_EQ(msel_idx, nullptr);
  EXPECT_EQ(msel_cols, nullptr);
}

TEST_F(ly_mgr, marks_set_the_states_of_their_rows_only) {
  attach("A");
  struct mgr_case {
    const char* what;
    std::string script;
    std::string cmd;  // "" no LAYER command
  } cases[] = {
      {"all and lr_off", " press all\n press lr_off\n press accept\n",
       "_LAYER _OFF LR1 _F LR1 _T CLR1 _ON CLR1 _OFF LR2 _F LR2 _OFF A|LR12 _F A|LR12 _T A|CLR12 _ON A|CLR12 \"\""},
      {"a row without a component layer keeps its blank", " rows list 1 2\n press clr_off\n press accept\n",
       "_LAYER _T LR1 _ON LR1 _T CLR1 _ON CLR1 _T LR2 _ON LR2 _T A|LR12 _ON A|LR12 _OFF A|CLR12 _F A|CLR12 \"\""},
      {"none takes the marks away", " press all\n press none\n press lr_off\n press clr_off\n press accept\n",
       "_LAYER " + own_a + " \"\""},
      {"cancel", " press all\n press lr_off\n press cancel\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answers("dialog zt_layer\n" + c.script);
    host_journal_clear();
    eval("(zt_ly \"LAYERS\")");
    std::vector<std::string> want;
    if (!c.cmd.empty()) want.push_back(c.cmd);
    EXPECT_EQ(layer_cmds(), want) << journal_text();
    if (!c.cmd.empty()) {
      // Back to every layer on for the next case.
      ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_T"), RTSTR, ZT_T("*"), RTSTR, ZT_T("_ON"), RTSTR,
                             ZT_T("*"), RTSTR, ZT_T(""), 0),
                RTNORM);
    }
  }
  // The blank stays in the list after clr_on too.
  answers("dialog zt_layer\n rows list 1\n press clr_on\n press cancel\n");
  host_journal_clear();
  eval("(zt_ly \"LAYERS\")");
  EXPECT_EQ(list_rows("zt_layer")[1], "24002-CR-150-B1A                   \\tON\\t \\t");
}

TEST_F(ly_mgr, a_turned_off_line_layer_is_frozen_and_listed_off) {
  attach("A");
  answers("dialog zt_layer\n press all\n press lr_off\n press accept\n"
          "dialog zt_layer\n press cancel\n");
  eval("(zt_ly \"LAYERS\")");
  EXPECT_TRUE(frozen("A|LR12"));
  EXPECT_LT(color_of("LR2"), 0);
  host_journal_clear();
  eval("(zt_ly \"LAYERS\")");
  EXPECT_EQ(list_rows("zt_layer")[2], "A-LINE-1                           \\tOFF\\tON\\tA");
}

TEST_F(ly_mgr, the_equipment_manager_switches_the_item_layers) {
  attach("A");
  answers("dialog eq_layer\n rows list 0\n press ly_off\n press accept\n");
  host_journal_clear();
  EXPECT_EQ(eval("(zt_ly \"LY_EQU\")"), "");
  std::vector<std::string> rows = list_rows("eq_layer");
  ASSERT_EQ(rows.size(), 2u) << journal_text();
  EXPECT_EQ(rows[0].substr(0, 6), "A-PUMP");
  EXPECT_EQ(rows[0].substr(25), "\\tOFF\\tA");
  std::vector<std::string> cmds = layer_cmds();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].substr(0, 31), "_LAYER _OFF A|EE5 _F A|EE5 _T E");
  EXPECT_TRUE(frozen("A|EE5"));
}

TEST_F(ly_mgr, nothing_to_list_shows_its_box_and_no_dialog) {
  dbf* keep = rec()->l_lin;
  rec()->l_lin = dbf_new();
  answers("dialog ok_1\n press accept\n");
  host_journal_clear();
  eval("(zt_ly \"LAYERS\")");
  dbf_free(rec()->l_lin);
  rec()->l_lin = keep;
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M427")) << journal_text();
  EXPECT_TRUE(layer_cmds().empty());
}

TEST_F(ly_mgr, set_field_finds_ascending_indexes_and_nothing_beyond_the_last_row) {
  msel_table = dbft_new();
  ASSERT_EQ(dbft_define(msel_table, ZT_T("NAME"), ZT_T("S"), ZT_T("")), RTNORM);
  const char* start[] = {"ON", "OFF", " ", "ON"};
  for (const char* v : start) {
    ASSERT_EQ(dbft_append_blank(msel_table), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("S"), zs(v).c_str(), msel_table), RTNORM);
  }
  auto values = [] {
    std::string out;
    for (txt_node* r = msel_table->head; r; r = r->next) {
      msel_table->curr = r;
      zt_char v[20];
      dbft_field(ZT_T("S"), msel_table, v, 20);
      out += "[" + u8(v) + "]";
    }
    return out;
  };
  const struct {
    const char* idx;
    const char* text;
    short only_set;
    const char* after;
  } cases[] = {
      {"0 2 3", "X", 1, "[X][OFF][ ][X]"},      // the blank row is not set
      {"2 9", "Y", 0, "[X][OFF][Y][X]"},        // 9 lies beyond the last row
      {"3 1", "Z", 0, "[X][OFF][Y][Z]"},        // 1 after 3 is not found
      {"", "W", 0, "[X][OFF][Y][Z]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    EXPECT_EQ(msel_read(zs(c.idx).c_str()), (int)std::string(c.idx).size());
    EXPECT_EQ(msel_set_field(ZT_T("S"), zs(c.text).c_str(), c.only_set), RTNORM);
    EXPECT_EQ(msel_table->curr, msel_table->head);
    EXPECT_EQ(values(), c.after);
  }
  EXPECT_EQ(msel_set_field(ZT_T("NOPE"), ZT_T("x"), 0), RTNORM);  // nothing marked: nothing read
  msel_read(ZT_T("0"));
  EXPECT_EQ(msel_set_field(ZT_T("NOPE"), ZT_T("x"), 0), RTERROR);
  msel_clear();
  dbft* txref = dbft_new();
  dbft* t = dbft_new();
  ASSERT_EQ(dbft_define(txref, ZT_T("NAME"), ZT_T("")), RTNORM);
  ASSERT_EQ(dbft_append_blank(txref), RTNORM);
  ASSERT_EQ(dbft_replace(ZT_T("NAME"), ZT_T("A"), txref), RTNORM);
  EXPECT_EQ(get_xref_lin_equ(txref, ZT_T("XX"), ZT_T("LINE"), ZT_T("LCC"), t), RTERROR);
  dbft_free(txref);
  dbft_free(t);
}

}  // namespace
}  // namespace ly_test
