// eq_cmd NAME: equipment of the drawing (old items too), equipment of an
// attached drawing, nozzles and named parts through their owners, and the
// document buttons of the dialog "equ_name".
#include <fstream>

#include "host/win_control.h"
#include "cadkit/hcmd.h"
#include "equ_pick_fixture.h"
#include "equipment/equipment.h"
#include "host/docs.h"
#include "host/ss.h"
#include "records/cat_tab.h"

using namespace equ_test;

namespace {

// The documents the dialog's button reached: opened through the shell, or
// listed in the chooser of several documents.
std::vector<std::string> docs_reached() {
  std::vector<std::string> v;
  for (const std::string& l : host_journal_of("shell")) v.push_back(l.substr(2, l.find(' ', 2) - 2));
  const std::string row = "edata_win list list row ";
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind(row, 0) == 0) v.push_back(l.substr(l.find(' ', row.size()) + 1));
  return v;
}

// The project's link table as start-up loads it (FL_ELINK 1).
void link_rows(const std::vector<std::pair<std::string, std::string>>& rows) {
  dbft_free(tlnk);
  tlnk = dbft_new();
  dbft_define(tlnk, ZT_T("TAG_VORNEX"), ZT_T("FILE"), ZT_T(""));
  for (const auto& r : rows) {
    dbft_append_blank(tlnk);
    dbft_replace(ZT_T("TAG_VORNEX"), zt_from_utf8(r.first).c_str(), tlnk);
    dbft_replace(ZT_T("FILE"), zt_from_utf8(r.second).c_str(), tlnk);
  }
}

