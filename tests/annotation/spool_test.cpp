// Spool numbering: typed numbers, the sorted spool list, assignments to
// the current line's components, and the spools shown in colour or
// highlighted.
#include <gtest/gtest.h>

#include "annotation/annotation.h"
#include "cadkit/xdata.h"
#include "catalogue/line_list.h"
#include "ly_fixture.h"

namespace ly_test {
namespace {

// Each test queues dialog answers, runs SPOOL through eval and then checks two traces: the dialog,
// command and redraw lines in the host journal, and the xdata or layers of the components
// themselves. The journal is cleared just before the run, so that set-up work doesn't show up in
// the checks.
class spools : public ly_fixture {
 protected:
  void SetUp() override {
    ly_fixture::SetUp();
    // The colour list: highlighting, then colour numbers.
    acad_free(msg_table[560]);
    // Unescaped, the entry reads H\1\2\3\, so item 0 of the colour list is H, item 1 is "1" and
    // item 2 is "2". The text comes from acad_strdup because table entries are released with
    // acad_free.
    msg_table[560] = acad_strdup(ZT_T("H\\1\\2\\3\\"));
  }
  // The inserts on a layer, by handle.
  static std::vector<std::string> inserts_on(const std::string& layer) {
    // The result follows drawing order, so two calls on an unchanged drawing give equal vectors
    // that can be compared whole. An empty drawing gives an empty vector.
    std::vector<std::string> v;
    ads_name x;
    if (acdbEntNext(nullptr, x) != RTNORM) return v;
    do {
      struct resbuf* d = acdbEntGet(x);
      std::string t, l;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) l = u8(r->resval.rstring);
      }
      acutRelRb(d);
      if (t == "INSERT" && l == layer) v.push_back(handle_of(x));
    } while (acdbEntNext(x, x) == RTNORM);
    return v;
  }
  // The spool is the three characters at offsets 65 to 67 of the LCC string. A string shorter than
  // 68 gives "", which stays distinct from a blank spool of three spaces.
  static std::string spool_of(const std::string& h) {
    ads_name e;
    acdbHandEnt(zs(h).c_str(), e);
    zt_char out[200] = ZT_T("");
    xdata_get(e, app_zt, ZT_T("LCC"), 1000, out, 200);
    std::string s = u8(out);
    return s.size() >= 68 ? s.substr(65, 3) : "";
  }
  static std::vector<std::string> popup_rows(const std::string& key) {
    std::vector<std::string> rows;
    const std::string head = "spool list " + key;
    for (const std::string& l : host_journal_of("dialog")) {
      // A "new" entry starts the list again, so only its last filling is returned.
      if (l.rfind(head + " new", 0) == 0) rows.clear();
      if (l.rfind(head + " row ", 0) == 0) {
        // The 5 skips " row ", then the row index goes up to its space: from "0 A1 " the row "A1 "
        // is left, with its padding kept.
        std::string r = l.substr(head.size() + 5);
        rows.push_back(r.substr(r.find(' ') + 1));
      }
    }
    return rows;
  }
  static std::vector<std::string> box_texts() {
    std::vector<std::string> v;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind("ok_1_40 set t1=", 0) == 0) v.push_back(l.substr(15));
    return v;
  }
};

TEST_F(spools, typed_numbers_are_cut_upper_cased_and_kept_sorted) {
  // "  a1" loses its leading blanks and is padded to "A1 ", while 12345 is cut to 123. Typing a1 a
  // second time must not add a second row.
  answers("dialog spool\n set new \"  a1\"\n set new 12345\n set new \"  a1\"\n press cancel\n");
  host_journal_clear();
  eval("(zt_cmd \"SPOOL\")");
  EXPECT_TRUE(journal_has("dialog", "spool set new=A1 ")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "spool set new=123"));
  EXPECT_EQ(popup_rows("tspool"), (std::vector<std::string>{"   ", "123", "A1 "}));
}

