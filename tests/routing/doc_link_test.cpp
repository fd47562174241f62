// Linked documents and the P&ID data window on the sample project: the
// link-table lookup by prefix, opening a document in its folder, the
// chooser of several documents and the record of a P&ID list.
#include <fstream>

#include "host/win_control.h"
#include "pick_fixture.h"
#include "host/win.h"
#include "records/cat_tab.h"
#include "routing/doc_link.h"

using namespace pick_test;

namespace {

class doc_link_test : public pick_fixture {
 protected:
  dbft* docs = nullptr;
  void SetUp() override {
    pick_fixture::SetUp();
    docs = dbft_new();
    ASSERT_EQ(dbft_define(docs, ZT_T("NAME"), ZT_T("")), RTNORM);
  }
  void TearDown() override {
    dbft_free(docs);
    pick_fixture::TearDown();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    for (txt_node* r = docs->head; r; r = r->next) v.push_back(u8(dbft_value_node(r, 1)->txt));
    return v;
  }
  void touch(const std::string& rel) {
    std::filesystem::create_directories(prj_file(rel).parent_path());
    std::ofstream(prj_file(rel)) << "x";
  }
  // The link table as start-up leaves it (rows of TAG_VORNEX and FILE).
  static void link_table(const std::vector<std::pair<std::string, std::string>>& rows) {
    dbft_free(tlnk);
    tlnk = dbft_new();
    ASSERT_EQ(dbft_define(tlnk, ZT_T("TAG_VORNEX"), ZT_T("FILE"), ZT_T("")), RTNORM);
    for (const auto& r : rows) {
      ASSERT_EQ(dbft_append_blank(tlnk), RTNORM);
      dbft_replace(ZT_T("TAG_VORNEX"), zs(r.first).c_str(), tlnk);
      dbft_replace(ZT_T("FILE"), zs(r.second).c_str(), tlnk);
    }
  }
};

TEST_F(doc_link_test, the_link_table_gives_every_document_of_a_tag_prefix) {
  link_table({{"P-10      ", "  C:\\DOC\\A.PDF "}, {"P-101     ", "B.PDF"}, {"P-10      ", "   "},
              {"P-2       ", "C.PDF"}, {"P-10      ", "D.DWG"}});
  EXPECT_EQ(lnk_lookup(ZT_T("P-10"), docs), RTNORM);
  EXPECT_EQ(names(), (std::vector<std::string>{"C:\\DOC\\A.PDF", "B.PDF", "D.DWG"}));
  dbft* none = dbft_new();
  dbft_define(none, ZT_T("NAME"), ZT_T(""));
  EXPECT_EQ(lnk_lookup(ZT_T("Q-1"), none), RTERROR);
  dbft_free(none);
}

TEST_F(doc_link_test, a_document_opens_in_its_own_folder) {
  if (!HOST_WIN_SUBSTITUTE) GTEST_SKIP() << "the shell is the machine's own on a Windows build: what it opens is not journaled";
  touch("LINK/A.PDF");
  touch("DOC/X.PDF");
  touch("LINK/B.dxf");  // the host keeps drawings as .dxf files
  struct open_case {
    std::string doc, shell;
  } const cases[] = {
      {"A.PDF", "- A.PDF - 1 dir=" PRJ "\\LINK"},
      {PRJ "\\DOC\\X.PDF", "- X.PDF - 1 dir=" PRJ "\\DOC"},
      {PRJ "/DOC/X.PDF", "- X.PDF - 1 dir=" PRJ "/DOC"},
  };
  for (const open_case& c : cases) {
    SCOPED_TRACE(c.doc);
    host_journal_clear();
    EXPECT_GT(doc_open(zs(c.doc).c_str()), 32);
    EXPECT_TRUE(journal_has("shell", c.shell)) << journal_text();
    EXPECT_TRUE(boxes().empty());
  }
  // A drawing is warned about and opened all the same.
  host_journal_clear();
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_GT(doc_open(ZT_T("B.DWG")), 32);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M448|M256}"});
  EXPECT_TRUE(journal_has("shell", "- B.DWG - 1 dir=" PRJ "\\LINK")) << journal_text();
}

TEST_F(doc_link_test, missing_or_refused_documents_are_reported_as_failures) {
#if !HOST_WIN_SUBSTITUTE
  GTEST_SKIP() << "the shell is the machine's own on a Windows build: its results cannot be set";
#else
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(doc_open(ZT_T("NONE.PDF")), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{host_journal_escape("ok_help_1{M446|M23 " PRJ "\\LINK\\NONE.PDF}")});
  EXPECT_TRUE(host_journal_of("shell").empty());
  EXPECT_TRUE(printed("\nM445 M23 " PRJ "\\LINK\\NONE.PDF"));

  touch("LINK/A.XYZ");
  host_journal_clear();
  host_shell_set_result(SE_ERR_NOASSOC);
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(doc_open(ZT_T("A.XYZ")), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M445 A.XYZ|M784}"});
#endif
}

