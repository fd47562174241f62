// Line data applied to the components of a line (the second option of
// LINE_CH) on the sample drawing AREA100: the insulation class alone (no
// rebuild), the refusals, inserts along polylines, and a new first
// diameter with the second one asked in "diam_chg" and the component
// rebuilt.
#include <algorithm>
#include <fstream>

#include "base/dbft.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/spec.h"
#include "cadkit/xdata.h"
#include "catalogue/line.h"
#include "host/ss.h"
#include "pick_fixture.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "routing/line_apply.h"

using namespace pick_test;

namespace {

class cmp_apply_test : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    ASSERT_EQ(line_def_get(ZT_T("LR1"), 2, &rec), RTNORM);
  }
  // The inserts of CLR1 in drawing order (the sample's five first).
  static std::vector<std::string> cmps() {
    std::vector<std::string> out;
    struct resbuf* f = acutBuildList(8, ZT_T("CLR1"), RTDXF0, ZT_T("INSERT"), 0);
    ads_name ss;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
      int32_t n = 0;
      acedSSLength(ss, &n);
      for (int32_t i = 0; i < n; i++) {
        ads_name e;
        acedSSName(ss, i, e);
        out.push_back(handle_of(e));
      }
      acedSSFree(ss);
    }
    acutRelRb(f);
    return out;
  }
  static std::string lcc_of(const std::string& h) {
    ads_name e;
    zt_char t[200];
    if (acdbHandEnt(zs(h).c_str(), e) != RTNORM || xdata_get(e, app_zt, ZT_T("LCC"), 1000, t, 200) != RTNORM)
      return "<none>";
    return u8(t);
  }
  static std::string icla_of(const std::string& h) {
    cmp_p r{};
    lcc_unpack(zs(lcc_of(h)).c_str(), &r);
    std::string s = u8(r.icla);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  int run(const std::string& ans) {
    answers(ans);
    int rc = cmp_line_apply(&rec);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
  static std::string report() { return "dialog ok_1\n  press accept\n"; }
  // The line has no gap while gaps are used: the question before the
  // dialog (accepted: the project's gap is proposed).
  static std::string gap_q() { return "dialog ok_can_hlp_1\n  press accept\n"; }
  static std::string select(const std::vector<std::string>& hs) {
    std::string s = "select";
    for (const std::string& h : hs) s += " " + h;
    return s + "\n";
  }
  static int inserts_sent() {
    int n = 0;
    for (const std::string& l : host_journal_of("cmd")) n += l.rfind("_-INSERT", 0) == 0;
    return n;
  }
  line_ap_rec rec{};
};

TEST_F(cmp_apply_test, the_insulation_class_alone_rewrites_the_codes_and_counts_them) {
  std::vector<std::string> c = cmps();
  ASSERT_EQ(c.size(), 5u);
  // The other line's route line and a component of another layer are
  // passed over silently.
  ads_name other;
  line("LR2", {0, 0, 0}, {1, 0, 0}, other);
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_icla 1\n  set icla 0\n  press accept\n" +
                select({c[0], c[4], handle_of(other)}) + report()),
            RTNORM);
  EXPECT_EQ(icla_of(c[0]), "C30");
  EXPECT_EQ(icla_of(c[4]), "C30");
  EXPECT_EQ(icla_of(c[2]), "");
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M1244"));
  EXPECT_TRUE(journal_has("dialog", "cmp_mod set gap=  2.00")) << "the project's gap proposed";
  EXPECT_EQ(inserts_sent(), 0) << "nothing rebuilt";
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 2")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "cmp_mod mode icla 1"));
  EXPECT_TRUE(journal_has("dialog", "cmp_mod mode tog_gas 1")) << "GAS_FL's switch 1 locks the gasket";
}

