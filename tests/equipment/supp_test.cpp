// Support structures on the sample project: the structure drawings SHOE1 and
// FRAME1 of its SUPP folder placed on SUPPORT_STR, linked to fixture
// components and reviewed.
#include <cmath>
#include <fstream>
#include <sstream>

#include "cadkit/xdata.h"
#include "equipment/equipment.h"
#include "equipment/supp.h"
#include "records/globals.h"
#include "routing/pick_fixture.h"

using namespace pick_test;

namespace {

class supp_test : public pick_fixture {
 protected:
  int run(int (*fn)(), const std::string& ans) {
    answers(ans);
    int rc = fn();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    EXPECT_TRUE(host_db_highlighted().empty()) << journal_text();
    return rc;
  }
  static std::string text_of(const ads_name e, const char* grp) {
    zt_char t[400];
    if (xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 400) != RTNORM) return "none";
    return u8(t);
  }
  // A structure insert with its reference (and chain).
  void structure(ads_name e, const std::string& chain = "") {
    insert("SUPPORT_STR", "SHOE1", {0, 0, 0}, e);
    std::vector<group> g = {{"STRREF", {{1000, "S-001", {}}}}};
    if (!chain.empty()) g.push_back({"STRSUP", {{1000, chain, {}}}});
    xdata(e, g);
  }
  // The pick of the structure, the box of a structure without links, and
  // the link dialog.
  static std::string link_dialog(const ads_name s, const std::string& inner, const std::string& end = "accept",
                                 bool unlinked = false) {
    return "pick " + host_db_handle(s) + "\n" + (unlinked ? "dialog ok_help_1\n  press accept\n" : "") +
           "dialog str_sup\n" + inner + "  press " + end + "\n";
  }
  std::string sel(const std::vector<std::array<intptr_t, 2>>& es) {
    std::string s = "select";
    for (const auto& e : es) {
      ads_name n = {e[0], e[1]};
      s += " " + handle_of(n);
    }
    return s + "\n";
  }
};

TEST_F(supp_test, placement_proposes_glo_par_and_keeps_the_chosen_name) {
  struct place_case {
    std::string glo, shown_idx;
  };
  // The SUPP folder holds FRAME1 and SHOE1.
  for (const place_case& c : {place_case{"SHOE1", "1"}, place_case{"NOT_THERE", "0"}}) {
    SCOPED_TRACE(c.glo);
    zt_strcpy_s(glo_par, ZT_GLO_PAR_CAP, zs(c.glo).c_str());
    host_journal_clear();
    EXPECT_EQ(run(supp_place, "dialog tip_sel\n  press accept\npoint 1000,2000,0\ntype 90\n"), RTNORM);
    EXPECT_TRUE(journal_has("dialog", "tip_sel set type=" + c.shown_idx)) << journal_text();
    std::string name = c.shown_idx == "1" ? "SHOE1" : "FRAME1";
    EXPECT_TRUE(journal_begins("dialog", "tip_sel image slide slide 0,0 320x192 D:\\PROJECTS\\P2417\\SUPP\\" + name))
        << journal_text();
    EXPECT_EQ(u8(glo_par), name);
    ads_name e;
    ASSERT_EQ(acdbEntLast(e), RTNORM);
    struct resbuf* d = acdbEntGet(e);
    std::string layer, blk;
    double rot = -1;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 8) layer = u8(r->resval.rstring);
      if (r->restype == 2) blk = u8(r->resval.rstring);
      if (r->restype == 50) rot = r->resval.rreal;
    }
    acutRelRb(d);
    EXPECT_EQ(layer, "SUPPORT_STR");
    EXPECT_EQ(blk, name);
    EXPECT_NEAR(rot, M_PI / 2, 1e-9);
    EXPECT_EQ(text_of(e, "STRREF"), name);
  }
  // The layer got the colour of SUP_3D_LY.
  struct resbuf* ly = acdbTblSearch(ZT_T("LAYER"), ZT_T("SUPPORT_STR"), 0);
  ASSERT_NE(ly, nullptr);
  int color = -1;
  for (struct resbuf* r = ly; r; r = r->rbnext)
    if (r->restype == 62) color = r->resval.rint;
  acutRelRb(ly);
  EXPECT_EQ(color, gen_def.sup_3d_ly);
}

