// Class columns of a new component by its IMP and the connection joined to
// the picked point, the neighbour's connection rewritten after a placement,
// one connection of a placed insert, and the reduced-diameter question.
#include "routing/conn_class.h"

#include "cadkit/xdata.h"
#include "pick_fixture.h"
#include "records/cat_tab.h"

using namespace pick_test;

namespace {

class conn_class : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    cmp_init(&r);
    cmp_init(&p);
    cnpt_init(&t);
    zt_strcpy_s(r.pcla, 12, ZT_T("*        "));
    zt_strcpy_s(r.cod, 8, ZT_T("FLG"));
    for (int i = 1; i <= 9; i++) {
      zt_strcpy_s(r.diam[i], 20, ZT_T("80    "));
      zt_strcpy_s(r.end[i], 6, ZT_T("RF  "));
    }
    zt_strcpy_s(r.rat, 7, ZT_T("PN16 "));
    zt_strcpy_s(r.rat2, 7, ZT_T("PN16 "));
    zt_strcpy_s(p.rat, 7, ZT_T("PN16 "));
    zt_strcpy_s(p.imp, 3, ZT_T("3"));
    zt_strcpy_s(t.kind, 5, ZT_T("C"));
    zt_strcpy_s(t.diam, 11, ZT_T("80    "));
    zt_strcpy_s(t.end, 11, ZT_T("RF  "));
    zt_strcpy_s(t.grp, 5, ZT_T("D1"));
    gen_def.def_wel_n = 0;
  }
  // Every class question answered with the loaded class (B1A).
  static std::string accept_classes(int n) {
    std::string a;
    for (int i = 0; i < n; i++) a += "dialog popup_1\n  press accept\n";
    return a;
  }
  std::vector<std::string> columns() const {
    std::vector<std::string> v;
    for (int i = 1; i <= r.ncp; i++) v.push_back(u8(r.pcla_n[i]));
    return v;
  }
  static std::vector<std::string> titles() {
    std::vector<std::string> v;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind("popup_1 set title=", 0) == 0) v.push_back(l.substr(18));
    return v;
  }
  cmp_p r{}, p{};
  cnpt_rec t{};
};

const std::string B = "B1A      ";

}  // namespace

