// The branch table (check and choice, the steps of a combination), the
// placement's refusal of a code that is not placed by code, the placement
// command's run with its go-on dialog and suffix, the component menu and
// zt_ap SHO, on the sample project.
#include <algorithm>

#include "base/dbft.h"
#include "host/cmd.h"
#include "cadkit/dlg.h"
#include "cadkit/sysvar.h"
#include "catalogue/cmp_rec.h"
#include "place_fixture.h"
#include "routing/branch.h"
#include "routing/place_cmp.h"
#include "routing/routing.h"

using namespace place_test;

namespace {

class place_cmd : public place_fixture {
 protected:
  // A row of the drawing's branch table.
  static void bra_row(const char* d1, const char* d2, const char* cod) {
    dbft* t = rec()->tbra;
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(dbft_append_blank(t), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("DIAM"), zs(d1).c_str(), t), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("DIAM2"), zs(d2).c_str(), t), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("COD"), zs(cod).c_str(), t), RTNORM);
  }
  void diams(const char* d1, const char* d2) {
    zt_strcpy_s(r.diam[1], 20, zs(d1).c_str());
    zt_strcpy_s(r.diam[2], 20, zs(d2).c_str());
  }
  static void message(int n, const char* text) {
    acad_free(msg_table[n]);
    msg_table[n] = acad_strdup(zs(text).c_str());
  }
  static std::string clayer() {
    struct resbuf v;
    if (acedGetVar(ZT_T("CLAYER"), &v) != RTNORM) return "";
    std::string s = u8(v.resval.rstring);
    acad_free(v.resval.rstring);
    return s;
  }
};

}  // namespace

TEST_F(place_cmd, a_branch_component_is_checked_against_the_table) {
  // The sample's class B1A: 150 on 100 is a reducing tee.
  code("TER");
  diams("150   ", "100   ");
  EXPECT_EQ(bratbl_lookup(&r, 1, 2, &t), RTNORM) << host_transcript();
  // An equal tee there is refused, on the command line and in a box.
  code("TEE");
  diams("150   ", "100   ");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(bratbl_lookup(&r, 1, 2, &t), RTERROR);
  used_all();
  EXPECT_EQ(boxes().back(), "ok_help_1{M447 M1260 " + u8(r.pcla) + "|M1186: TEE " + u8(r.des) +
                                " - DIAM=150    - DIAM2=100   }");
  EXPECT_NE(host_transcript().find("M1186: TEE"), std::string::npos);
  // The first code of a combination passes; without the show flag only the
  // line is printed.
  bra_row("125   ", "80    ", "TER,OLT+PIP");
  code("OLT");
  diams("125   ", "80    ");
  EXPECT_EQ(bratbl_lookup(&r, 0, 2, &t), RTNORM);
  code("PIP");
  diams("125   ", "80    ");
  host_transcript_clear();
  EXPECT_EQ(bratbl_lookup(&r, 0, 2, &t), RTERROR);
  EXPECT_NE(host_transcript().find("M1186: PIP"), std::string::npos);
  // The wildcard class has no table; an empty table refuses every branch.
  zt_strcpy_s(r.pcla, 12, ZT_T("*        "));
  EXPECT_EQ(bratbl_lookup(&r, 1, 2, &t), RTNORM);
  code("TER");
  diams("150   ", "100   ");
  dbft* keep = rec()->tbra;
  rec()->tbra = dbft_new();
  dbft_define(rec()->tbra, ZT_T("DIAM"), ZT_T("DIAM2"), ZT_T("COD"), ZT_T(""));
  answers("dialog ok_help_1\n  press accept\ndialog ok_help_1\n  press accept\n");
  EXPECT_EQ(bratbl_lookup(&r, 1, 2, &t), RTERROR);
  EXPECT_EQ(bratbl_lookup(&r, 1, 1, &t), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M1261")) << journal_text();
  dbft_free(rec()->tbra);
  rec()->tbra = keep;
}

TEST_F(place_cmd, a_choice_of_two_and_the_steps_of_a_combination) {
  bra_row("125   ", "80    ", "TER,OLT+PIP");
  code("BRA");
  diams("125   ", "80    ");
  // Two items, the codes' descriptions joined; the second chosen.
  answers("dialog bra_pop\n  set pop 1\n  press accept\n");
  ASSERT_EQ(bratbl_lookup(&r, 1, 1, &t), RTNORM) << journal_text();
  used_all();
  EXPECT_TRUE(journal_has("dialog", "bra_pop list pop row 0 TER: Tee, reducing")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "bra_pop list pop row 1 OLT+PIP: Weldolet + Pipe, seamless")) << journal_text();
  EXPECT_EQ(u8(r.cod_next), "OLT+PIP");
  EXPECT_EQ(r.ss_new, 1);
  // Step 1: the outlet, reducing, takes the branch diameter on to the pipe.
  cmp_p s = r, w{};
  zt_strcpy_s(t.kind, 5, ZT_T("C"));
  ASSERT_EQ(bra_next_cod(&w, &s, &t, 1), RTNORM) << host_transcript();
  EXPECT_EQ(u8(w.cod), "OLT");
  EXPECT_EQ(u8(w.diam[1]), "125   ");
  EXPECT_EQ(u8(w.diam[2]), "80    ");
  EXPECT_EQ(w.diam_done, 1);
  EXPECT_EQ(u8(s.cod_next), "PIP");
  EXPECT_EQ(u8(s.diam[1]), "80    ");
  // Step 2: the pipe at the branch diameter; the list is used up.
  ASSERT_EQ(bra_next_cod(&w, &s, &t, 2), RTNORM);
  EXPECT_EQ(u8(w.cod), "PIP");
  EXPECT_EQ(u8(w.diam[1]), "80    ");
  EXPECT_EQ(u8(w.diam[2]), "80    ");
  EXPECT_EQ(u8(s.cod_next), "");
  // A failure puts the saved record back.
  zt_strcpy_s(w.cod, 8, ZT_T("XXX"));
  EXPECT_EQ(bra_restore(&w, &s, 2), RTERROR);
  EXPECT_EQ(u8(w.cod), u8(s.cod));
  // A combination that begins with a pipe cannot start on a route line.
  zt_strcpy_s(s.cod_next, 201, ZT_T("PIP+TEE"));
  zt_strcpy_s(t.kind, 5, ZT_T("L"));
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(bra_next_cod(&w, &s, &t, 1), RTERROR);
  used_all();
  EXPECT_EQ(boxes().back().rfind("ok_help_1{M447 PIP Pipe, seamless", 0), 0u) << boxes().back();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M1274"));
  // Cancelling the choice refuses.
  code("BRA");
  diams("125   ", "80    ");
  answers("dialog bra_pop\n  press cancel\n");
  EXPECT_EQ(bratbl_lookup(&r, 1, 1, &t), RTERROR);
  used_all();
}

