// MOVE onto a connection point and the check of the two joined
// connections. The connection-point picks are answered through the command
// entries' hook while the pick is not part of this build: each pick fills
// the records as the pick would.
#include <deque>
#include <functional>

#include "cadkit/trans.h"
#include "records/cmd_entry.h"
#include "records/code_str.h"
#include "routing/move_join.h"
#include "routing/routing.h"
#include "sheet_fixture.h"

namespace {

struct pick_fill {
  std::function<void(cmp_p*, cnpt_rec*)> fill;  // empty: the pick fails
};
std::deque<pick_fill>& picks() {
  static std::deque<pick_fill> q;
  return q;
}
int hook(const zt_char* name, const zt_char*, void* const* outs) {
  if (u8(name) != "snap_cnpt") return 0;
  if (picks().empty()) return RTERROR;
  pick_fill p = picks().front();
  picks().pop_front();
  if (!p.fill) return RTERROR;
  p.fill((cmp_p*)outs[1], (cnpt_rec*)outs[2]);
  return RTNORM;
}

class move_test : public sheet_test {
 protected:
  void SetUp() override {
    sheet_test::SetUp();
    tend = mem_table("STD/END.DBF",
                     "field END C 4\nfield FLG_END N 1\nfield COMP_1 C 4\nfield COMP_2 C 4\nrows\n"
                     "BW   | 0 | BW   |\nRF   | 1 | RF   |\nSW   | 0 | SW   |\n");
    picks().clear();
    cmd_entry_hook_set(hook);
    moving = part("CLR1", {0, 0, 0}, "100   BW  9");
    target = part("CLR2", {100, 50, 0}, "100   BW  9");
    start();
  }
  void TearDown() override {
    cmd_entry_hook_set(nullptr);
    tend = dbft_free(tend);
    sheet_test::TearDown();
  }
  // An insert at the point with one connection D1 there.
  std::string part(const char* layer, const p3& at, const char* dn) {
    empty_block(ZT_T("CMP"));
    ads_name e;
    const ads_point p = {at[0], at[1], at[2]};
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, zs(layer).c_str(), 2, ZT_T("CMP"), 10, p, 0), e);
    xdata(e, {{"D1", {{1000, dn, {}}, {1011, "", {at[0], at[1], at[2]}}}}});
    return handle_of(e);
  }
  static void ent_of(const std::string& h, ads_name e) { ASSERT_EQ(acdbHandEnt(zs(h).c_str(), e), RTNORM); }
  // The class column of the insert's D1.
  std::string column(const std::string& h) {
    ads_name e;
    ent_of(h, e);
    zt_char t[101];
    if (xdata_get(e, app_zt, ZT_T("D1"), 1000, t, 101) != RTNORM) return "?";
    zt_char d[21], en[11], c[41], l[5], n[11];
    double num;
    dn_unpack(d, 21, en, 11, c, 41, l, 5, n, 11, &num, t);
    std::string s = u8(c);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::string insert_at(const std::string& h) {
    ads_name e;
    ent_of(h, e);
    ads_point p;
    ent_pt_wcs(e, 10, p);
    return pt(p);
  }
  struct side {
    std::string h;
    p3 pt;
    const char* diam = "100";
    const char* end = "BW  ";
    int mark = 0;
    double gap = 0;
    const char* rat = "PN16 ";
    const char* rat2 = "     ";
    const char* grp = "D1";
    const char* cls = "PIPE  ";
    const char* ord = "1";
    int nested = 0;
    short axis = 0;
  };
  static pick_fill fill(const side& s) {
    return {[s](cmp_p* c, cnpt_rec* t) {
      zt_strcpy_s(c->cod, 8, ZT_T("PIP"));
      zt_strcpy_s(c->ord, 3, zs(s.ord).c_str());
      zt_strcpy_s(c->cls, 8, zs(s.cls).c_str());
      zt_strcpy_s(c->rat, 7, zs(s.rat).c_str());
      zt_strcpy_s(c->rat2, 7, zs(s.rat2).c_str());
      zt_strcpy_s(c->pcla, 12, ZT_T("B1A"));
      zt_strcpy_s(c->imp, 3, ZT_T("1"));
      ent_of(s.h, t->ent);
      for (int i = 0; i < 3; i++) t->pt_cn[i] = t->pt_gap[i] = t->pt_face[i] = s.pt[i];
      t->pt_face[0] -= 10;
      t->pt_gap[0] -= s.gap;
      t->gap = s.gap;
      t->pcla_n = s.mark;
      t->nested = (int16_t)s.nested;
      t->axis = s.axis;
      zt_strcpy_s(t->grp, 5, zs(s.grp).c_str());
      zt_strcpy_s(t->diam, 11, zs(s.diam).c_str());
      zt_strcpy_s(t->end, 11, zs(s.end).c_str());
    }};
  }
  int run(const side& b, const side& a, const std::string& ans = "") {
    picks().push_back(fill(b));
    picks().push_back(fill(a));
    answers("select " + moving + "\n" + ans);
    int rc = move_cmd();
    used_all();
    return rc;
  }
  std::vector<std::string> moves() { return journal_with("cmd", "_MOVE"); }
  std::string moving, target;
};

