// Line and equipment status: the statuses given in the dialog, marked by
// list or by selection, written back to their own items on acceptance.
#include <gtest/gtest.h>

#include "annotation/annotation.h"
#include "base/dbf_typed.h"
#include "cadkit/xdata.h"
#include "catalogue/line_list.h"
#include "ly_fixture.h"

namespace ly_test {
namespace {

// Each test scripts the status_el dialog, runs STATUS_LIN or STATUS_EQU, and compares the rows
// shown in the journal with the ST xdata on the anchor inserts. Statuses set directly on an insert
// reach the list only after the index is built again.
class status : public ly_fixture {
 protected:
  // The anchor insert of a block on a layer.
  static void anchor(const std::string& layer, const std::string& blk, ads_name e) {
    // ASSERT and FAIL work only in a function returning void, so the entity found goes out through
    // e.
    ads_name x;
    ASSERT_EQ(acdbEntNext(nullptr, x), RTNORM);
    do {
      struct resbuf* d = acdbEntGet(x);
      std::string t, l, b;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) l = u8(r->resval.rstring);
        if (r->restype == 2) b = u8(r->resval.rstring);
      }
      acutRelRb(d);
      // An empty blk accepts whichever insert comes first on the layer; otherwise the block name
      // must match too.
      if (t == "INSERT" && l == layer && (blk.empty() || b == blk)) {
        e[0] = x[0];
        e[1] = x[1];
        return;
      }
    } while (acdbEntNext(x, x) == RTNORM);
    FAIL() << "no " << blk << " on " << layer;
  }
  static std::string st_of(const std::string& layer, const std::string& blk) {
    ads_name e;
    anchor(layer, blk, e);
    zt_char out[100] = ZT_T("");
    if (xdata_get(e, app_zt, ZT_T("ST"), 1000, out, 100) != RTNORM) return "<none>";
    return u8(out);
  }
  static void set_st(const std::string& layer, const std::string& blk, const std::string& st) {
    ads_name e;
    anchor(layer, blk, e);
    // The converted text is held in a named variable because build_list is given a pointer into
    // it.
    zstr s = zs(st);
    list_cell* spec = build_list(1001, app_zt, 0);
    // The strings ST and the value form a sublist under the application cell, the same key that
    // st_of reads back. spec takes the returned list, and that is the one to free.
    spec = list_append_sub(build_list(1000, ZT_T("ST"), 1000, s.c_str(), 0), spec);
    ASSERT_EQ(xdata_put_add(e, spec), RTNORM);
    list_free(spec);
  }
  static std::vector<std::string> list_rows() {
    std::vector<std::string> rows;
    const std::string head = "status_el list list";
    for (const std::string& l : host_journal_of("dialog")) {
      // Refilling the list starts the rows over, so the result is the list as last shown.
      if (l.rfind(head + " new", 0) == 0) rows.clear();
      if (l.rfind(head + " row ", 0) == 0) {
        std::string r = l.substr(head.size() + 5);
        rows.push_back(r.substr(r.find(' ') + 1));
      }
    }
    return rows;
  }
  static int entmods() {
    int n = 0;
    // Both entmod and entupd count as writes, over the whole journal, so it must be cleared before
    // the run being measured.
    for (const std::string& l : host_journal_lines())
      if (l.rfind("entmod", 0) == 0 || l.rfind("entupd", 0) == 0) n++;
    return n;
  }
};

TEST_F(status, marked_lines_get_the_chosen_status_and_only_changed_rows_are_written) {
  // The index pointer is kept to show that accepting without changes leaves the same index object
  // in place.
  dbf* before = rec()->l_lin;
  answers("dialog status_el\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_LIN\")");
  EXPECT_EQ(list_rows().size(), 2u) << journal_text();
  EXPECT_EQ(entmods(), 0);
  EXPECT_EQ(rec()->l_lin, before);  // not rebuilt

  // Two rows marked: both get ISSUED, then both TESTED before accept.
  answers("dialog status_el\n rows list 0 1\n set act_st 1\n press mod_st\n set act_st 3\n press mod_st\n"
          " press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_LIN\")");
  // The dialog shows the description of the chosen status, "Pressure tested", while the item
  // itself stores the code TESTED.
  EXPECT_TRUE(journal_has("dialog", "status_el set act_st_t=Pressure tested")) << journal_text();
  EXPECT_EQ(st_of("LR1", "LINE"), "TESTED");
  EXPECT_EQ(st_of("LR2", "LINE"), "TESTED");
  // The index shows the new statuses.
  dbf* l = rec()->l_lin;
  // dbf_field reads the row at curr, so the loop moves the table's own cursor, starting from the
  // head.
  for (l->curr = l->head; l->curr; l->curr = l->curr->cdr) EXPECT_EQ(u8(dbf_field(ZT_T("ST_1000"), l)->resval.rstring), "TESTED");

  // Nothing marked: the box, and nothing changes on cancel.
  answers("dialog status_el\n set act_st 0\n press mod_st\n dialog ok_1\n  press accept\n press cancel\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_LIN\")");
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M1092"));
  EXPECT_EQ(st_of("LR1", "LINE"), "TESTED");
}