TEST_F(supp_test, thirty_one_components_link_thirty_and_a_relink_replaces_the_chain) {
  ads_name s;
  structure(s);
  std::vector<std::array<intptr_t, 2>> pipes;
  for (int i = 0; i < 31; i++) {
    ads_name p = {0, 0};
    component("CLR1", "PIP", {i * 100.0, 0, 0},
              {{dn("150", "BW", "1B1A"), {i * 100.0, 0, 0}}, {dn("150", "BW", "1B1A"), {i * 100.0 + 50, 0, 0}}}, p);
    pipes.push_back({p[0], p[1]});
  }
  host_journal_clear();
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); },
                link_dialog(s, "", "suplnk", true) + sel(pipes) +
                    "dialog ok_help_1\n  press accept\ndialog ok_help_1\n  press accept\n"
                    "dialog str_sup\n  press accept\n"),
            RTNORM);
  std::vector<std::string> b = boxes();
  EXPECT_EQ(b, (std::vector<std::string>{"ok_help_1{M448|M1310}", "ok_help_1{M448|M1307}",
                                         "ok_help_1{M446|M1309 30}"}));
  std::string chain = text_of(s, "STRSUP");
  ads_name p0 = {pipes[0][0], pipes[0][1]}, p29 = {pipes[29][0], pipes[29][1]}, p30 = {pipes[30][0], pipes[30][1]};
  EXPECT_EQ(chain.substr(0, handle_of(p0).size() + 1), handle_of(p0) + "-");
  EXPECT_EQ(chain.substr(chain.size() - handle_of(p29).size()), handle_of(p29));
  EXPECT_EQ(text_of(p0, "STRSUP"), handle_of(s));
  EXPECT_EQ(text_of(p30, "STRSUP"), "none");

  // A second link with two of them replaces the chain.
  host_journal_clear();
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); },
                link_dialog(s, "", "suplnk") + sel({pipes[30], pipes[5]}) +
                    "dialog ok_help_1\n  press accept\ndialog str_sup\n  press accept\n"),
            RTNORM);
  ads_name p5 = {pipes[5][0], pipes[5][1]};
  EXPECT_EQ(text_of(s, "STRSUP"), handle_of(p30) + "-" + handle_of(p5));
}

TEST_F(supp_test, ineligible_objects_pass_over_and_the_chain_stays) {
  ads_name s, l;
  structure(s, "ABC");
  line("CLR1", {0, 0, 0}, {1, 0, 0}, l);
  ads_name noz;
  component("CLR1", "SUP", {0, 0, 0}, {{dn("150", "BW", "1B1A"), {0, 0, 0}}}, noz);  // ORD 7
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); },
                link_dialog(s, "", "suplnk") + "select " + handle_of(l) + " " + handle_of(noz) + "\n" +
                    "dialog ok_help_1\n  press accept\ndialog str_sup\n  press cancel\n"),
            RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M448|M1308}"}));
  EXPECT_EQ(text_of(s, "STRSUP"), "ABC");
}

TEST_F(supp_test, unlink_skips_erased_components_and_empties_the_chain) {
  ads_name s;
  ads_name a = {0, 0}, b = {0, 0};
  component("CLR1", "PIP", {0, 0, 0}, {{dn("150", "BW", "1B1A"), {0, 0, 0}}}, a);
  component("CLR1", "PIP", {100, 0, 0}, {{dn("150", "BW", "1B1A"), {100, 0, 0}}}, b);
  structure(s, handle_of(a) + "-" + handle_of(b));
  xdata(a, {{"LCC", {{1000, lcc("PIP"), {}}}}, {"STRSUP", {{1000, handle_of(s), {}}}}});
  acdbEntDel(b);
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); },
                link_dialog(s, "", "supulnk") + "dialog ok_can_hlp_1\n  press accept\ndialog ok_1\n  press accept\n"
                                                "dialog str_sup\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(text_of(s, "STRSUP"), "");
  EXPECT_EQ(text_of(a, "STRSUP"), "none");
}

