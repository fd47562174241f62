// LIN_CMP_DEF on components placed on the sample's supply line
// 24001-CW-150-B1A (layer LR1, class B1A, no insulation, diameter 150):
// undefined lines, the comparisons and their repairs, the rebuild with the
// diameter dialog, the branch rule and the operator step, and the log.
#include <fstream>
#include <string>

#include "base/dbft.h"
#include "cadkit/ent.h"
#include "catalogue/pcla.h"
#include "check_fixture.h"
#include "checks/checks.h"
#include "records/cat_tab.h"
#include "records/globals.h"

using namespace check_test;

namespace {

class lin_cmp_def_test : public check_fixture {
 protected:
  int run(const std::string& ans) {
    clear_logs();
    answers(ans);
    int rc = lin_cmp_def_cmd();
    EXPECT_EQ(host_answers_left(), 0) << journal_text() << host_transcript();
    EXPECT_EQ(host_input_failures(), 0) << journal_text();
    log = log_of("cmp");
    return rc;
  }
  static std::string opts(const std::vector<std::string>& sets) {
    std::string s = "dialog cmp_ch\n";
    for (const std::string& kv : sets) {
      size_t eq = kv.find('=');
      s += "  set " + kv.substr(0, eq) + " " + kv.substr(eq + 1) + "\n";
    }
    return s + "  press accept\n";
  }
  // The details line after the row of the first finding.
  std::string details() const {
    size_t at = log.find("\nM1343");
    if (at == std::string::npos) return "";
    size_t end = log.find('\n', at + 1);
    return log.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
  static void move_to(const std::string& h, const char* layer) {
    ads_name e;
    ASSERT_TRUE(ent_of(h, e));
    ASSERT_EQ(ent_set_layer(e, zs(layer).c_str()), RTNORM);
  }
  static std::string last_handle() {
    ads_name e;
    return acdbEntLast(e) == RTNORM ? handle_of(e) : "";
  }
  static std::string diam_of(const std::string& h, const char* grp) {
    ads_name e;
    zt_char t[101];
    if (!ent_of(h, e) || xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 101) != RTNORM) return "<none>";
    std::string s = u8(t).substr(0, 6);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::string log;
};

// A line not in the drawing is reported whatever the comparisons, and only
// it when they are all off; with "del" it is erased.
TEST_F(lin_cmp_def_test, undefined_lines_whatever_the_options) {
  const std::string lost = place("FLG", "150", "", 0), odd = place("FLG", "150", "", 1000);
  edit_lcc(lost, [](cmp_p* r) { set(r->line, 40, "99999-XX-150-B1A"); });
  edit_lcc(odd, [](cmp_p* r) { set(r->icla, 8, "H50"); set(r->pcla, 12, "S2K"); });
  move_to(odd, "CLR7");
  EXPECT_EQ(run(opts({"gra=0", "layer=0", "pcla=0", "icla=0"}) + select({lost, odd}) + ok() + ok()), RTNORM);
  EXPECT_NE(log.find("\nM221 99999-XX-150-B1A"), std::string::npos) << log;
  EXPECT_EQ(log.find("M1343"), std::string::npos) << "nothing compared\n" << log;
  EXPECT_NE(log.find("M1338:\n\n"), std::string::npos) << "no comparison listed\n" << log;
  EXPECT_NE(log.find("M1346 M829 1"), std::string::npos);
  EXPECT_EQ(run(opts({"gra=0", "del=1", "diam=1"}) + select({lost}) + ok() + ok()), RTNORM);
  EXPECT_EQ(lcc_of(lost), "<none>") << "erased";
  EXPECT_NE(log.find("  M379"), std::string::npos) << log;
  EXPECT_NE(log.find("\nM416 1"), std::string::npos) << log;
  EXPECT_NE(log.find("M1338:\nM1339\nM111\nM112\nM50\n"), std::string::npos) << log;
}

// The insulation class and the layer differ: a modification that rewrites
// the code and moves the insert to "C" followed by the line's layer. The
// row's columns D2 and E2 are blank.
TEST_F(lin_cmp_def_test, insulation_and_layer_are_a_modification) {
  const std::string h = place("FLG", "150", "", 0);
  edit_lcc(h, [](cmp_p* r) { set(r->icla, 8, "H50"); });
  move_to(h, "CLR7");
  EXPECT_EQ(run(opts({"mod=1"}) + select({h}) + "dialog zoom_pc_m\n  press modify\n" + ok() + ok()), RTNORM);
  EXPECT_EQ(details(), "M134324001-CW-150-B1A                    - LAYER=CLR7  ICLA=        M380") << log;
  EXPECT_EQ(field(h, [](cmp_p* r) { return r->icla; }), "");
  EXPECT_EQ(layer_of(h), "CLR1");
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set zoom_pc_m=M1343 24001-CW-150-B1A                   "))
      << journal_text();
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set pcla_t1=M110"));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set cmp_t1=M378FLG   "));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set title_t2=LAYER"));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set pcla_t2=CLR1  "));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set cmp_t2=CLR7  "));
  EXPECT_TRUE(journal_has("dialog", "zoom_pc_m set title_t3=ICLA"));
  // The row: ... D1 "150   ", D2 blank, E1 "RF  ", E2 blank, then MAT.
  EXPECT_NE(log.find("150         RF      P250GH"), std::string::npos) << log;
  EXPECT_NE(log.find("\nM414 1"), std::string::npos);
}