TEST_F(status, a_selected_component_marks_its_line) {
  ads_name comp;
  anchor("CLR1", "", comp);
  // No row is marked by hand: the component picked on CLR1 has to mark the line anchored on LR1.
  // Status item 2 is ERECTED.
  answers("dialog status_el\n press gra_sel\nselect " + handle_of(comp) +
          "\ndialog status_el\n set act_st 2\n press mod_st\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_LIN\")");
  EXPECT_EQ(st_of("LR1", "LINE"), "ERECTED") << journal_text();
  EXPECT_NE(st_of("LR2", "LINE"), "ERECTED");
}

TEST_F(status, two_items_of_equal_name_each_get_their_own_status) {
  ads_name e;
  // The second item gets the name that EE1 already has, so a write that looked the item up by name
  // could reach the wrong one.
  equ_def("EE7", "P-2401A", e);
  set_st("EE7", "EQUIP", "OLD");
  // The index is built after OLD is set, so that the list can show it.
  ASSERT_EQ(equ_index_build(), RTNORM);
  // The row of the second item: its status shows OLD.
  answers("dialog status_el\n press cancel\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_EQU\")");
  std::vector<std::string> rows = list_rows();
  ASSERT_EQ(rows.size(), 2u) << journal_text();
  // Two equal names have no order the test could rely on, so the row is found by its status.
  int old_row = rows[0].find("OLD") != std::string::npos ? 0 : 1;
  std::string keep = st_of("EE1", "EQUIP");
  // Item 1 of the equipment statuses is DELIVERED, whereas item 1 of the line statuses is ISSUED;
  // the two commands use separate tables.
  answers("dialog status_el\n rows list " + std::to_string(old_row) + "\n set act_st 1\n press mod_st\n press accept\n");
  eval("(zt_cmd \"STATUS_EQU\")");
  EXPECT_EQ(st_of("EE7", "EQUIP"), "DELIVERED");
  EXPECT_EQ(st_of("EE1", "EQUIP"), keep);
}

TEST_F(status, a_status_longer_than_the_list_holds_is_shown_cut_and_left_alone) {
  set_st("EE1", "EQUIP", "VERYLONGSTATUS1");
  ASSERT_EQ(equ_index_build(), RTNORM);
  answers("dialog status_el\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_EQU\")");
  ASSERT_EQ(list_rows().size(), 1u);
  // After a 25-character column and a tab, the 15 characters of VERYLONGSTATUS1 are cut to the
  // first 10, VERYLONGST.
  EXPECT_EQ(list_rows()[0].substr(25), "\\tVERYLONGST");
  // Accepting must not write the cut text back over the full status.
  EXPECT_EQ(st_of("EE1", "EQUIP"), "VERYLONGSTATUS1");
}

TEST_F(status, a_missing_or_empty_status_table_ends_with_its_box) {
  // The equipment table is removed altogether, while the line table further down exists but has no
  // rows. The two cases end in different boxes, ok_1 and ok_help_1.
  std::filesystem::remove(prj_file("DBF/P2417STE.DBF"));
  answers("dialog ok_1\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_EQU\")");
  EXPECT_TRUE(journal_has("dialog", "ok_1 set title=M445 M23")) << journal_text();
  EXPECT_TRUE(host_journal_of("dialog").size() > 0);
  make_table(prj_file("DBF/P2417STL.DBF"), "field STATUS C 10\nfield DES_E C 40\nrows\n");
  answers("dialog ok_help_1\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"STATUS_LIN\")");
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M1086")) << journal_text();
}

}  // namespace
}  // namespace ly_test