TEST_F(supp_test, a_changed_reference_is_written_after_the_confirmation) {
  ads_name s;
  structure(s, "X");
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); },
                link_dialog(s, "  set ref S-002\n") + "dialog ok_cancel_1\n  press cancel\n" +
                    "dialog str_sup\n  press accept\ndialog ok_cancel_1\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(text_of(s, "STRREF"), "S-002");
  // Unchanged: nothing is asked.
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); }, link_dialog(s, "")), RTNORM);
}

TEST_F(supp_test, the_review_keeps_its_position_within_a_run) {
  ads_name s, a = {0, 0}, b = {0, 0};
  component("CLR1", "PIP", {0, 0, 0}, {{dn("150", "BW", "1B1A"), {0, 0, 0}}}, a);
  component("CLR1", "PIP", {100, 0, 0}, {{dn("150", "BW", "1B1A"), {100, 0, 0}}}, b);
  structure(s, handle_of(a) + "-" + handle_of(b));
  EXPECT_EQ(run(supp_stru_cmd, "dialog str_main\n  press strlnk\n" +
                                   link_dialog(s, "", "suprev") + "dialog supp_rev\n  move 120 80\n  press accept\n" +
                                   "dialog supp_rev\n  press accept\ndialog str_sup\n  press accept\n"
                                   "dialog str_main\n  press accept\n"),
            RTNORM);
  std::vector<std::string> opens;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("supp_rev open", 0) == 0) opens.push_back(l);
  EXPECT_EQ(opens, (std::vector<std::string>{"supp_rev open", "supp_rev open at 120,80"})) << journal_text();
  EXPECT_TRUE(journal_begins("dialog", "supp_rev set t1=M109: PIP    Pipe, seamless")) << journal_text();
}

TEST_F(supp_test, long_handles_stop_the_link_at_the_length_of_one_text_item) {
  // The drawing reopened with handles of nine digits: 25 of them (with the
  // dashes) fill the 255 characters of one text item.
  host_doc_close_all();
  std::filesystem::path f = prj_file("AREA100.dxf");
  std::string t = read_text(f.string());
  {
    // The value two lines after the name.
    std::istringstream in(t);
    std::string out, line;
    int after = -1;
    while (std::getline(in, line)) {
      if (after == 0) line = "100000000";
      if (after >= 0) after--;
      if (line.rfind("$HANDSEED", 0) == 0) after = 1;
      out += line + "\n";
    }
    t = out;
  }
  std::ofstream(f, std::ios::binary | std::ios::trunc) << t;
  open(AREA100);
  zt_ini();
  messages_in_memory();
  ads_name s;
  structure(s);
  std::vector<std::array<intptr_t, 2>> pipes;
  for (int i = 0; i < 28; i++) {
    ads_name p = {0, 0};
    component("CLR1", "PIP", {i * 100.0, 0, 0}, {{dn("150", "BW", "1B1A"), {i * 100.0, 0, 0}}}, p);
    pipes.push_back({p[0], p[1]});
  }
  ads_name p0 = {pipes[0][0], pipes[0][1]};
  ASSERT_EQ(handle_of(p0).size(), 9u);
  host_journal_clear();
  EXPECT_EQ(run([] { return supp_link_pick(nullptr); },
                link_dialog(s, "", "suplnk", true) + sel(pipes) +
                    "dialog ok_help_1\n  press accept\ndialog ok_help_1\n  press accept\n"
                    "dialog str_sup\n  press accept\n"),
            RTNORM);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M448|M1310}", "ok_help_1{M448|M1307}",
                                               "ok_help_1{M446|M1309 25}"}));
  EXPECT_EQ(text_of(s, "STRSUP").size(), 25u * 9 + 24);
}

}  // namespace