TEST_F(place_cmd, every_alternative_is_offered) {
  // 21 tees before the outlet: all 22 are in the list, the last one chosen.
  std::string list;
  for (int i = 0; i < 21; i++) list += "TER,";
  bra_row("125   ", "80    ", (list + "OLT").c_str());
  code("BRA");
  diams("125   ", "80    ");
  answers("dialog bra_pop\n  set pop 21\n  press accept\n");
  ASSERT_EQ(bratbl_lookup(&r, 1, 1, &t), RTNORM) << journal_text();
  used_all();
  EXPECT_TRUE(journal_has("dialog", "bra_pop list pop row 21 OLT: Weldolet")) << journal_text();
  EXPECT_EQ(u8(r.cod_next), "OLT");
}

TEST_F(place_cmd, a_code_not_placed_by_code_is_refused_with_layer_0_current) {
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_S"), RTSTR, ZT_T("LR1"), RTSTR, ZT_T(""), RTNONE),
            RTNORM);
  code("STU");
  ads_name ss = {0, 0};
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(place_cmp(&r, 0, ZT_T(""), ss), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M19 STU}"}));
  EXPECT_EQ(clayer(), "0");
}

TEST_F(place_cmd, a_run_carries_the_mode_over_and_stores_the_dialog_position) {
  set5(rec()->line_ap.pa, "L");
  dlg_pos[2] = dlg_pos_rec{1, 0, 0};
  ads_name route;
  line("LR1", {0, 6000, 1200}, {3000, 6000, 1200}, route);
  const std::string pick = "pick " + handle_of(route) + " at 1000,6000,1200\nsnap 1000,6000,1200\nenter\n";
  // First valve: a point on the route line, then the insertion point is
  // refused; the go-on dialog opens centred with "rota" greyed.
  answers("dialog sel_mode1\n  set rb_col rb3\n  press accept\n" + pick +
          "dialog pos_mode\n  press cancel\ndialog ok_1\n  press accept\n"
          "dialog cmp_yes_no\n  move 120 80\n  press accept\n"
          // Second valve: the route line proposed; cancelled; the run stops.
          "dialog sel_mode1\n  press cancel\ndialog ok_1\n  press accept\ndialog cmp_yes_no\n  press cancel\n");
  EXPECT_EQ(cmp_cmd(ZT_T("VGA"), 0), RTNORM);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "cmp_yes_no set cmp_yes_no=M678 VGA")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "cmp_yes_no mode rota 1")) << journal_text();
  std::vector<std::string> modes;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("sel_mode1 set rb_col=", 0) == 0) modes.push_back(l.substr(21));
  EXPECT_EQ(modes, (std::vector<std::string>{"rb1", "rb3"}));
  const std::vector<std::string> shown = boxes();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("ok_1{M448|M20}")), 2);
  // The position where the designer left the dialog is kept.
  EXPECT_EQ(dlg_pos[2].first, 0);
  EXPECT_EQ(dlg_pos[2].x, 120);
  EXPECT_EQ(dlg_pos[2].y, 80);
  EXPECT_TRUE(journal_has("dialog", "cmp_yes_no open at 120,80")) << journal_text();
}