TEST_F(move_test, equal_connections_move_without_a_question_and_the_moving_end_gets_its_mark) {
  EXPECT_EQ(run({moving, {0, 0, 0}}, {target, {100, 50, 0}}), RTNORM);
  EXPECT_EQ(moves().size(), 1u) << journal_text();
  EXPECT_EQ(insert_at(moving), "100.000,50.000,0.000");
  EXPECT_TRUE(journal_with("dialog", "open").empty()) << journal_text();
  // Both unmarked: the moving connection takes its IMP mark.
  EXPECT_EQ(column(moving), "1");
  EXPECT_EQ(column(target), "9");
  EXPECT_TRUE(printed("M289")) << host_transcript();
}

TEST_F(move_test, each_mismatch_is_asked_and_declining_moves_nothing) {
  struct ask_case {
    const char* what;
    side b, a;
    const char* text;
  };
  const ask_case cases[] = {
      {"diameter", {moving, {0, 0, 0}, "150"}, {target, {100, 50, 0}}, "M865 150- M866 100"},
      {"end type", {moving, {0, 0, 0}, "100", "SW  "}, {target, {100, 50, 0}}, "M865 SW  - M866 BW  "},
      {"rating at a flange", {moving, {0, 0, 0}, "100", "RF  ", 0, 0, "PN40 "},
       {target, {100, 50, 0}, "100", "RF  "}, "M865 PN40 - M866 PN16 "},
      {"second rating at D2", {moving, {0, 0, 0}, "100", "RF  ", 0, 0, "PN16 ", "PN25 ", "D2"},
       {target, {100, 50, 0}, "100", "RF  "}, "M865 PN25 - M866 PN16 "},
  };
  for (const ask_case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    EXPECT_EQ(run(c.b, c.a, "dialog ok_can_hlp_1\n  press cancel\n"), RTERROR);
    EXPECT_TRUE(journal_has("dialog ok_can_hlp_1 set t1=" + std::string(c.text))) << journal_text();
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(insert_at(moving), "0.000,0.000,0.000");
  }
  // Unflanged ends skip the rating; RAT2 at D1 is not looked at.
  start();
  side b{moving, {0, 0, 0}, "100", "BW  ", 0, 0, "PN40 "};
  EXPECT_EQ(run(b, {target, {100, 50, 0}}), RTNORM);
  EXPECT_TRUE(journal_with("dialog", "open").empty());
}

TEST_F(move_test, gasket_gaps_are_compared_when_welds_have_a_default) {
  gen_def.def_wel_n = 1;
  side b{moving, {0, 0, 0}, "100", "RF  ", 0, 1.0};
  side a{target, {100, 50, 0}, "100", "RF  ", 0, 1.004};
  EXPECT_EQ(run(b, a), RTNORM);
  EXPECT_TRUE(journal_with("dialog", "open").empty());
  a.gap = 1.006;
  // Undo the first move for the second try.
  start();
  EXPECT_EQ(run({moving, {100, 50, 0}, "100", "RF  ", 0, 1.0}, a, "dialog ok_can_hlp_1\n  press cancel\n"),
            RTERROR);
  EXPECT_TRUE(printed("\nM445 M1156 \nM1157 2.00 M1158 2.01")) << host_transcript();
}

