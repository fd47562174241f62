// PT_CON on fixture components of the sample project: catalogue and added
// connections, the limit of the editor, moves along a catalogue
// connection's axis, coinciding points refused, and the groups other than
// the connections kept in their order.
#include "cadkit/xdata.h"
#include "pick_fixture.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class pt_con_test : public pick_fixture {
 protected:
  // A pipe (two catalogue connections) at the origin with the connections
  // given, its INT and PARAM groups and the further groups.
  void pipe(const std::vector<p3>& pts, ads_name e, const std::vector<group>& more = {}) {
    insert("CLR12", "CMP", {0, 0, 0}, e);
    std::vector<group> gs = {{"LCC", {{1000, lcc("PIP"), {}}}}};
    for (size_t i = 0; i < pts.size(); i++)
      gs.push_back({"D" + std::to_string(i + 1), {{1000, dn("80", "BW", "1B1A"), {}}, {1011, "", pts[i]}}});
    group in{"INT", {}};
    for (int i = 0; i < 6; i++) in.items.push_back({1040, "", {0, 0, 0}});
    gs.push_back(in);
    gs.push_back({"PARAM", {{1040, "", {100, 0, 0}}}});
    gs.insert(gs.end(), more.begin(), more.end());
    xdata(e, gs);
  }
  int run(const ads_name e, const std::string& dlg) {
    answers("pick " + handle_of(e) + "\n" + dlg);
    int rc = pt_con_cmd();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
  static std::string saved() { return "  press accept\ndialog yes_no_1\n  press accept\n"; }
  static std::vector<std::string> groups(const ads_name e) {
    std::vector<std::string> v;
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* d = acdbEntGetX(e, apps);
    acutRelRb(apps);
    bool open = false;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 1002) open = u8(r->resval.rstring) == "{";
      else if (open && r->restype == 1000) {
        v.push_back(u8(r->resval.rstring));
        open = false;
      }
    }
    acutRelRb(d);
    return v;
  }
  static std::string pt_of(const ads_name e, const std::string& grp) {
    ads_point p;
    if (xdata_get_pt(e, app_zt, zs(grp).c_str(), 1011, p) != RTNORM) return "none";
    char b[100];
    snprintf(b, 100, "%g,%g,%g", p[0], p[1], p[2]);
    return b;
  }
  static double gap_of(const ads_name e, const std::string& grp) {
    list_cell v{};
    if (xdata_get_val(e, app_zt, zs(grp).c_str(), 1040, &v) != RTNORM) return -1;
    return v.resval.rreal;
  }
};

TEST_F(pt_con_test, added_connections_are_deleted_and_renumbered_and_catalogue_ones_keep_their_data) {
  ads_name e;
  pipe({{0, 0, 0}, {100, 0, 0}, {50, 50, 0}, {50, -50, 0}}, e);
  EXPECT_EQ(run(e, "dialog pt_con\n  set name 2\n  press del\n  dialog yes_no_1\n    press accept\n" + saved()),
            RTNORM);
  EXPECT_EQ(groups(e), (std::vector<std::string>{"LCC", "D1", "D2", "D3", "INT", "PARAM"}));
  EXPECT_EQ(pt_of(e, "D3"), "50,-50,0");
  // The first connection is a catalogue one: its diameter, end and delete
  // are disabled; the added one has no gap.
  EXPECT_TRUE(journal_has("dialog", "pt_con mode del 1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "pt_con mode gap 1"));
  EXPECT_TRUE(journal_has("dialog", "yes_no_1 set t1=M576 D3"));
  // The added connection's number field is 0.
  zt_char code[64];
  ASSERT_EQ(xdata_get(e, app_zt, ZT_T("D3"), 1000, code, 64), RTNORM);
  EXPECT_EQ(u8(code).substr(0, 10), "80    BW  ");
}

TEST_F(pt_con_test, the_hundredth_connection_may_be_added_and_no_more) {
  std::vector<p3> pts;
  for (int i = 0; i < 99; i++) pts.push_back({10.0 * (i + 1), 0, 0});
  ads_name e;
  pipe(pts, e);
  EXPECT_EQ(run(e, "dialog pt_con\n  press add\n  press add\n  dialog ok_1\n    press accept\n  press cancel\n"),
            RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M638}"});
  // With 100 connections the next run refuses the component at once.
  pts.push_back({5000, 0, 0});
  ads_name f;
  pipe(pts, f);
  host_journal_clear();
  EXPECT_EQ(run(f, "dialog ok_2\n  press accept\n"), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t1=M638")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t2=M640"));
}

TEST_F(pt_con_test, a_catalogue_connection_moves_along_its_axis_outward_only) {
  ads_name e;
  pipe({{0, 0, 0}, {100, 0, 0}}, e);
  EXPECT_EQ(run(e, "dialog pt_con\n  set name 1\n  set dist_x 95\n  dialog ok_help_1\n    press accept\n"
                   "  set dist_x 105\n  set dist_y 3\n" + saved()),
            RTNORM);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M446|M659}", "yes_no_1{M448|M575}"}));
  // Outward by 5 along the axis; the sideways 3 is projected away.
  EXPECT_EQ(pt_of(e, "D2"), "105,0,0");
  EXPECT_NEAR(gap_of(e, "D2"), 5, 1e-9);
  EXPECT_EQ(gap_of(e, "D1"), -1);
}