TEST_F(spools, an_assignment_counts_only_the_changed_components_of_the_current_line) {
  std::vector<std::string> line1 = inserts_on("CLR1");
  // Two components are picked and the third is the untouched control, so the indexes below need at
  // least three.
  ASSERT_GE(line1.size(), 3u);
  ads_name other;
  block("CMP");
  insert("CLR5", "CMP", {0, 0, 0}, other);
  // This component carries another line's number, 24005. It is picked along with the others but
  // must be left out of the count and keep its blank spool.
  xdata(other, {{"LCC", {{1000, lcc("VGA", "24005"), {}}}}});
  std::string sel = "select " + line1[0] + " " + line1[1] + " " + handle_of(other) + "\n";
  // The same selection is assigned twice. The first pass changes two components, the second finds
  // them already on S1 and must report 0.
  answers("dialog spool\n set new s1\n press change\n" + sel + "dialog ok_1_40\n press accept\n"
          "dialog spool\n press change\n" + sel + "dialog ok_1_40\n press accept\n dialog spool\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"SPOOL\")");
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"M557 2  M550", "M557 0  M550"})) << journal_text();
  EXPECT_EQ(spool_of(line1[0]), "S1 ");
  EXPECT_EQ(spool_of(line1[1]), "S1 ");
  EXPECT_EQ(spool_of(line1[2]), "   ");
  EXPECT_EQ(spool_of(handle_of(other)), "   ");
}

TEST_F(spools, the_colour_display_leaves_every_component_on_its_layer) {
  // Handles and the colour of layer 0 are recorded first, because the display may move components
  // between layers while it is shown and must put them all back.
  std::vector<std::string> line1 = inserts_on("CLR1");
  int c0 = color_of("0");
  std::vector<std::string> on0 = inserts_on("0");
  // Colour item 1 ("1"): every spool (here the blank one) through an undo mark.
  answers("dialog spool\n set color 1\n press scan\ndialog ok_1_40\n press accept\ndialog spool\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"SPOOL\")");
  EXPECT_TRUE(journal_has("cmd", "_UNDO _M")) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_UNDO _B"));
  // All spools are still blank here, so the count must equal the number of components on CLR1.
  EXPECT_EQ(box_texts(), std::vector<std::string>{std::to_string(line1.size()) + " M558"});
  EXPECT_EQ(inserts_on("CLR1"), line1);
  EXPECT_EQ(inserts_on("0"), on0);
  EXPECT_EQ(color_of("0"), c0);

  // "H" only highlights: no undo mark, layer 0 keeps its colour.
  answers("dialog spool\n set color 0\n press scan\ndialog ok_1_40\n press accept\ndialog spool\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"SPOOL\")");
  EXPECT_FALSE(journal_has("cmd", "_UNDO _M"));
  // Redraw mode 3 highlights an entity and mode 4 takes the highlight off again, so both must
  // appear for the same handle.
  EXPECT_TRUE(journal_has("redraw", line1[0] + " 3")) << journal_text();
  EXPECT_TRUE(journal_has("redraw", line1[0] + " 4"));
  EXPECT_EQ(color_of("0"), c0);

  // A refused undo mark falls back to highlighting; no layer changes.
  host_cmd_refuse("_UNDO");
  // Item 2 is a colour number, which would need the undo mark; with _UNDO refused the command has
  // to highlight instead.
  answers("dialog spool\n set color 2\n press scan\ndialog ok_1_40\n press accept\ndialog spool\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"SPOOL\")");
  // The refusal is lifted before the checks, so it covers this one run only.
  host_cmd_refuse("_UNDO", false);
  EXPECT_TRUE(journal_has("redraw", line1[0] + " 3")) << journal_text();
  EXPECT_EQ(inserts_on("CLR1"), line1);
  EXPECT_EQ(color_of("0"), c0);
}

TEST_F(spools, pick_switches_to_the_line_of_the_picked_component) {
  ads_name def, comp;
  line_def("LR5", "24005-XX-050-B1A", def);
  // The new line has to be in the line list before the command starts, or the pick could not
  // switch to it.
  ASSERT_EQ(line_list_refresh(), RTNORM);
  block("CMP");
  insert("CLR5", "CMP", {0, 0, 0}, comp);
  xdata(comp, {{"LCC", {{1000, lcc("VGA", "24005-XX-050-B1A"), {}}}}});
  answers("dialog spool\n press pick\npick " + handle_of(comp) + " at 1,0,0\ndialog spool\n press cancel\n");
  host_journal_clear();
  eval("(zt_cmd \"SPOOL\")");
  std::vector<std::string> sets;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("spool set line=", 0) == 0) sets.push_back(l.substr(15));
  // One entry comes from opening the dialog and one from reopening it after the pick; they must
  // name different lines.
  ASSERT_EQ(sets.size(), 2u) << journal_text();
  EXPECT_NE(sets[0], sets[1]);
  EXPECT_EQ(popup_rows("tspool"), std::vector<std::string>{"   "});
}

}  // namespace
}  // namespace ly_test