// The class differs together with the layer: a rebuild in the line's
// class, on the expected layer.
TEST_F(lin_cmp_def_test, class_with_layer_is_a_rebuild_on_the_line_layer) {
  const std::string h = place("FLG", "150", "", 0);
  edit_lcc(h, [](cmp_p* r) { set(r->pcla, 12, "S2K"); });
  move_to(h, "CLR7");
  EXPECT_EQ(run(opts({"gra=0", "reb=1", "mod=1"}) + select({h}) + ok() + ok()), RTNORM);
  EXPECT_EQ(details(), "M134324001-CW-150-B1A                    - PCLA=B1A      LAYER=CLR7  M411") << log << host_transcript();
  EXPECT_EQ(lcc_of(h), "<none>") << "replaced";
  const std::string n = last_handle();
  EXPECT_EQ(layer_of(n), "CLR1");
  EXPECT_EQ(field(n, [](cmp_p* r) { return r->pcla; }), "B1A");
  EXPECT_NE(log.find("\nM415 1"), std::string::npos) << log;
  // Checked again: clean.
  EXPECT_EQ(run(opts({"gra=0"}) + select({n}) + ok() + ok()), RTNORM);
  EXPECT_NE(log.find("M447 M1344"), std::string::npos) << log;
}

// A new first diameter: the second one is offered in "diam_chg".
TEST_F(lin_cmp_def_test, a_diameter_rebuild_asks_the_second_diameter) {
  const std::string h = place("RCO", "100", "80", 0);
  EXPECT_EQ(run(opts({"gra=0", "reb=1", "diam=1"}) + select({h}) + "dialog diam_chg\n  set diam 8\n  press accept\n" + ok() + ok()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "diam_chg set d1_new_t=M50: 150")) << journal_text();
  EXPECT_EQ(details(), "M134324001-CW-150-B1A                    - DIAM1=150   M411") << log;
  EXPECT_EQ(diam_of(last_handle(), "D2"), "100") << "the second diameter chosen";
  EXPECT_EQ(diam_of(last_handle(), "D1"), "150");
  EXPECT_NE(log.find("\nM415 1"), std::string::npos) << log;
}