TEST_F(conn_class, the_class_columns_follow_the_imp_and_the_joined_connection) {
  const struct {
    const char* imp;
    const char* sub;
    int ncp;
    std::vector<std::string> cols;
    std::vector<std::string> asked;  // the labels of the class questions
  } cases[] = {
      {"3", "C", 4, {"3" + B, "3" + B, "0", "0"}, {"M81D1  ", "M81D2  "}},
      {"0", "C", 2, {"0", "0"}, {}},
      {"1", "2", 3, {"1" + B, "1" + B, "1" + B}, {"M81D2 ", "M81D1 ", "M81D3 "}},
      {"1", "1", 2, {"1" + B, "1" + B}, {"M81D1 ", "M81D2 "}},
      {"1", "C", 6, {"1" + B, "1" + B, "1" + B, "1" + B, "0", "0"}, {"M81D1 ", "M81D2 ", "M81D3 ", "M81D4 "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.imp) + " " + c.sub + " " + std::to_string(c.ncp));
    host_journal_clear();
    zt_strcpy_s(r.imp, 3, zs(c.imp).c_str());
    zt_strcpy_s(t.sub, 5, zs(c.sub).c_str());
    r.ncp = c.ncp;
    for (int i = 1; i <= 9; i++) r.pcla_n[i][0] = 0;
    answers(accept_classes((int)c.asked.size()));
    ASSERT_EQ(conn_classes_set(&r, &p, &t), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(columns(), c.cols);
    EXPECT_EQ(titles(), c.asked);
  }
  // A cancelled question, and a joined connection that does not fit.
  zt_strcpy_s(r.imp, 3, ZT_T("3"));
  answers("dialog popup_1\n  press cancel\n");
  EXPECT_EQ(conn_classes_set(&r, &p, &t), RTERROR);
  zt_strcpy_s(r.imp, 3, ZT_T("1"));
  zt_strcpy_s(t.sub, 5, ZT_T("1"));
  zt_strcpy_s(t.diam, 11, ZT_T("100   "));
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(conn_classes_set(&r, &p, &t), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(conn_class, the_neighbour_connection_gets_class_0_and_for_some_imps_its_gap_point) {
  ads_name e;
  const conn d1{dn("80", "RF", "3B1A"), {0, 0, 0}, true, {-50, 0, 0}, 2.0};
  const conn d2{dn("80", "RF", "3B1A"), {100, 0, 0}, true, {150, 0, 0}, 2.0};
  const struct {
    const char* imp;
    bool moved;
  } cases[] = {{"2", false}, {"8", true}, {"3", true}, {"4", true}, {"1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imp);
    component("CLR12", "FLG", {0, 0, 0}, {d1, d2}, e);
    cnpt_init(&t);
    t.ent[0] = e[0], t.ent[1] = e[1];
    zt_strcpy_s(t.grp, 5, ZT_T("D2"));
    const ads_point cn = {100, 0, 0}, gap = {102, 0, 0}, face = {150, 0, 0};
    for (int k = 0; k < 3; k++) t.pt_cn[k] = cn[k], t.pt_gap[k] = gap[k], t.pt_face[k] = face[k];
    ASSERT_EQ(neighbour_dn_reset(&t, 1, zs(c.imp).c_str()), RTNORM);
    zt_char text[64];
    ASSERT_EQ(xdata_get(e, app_zt, ZT_T("D2"), 1000, text, 64), RTNORM);
    EXPECT_EQ(u8(text), dn("80", "RF", "0"));
    ads_point p1, p2;
    ASSERT_EQ(xdata_get_pt_n(e, app_zt, ZT_T("D2"), 1011, p1, 1), RTNORM);
    ASSERT_EQ(xdata_get_pt_n(e, app_zt, ZT_T("D2"), 1011, p2, 2), RTNORM);
    EXPECT_DOUBLE_EQ(p1[0], c.moved ? 102 : 100);
    EXPECT_DOUBLE_EQ(p2[0], 150);
    EXPECT_DOUBLE_EQ(t.pt_cn[0], c.moved ? 102 : 100);
    list_cell* v = list_new();
    ASSERT_EQ(xdata_get_val(e, app_zt, ZT_T("D2"), 1040, v), RTNORM);
    EXPECT_DOUBLE_EQ(v->resval.rreal, c.moved ? 0.0 : 2.0);
    list_free(v);
    // The other connection is untouched.
    ASSERT_EQ(xdata_get(e, app_zt, ZT_T("D1"), 1000, text, 64), RTNORM);
    EXPECT_EQ(u8(text), d1.code);
  }
  // A group the neighbour does not carry.
  zt_strcpy_s(t.grp, 5, ZT_T("D5"));
  EXPECT_EQ(neighbour_dn_reset(&t, 1, ZT_T("8")), RTERROR);
}

TEST_F(conn_class, one_connection_of_a_placed_insert_gets_a_new_class_column) {
  ads_name e;
  component("CLR12", "FLG", {0, 0, 0}, {{dn("80", "RF", "3B1A"), {0, 0, 0}}, {dn("80", "RF", "0"), {9, 0, 0}}}, e);
  ASSERT_EQ(conn_class_edit(e, ZT_T("D2"), ZT_T("B1A"), ZT_T("2"), ZT_T("D2")), RTNORM);
  zt_char text[64];
  ASSERT_EQ(xdata_get(e, app_zt, ZT_T("D2"), 1000, text, 64), RTNORM);
  EXPECT_EQ(u8(text), dn("80", "RF", "2"));
  // The wildcard class asks; Cancel leaves the group as it was.
  answers("dialog popup_1\n  press accept\n");
  ASSERT_EQ(conn_class_edit(e, ZT_T("D1"), ZT_T("*"), ZT_T("4"), ZT_T("D1")), RTNORM);
  ASSERT_EQ(xdata_get(e, app_zt, ZT_T("D1"), 1000, text, 64), RTNORM);
  EXPECT_EQ(u8(text), dn("80", "RF", "4" + B));
  answers("dialog popup_1\n  press cancel\n");
  EXPECT_EQ(conn_class_edit(e, ZT_T("D1"), ZT_T("*"), ZT_T("5"), ZT_T("D1")), RTERROR);
  ASSERT_EQ(xdata_get(e, app_zt, ZT_T("D1"), 1000, text, 64), RTNORM);
  EXPECT_EQ(u8(text), dn("80", "RF", "4" + B));
  EXPECT_EQ(conn_class_edit(e, ZT_T("D7"), ZT_T("B1A"), ZT_T("2"), ZT_T("D7")), RTERROR);
}

TEST_F(conn_class, the_reduced_diameter_is_asked_until_it_differs) {
  // The row of a diameter in the line diameters.
  auto row_of = [](const char* diam) {
    int i = 0;
    for (txt_node* row = tdiam->head; row; row = row->next, i++) {
      tdiam->curr = row;
      zt_char v[20];
      if (dbft_field(ZT_T("DIAM"), tdiam, v, 20) == RTNORM && u8(v) == diam) return i;
    }
    return -1;
  };
  const int r50 = row_of("50    "), r80 = row_of("80    ");
  ASSERT_GE(r50, 0);
  ASSERT_GE(r80, 0);
  r.ncp = 2;
  // Placed by its second connection: diameter 1 is asked, from diameter 2.
  zt_strcpy_s(r.snap_kind, 3, ZT_T("2"));
  zt_strcpy_s(r.diam[1], 20, ZT_T("100   "));
  answers("dialog popup_1h\n  set pop1 " + std::to_string(r50) + "\n  press accept\n");
  ASSERT_EQ(red_diam_ask(&r), RTNORM);
  EXPECT_EQ(u8(r.diam[1]), "50    ");
  EXPECT_EQ(u8(r.diam[2]), "80    ");
  EXPECT_EQ(r.diam_done, 1);
  EXPECT_TRUE(journal_has("dialog", "popup_1h set pop1_t=M84")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "popup_1h set pop1=" + std::to_string(r80)));
  // Settled for this placement: nothing is asked.
  EXPECT_EQ(red_diam_ask(&r), RTNORM);
  EXPECT_EQ(host_answers_left(), 0);

  // Diameter 2 equal to diameter 1: the box and the chooser again.
  host_journal_clear();
  r.diam_done = 0;
  zt_strcpy_s(r.snap_kind, 3, ZT_T("1"));
  zt_strcpy_s(r.diam[1], 20, ZT_T("80    "));
  answers("dialog popup_1h\n  press accept\ndialog ok_help_1\n  press accept\ndialog popup_1h\n  set pop1 " +
          std::to_string(r50) + "\n  press accept\n");
  ASSERT_EQ(red_diam_ask(&r), RTNORM);
  EXPECT_EQ(u8(r.diam[1]), "80    ");
  EXPECT_EQ(u8(r.diam[2]), "50    ");
  EXPECT_TRUE(journal_has("dialog", "popup_1h set pop1_t=M40"));
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M445 M39|M1413: 80    }"});
  EXPECT_EQ(host_answers_left(), 0);

  // Cancel, and a component of one connection.
  r.diam_done = 0;
  answers("dialog popup_1h\n  press cancel\n");
  EXPECT_EQ(red_diam_ask(&r), RTERROR);
  EXPECT_EQ(r.diam_done, 0);
  host_journal_clear();
  r.ncp = 1;
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(red_diam_ask(&r), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M446|M652 DIA_N}"});
}