// An operator selected by itself is not rebuilt: it is offered for
// deletion, and only the components beside it are counted.
TEST_F(cmp_apply_test, an_operator_selected_alone_is_offered_for_deletion) {
  std::vector<std::string> c = cmps();
  for (const char* answer : {"accept", "cancel"}) {
    SCOPED_TRACE(answer);
    ads_name op;
    component("CLR1", "OHW", {0, 0, 0}, {{dn("150", "RF", "0B1A"), {0, 0, 0}}}, op);
    const std::string h = handle_of(op), before = lcc_of(h);
    host_journal_clear();
    EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_icla 1\n  set icla 0\n  press accept\n" + select({h, c[0]}) +
                  "dialog ok_can_hlp_1\n  press " + answer + "\n" + report()),
              RTNORM);
    EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M1241")) << journal_text();
    if (std::string(answer) == "accept") {
      EXPECT_EQ(lcc_of(h), "<none>") << "deleted";
    } else {
      EXPECT_EQ(lcc_of(h), before) << "kept as it was";
    }
    EXPECT_EQ(icla_of(c[0]), "C30");
    EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 1"));
    EXPECT_EQ(inserts_sent(), 0);
  }
}

TEST_F(cmp_apply_test, nothing_switched_on_and_nothing_usable_are_refused) {
  std::vector<std::string> c = cmps();
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  press accept\ndialog ok_help_1\n  press accept\ndialog cmp_mod\n  press cancel\n"),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M1240"));
  ads_name other;
  line("LR2", {0, 0, 0}, {1, 0, 0}, other);
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_icla 1\n  press accept\n" + select({handle_of(other)}) +
                "dialog ok_help_1\n  press accept\n"),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M372"));
}

TEST_F(cmp_apply_test, inserts_along_polylines_are_counted_and_reported) {
  std::vector<std::string> c = cmps();
  ads_name pl;
  insert("CLR1", "CMP-PLINE-1", {0, 0, 0}, pl);
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_icla 1\n  press accept\n" + select({c[0], handle_of(pl)}) +
                "dialog ok_help_1\n  press accept\n" + report()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set title=M447 M1396 = 1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 1"));
}


// Components placed as the block builder places them, on the supply line.
class cmp_rebuild_test : public cmp_apply_test {
 protected:
  // A component of the code at the diameters, built and inserted at x.
  std::string place(const char* cod, const char* d1, const char* d2, double x) {
    cmp_p c{};
    cmp_init(&c);
    zt_strcpy_s(c.cod, 8, zs(cod).c_str());
    EXPECT_EQ(cod_lookup(&c), RTNORM) << host_transcript();
    EXPECT_EQ(cmp_line_from_layer(ZT_T("LR1"), &c), RTNORM) << host_transcript();
    std::string a = d1, b = d2;
    a.resize(6, ' ');
    b.resize(6, ' ');
    zt_strcpy_s(c.diam[1], 20, zs(a).c_str());
    zt_strcpy_s(c.diam[2], 20, zs(c.dia_n > 1 ? b : a).c_str());
    for (int k = 3; k <= 9; k++) zt_strcpy_s(c.diam[k], 20, zs(c.dia_n > 1 ? b : a).c_str());
    EXPECT_EQ(spec_lookup(&c, zs(a).c_str(), zs(c.dia_n > 1 ? b : std::string(6, ' ')).c_str(), SPEC_MODE_PRINT), RTNORM)
        << host_transcript();
    const ads_point at = {x, 0, 0};
    EXPECT_EQ(ucs_origin(at), RTNORM);
    EXPECT_EQ(cmp_block_3d(&c, 0, 0, ZT_T("C"), ZT_T(""), ZT_T("20241007.0930")), RTNORM) << host_transcript() << journal_text();
    EXPECT_EQ(ucs_world(), RTNORM);
    ads_name e;
    EXPECT_EQ(acdbEntLast(e), RTNORM);
    host_journal_clear();
    host_transcript_clear();
    return handle_of(e);
  }
  // The diameter field of a connection of the insert (the last one).
  static std::string diam_of_last(const char* grp) {
    ads_name e;
    if (acdbEntLast(e) != RTNORM) return "?";
    return diam_of(e, grp);
  }
  static std::string diam_of(const ads_name e, const char* grp) {
    zt_char t[101];
    if (xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 101) != RTNORM) return "<none>";
    std::string s = u8(t).substr(0, 6);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(cmp_rebuild_test, a_new_diameter_asks_the_second_one_and_rebuilds) {
  std::string rco = place("RCO", "150", "100", 0);
  // The reducer: 200 x (chosen) 150, its second diameter preselected at
  // the new first one.
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_diam 1\n  set diam 9\n  press accept\n" + select({rco}) +
                "dialog diam_chg\n  set diam 10\n  press accept\n" + report()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "diam_chg set diam=11")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "diam_chg set diam1_t=M50: 150"));
  EXPECT_TRUE(journal_has("dialog", "diam_chg set diam2_t=M40: 100"));
  EXPECT_TRUE(journal_has("dialog", "diam_chg set d1_new_t=M50: 200"));
  EXPECT_EQ(diam_of_last("D1"), "200");
  EXPECT_EQ(diam_of_last("D2"), "150");
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 1"));
}