TEST_F(pt_con_test, coinciding_points_are_refused_and_nothing_is_written) {
  ads_name e;
  pipe({{0, 0, 0}, {100, 0, 0}, {50, 50, 0}}, e);
  EXPECT_EQ(run(e, "dialog pt_con\n  set name 2\n  set dist_x 100\n  set dist_y 0\n" + saved() +
                       "dialog ok_2\n  press accept\n"),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t1=M639 2 3")) << journal_text();
  EXPECT_EQ(pt_of(e, "D3"), "50,50,0");
}

TEST_F(pt_con_test, a_second_point_is_picked_only_for_an_added_connection) {
  // A check valve: a code with face points, so the dialog with the second
  // point.
  ads_name e;
  insert("CLR12", "CMP", {0, 0, 0}, e);
  xdata(e, {{"LCC", {{1000, lcc("VCH"), {}}}},
            {"D1", {{1000, dn("80", "RF", "1B1A"), {}}, {1011, "", {0, 0, 0}}, {1011, "", {10, 0, 0}}}},
            {"D2", {{1000, dn("80", "RF", "1B1A"), {}}, {1011, "", {200, 0, 0}}, {1011, "", {190, 0, 0}}}},
            {"INT", std::vector<item>(6, item{1040, "", {0, 0, 0}})},
            {"PARAM", {{1040, "", {200, 0, 0}}}}});
  EXPECT_EQ(run(e, "dialog pt_con_op\n  press add\n  press cancel\n"), RTERROR);
  // Disabled on the catalogue connection the dialog opens with, enabled on
  // the added one.
  std::vector<std::string> modes;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("pt_con_op mode pt_acad_op ", 0) == 0 || l.rfind("pt_con_op mode pt_conn_op ", 0) == 0)
      modes.push_back(l.substr(15));
  EXPECT_EQ(modes, (std::vector<std::string>{"pt_acad_op 1", "pt_conn_op 1", "pt_acad_op 0", "pt_conn_op 0"}))
      << journal_text();
}

TEST_F(pt_con_test, the_other_groups_stay_in_their_order) {
  ads_name e;
  pipe({{0, 0, 0}, {100, 0, 0}}, e,
       {{"TRIM_ANG", {{1040, "", {30, 0, 0}}}}, {"FCMP", {{1000, "1", {}}}}, {"TAG", {{1000, "TAG1", {}}, {1000, "P-1", {}}}}});
  EXPECT_EQ(run(e, "dialog pt_con\n" + saved()), RTNORM);
  EXPECT_EQ(groups(e), (std::vector<std::string>{"LCC", "D1", "D2", "INT", "PARAM", "TRIM_ANG", "FCMP", "TAG"}));
  zt_char t[32];
  ASSERT_EQ(xdata_get_n(e, app_zt, ZT_T("TAG"), 1000, t, 32, 2), RTNORM);
  EXPECT_EQ(u8(t), "P-1");
}

}  // namespace
