// ICLA_MOD and IMPL_MOD on fixture components of the sample project: what
// may be picked, the class list's first selection, the connection asked
// for, the mark written, and no highlight left behind on any way out.
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "pick_fixture.h"
#include "records/code_str.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class icla_mod_test : public pick_fixture {
 protected:
  ads_name cmp{};
  void SetUp() override {
    pick_fixture::SetUp();
    component("CLR12", "ELB", {0, 0, 0},
              {{dn("80", "BW", "0ABC"), {0, 0, 0}}, {dn("80", "BW", "1B1A"), {100, 0, 0}}}, cmp);
    host_journal_clear();
  }
  int run(int (*cmd)(), const std::string& ans) {
    answers(ans);
    int rc = cmd();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    EXPECT_TRUE(host_db_highlighted().empty()) << journal_text();
    return rc;
  }
  std::string pick() const { return "pick " + handle_of(cmp) + "\n"; }
  static std::string icla_of(const ads_name e) {
    zt_char t[200];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, t, 200) != RTNORM) return "?";
    cmp_p r{};
    cmp_init(&r);
    lcc_unpack(t, &r);
    std::string s = u8(r.icla);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static std::string conn_of(const ads_name e, const char* grp) {
    zt_char t[200];
    if (xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 200) != RTNORM) return "?";
    return u8(t);
  }
};

TEST_F(icla_mod_test, only_components_and_nozzles_can_be_picked) {
  struct pick_case {
    std::string layer, block;
    bool ok;
  };
  for (const pick_case& c : {pick_case{"LR12", "LINE", false}, pick_case{"EE3", "PUMP_BODY", false},
                             pick_case{"EE3", "NOZ_N1", true}}) {
    SCOPED_TRACE(c.layer + " " + c.block);
    host_journal_clear();
    ads_name e;
    insert(c.layer, c.block, {50, 50, 0}, e);
    xdata(e, {{"LCC", {{1000, lcc("NOZ"), {}}}}});
    std::string ans = "pick " + handle_of(e) + "\n";
    ans += c.ok ? "dialog icla_mod\n  press cancel\n" : "dialog ok_1\n  press accept\n";
    EXPECT_EQ(run(icla_mod_cmd, ans), RTERROR);
    if (!c.ok) {
      EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M55}"}));
    }
  }
  // An object that is no insert.
  ads_name l;
  line("CLR12", {0, 0, 0}, {1, 0, 0}, l);
  host_journal_clear();
  EXPECT_EQ(run(icla_mod_cmd, "pick " + handle_of(l) + "\ndialog ok_1\n  press accept\n"), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M206}"}));
}

TEST_F(icla_mod_test, a_class_not_in_the_table_opens_at_the_first_row_and_the_chosen_one_is_written) {
  EXPECT_EQ(run(icla_mod_cmd, pick() + "dialog icla_mod\n  press accept\n"), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "icla_mod set icla=0")) << journal_text();
  EXPECT_TRUE(journal_begins("dialog", "icla_mod set icla1_t=M499 ")) << journal_text();
  EXPECT_EQ(icla_of(cmp), "H50");
  // Opened again on H50, another row chosen: that class is written; the
  // rest of the code string stays.
  host_journal_clear();
  std::string before = conn_of(cmp, "D1");
  EXPECT_EQ(run(icla_mod_cmd, pick() + "dialog icla_mod\n  set icla 12\n  press accept\n"), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "icla_mod set icla=0")) << journal_text();
  EXPECT_EQ(icla_of(cmp), "C30");
  EXPECT_EQ(conn_of(cmp, "D1"), before);
}

TEST_F(icla_mod_test, cancel_writes_nothing) {
  std::string before = icla_of(cmp);
  EXPECT_EQ(run(icla_mod_cmd, pick() + "dialog icla_mod\n  set icla 12\n  press cancel\n"), RTERROR);
  EXPECT_EQ(icla_of(cmp), before);
  EXPECT_EQ(run(icla_mod_cmd, "cancel\n"), RTERROR);
}

TEST_F(icla_mod_test, the_mark_replaces_the_first_character_of_the_chosen_connection) {
  struct mark_case {
    std::string typed, grp, mark, before_mark, after;
  };
  for (const mark_case& c : {mark_case{"", "D1", "5", "0", "0ABC"}, mark_case{"d2", "D2", "7", "1", "1B1A"}}) {
    SCOPED_TRACE(c.grp);
    host_journal_clear();
    std::string typed = c.typed.empty() ? "enter\n" : "type " + c.typed + "\n";
    EXPECT_EQ(run(impl_mod_cmd, pick() + typed + "dialog yes_no_2\n  press accept\n" + "type " + c.mark + "\n"),
              RTNORM);
    EXPECT_TRUE(journal_has("dialog", "yes_no_2 set t1=M384 " + c.before_mark)) << journal_text();
    EXPECT_TRUE(journal_has("prompt", "getkword 2 [0 1 2 3 4 5 6 7 8] M386 <" + c.before_mark + "> : ")) << journal_text();
    std::string want = c.mark + c.after.substr(1);
    EXPECT_EQ(conn_of(cmp, c.grp.c_str()), dn("80", "BW", want));
  }
  EXPECT_TRUE(printed("\nCOD=ELB    PCLA=B1A ")) << host_transcript();
  EXPECT_TRUE(printed("\nLINE=10-W-001")) << host_transcript();
}

TEST_F(icla_mod_test, refusals_and_cancels_write_nothing) {
  std::string d1 = conn_of(cmp, "D1");
  // A connection the component does not have.
  EXPECT_EQ(run(impl_mod_cmd, pick() + "type d7\ndialog ok_1\n  press accept\n"), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|M383 D7}"}));
  // No to the question; an empty mark; a cancelled connection prompt.
  EXPECT_EQ(run(impl_mod_cmd, pick() + "enter\ndialog yes_no_2\n  press cancel\n"), RTERROR);
  EXPECT_EQ(run(impl_mod_cmd, pick() + "enter\ndialog yes_no_2\n  press accept\nenter\n"), RTERROR);
  EXPECT_EQ(run(impl_mod_cmd, pick() + "cancel\n"), RTERROR);
  EXPECT_EQ(conn_of(cmp, "D1"), d1);
}

}  // namespace
