// Phase scheduling: the colour or OFF of each line's component layer and
// each equipment layer at a date, the date dialog's checks and USERS1.
#include <gtest/gtest.h>

#include "annotation/annotation.h"
#include "host/docs.h"
#include "ly_fixture.h"

namespace ly_test {
namespace {

// Runs the DATE_SCH command on a small date table with scripted dialog answers, then compares the
// layer commands, message boxes and USERS1 value it leaves. A typical test writes the table,
// queues the answers, clears the host journal, evaluates the command and looks up the command
// string of one layer. The answers must be queued before the command runs, and the journal
// cleared, or commands of an earlier run could satisfy the lookup.
class phases : public ly_fixture {
 protected:
  // The date table: 24001 with its two line phases, 24002 without dates,
  // the pump with its two equipment phases.
  void dates(const std::string& p1s, const std::string& p1e, const std::string& p2s, const std::string& p2e,
             const std::string& extra = "") {
    // Dates are yyyymmdd numbers, start before end for each phase, and 0 stands for no date. Rows
    // passed in extra need the same six columns and their own line ends.
    make_table(prj_file("DBF/P2417DLE.DBF"),
               "field LINE C 35\nfield FILE C 25\nfield PH_01_1 N 8 0\nfield PH_01_2 N 8 0\n"
               "field PH_02_1 N 8 0\nfield PH_02_2 N 8 0\nrows\n"
               "24001-CW-150-B1A | AREA100 | " + p1s + " | " + p1e + " | " + p2s + " | " + p2e + "\n" +
                   "24002-CR-150-B1A | AREA100 | 0 | 0 | 0 | 0\n"
                   "P-2401A | AREA100 | 20240105 | 20240201 | 20240301 | 20240401\n" + extra);
  }
  static std::string date_answers(const std::string& y, const std::string& m, const std::string& d,
                                  const std::string& button) {
    std::string a = "dialog date_win\n set ed_year " + y + "\n set ed_month " + m + "\n set ed_day " + d + "\n press " +
                    button + "\n";
    // The three mode buttons bring up a second box that must be confirmed; accept closes the date
    // dialog without one.
    if (button == "forec" || button == "delay" || button == "setup") a += "dialog ok_can_hlp_1\n press accept\n";
    return a;
  }
  // The LAYER command of one layer in the last run.
  static std::string cmd_of(const std::string& layer) {
    // The spaces around the name keep CLR1 from matching CLR12 or A|CLR1. The first match is
    // returned, and an empty string means that no command named the layer.
    for (const std::string& c : layer_cmds())
      if (c.find(" " + layer + " ") != std::string::npos) return c;
    return "";
  }
  static std::string colour(const std::string& layer, int c) {
    return "_-LAYER _THAW " + layer + " _ON " + layer + " _COLOR " + std::to_string(c) + " " + layer + " \"\"";
  }
  static std::string off(const std::string& layer) { return "_-LAYER _FREEZE " + layer + " _OFF " + layer + " \"\""; }
  static std::string users1() { return eval("(getvar \"USERS1\")"); }
};

TEST_F(phases, the_colour_of_a_line_at_a_date_by_its_phases_and_the_mode) {
  // A start equal to the date counts as begun. In the third case both phases have begun by
  // 20240215, and phase 2 gives colour 3 although it started on 20240101, before phase 1. In delay
  // mode colour 11 needs an end later than the date; without an end the normal colour 1 stays.
  const struct {
    const char* what;
    const char *p1s, *p1e, *p2s, *p2e, *date, *button;
    std::string expect;
  } cases[] = {
      {"before every start", "20240101", "20240301", "0", "0", "20231231", "forec", off("CLR1")},
      {"on the start date", "20240101", "20240301", "0", "0", "20240101", "forec", colour("CLR1", 1)},
      {"the later phase in table order", "20240201", "20240401", "20240101", "20240301", "20240215", "forec",
       colour("CLR1", 3)},
      {"delay: started, not ended", "20240101", "20240301", "0", "0", "20240215", "delay", colour("CLR1", 11)},
      {"delay: an end equal to the date has ended", "20240101", "20240215", "0", "0", "20240215", "delay",
       colour("CLR1", 1)},
      {"delay: no end date", "20240101", "0", "0", "0", "20240215", "delay", colour("CLR1", 1)},
      {"OK without a mode colours as forecast", "20240101", "20240301", "20240201", "20240401", "20240215", "accept",
       colour("CLR1", 3)},
  };
  // All cases run in the same drawing, so each must replace the layer state of the one before. The
  // last leaves the date at 20240215: the pump's phase 1 began on 20240105 and its phase 2 waits
  // until 20240301, hence colour 5 after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dates(c.p1s, c.p1e, c.p2s, c.p2e);
    std::string d = c.date;
    answers(date_answers(d.substr(0, 4), d.substr(4, 2), d.substr(6, 2), c.button));
    host_journal_clear();
    eval("(zt_cmd \"DATE_SCH\")");
    EXPECT_EQ(cmd_of("CLR1"), c.expect) << journal_text();
    EXPECT_EQ(cmd_of("CLR2"), off("CLR2"));
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(users1(), "\"" + d + "\"");
  }
  // The pump: equipment phases 1 and 2 of its own row (colours 5 and 4).
  EXPECT_EQ(cmd_of("EE1"), colour("EE1", 5));
}

TEST_F(phases, attached_items_have_their_rows_by_their_drawing) {
  attach("A");
  // The FILE column holds the attachment name A. On 20240201 the line has only phase 1 begun,
  // giving colour 1, while both pump phases have begun, giving colour 4.
  dates("20240101", "0", "0", "0",
        "A-LINE-1 | A | 20240101 | 0 | 0 | 0\nA-PUMP | A | 20240101 | 0 | 20240102 | 0\n");
  answers(date_answers("2024", "02", "01", "forec"));
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  EXPECT_EQ(cmd_of("A|CLR12"), colour("A|CLR12", 1)) << journal_text();
  EXPECT_EQ(cmd_of("A|EE5"), colour("A|EE5", 4));
  EXPECT_TRUE(journal_has("cmd", "_REGEN"));
  // Without the row of A's pump nothing changes.
  dates("20240101", "0", "0", "0", "A-LINE-1 | A | 20240101 | 0 | 0 | 0\n");
  // One item without a row stops the whole run, although A-LINE-1 still has its dates, so the rows
  // must be checked before the first layer command is sent.
  answers(date_answers("2024", "02", "01", "forec") + "dialog ok_help_1\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  EXPECT_TRUE(layer_cmds().empty()) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M804 A"));
}