// A component of order A that is to be rebuilt is offered for deletion;
// declining keeps it and counts nothing.
TEST_F(lin_cmp_def_test, an_operator_to_rebuild_is_offered_for_deletion) {
  ads_name op;
  component("CLR1", "OHW", {0, 0, 0}, {{dn("150", "RF", "B1A"), {0, 0, 0}}}, op);
  const std::string h = handle_of(op);
  edit_lcc(h, [](cmp_p* r) { set(r->line, 40, "24001-CW-150-B1A"); set(r->pcla, 12, "S2K"); });
  for (const char* answer : {"cancel", "accept"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(run(opts({"gra=0", "reb=1"}) + select({h}) + "dialog ok_can_hlp_1\n  press " + answer + "\n" + ok() +
                  ok()),
              RTNORM);
    EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M1241"));
    if (std::string(answer) == "cancel") {
      EXPECT_NE(lcc_of(h), "<none>");
      EXPECT_EQ(log.find("\nM41"), std::string::npos) << "nothing counted\n" << log;
    } else {
      EXPECT_EQ(lcc_of(h), "<none>");
      EXPECT_NE(log.find("\nM416 1"), std::string::npos) << log;
    }
  }
}

// A valve of order 4 is rebuilt with a new operator, turned by the user;
// an operator code whose order is not A gives the "err_ope" box and the
// valve stays rebuilt without one.
TEST_F(lin_cmp_def_test, a_valve_gets_its_operator_again) {
  answers("dialog sel_dim\n  set sel 0\n  press accept\n");
  const std::string v = place("VGA", "150", "", 500);
  edit_lcc(v, [](cmp_p* r) { set(r->pcla, 12, "S2K"); });
  EXPECT_EQ(run(opts({"gra=0", "reb=1"}) + select({v}) + "dialog yes_no_1\n  press accept\ntype 90\n" + ok() + ok()),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "yes_no_1 set t1=M16")) << journal_text();
  EXPECT_EQ(field(last_handle(), [](cmp_p* r) { return r->cod; }), "OHW");
  EXPECT_NE(log.find("\nM415 2"), std::string::npos) << "valve and operator\n" << log;

  // The class's operator code for the valve made a flange's.
  zt_char cls[12] = ZT_T("B1A      ");
  ASSERT_EQ(spec_load(cls, 12), RTNORM);
  dbft* t = ldwg_curr->tpcla;
  ASSERT_EQ(dbf_locate(ZT_T("COD"), ZT_T("VGA"), t, nullptr), RTNORM);
  ASSERT_EQ(dbft_replace(ZT_T("OPE"), ZT_T("FLG"), t), RTNORM);
  answers("dialog sel_dim\n  set sel 0\n  press accept\n");
  const std::string w = place("VGA", "150", "", 3000);
  edit_lcc(w, [](cmp_p* r) { set(r->pcla, 12, "S2K"); });
  EXPECT_EQ(run(opts({"gra=0", "reb=1"}) + select({w}) + "dialog ok_help_1\n  press accept\n" + ok() + ok()), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set title=M455 M301 FLG")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M864"));
  EXPECT_EQ(field(last_handle(), [](cmp_p* r) { return r->cod; }), "VGA");
  EXPECT_NE(log.find("\nM415 1"), std::string::npos) << log;
}

