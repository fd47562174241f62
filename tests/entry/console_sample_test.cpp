// The developer console in a drawing of the sample project set up by
// zt_ini: the lists of the drawing's lines and equipment, the tables in
// memory and in the list viewer; and the platform switch of set_par_zt,
// whose wording lasts until the next full start-up.
#include "sample_fixture.h"

using namespace sample;

namespace {

class console_sample : public sample_test {
 protected:
  void SetUp() override {
    sample_test::SetUp();
    open(AREA100);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1);
    host_journal_clear();
    host_transcript_clear();
  }
  static void prt(const std::string& word) {
    host_lisp_result r{};
    host_lisp_eval("(prt \"" + word + "\")", &r);
    EXPECT_EQ(r.type, RTVOID) << word;
  }
  // The rows a dialog's list showed, trailing blanks removed (the journal
  // writes a tab as \t).
  static std::vector<std::string> rows_of(const std::string& dialog) {
    std::vector<std::string> rows;
    const std::string head = dialog + " list list row ";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) {
        std::string r = l.substr(head.size());
        r = r.substr(r.find(' ') + 1);
        r = r.substr(0, r.find_last_not_of(' ') + 1);
        for (size_t at = r.find("\\t"); at != std::string::npos; at = r.find("\\t", at + 1)) r.replace(at, 2, "\t");
        rows.push_back(r);
      }
    return rows;
  }
  static std::vector<std::string> tiles_of(const std::string& dialog) {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(dialog + " set ", 0) == 0) out.push_back(l.substr(dialog.size() + 5));
    return out;
  }
  static std::string pad(const std::string& s, size_t n) { return s + std::string(n > s.size() ? n - s.size() : 0, ' '); }
};

const char* k_ok = "dialog %s\n  press accept\n";
std::string ok(const std::string& dialog) {
  char b[200];
  std::snprintf(b, sizeof b, k_ok, dialog.c_str());
  return b;
}

}  // namespace

TEST_F(console_sample, the_drawings_lines_and_equipment_sorted_in_their_lists) {
  answers(ok("line_list") + ok("equ_list"));
  prt("LINE_LIST");
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(tiles_of("line_list"), (std::vector<std::string>{"title=" + msg(429), "list_t=" + msg(430)}));
  EXPECT_EQ(rows_of("line_list"),
            (std::vector<std::string>{
                pad("24001-CW-150-B1A", 35) + "\t" + pad("B1A", 9) + "\t" + pad("", 6) + "\t" + pad("150", 6) +
                    "\t  2.00\t  0.00\tLR1",
                pad("24002-CR-150-B1A", 35) + "\t" + pad("B1A", 9) + "\t" + pad("", 6) + "\t" + pad("150", 6) +
                    "\t  2.00\t  0.00\tLR2",
            }));
  prt("EQU_LIST");
  EXPECT_EQ(tiles_of("equ_list"), (std::vector<std::string>{"title=" + msg(789), "list_t=" + msg(790)}));
  ASSERT_EQ(rows_of("equ_list").size(), 1u);
  EXPECT_EQ(rows_of("equ_list")[0].substr(0, 7), "P-2401A");
  EXPECT_EQ(rows_of("equ_list")[0].substr(rows_of("equ_list")[0].size() - 4), "\tEE1");
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(console_sample, the_tables_in_memory) {
  prt("tcod");
  const std::string t = host_transcript();
  EXPECT_EQ(t.rfind("\nStructure for dbft    : tcod\nNumber of data records: ", 0), 0u) << t.substr(0, 200);
  EXPECT_NE(t.find("\n(\n(\""), std::string::npos) << "the rows follow";
  host_transcript_clear();
  prt("tcoda");  // not read before a command needs it
  prt("t_uni");
  EXPECT_EQ(host_transcript().rfind("\nStructure for dbft    : tpcla_uni", 0), 0u);
  EXPECT_NE(host_transcript().find("\nStructure for dbft    : ticla_uni"), std::string::npos);
  host_transcript_clear();
  prt("l_lin");
  EXPECT_EQ(host_transcript().rfind("\nStructure for dbf     : l_lin\nNumber of data records: 2", 0), 0u)
      << host_transcript().substr(0, 200);
}

TEST_F(console_sample, tables_in_the_list_viewer) {
  answers(ok("pcla_list") + ok("icla_list") + ok("cod_list"));
  prt("PCLA");
  EXPECT_EQ(tiles_of("pcla_list"),
            (std::vector<std::string>{"title=" + msg(431) + " " + u8(rec()->pcla_load), "list_t=" + msg(432) + msg(1004)}));
  EXPECT_FALSE(rows_of("pcla_list").empty());
  // PIP keeps the table's order (DN 15 first), the codes are sorted.
  prt("PIP");
  std::vector<std::string> pip = rows_of("icla_list");
  ASSERT_GE(pip.size(), 2u);
  EXPECT_EQ(pip[0].substr(0, 2), "15") << pip[0];
  prt("COD_COD");
  std::vector<std::string> cod = rows_of("cod_list");
  ASSERT_GE(cod.size(), 2u);
  EXPECT_TRUE(std::is_sorted(cod.begin(), cod.end()));
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(console_sample, the_platform_switch_chooses_the_wording_until_the_next_full_start_up) {
  const bool zw = ZT_HOST_PLATFORM == 2;
  host_lisp_eval(zw ? "(set_par_zt \"OS\" \"x86\")" : "(set_par_zt \"OS\" \"x64\")");
  std::filesystem::create_directories(file("PROJECTS/P2418"));
  answers("dialog ok_help_1\n  press accept\n");
  open("D:\\PROJECTS\\P2418\\MODEL.dwg");
  zt_ini();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + msg(zw ? 1318 : 1354))) << journal_text();
  // Every drawing closed: the full start-up takes the build's platform again.
  host_doc_close_all();
  open(AREA100);
  zt_ini();
  host_journal_clear();
  answers("dialog ok_help_1\n  press accept\n");
  open("D:\\PROJECTS\\P2418\\MODEL.dwg");
  zt_ini();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + msg(zw ? 1354 : 1318))) << journal_text();
}