TEST_F(place_cmd, the_alternative_code_suffix) {
  const struct {
    const char* typed;
    int rc;
    const char* code;
  } cases[] = {{" XY ", RTNORM, "VGAXY"}, {"   ", RTERROR, "VGA"}, {"ABCD", RTNORM, "VGAABC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    zt_char cod[8];
    zt_strcpy_s(cod, 8, ZT_T("VGA"));
    answers(std::string("dialog edit_alt\n  set cmp_alt \"") + c.typed + "\"\n  press accept\n");
    EXPECT_EQ(dlg_edit_alt(ZT_T("T"), cod, 8), c.rc);
    used_all();
    EXPECT_EQ(u8(cod), c.code);
  }
  // The live preview of the extended code.
  EXPECT_TRUE(journal_has("dialog", "edit_alt set cmp_code=M301 VGA XY")) << journal_text();
  // A suffix that would make the code longer than its field is refused
  // and the code kept.
  zt_char cod[8];
  zt_strcpy_s(cod, 8, ZT_T("VGA123"));
  answers("dialog edit_alt\n  set cmp_alt XY\n  press accept\n");
  EXPECT_EQ(dlg_edit_alt(ZT_T("T"), cod, 8), RTERROR);
  used_all();
  EXPECT_EQ(u8(cod), "VGA123");
  // Cancel keeps the code.
  answers("dialog edit_alt\n  set cmp_alt XY\n  press cancel\n");
  EXPECT_EQ(dlg_edit_alt(ZT_T("T"), cod, 8), RTERROR);
  used_all();
}

TEST_F(place_cmd, the_menu_hands_on_the_code_of_the_row_shown_by_description) {
  // The class list sorted on the description: the flanges' index.
  std::vector<std::pair<std::string, std::string>> cls;
  for (txt_node* row = tcls->head; row; row = row->next) {
    tcls->curr = row;
    zt_char c[16], d[64];
    dbft_field(ZT_T("CLS"), tcls, c);
    dbft_field(ZT_T("DES_E"), tcls, d);
    cls.push_back({u8(d), u8(c)});
  }
  std::stable_sort(cls.begin(), cls.end());
  size_t flanges = 0;
  while (flanges < cls.size() && cls[flanges].second.rfind("FLANGE", 0) != 0) flanges++;
  ASSERT_LT(flanges, cls.size());
  // By description the flanges are blind, slip-on, weld neck: row 1 is the
  // slip-on flange FLS (by code it would be FLG). The class change starts
  // the code list at its first row.
  const std::string to_flanges = "  set cls_list " + std::to_string(flanges) + "\n";
  answers("dialog cmp_mnu\n" + to_flanges + "dialog cmp_mnu\n  set cod_list 2\n" + to_flanges +
          "dialog cmp_mnu\n  set cod_list 1\n  set tog_man 0\n  press accept\n"
          "dialog sel_mode1\n  press cancel\ndialog ok_1\n  press accept\ndialog cmp_yes_no\n  press cancel\n");
  EXPECT_EQ(cmp_mnu_cmd(), RTNORM);
  used_all();
  std::vector<std::string> idx;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("cmp_mnu set cod_list=", 0) == 0) idx.push_back(l.substr(21));
  EXPECT_EQ(idx, (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_TRUE(journal_has("dialog", "cmp_yes_no set cmp_yes_no=M678 FLS")) << journal_text();
  // Cancel places nothing.
  answers("dialog cmp_mnu\n  press cancel\n");
  EXPECT_EQ(cmp_mnu_cmd(), RTERROR);
  used_all();
}

TEST_F(place_cmd, zt_ap_sho_shows_the_defaults) {
  message(409, "Centre\\Top\\Bottom\\Front\\Rear\\");
  const struct {
    const char* ref;
    const char* shown;
  } cases[] = {{"F", "Front"}, {"R", "Rear"}, {"Q", "Centre"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    set5(rec()->line_ap.lr_ref, c.ref);
    host_journal_clear();
    answers("dialog zt_ap\n  press accept\n");
    EXPECT_EQ(zt_ap_show(), RTNORM);
    used_all();
    EXPECT_TRUE(journal_has("dialog", std::string("zt_ap set tb_8=") + c.shown)) << journal_text();
  }
  EXPECT_TRUE(journal_has("dialog", "zt_ap set tb_1=" + u8(rec()->line_ap.line)));
  EXPECT_TRUE(journal_has("dialog", "zt_ap set ta_2=M50:"));
  // Defaults found invalid at start-up: the box and no dialog.
  rec()->line_ok = 0;
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(zt_ap_show(), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M64}"}));
}