TEST_F(doc_link_test, one_document_opens_at_once_and_several_are_chosen_in_a_list_that_stays) {
  if (!HOST_WIN_SUBSTITUTE) GTEST_SKIP() << "the shell is the machine's own on a Windows build: what it opens is not journaled";
  touch("LINK/A.PDF");
  touch("LINK/B.PDF");
  dbft_append_blank(docs);
  dbft_replace(ZT_T("NAME"), ZT_T("A.PDF"), docs);
  EXPECT_GT(edata_open(docs), 32);
  EXPECT_EQ(host_journal_of("shell").size(), 1u);
  EXPECT_TRUE(dialogs().empty());

  host_journal_clear();
  dbft_append_blank(docs);
  dbft_replace(ZT_T("NAME"), ZT_T("B.PDF"), docs);
  answers("dialog edata_win\n  rows list 1\n  press accept\n  rows list 0\n  press accept\n  press cancel\n");
  EXPECT_EQ(edata_open(docs), RTNORM);
  EXPECT_EQ(host_journal_of("shell"),
            (std::vector<std::string>{host_journal_escape("- B.PDF - 1 dir=" PRJ "\\LINK"),
                                      host_journal_escape("- A.PDF - 1 dir=" PRJ "\\LINK")}));
  EXPECT_EQ(dialogs(), std::vector<std::string>{"edata_win"});
  EXPECT_TRUE(journal_has("dialog", "edata_win set edata_win=M800")) << journal_text();
}

class krm_win_test : public doc_link_test {
 protected:
  void SetUp() override {
    doc_link_test::SetUp();
    make_table(prj_file("DBF_D/P2417EQU.DBF"),
               "field EQUIP C 10\nfield DES C 20\nrows\nP-101 | Pump one\nP-1011 | Pump two\n");
    make_table(prj_file("DBF_D/P2417VLV.DBF"), "field TAG C 10\nfield DES C 20\nrows\nV-7 | Gate valve\n");
    // A project without the P&ID line list (the sample has one).
    std::filesystem::remove(prj_file("DBF_D/P2417LIN.DBF"));
  }
  static std::string shown_rows() {
    std::string s;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind("win_list_60 list list", 0) == 0 || l.rfind("win_list_60 set", 0) == 0) s += l + "\n";
    return s;
  }
};

TEST_F(krm_win_test, a_nozzle_type_reads_the_equipment_list_and_shows_the_first_match) {
  answers("dialog win_list_60\n  press accept\n");
  EXPECT_EQ(krm_data_win(ZT_T(" P-101 "), ZT_T("NOZ1  ")), RTNORM);
  EXPECT_TRUE(printed("M89" PRJ "\\DBF_D\\P2417EQU.DBF")) << host_transcript();
  std::string rows = shown_rows();
  EXPECT_NE(rows.find("Pump one"), std::string::npos) << journal_text();
  EXPECT_EQ(rows.find("Pump two"), std::string::npos) << rows;
  EXPECT_TRUE(journal_has("dialog", "win_list_60 set list_t=M803")) << journal_text();
}

TEST_F(krm_win_test, a_further_type_reads_its_own_list_by_tag) {
  answers("dialog win_list_60\n  press accept\n");
  EXPECT_EQ(krm_data_win(ZT_T("V-7"), ZT_T("VLV")), RTNORM);
  EXPECT_NE(shown_rows().find("Gate valve"), std::string::npos) << journal_text();
}

TEST_F(krm_win_test, refusals_end_after_their_box) {
  struct refusal {
    const char* value;
    const char* type;
    std::string box;
  } const cases[] = {
      {"P-101", "      ", "ok_help_1{M446|M1287}"},
      {"P-9", "EQU   ", "ok_help_1{M446|M802}"},
      {"L-1", "LINE  ", "ok_1{M445 M23|" PRJ "\\DBF_D\\P2417LIN.DBF}"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.type);
    host_journal_clear();
    answers(c.box.rfind("ok_1", 0) == 0 ? "dialog ok_1\n  press accept\n" : "dialog ok_help_1\n  press accept\n");
    EXPECT_EQ(krm_data_win(zs(c.value).c_str(), zs(c.type).c_str()), RTERROR);
    EXPECT_EQ(boxes(), std::vector<std::string>{host_journal_escape(c.box)});
    std::vector<std::string> shown = dialogs();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "win_list_60"), 0);
  }
}

}  // namespace
