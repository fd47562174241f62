// The open-drawing records: keys by folder and name, the folder-length
// limit, release on unload, and allocation failures.
#include "cadkit/ldwg_curr.h"
#include "startup_fixture.h"

namespace {

class ldwg_test : public startup_test {};

TEST_F(ldwg_test, a_record_holds_the_key_name_folder_and_empty_tables) {
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  ASSERT_NE(ldwg_curr, nullptr);
  EXPECT_EQ(u8(ldwg_curr->dwgname), "C:\\P1\\MODEL");
  EXPECT_EQ(u8(ldwg_curr->name), "MODEL");
  EXPECT_EQ(u8(ldwg_curr->curr_dir), "C:\\P1");
  EXPECT_EQ(ldwg_curr->kind, 0);
  EXPECT_EQ(ldwg_curr->zt_ok, 0);
  EXPECT_NE(ldwg_curr->tpcla, nullptr);
  EXPECT_NE(ldwg_curr->tbra, nullptr);
  EXPECT_NE(ldwg_curr->l_lin, nullptr);
  EXPECT_NE(ldwg_curr->l_equ, nullptr);
  EXPECT_EQ(ldwg_curr->mto_tag_tab, nullptr);
  // Found again, not appended again; without creation it is found as well.
  ldwg_rec* first = ldwg_curr;
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  EXPECT_EQ(ldwg_curr, first);
  ASSERT_EQ(find_ldwg_curr(0), RTNORM);
  EXPECT_EQ(ldwg_curr, first);
  EXPECT_EQ(record_count(), 1);
}

TEST_F(ldwg_test, drawings_get_records_by_folder_and_by_name_up_to_the_final_extension) {
  // Same name in two folders; and two names that differ only after their
  // first dot, which must never share a record.
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  open("C:\\P2\\MODEL.dwg");
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  host_doc* ab = open("C:\\P1\\A.B.dwg");
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  EXPECT_EQ(u8(ldwg_curr->name), "A");
  host_doc* ac = open("C:\\P1\\a.c.dwg");
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  EXPECT_EQ(u8(ldwg_curr->name), "A");
  ldwg_curr->zt_ok = 1;
  EXPECT_EQ(keys(), (std::vector<std::string>{"C:\\P1\\MODEL", "C:\\P2\\MODEL", "C:\\P1\\A.B", "C:\\P1\\A.C"}));

  // Closing A.B frees its own record only: A.C keeps its ready record.
  ASSERT_EQ(host_doc_close(ab), RTNORM);
  EXPECT_EQ(keys(), (std::vector<std::string>{"C:\\P1\\MODEL", "C:\\P2\\MODEL", "C:\\P1\\A.C"}));
  ASSERT_EQ(host_doc_switch(ac), RTNORM);
  ASSERT_EQ(find_ldwg_curr(0), RTNORM);
  EXPECT_EQ(ldwg_curr->zt_ok, 1);
}

TEST_F(ldwg_test, unloading_a_drawing_without_a_record_changes_nothing) {
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  host_doc* other = open("C:\\P1\\OTHER.dwg");
  host_journal_clear();
  EXPECT_EQ(dwg_unload(), RTERROR);
  EXPECT_EQ(ldwg_curr, nullptr);
  EXPECT_EQ(keys(), std::vector<std::string>{"C:\\P1\\MODEL"});
  ASSERT_EQ(host_doc_close(other), RTNORM);
  EXPECT_EQ(keys(), std::vector<std::string>{"C:\\P1\\MODEL"});
  // Dropping without a current record, or with one that is not in the list.
  EXPECT_EQ(ldwg_drop(), RTERROR);
  ldwg_rec* stray = ldwg_new();
  ASSERT_NE(stray, nullptr);
  ldwg_curr = stray;
  EXPECT_EQ(ldwg_drop(), RTERROR);
  EXPECT_EQ(keys(), std::vector<std::string>{"C:\\P1\\MODEL"});
  ldwg_free(stray);
  ldwg_curr = nullptr;
  // Closing the last drawing empties the list.
  ASSERT_EQ(host_doc_close(doc), RTNORM);
  EXPECT_EQ(ldwg, nullptr);
}

// A folder of n characters: C:\ and a name padded with X, ending with "\".
std::string folder_of(size_t n) {
  std::string f = "C:\\";
  f += std::string(n - 4, 'X');
  f += "\\";
  return f;
}

TEST_F(ldwg_test, the_folder_limit_depends_on_the_longest_drawing_name) {
  struct limit_case {
    short n_file_max;
    size_t longest;
  } cases[] = {{0, 210}, {25, 210}, {40, 195}};
  for (const limit_case& c : cases) {
    gen_def.n_file_max = c.n_file_max;
    ldwg_rec* keep = ldwg;
    ldwg = nullptr;  // the first drawing: a plain alert
    open(folder_of(c.longest) + "D.dwg");
    EXPECT_EQ(find_ldwg_curr(1), RTNORM) << c.n_file_max;
    ldwg_free_all();
    host_journal_clear();
    open(folder_of(c.longest + 1) + "D.dwg");
    EXPECT_EQ(find_ldwg_curr(1), RTERROR) << c.n_file_max;
    EXPECT_EQ(ldwg_curr, nullptr);
    EXPECT_EQ(ldwg, nullptr);
    std::vector<std::string> alerts = journal("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], " " + std::to_string(c.longest + 1) + " > " + std::to_string(c.longest))
        << "message 1319 is not loaded here";
    // Looking up without creating is not refused for the length.
    EXPECT_EQ(find_ldwg_curr(0), RTERROR);
    EXPECT_EQ(journal("alert").size(), 1u);
    ldwg = keep;
  }
}

TEST_F(ldwg_test, a_long_folder_gives_an_alert_in_the_first_drawing_and_the_dialog_later) {
  messages_in_memory();
  zstr dcl = zs(INSTALL_DIR "\\ZTE.DCL");  // drive C: is the test's folder
  ASSERT_EQ(ads_load_dialog(dcl.c_str(), &dcl_id), RTNORM);
  std::string long_dir = folder_of(211);
  host_doc_switch(open(long_dir + "D.dwg"));
  host_journal_clear();
  host_transcript_clear();
  EXPECT_EQ(find_ldwg_curr(1), RTERROR);
  EXPECT_EQ(journal("alert"), std::vector<std::string>{"M1319 211 > 210"});
  EXPECT_EQ(host_transcript(), "\nM445 M1319 211 > 210");
  EXPECT_TRUE(journal("dialog").empty());

  // With a record in the list the dialog file is there: the box with help.
  ASSERT_EQ(host_doc_switch(doc), RTNORM);
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  ASSERT_EQ(host_doc_switch(host_doc_find(long_dir + "D.dwg")), RTNORM);
  host_journal_clear();
  zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T(INSTALL_DIR));  // the help table's folder
  zt_strcpy_s(gen_def.lang, 2, ZT_T("E"));
  answers(with_help("ok_help_1"));
  EXPECT_EQ(find_ldwg_curr(1), RTERROR);
  EXPECT_TRUE(journal("alert").empty());
  EXPECT_EQ(tiles_of("ok_help_1"), (std::vector<std::string>{"title=M446", "t1=M1319 211 > 210"})) << journal_text();
  EXPECT_EQ(help_rows(), std::vector<std::string>{"help on pat_length"});
  EXPECT_EQ(record_count(), 1);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(ldwg_test, an_allocation_failure_leaves_the_list_as_it_was) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build aborts the host when memory runs out";
#endif
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  open("C:\\P1\\SECOND.dwg");
  // Every allocation of the lookup fails in turn until it succeeds.
  int rc = RTERROR;
  for (long n = 1; n < 100 && rc != RTNORM; n++) {
    long live = host_alloc_live();
    host_alloc_fail_after(n);
    rc = find_ldwg_curr(1);
    host_alloc_fail_after(0);
    if (rc != RTNORM) {
      EXPECT_EQ(ldwg_curr, nullptr) << n;
      EXPECT_EQ(keys(), std::vector<std::string>{"C:\\P1\\MODEL"}) << n;
      EXPECT_EQ(host_alloc_live(), live) << n;
    }
  }
  ASSERT_EQ(rc, RTNORM);
  EXPECT_EQ(keys(), (std::vector<std::string>{"C:\\P1\\MODEL", "C:\\P1\\SECOND"}));
}

TEST_F(ldwg_test, the_console_listing_names_the_current_record_and_every_key) {
  print_ldwg();
  EXPECT_EQ(host_transcript(), "\nprint_ldwg:\nldwg_curr == NULL\nprint_ldwg:ldwg =\nldwg == NULL");
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  open("C:\\P1\\B.dwg");
  ASSERT_EQ(find_ldwg_curr(1), RTNORM);
  host_transcript_clear();
  print_ldwg();
  EXPECT_EQ(host_transcript(),
            "\nprint_ldwg:\nldwg_curr->dwgname=C:\\P1\\B-\nprint_ldwg:ldwg ="
            "\nprint_ldwg->dwgname=C:\\P1\\MODEL-\nprint_ldwg->dwgname=C:\\P1\\B-");
}

}  // namespace