class equ_name_test : public equ_fixture {
 protected:
  void SetUp() override {
    equ_fixture::SetUp();
  }
  int run(const std::string& ans) {
    answers(ans);
    zt_char name[64];
    name[0] = ZT_T('-');
    name[1] = 0;
    int rc = equ_name_cmd(name, 64);
    last_name = u8(name);
    used_all();
    return rc;
  }
  std::string last_name;  // the name the command gave back
  static std::string shown(const std::string& dialog) { return "dialog " + dialog + "\n  press accept\n"; }
  static std::vector<std::string> redraws(const std::string& mode) {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of("redraw"))
      if (l.size() > mode.size() && l.substr(l.size() - mode.size() - 1) == " " + mode)
        out.push_back(l.substr(0, l.find(' ')));
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(equ_name_test, an_old_item_shows_its_box_first_and_highlights_both_layers) {
  ads_name a, body, old_body;
  item("EE12", "P-101", a, body);
  line("XE12", {0, 0, 0}, {5, 0, 0}, old_body);
  int open = host_ss_open_count();
  ASSERT_EQ(run("pick " + handle_of(old_body) + "\ndialog ok_help_1\n  press accept\n" + shown("equ_name")), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M1465")) << journal_text();
  EXPECT_EQ(last_name, "P-101");  // what reference points take
  EXPECT_TRUE(journal_begins("dialog", "equ_name set equ_t1=M187: P-101 "));
  EXPECT_TRUE(journal_has("dialog", "equ_name set equ_t2="));
  EXPECT_TRUE(journal_has("dialog", "equ_name set equ_name=M785"));
  std::vector<std::string> all = {handle_of(a), handle_of(body), handle_of(old_body)};
  std::sort(all.begin(), all.end());
  EXPECT_EQ(redraws("3"), all);
  EXPECT_EQ(redraws("4"), all);
  EXPECT_TRUE(host_db_highlighted().empty());
  EXPECT_EQ(host_ss_open_count(), open);
}

TEST_F(equ_name_test, an_item_of_an_attached_drawing_colours_its_twin_layers_while_shown) {
  gen_def.xref_co = 6;
  host_doc* here = host_doc_current();
  std::filesystem::create_directories(dir / "XREF");
  std::string err;
  host_doc* d = host_doc_open("D:\\XREF\\PLANT1.dwg", &err);
  ASSERT_NE(d, nullptr) << err;
  ads_name a, b, ob;
  // An item marked old: its anchor and bodies on XE3; one body left on EE3.
  insert("XE3", "EQUIP", {0, 0, 0}, a);
  xdata(a, {{"EQU", {{1000, "V-3001-A-RATHER-LONG-NAME-CUT", {}}}}, {"ST", {{1000, "", {}}}}});
  line("EE3", {0, 0, 0}, {10, 0, 0}, b);
  line("XE3", {0, 0, 0}, {10, 0, 0}, ob);
  EXPECT_EQ(host_doc_save(d, "", &err), RTNORM) << err;
  EXPECT_EQ(host_doc_close(d), RTNORM);
  host_doc_switch(here);
  const ads_point o = {0, 0, 0};
  ASSERT_EQ(xref_attach(ZT_T("D:\\XREF\\PLANT1"), o, 1, 1, 1, 0), RTNORM) << host_transcript();
  ads_name ins;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  int c_ee = 0, c_xe = 0;
  ASSERT_EQ(layer_color_get(ZT_T("PLANT1|EE3"), &c_ee), RTNORM);
  ASSERT_EQ(layer_color_get(ZT_T("PLANT1|XE3"), &c_xe), RTNORM);
  host_journal_clear();
  // The line on PLANT1|XE3, picked inside the attachment.
  ASSERT_EQ(run("pick near 5,0,0 in " + handle_of(ins) + "\ndialog ok_help_1\n  press accept\n" + shown("equ_name")),
            RTNORM)
      << journal_text();
  EXPECT_TRUE(journal_has("dialog", "equ_name set equ_t1=M187: V-3001-A-RATHER-LONG-NAME")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "equ_name set equ_t2=M339 PLANT1"));
  // Both layers take XREF_CO before the dialog shows and their own colours
  // after it closes.
  const std::vector<std::string> lines = host_journal_lines();
  auto first = [&](const std::string& part) {
    for (size_t i = 0; i < lines.size(); i++)
      if (lines[i].find(part) != std::string::npos) return (long)i;
    return -1L;
  };
  const long shown_at = first("equ_name set equ_t1=");
  ASSERT_GE(shown_at, 0) << journal_text();
  const std::pair<std::string, int> twins[] = {{"PLANT1|EE3", c_ee}, {"PLANT1|XE3", c_xe}};
  for (const auto& l : twins) {
    SCOPED_TRACE(l.first);
    const long coloured = first("_CO 6 " + l.first);
    const long restored = first("_CO " + std::to_string(l.second) + " " + l.first);
    EXPECT_GE(coloured, 0) << journal_text();
    EXPECT_LT(coloured, shown_at);
    EXPECT_GT(restored, shown_at) << journal_text();
  }
  int after_ee = 0, after_xe = 0;
  ASSERT_EQ(layer_color_get(ZT_T("PLANT1|EE3"), &after_ee), RTNORM);
  ASSERT_EQ(layer_color_get(ZT_T("PLANT1|XE3"), &after_xe), RTNORM);
  EXPECT_EQ(after_ee, c_ee);
  EXPECT_EQ(after_xe, c_xe);
}

TEST_F(equ_name_test, misses_layers_not_in_the_index_and_parts) {
  ads_name a, body, noz, via_noz, named, via_named, lonely, comp, via_comp;
  item("EE12", "P-101", a, body);
  // A miss (ERRNO 7) is silent; a cancel too.
  EXPECT_EQ(run("miss\n"), RTERROR);
  EXPECT_EQ(last_name, "");
  EXPECT_EQ(run("cancel\n"), RTERROR);
  EXPECT_EQ(printed_count(msg(337)), 0);
  EXPECT_TRUE(dialogs().empty());
  // An equipment layer of the drawing missing from the index.
  line("EE40", {0, 0, 0}, {1, 0, 0}, lonely);
  EXPECT_EQ(run("pick " + handle_of(lonely) + "\ndialog ok_1\n  press accept\n"), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M445|M730}"});
  // A nozzle and a named part (marked old) through their owners: RTNORM
  // after the dialog.
  nozzle("EE12", "P-101", noz);
  aux(handle_of(noz), via_noz);
  host_journal_clear();
  EXPECT_EQ(run("pick " + handle_of(via_noz) + "\n" + shown("equ_name")), RTNORM);
  EXPECT_TRUE(journal_begins("dialog", "equ_name set equ_t1=M187: P-101 ")) << journal_text();
  insert("0", "NAMED", {0, 0, 0}, named);
  xdata(named, {{"NAME", {{1000, "PANEL 7", {}}}}, {"X", {{1000, "", {}}}}});
  aux(handle_of(named), via_named);
  EXPECT_EQ(run("pick " + handle_of(via_named) + "\ndialog ok_help_1\n  press accept\n" + shown("equ_name")), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "equ_name set equ_t1=M187: PANEL 7"));
  // A component's part is no equipment: the box and the line of 146.
  component("CLR12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}}, comp);
  aux(handle_of(comp), via_comp);
  host_transcript_clear();
  host_journal_clear();
  EXPECT_EQ(run("pick " + handle_of(via_comp) + "\ndialog ok_1\n  press accept\n"), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M146}"});
  EXPECT_EQ(host_transcript(), "\nM146");
}

TEST_F(equ_name_test, the_document_buttons_follow_the_link_settings) {
  if (!HOST_WIN_SUBSTITUTE) GTEST_SKIP() << "the shell is the machine's own on a Windows build: what it opens is not journaled";
  ads_name a, body;
  item("EE12", "P-101", a, body);
  std::filesystem::create_directories(prj_file("LINK"));
  for (const char* f : {"P-101.PDF", "P-101A.DOC", "P-102.PDF", "SHEET-7.PDF"})
    std::ofstream(prj_file(std::string("LINK/") + f)) << "x";
  struct doc_case {
    int fl_elink, fl_edata;
    std::vector<std::pair<std::string, std::string>> links;
    std::vector<std::string> opened;  // empty: the button is disabled
  } cases[] = {
      {0, 1, {}, {"P-101.PDF"}},
      {0, 0, {}, {"P-101.PDF", "P-101A.DOC"}},
      {1, 1, {{"P-101", "SHEET-7.PDF"}}, {"SHEET-7.PDF"}},
      {1, 1, {{"P-102", "P-102.PDF"}}, {}},
  };
  fl_krm_lin = 0;
  for (const doc_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fl_elink) + " " + std::to_string(c.fl_edata));
    gen_def.fl_elink = (short)c.fl_elink;
    gen_def.fl_edata = (short)c.fl_edata;
    link_rows(c.links);
    host_journal_clear();
    std::string press = c.opened.empty()         ? ""
                        : c.opened.size() == 1 ? "  press edata\n"
                                               : "  press edata\n  dialog edata_win\n    press cancel\n";
    ASSERT_EQ(run("pick " + handle_of(body) + "\ndialog equ_name\n" + press + "  press accept\n"), RTNORM);
    std::vector<std::string> got = docs_reached();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.opened);
    EXPECT_EQ(journal_has("dialog", "equ_name mode edata 1"), c.opened.empty()) << journal_text();
    EXPECT_TRUE(journal_has("dialog", "equ_name mode pdata 1"));
  }
  // An empty name disables both buttons.
  ads_name a2, b2;
  item("EE13", "", a2, b2);
  host_journal_clear();
  ASSERT_EQ(run("pick " + handle_of(b2) + "\n" + shown("equ_name")), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "equ_name mode edata 1"));
  EXPECT_TRUE(journal_has("dialog", "equ_name mode pdata 1"));
}

}  // namespace