// On a line with a gasket 2 thick and a butt-weld gap 2, the components
// rebuilt at the line's own diameter keep the gaps they were placed with:
// every connection point stays where it was.
TEST_F(cmp_rebuild_test, a_rebuild_keeps_the_gaps_of_the_line) {
  line_gaps_set("LR1", 2, 2);
  ASSERT_EQ(line_def_get(ZT_T("LR1"), 2, &rec), RTNORM);
  double x = 500;
  for (const char* cod : {"FLG", "ELB", "CAP", "FLB"}) {
    SCOPED_TRACE(cod);
    const std::string h = place(cod, "150", "", x += 1000);
    const std::vector<p3> before = conn_points(h);
    ASSERT_GE(before.size(), 1u);
    EXPECT_EQ(run("dialog cmp_mod\n  set tog_diam 1\n  press accept\n" + select({h}) + report()), RTNORM);
    EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 1")) << journal_text();
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    ASSERT_NE(handle_of(e), h);
    const std::vector<p3> after = conn_points(handle_of(e));
    expect_same_conn_points(before, after);
  }
}

// The gate valve is placed away from the world origin: the operator's
// connection point is the valve's D1 point in world coordinates, and the
// block builder refuses an accessory whose point is the origin itself.
TEST_F(cmp_rebuild_test, a_code_not_in_the_new_class_is_left_alone_and_the_others_rebuilt) {
  answers("dialog sel_dim\n  set sel 0\n  press accept\n");
  std::string vga = place("VGA", "100", "100", 500);
  std::string flg = place("FLG", "100", "100", 1500);
  std::string vga_before = lcc_of(vga);
  // S2K has no gate valve: the lookup reports it and the valve is passed
  // over; the flange is built again in S2K.
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_pcla 1\n  set pcla 1\n  press accept\n" + select({vga, flg}) +
                "dialog ok_help_1\n  press accept\n" + report()),
            RTNORM);
  EXPECT_EQ(lcc_of(vga), vga_before) << "the valve is unchanged";
  ads_name e;
  EXPECT_NE(acdbHandEnt(zs(flg).c_str(), e), RTNORM) << "the old flange is replaced";
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  cmp_p r{};
  lcc_unpack(zs(lcc_of(handle_of(e))).c_str(), &r);
  EXPECT_EQ(u8(r.pcla).substr(0, 3), "S2K");
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 1")) << journal_text();
  // A second run over the rebuilt flange reuses what the first one loaded
  // (the new class, the size tables): nothing more stays allocated.
  long live = host_alloc_live();
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_pcla 1\n  set pcla 1\n  press accept\n" +
                select({handle_of(e)}) + report()),
            RTNORM);
  EXPECT_EQ(host_alloc_live(), live);
}