TEST_F(phases, more_than_100_phases_of_a_kind_end_before_anything_changes) {
  std::string src = "field FL C 1\nfield COLOR_1 C 3\nfield COLOR_2 C 3\nfield PHASE C 30\nrows\n";
  for (int i = 0; i < 101; i++) src += "L | 1 | 2 | P" + std::to_string(i) + "\n";
  make_table(prj_file("DBF/P2417DAT.DBF"), src);
  dates("20240101", "0", "0", "0");
  answers(date_answers("2024", "02", "01", "forec"));
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  EXPECT_TRUE(printed("*ERROR: more than 100 phases"));
  EXPECT_TRUE(layer_cmds().empty());
  EXPECT_EQ(users1(), "\"\"");
}

TEST_F(phases, the_date_is_proposed_from_users1_which_is_saved_with_the_drawing) {
  answers("dialog date_win\n press cancel\n");
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  EXPECT_TRUE(journal_has("dialog", "date_win set ed_year=2002")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "date_win set ed_month=01"));
  dates("20240101", "0", "0", "0");
  // The single digits 3 and 7 must be padded, so that USERS1 holds 20240307 and keeps its eight
  // places.
  answers(date_answers("2024", "3", "7", "forec"));
  eval("(zt_cmd \"DATE_SCH\")");
  EXPECT_EQ(users1(), "\"20240307\"");
  std::string err;
  // Without a successful save, the value read after reopening would prove nothing about the
  // drawing file.
  ASSERT_EQ(host_doc_save(host_doc_current(), "", &err), RTNORM) << err;
  host_doc_close_all();
  open(AREA100);
  EXPECT_EQ(users1(), "\"20240307\"");
}

TEST_F(phases, the_date_dialog_refuses_a_day_beyond_its_month_and_setup_keeps_users1) {
  // 31 typed in January, then April: refused on the choice; cancel.
  answers("dialog date_win\n set ed_month 1\n set ed_day 31\n set ed_month 4\n press forec\n"
          " dialog ok_1\n  press accept\n set ed_day 31\n dialog ok_1\n  press accept\n"
          " set ed_year 12345\n dialog ok_1\n  press accept\n press cancel\n");
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  // The first box comes from pressing forec with 31 April, the second from typing 31 while the
  // month is 4, the third from the year 12345. The prefix is 12 characters long, so substr(12)
  // leaves the message.
  std::vector<std::string> boxes;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("ok_1 set t1=", 0) == 0) boxes.push_back(l.substr(12));
  EXPECT_EQ(boxes, (std::vector<std::string>{"M814 M816 <= 30", "M814 M816 <= 30", "M813 M816 <= 9999"}))
      << journal_text();
  EXPECT_EQ(users1(), "\"\"");
  // 29 February in any year; setup turns the families on and keeps USERS1.
  answers(date_answers("2023", "2", "29", "setup"));
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  std::vector<std::string> cmds = layer_cmds();
  ASSERT_EQ(cmds.size(), 3u) << journal_text();
  EXPECT_EQ(cmds[0], "_LAYER _THAW LR* _ON LR* _COLOR " + std::to_string(gen_def.lr_co) + " LR* \"\"");
  EXPECT_EQ(users1(), "\"\"");
}

// The sample's own date table is used here, as dates() is not called. The attached layers must get
// the same colours as the drawing's own.
TEST_F(phases, the_sample_tables_colour_the_items_of_the_attached_drawing_unit1) {
  const ads_point o = {0, 0, 0};
  ASSERT_EQ(xref_attach(ZT_T("D:\\PROJECTS\\P2417\\XREF\\UNIT1"), o, 1, 1, 1, 0), RTNORM) << host_transcript();
  answers(date_answers("2024", "06", "01", "forec"));
  host_journal_clear();
  eval("(zt_cmd \"DATE_SCH\")");
  EXPECT_EQ(cmd_of("CLR1"), colour("CLR1", 3)) << journal_text();
  EXPECT_EQ(cmd_of("EE1"), colour("EE1", 4));
  EXPECT_EQ(cmd_of("UNIT1|CLR1"), colour("UNIT1|CLR1", 3));
  EXPECT_EQ(cmd_of("UNIT1|EE1"), colour("UNIT1|EE1", 4));
}

}  // namespace
}  // namespace ly_test