TEST_F(move_test, a_removed_gap_moves_the_selection_after_the_point) {
  // The moving connection's mark 3 clears the target's gap: its point goes
  // back by 2 to its base point, and the selection follows it.
  side b{moving, {0, 0, 0}};
  b.mark = 3;
  side a{target, {100, 50, 0}};
  a.gap = 2;
  EXPECT_EQ(run(b, a), RTNORM);
  std::vector<std::string> m = moves();
  ASSERT_EQ(m.size(), 2u) << journal_text();
  EXPECT_EQ(insert_at(moving), "98.000,50.000,0.000");
  EXPECT_EQ(column(target), "0");
}

TEST_F(move_test, a_position_on_a_pipe_axis_asks_no_diameter) {
  ads_name pipe;
  // The moving point projects onto the middle of a pipe at y = 100.
  const ads_point o = {-500, 100, 0}, x = {500, 100, 0};
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR3"), 10, o, 11, x, 0), pipe);
  xdata(pipe, {{"D1", {{1000, "200   BW  1", {}}, {1011, "", {-500, 100, 0}}}},
               {"D2", {{1000, "200   BW  1", {}}, {1011, "", {500, 100, 0}}}}});
  side b{moving, {0, 0, 0}};
  side a{handle_of(pipe), {300, 130, 0}, "200"};
  a.axis = 1;
  EXPECT_EQ(run(b, a), RTNORM);
  EXPECT_EQ(insert_at(moving), "0.000,100.000,0.000") << journal_text();
  EXPECT_TRUE(journal_with("dialog", "open").empty());
}

TEST_F(move_test, refusals_before_anything_moves) {
  // Nothing selected, a failed pick, a point in an attached drawing.
  answers("cancel\n");
  EXPECT_EQ(move_cmd(), RTERROR);
  used_all();
  picks().push_back({});
  answers("select " + moving + "\n");
  EXPECT_EQ(move_cmd(), RTERROR);
  used_all();
  side b{moving, {0, 0, 0}};
  b.nested = 1;
  picks().push_back(fill(b));
  answers("select " + moving + "\ndialog ok_help_1\n  press accept\n");
  EXPECT_EQ(move_cmd(), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M943"));
  EXPECT_TRUE(moves().empty());
}

TEST_F(move_test, the_end_check_by_the_two_marks) {
  struct mark_case {
    int ka, kb;
    const char* ord_a;
    const char* cls_a;
    const char* cls_b;
    const char* col_a;  // the target's class column afterwards
    const char* col_b;  // the moving one's
  };
  const mark_case cases[] = {
      {3, 3, "A", "PIPE  ", "PIPE  ", "9", "9"},  // order A: nothing
      {0, 3, "1", "PIPE  ", "PIPE  ", "0", "9"},  {4, 0, "1", "PIPE  ", "PIPE  ", "9", "0"},
      {0, 1, "1", "PIPE  ", "PIPE  ", "9", "9"},  {1, 1, "1", "PIPE  ", "PIPE  ", "9", "0"},
      {2, 2, "1", "PIPE  ", "PIPE  ", "9", "0"},  {1, 2, "1", "PIPE  ", "PIPE  ", "0", "9"},
      {2, 1, "1", "PIPE  ", "PIPE  ", "9", "0"},  {1, 5, "1", "PIPE  ", "PIPE  ", "9", "9"},
      {0, 0, "1", "PIPE  ", "PIPE  ", "9", "1"},  {0, 0, "1", "PIPE  ", "NOZZLE", "1", "9"},
      {0, 0, "1", "NOZZLE", "NOZZLE", "9", "9"},
  };
  for (const mark_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ka) + "/" + std::to_string(c.kb) + " " + c.cls_a + "/" + c.cls_b);
    std::string ta_h = part("CLR2", {0, 0, 0}, "100   BW  9"), tb_h = part("CLR1", {0, 0, 0}, "100   BW  9");
    side sa{ta_h, {0, 0, 0}}, sb{tb_h, {0, 0, 0}};
    sa.mark = c.ka;
    sb.mark = c.kb;
    sa.ord = c.ord_a;
    sa.cls = c.cls_a;
    sb.cls = c.cls_b;
    cmp_p a, b;
    cnpt_rec ta, tb;
    cmp_init(&a);
    cmp_init(&b);
    cnpt_init(&ta);
    cnpt_init(&tb);
    fill(sa).fill(&a, &ta);
    fill(sb).fill(&b, &tb);
    EXPECT_EQ(move_end_check(&a, &b, &ta, &tb), RTNORM);
    EXPECT_EQ(column(ta_h), c.col_a);
    EXPECT_EQ(column(tb_h), c.col_b);
  }
}

}  // namespace