TEST_F(cmp_rebuild_test, a_valve_is_rebuilt_with_its_operator_turned_by_the_user) {
  answers("dialog sel_dim\n  set sel 0\n  press accept\n");
  std::string vga = place("VGA", "100", "100", 500);
  // The line's diameter 80 for the valve; its hand wheel is built again at
  // the new valve's connection 1 (dimensions from the tables) and turned
  // by 90 degrees about the valve's axis.
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_diam 1\n  set diam 6\n  press accept\n" + select({vga}) +
                "dialog yes_no_1\n  press accept\ntype 90\n" + report()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "yes_no_1 set t1=M16"));
  ads_name op, valve;
  ASSERT_EQ(acdbEntLast(op), RTNORM);
  cmp_p o{};
  lcc_unpack(zs(lcc_of(handle_of(op))).c_str(), &o);
  EXPECT_EQ(u8(o.cod).substr(0, 3), "OHW");
  // The valve is the insert before its operator.
  std::vector<std::string> c = cmps();
  ASSERT_GE(c.size(), 2u);
  ASSERT_EQ(acdbHandEnt(zs(c[c.size() - 2]).c_str(), valve), RTNORM);
  EXPECT_EQ(diam_of(valve, "D1"), "80");
  EXPECT_EQ(diam_of(op, "D1"), "80");
  ads_point vp, op1;
  ASSERT_EQ(xdata_get_pt(valve, app_zt, ZT_T("D1"), 1011, vp), RTNORM);
  ASSERT_EQ(xdata_get_pt(op, app_zt, ZT_T("D1"), 1011, op1), RTNORM);
  for (int k = 0; k < 3; k++) EXPECT_NEAR(op1[k], vp[k], 1e-6) << "the operator sits on the valve's connection 1";
  std::vector<std::string> cmd = host_journal_of("cmd");
  EXPECT_TRUE(std::any_of(cmd.begin(), cmd.end(), [](const std::string& l) {
    return l.rfind("_ROTATE", 0) == 0 && l.size() > 3 && l.compare(l.size() - 3, 3, " 90") == 0;
  })) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 2")) << "valve and operator counted";
}

// Codes added for the test: of class BRANCH, XB3 with one diameter and
// three connections and XB4 with two diameters and four; XV3, a three-way
// valve of three connections of class VALVE. Each is drawn by a script of
// its own without parameters and has its row in the loaded pipe class B1A.
class cmp_branch_test : public cmp_rebuild_test {
 protected:
  void SetUp() override {
    cmp_rebuild_test::SetUp();
    script("XT3", {"0-100,0,0", "100,0,0", "0,100,0"});
    script("XT4", {"0-100,0,0", "100,0,0", "0,100,0", "0,0-100,0"});
    code_row("XB3", "XT3", "1");
    code_row("XB4", "XT4", "2");
    code_row("XV3", "XT3", "1", "VALVE ");
  }
  void script(const std::string& pdl, const std::vector<std::string>& cps) {
    std::string t = pdl + " fixture branch\nTH=NO\nSTART_3D\nPT1=0-100,0,0\nSC1=200,R1/1000,R1/1000\nAN1=0\n"
                          "INSERT CYL PT1 SC1 AN1\n";
    for (size_t i = 0; i < cps.size(); i++) t += "CP" + std::to_string(i + 1) + "=" + cps[i] + "\n";
    t += "INTERF=0-100,100,0-100,100,0-R1,R1\nSTOP_3D\n";
    std::ofstream(inst_file("PDL/" + pdl + ".PDL"), std::ios::trunc) << t;
    ASSERT_EQ(dbft_append_blank(tpdl), RTNORM);
    dbft_replace(ZT_T("PDL"), zs(pdl).c_str(), tpdl);
    dbft_replace(ZT_T("NCP"), zs(std::to_string(cps.size())).c_str(), tpdl);
    dbft_replace(ZT_T("FACE"), ZT_T("0"), tpdl);
    dbft_replace(ZT_T("NPAR"), ZT_T("0"), tpdl);
  }
  static void code_row(const char* cod, const char* pdl, const char* dia_n, const char* cls = "BRANCH") {
    const std::pair<const char*, const char*> cod_fields[] = {
        {"COD", cod},   {"GRA", "1"},    {"DES_E", "Branch"}, {"ORD", "2"}, {"CLS", cls}, {"PIC", "3"},
        {"SNAP", "C1C3"}, {"DIA_N", dia_n}, {"DIA_1", "1"},     {"IMP", "1"}, {"ANG", "90.0"},   {"PC", "1"},
        {"PDL", pdl}};
    ASSERT_EQ(dbft_append_blank(tcod), RTNORM);
    for (const auto& f : cod_fields) dbft_replace(zs(f.first).c_str(), zs(f.second).c_str(), tcod);
    const bool two = dia_n[0] == '2';
    const std::pair<const char*, const char*> spec_fields[] = {
        {"PCLA", "B1A"}, {"COD", cod},   {"D1A", "15"},  {"D1B", "300"},          {"D2A", two ? "15" : ""},
        {"D2B", two ? "300" : ""}, {"RAT", "PN16"}, {"SCH", "S3"}, {"SCH2", two ? "S3" : ""}, {"E1", "BW"},
        {"E2", "BW"},    {"MAT", "PH250"}, {"CODA", "B1A-BRANCH"}, {"STD", "DIN"}};
    dbft* spec = ldwg_curr->tpcla;
    ASSERT_EQ(dbft_append_blank(spec), RTNORM);
    for (const auto& f : spec_fields) dbft_replace(zs(f.first).c_str(), zs(f.second).c_str(), spec);
  }
};

