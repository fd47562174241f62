// MOVE onto a connection point and the check of the two joined
// connections.
#include <functional>

#include "cadkit/trans.h"
#include "records/code_str.h"
#include "routing/move_join.h"
#include "routing/routing.h"
#include "sheet_fixture.h"

namespace {

struct pick_fill {
  std::function<void(cmp_p*, cnpt_rec*)> fill;
};

class move_test : public sheet_test {
 protected:
  void SetUp() override {
    sheet_test::SetUp();
    tend = mem_table("STD/END.DBF",
                     "field END C 4\nfield FLG_END N 1\nfield COMP_1 C 4\nfield COMP_2 C 4\nrows\n"
                     "BW   | 0 | BW   |\nRF   | 1 | RF   |\nSW   | 0 | SW   |\n");
    moving = part("CLR1", {0, 0, 0}, "100   BW  9");
    target = part("CLR2", {100, 50, 0}, "100   BW  9");
    start();
  }
  void TearDown() override {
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
  std::string moving, target;
};

TEST_F(move_test, nothing_selected_ends_the_command) {
  answers("cancel\n");
  EXPECT_EQ(move_cmd(), RTERROR);
  used_all();
  EXPECT_TRUE(printed("M289"));
  EXPECT_TRUE(journal_with("cmd", "_MOVE").empty());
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