// Codes of class BRANCH (the sample has none), as the routing tests make
// them: connection 3 of a branch takes diameter 1, no diameter is asked.
TEST_F(lin_cmp_def_test, a_branch_takes_its_third_diameter_from_the_first) {
  std::ofstream(inst_file("PDL/XT3.PDL"), std::ios::trunc)
      << "XT3 fixture branch\nTH=NO\nSTART_3D\nPT1=0-100,0,0\nSC1=200,R1/1000,R1/1000\nAN1=0\nINSERT CYL PT1 SC1 AN1\n"
         "CP1=0-100,0,0\nCP2=100,0,0\nCP3=0,100,0\nINTERF=0-100,100,0-100,100,0-R1,R1\nSTOP_3D\n";
  ASSERT_EQ(dbft_append_blank(tpdl), RTNORM);
  for (auto [f, v] : {std::pair{"PDL", "XT3"}, {"NCP", "3"}, {"FACE", "0"}, {"NPAR", "0"}})
    dbft_replace(zs(f).c_str(), zs(v).c_str(), tpdl);
  ASSERT_EQ(dbft_append_blank(tcod), RTNORM);
  for (auto [f, v] : {std::pair{"COD", "XB3"}, {"GRA", "1"}, {"DES_E", "Branch"}, {"ORD", "2"}, {"CLS", "BRANCH"},
                      {"PIC", "3"}, {"SNAP", "C1C3"}, {"DIA_N", "1"}, {"DIA_1", "1"}, {"IMP", "1"}, {"ANG", "90.0"},
                      {"PC", "1"}, {"PDL", "XT3"}})
    dbft_replace(zs(f).c_str(), zs(v).c_str(), tcod);
  ASSERT_EQ(dbft_append_blank(tcls), RTNORM);
  dbft_replace(ZT_T("CLS"), ZT_T("BRANCH"), tcls);
  zt_char cls[12] = ZT_T("B1A      ");
  ASSERT_EQ(spec_load(cls, 12), RTNORM);
  dbft* spec = ldwg_curr->tpcla;
  ASSERT_EQ(dbft_append_blank(spec), RTNORM);
  for (auto [f, v] : {std::pair{"PCLA", "B1A"}, {"COD", "XB3"}, {"D1A", "15"}, {"D1B", "300"}, {"RAT", "PN16"},
                      {"SCH", "S3"}, {"E1", "BW"}, {"E2", "BW"}, {"MAT", "PH250"}, {"CODA", "B1A-BRANCH"},
                      {"STD", "DIN"}})
    dbft_replace(zs(f).c_str(), zs(v).c_str(), spec);
  const std::string h = place("XB3", "100", "", 500);
  EXPECT_EQ(run(opts({"gra=0", "reb=1", "diam=1"}) + select({h}) + ok() + ok()), RTNORM);
  const std::string n = last_handle();
  for (const char* g : {"D1", "D2", "D3"}) EXPECT_EQ(diam_of(n, g), "150") << g;
  EXPECT_FALSE(journal_begins("dialog", "popup_1h")) << "no diameter asked";
  EXPECT_NE(log.find("\nM415 1"), std::string::npos) << log;
}

// On a line with a gasket 2 thick and a butt-weld gap 2 (each end of a
// joint moved by half of it), a component rebuilt in the line's class
// keeps every connection point, so that it still meets its neighbours: the
// weld-neck flange and the elbow, and the components of one connection, the
// cap (a weld end) and the blind flange (a raised face, its gasket from the
// class when GAS_FL's number is 1, else the line's).
TEST_F(lin_cmp_def_test, a_rebuild_keeps_the_gaps_of_the_line) {
  line_gaps_set("LR1", 2, 2);
  const short gas_fl_n = gen_def.gas_fl_n;
  const struct {
    const char* cod;
    short gas_fl_n;
  } cases[] = {{"FLG", 1}, {"ELB", 1}, {"CAP", 1}, {"FLB", 1}, {"FLB", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cod) + " GAS_FL " + std::to_string(c.gas_fl_n));
    gen_def.gas_fl_n = c.gas_fl_n;
    const std::string h = place(c.cod, "150", "", 500);
    const std::vector<p3> before = conn_points(h);
    ASSERT_GE(before.size(), 1u);
    edit_lcc(h, [](cmp_p* r) { set(r->pcla, 12, "S2K"); });
    EXPECT_EQ(run(opts({"gra=0", "reb=1"}) + select({h}) + ok() + ok()), RTNORM);
    EXPECT_NE(log.find("\nM415 1"), std::string::npos) << log;
    const std::string n = last_handle();
    ASSERT_NE(n, h);
    const std::vector<p3> after = conn_points(n);
    expect_same_conn_points(before, after);
  }
  gen_def.gas_fl_n = gas_fl_n;
}

}  // namespace