TEST_F(cmp_branch_test, connections_3_and_4_of_a_branch_follow_connections_1_and_2) {
  struct branch_case {
    const char* cod;
    const char* d2;    // placed at 150 x d2
    std::string ask;   // the answers after the selection
    std::vector<std::string> want;  // D1 .. Dn after the change to 200
  } cases[] = {
      {"XB3", "150", "", {"200", "200", "200"}},
      // The second diameter chosen: 150 (the new first one is preselected);
      // the block builder asks the end type of connection 4 (as proposed).
      {"XB4", "100", "dialog diam_chg\n  set diam 10\n  press accept\ndialog popup_1h\n  press accept\n",
       {"200", "150", "200", "150"}},
  };
  double x = 500;
  for (const branch_case& c : cases) {
    SCOPED_TRACE(c.cod);
    // Built, the cross asks its connection 4 (taken as proposed).
    if (c.want.size() == 4) answers("dialog popup_2h\n  press accept\n");
    std::string h = place(c.cod, "150", c.d2, x += 1000);
    EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_diam 1\n  set diam 9\n  press accept\n" + select({h}) + c.ask +
                  report()),
              RTNORM);
    for (size_t k = 0; k < c.want.size(); k++)
      EXPECT_EQ(diam_of_last(("D" + std::to_string(k + 1)).c_str()), c.want[k]) << "connection " << k + 1;
    EXPECT_FALSE(journal_has("dialog", "popup_1h set pop1_t=M128")) << "no connection diameter asked";
    EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M414 1")) << journal_text();
  }
}

// A component of three connections that is no branch asks the diameter of
// its connection 3; cancelling that ends the command, the flange changed
// before it stays changed.
TEST_F(cmp_branch_test, a_cancelled_third_diameter_ends_the_command_after_the_earlier_changes) {
  std::string flg = place("FLG", "150", "150", 500);
  // Connection 3 is asked when it is built (diameter and end type taken as
  // proposed).
  answers("dialog popup_2h\n  press accept\n");
  std::string valve = place("XV3", "150", "150", 1500);
  std::string valve_before = lcc_of(valve);
  EXPECT_EQ(run(gap_q() + "dialog cmp_mod\n  set tog_diam 1\n  set diam 9\n  press accept\n" + select({flg, valve}) +
                "dialog popup_1h\n  press cancel\n"),
            RTERROR);
  EXPECT_TRUE(journal_has("dialog", "popup_1h set title=M655 3")) << journal_text();
  ads_name e;
  EXPECT_NE(acdbHandEnt(zs(flg).c_str(), e), RTNORM) << "the flange was rebuilt";
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  EXPECT_EQ(diam_of(e, "D1"), "200");
  EXPECT_EQ(lcc_of(valve), valve_before) << "the valve is unchanged";
  EXPECT_FALSE(journal_begins("dialog", "ok_1")) << "no count reported";
}

}  // namespace
