// The line commands on the sample drawing AREA100 (lines 24001-CW-150-B1A
// on LR1 with five components on CLR1, 24002-CR-150-B1A on LR2; the
// project keeps registers): a new line, a rename, a change of data and a
// merge, copies into a new and an existing line, and deletions.
#include <filesystem>

#include "base/dbf_file.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "catalogue/line.h"
#include "catalogue/line_list.h"
#include "host/ss.h"
#include "pick_fixture.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class line_cmd_test : public pick_fixture {
 protected:
  // The lines are renamed and copied to names the sample's P&ID line list
  // does not hold: its question is the new-line dialog's, tested there.
  void SetUp() override {
    pick_fixture::SetUp();
    fl_krm_lin = 0;
  }
  int run(int (*cmd)(), const std::string& ans) {
    answers(ans);
    int rc = cmd();
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
  // The entities of a layer of a type ("" any), in drawing order.
  static std::vector<std::string> on(const std::string& layer, const std::string& type = "") {
    std::vector<std::string> out;
    ads_name e, nx;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string t, l;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == 8) l = u8(r->resval.rstring);
      }
      acutRelRb(d);
      if (l == layer && (type.empty() || t == type)) out.push_back(handle_of(e));
      if (ent_next_main(e, nx) != RTNORM) break;
    } while (true);
    return out;
  }
  static std::string text_of(const std::string& h, const char* group) {
    ads_name e;
    zt_char t[200];
    if (acdbHandEnt(zs(h).c_str(), e) != RTNORM || xdata_get(e, app_zt, zs(group).c_str(), 1000, t, 200) != RTNORM)
      return "<none>";
    return u8(t);
  }
  static std::string lcc_of(const std::string& h) { return text_of(h, "LCC"); }
  static std::vector<std::string> line_names() {
    std::vector<std::string> out;
    dbf* t = rec()->l_lin;
    for (list_cell* r = t ? t->head : nullptr; r; r = r->cdr) {
      t->curr = r;
      list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
      std::string s = u8(c->resval.rstring).substr(0, 35);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
  static std::string trimmed(const zt_char* s) {
    std::string t = u8(s);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // The live rows of this drawing in the project line register.
  static std::vector<std::string> register_lines() {
    std::vector<std::string> out;
    dbf_file f;
    dbf_file_init(&f);
    if (dbf_open(ZT_T("D:\\PROJECTS\\P2417\\DBF\\P2417LIN.DBF"), &f, ZT_T("rb")) != 0) return {"<unreadable>"};
    dbft* t = dbft_new();
    dbft_load(&f, t);
    dbf_close(&f);
    for (txt_node* r = t->head; r; r = r->next) {
      t->curr = r;
      zt_char file[64], line[64];
      dbft_field(ZT_T("FILE"), t, file, 64);
      dbft_field(ZT_T("LINE"), t, line, 64);
      if (trimmed(file) == "AREA100") out.push_back(trimmed(line));
    }
    dbft_free(t);
    return out;
  }
  static std::string att(const char* tag) {
    ads_name a;
    struct resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("ZT_AP"), 0);
    ads_name ss;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) != RTNORM) {
      acutRelRb(f);
      return "<no anchor>";
    }
    acutRelRb(f);
    acedSSName(ss, 0, a);
    acedSSFree(ss);
    zt_char v[200];
    if (att_get(a, zs(tag).c_str(), v, 200, 0) != RTNORM) return "<none>";
    return trimmed(v);
  }
  static std::string accept(const std::string& box) { return "dialog " + box + "\n  press accept\n"; }
  static std::string point(double x, double y, double z) {
    char b[200];
    snprintf(b, 200, "dialog pt_aca_con\n  set x %g\n  set y %g\n  set z %g\n  press accept\n", x, y, z);
    return b;
  }
};

TEST_F(line_cmd_test, newline_defines_the_line_and_makes_it_current) {
  int32_t open = host_ss_open_count();
  const std::filesystem::path report = prj_file("DBF/AREA100.ZT1");
  std::filesystem::remove(report);
  ASSERT_EQ(run(newline_cmd, "dialog newline_2\n  set name 24003-CW-100-B1A\n  set diam1 0\n  press accept\n" +
                                 accept("ok_can_hlp_2")),
            RTNORM);
  EXPECT_EQ(on("LR3", "INSERT").size(), 1u);
  std::string lcc = lcc_of(on("LR3", "INSERT")[0]);
  EXPECT_EQ(lcc.substr(0, 25), "24003-CW-100-B1A         ");
  // Its date: the host's CDATE with four decimals.
  const std::string dat = text_of(on("LR3", "INSERT")[0], "DAT");
  ASSERT_GT(dat.size(), 5u) << dat;
  EXPECT_EQ(dat[dat.size() - 5], '.') << dat;
  EXPECT_EQ(line_names(), (std::vector<std::string>{"24001-CW-150-B1A", "24002-CR-150-B1A", "24003-CW-100-B1A"}));
  EXPECT_EQ(trimmed(rec()->line_ap.line), "24003-CW-100-B1A");
  EXPECT_EQ(u8(rec()->line_ap.lylr), "LR3");
  EXPECT_EQ(u8(rec()->line_ap.lycm), "CLR3");
  EXPECT_EQ(u8(rec()->line_ap.pa), "L");
  EXPECT_EQ(u8(rec()->line_ap.lr_ref), "C");
  EXPECT_EQ(rec()->line_ok, 1);
  EXPECT_EQ(att("LINE"), "24003-CW-100-B1A");
  EXPECT_EQ(register_lines(),
            (std::vector<std::string>{"24001-CW-150-B1A", "24002-CR-150-B1A", "24003-CW-100-B1A"}));
  EXPECT_EQ(host_ss_open_count(), open);
  // The 3D model report was written again and holds the new line.
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_NE(read_text(report.string()).find("24003-CW-100-B1A"), std::string::npos);
  // Cancelled: nothing.
  EXPECT_EQ(run(newline_cmd, "dialog newline_2\n  press cancel\n"), RTERROR);
  EXPECT_EQ(line_names().size(), 3u);
}

TEST_F(line_cmd_test, line_ch_renames_the_line_in_its_definition_components_register_and_anchor) {
  std::vector<std::string> cmps = on("CLR1", "INSERT");
  ASSERT_EQ(cmps.size(), 5u);
  ASSERT_EQ(run([] {
                  short o = 0;
                  return line_ch_cmd(&o);
                },
                "dialog line_sel_r\n  set rb_op rb1\n  press accept\n"
                "dialog newline_2\n  set name 24001-CW-NEW\n  press accept\n" +
                    accept("ok_can_hlp_1")),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M608 24001-CW-150-B1A")) << journal_text();
  for (const std::string& c : cmps) EXPECT_EQ(lcc_of(c).substr(0, 25), "24001-CW-NEW             ") << c;
  EXPECT_EQ(lcc_of(on("LR1", "INSERT")[0]).substr(0, 25), "24001-CW-NEW             ");
  EXPECT_EQ(line_names(), (std::vector<std::string>{"24001-CW-NEW", "24002-CR-150-B1A"}));
  EXPECT_EQ(trimmed(rec()->line_ap.line), "24001-CW-NEW");
  EXPECT_EQ(att("LINE"), "24001-CW-NEW");
  EXPECT_EQ(register_lines(), (std::vector<std::string>{"24001-CW-NEW", "24002-CR-150-B1A"}));  // rewritten in place
  EXPECT_TRUE(host_db_highlighted().empty());
}

// New data under the same name: the definition's code, the register row
// and the current line take them; the components keep their codes.
TEST_F(line_cmd_test, line_ch_with_new_data_rewrites_the_definition_and_the_current_line) {
  std::vector<std::string> cmps = on("CLR1", "INSERT");
  std::vector<std::string> before;
  for (const std::string& c : cmps) before.push_back(lcc_of(c));
  ASSERT_EQ(run([] {
                  short o = 0;
                  return line_ch_cmd(&o);
                },
                "dialog line_sel_r\n  set rb_op rb1\n  press accept\ndialog newline_2\n  set diam1 0\n  press accept\n" +
                    accept("ok_can_hlp_1")),
            RTNORM);
  line_ap_rec def = {};
  ASSERT_EQ(line_def_get(ZT_T("LR1"), 2, &def), RTNORM);
  EXPECT_EQ(trimmed(def.line), "24001-CW-150-B1A");
  EXPECT_EQ(trimmed(def.d1), "15");
  EXPECT_EQ(line_names(), (std::vector<std::string>{"24001-CW-150-B1A", "24002-CR-150-B1A"}));
  EXPECT_EQ(trimmed(rec()->line_ap.d1), "15");
  EXPECT_EQ(att("D1"), "15");
  EXPECT_EQ(u8(rec()->line_ap.lylr), "LR1");
  for (size_t i = 0; i < cmps.size(); i++) EXPECT_EQ(lcc_of(cmps[i]), before[i]) << cmps[i];
  // The register row of the line holds the new diameter.
  dbf_file f;
  dbf_file_init(&f);
  ASSERT_EQ(dbf_open(ZT_T("D:\\PROJECTS\\P2417\\DBF\\P2417LIN.DBF"), &f, ZT_T("rb")), 0);
  dbft* t = dbft_new();
  dbft_load(&f, t);
  dbf_close(&f);
  std::string diam = "<no row>";
  for (txt_node* r = t->head; r; r = r->next) {
    t->curr = r;
    zt_char line[64], d[64];
    dbft_field(ZT_T("LINE"), t, line, 64);
    dbft_field(ZT_T("DIAM"), t, d, 64);
    if (trimmed(line) == "24001-CW-150-B1A") diam = trimmed(d);
  }
  dbft_free(t);
  EXPECT_EQ(diam, "15");
}

TEST_F(line_cmd_test, line_ch_to_the_name_of_another_line_merges_the_piping_into_it) {
  std::vector<std::string> cmps = on("CLR1", "INSERT"), route = on("LR1", "LINE");
  ASSERT_EQ(run([] {
                  short o = 0;
                  return line_ch_cmd(&o);
                },
                "dialog line_sel_r\n  set rb_op rb1\n  press accept\n"
                "dialog newline_2\n  set name 24002-CR-150-B1A\n  set diam1 0\n  press accept\n" +
                    accept("ok_can_hlp_1") + accept("ok_can_hlp_1")),
            RTNORM);
  EXPECT_TRUE(on("CLR1").empty());
  EXPECT_TRUE(on("LR1").empty()) << "route lines moved, definition erased";
  for (const std::string& c : cmps) EXPECT_EQ(lcc_of(c).substr(0, 25), "24002-CR-150-B1A         ");
  EXPECT_EQ(on("CLR2", "INSERT").size(), 5u);
  EXPECT_EQ(on("LR2", "LINE").size(), route.size() + 1);
  EXPECT_EQ(line_names(), std::vector<std::string>{"24002-CR-150-B1A"});
  EXPECT_EQ(register_lines(), std::vector<std::string>{"24002-CR-150-B1A"});
  // The current line now holds the target's own data and layers (its
  // diameter 150, not the 15 chosen in the dialog).
  EXPECT_EQ(trimmed(rec()->line_ap.line), "24002-CR-150-B1A");
  EXPECT_EQ(u8(rec()->line_ap.lylr), "LR2");
  EXPECT_EQ(u8(rec()->line_ap.lycm), "CLR2");
  EXPECT_EQ(trimmed(rec()->line_ap.d1), "150");
  EXPECT_EQ(att("D1"), "150");
}

TEST_F(line_cmd_test, line_ch_with_the_same_data_changes_nothing) {
  short o = 0;
  answers("dialog line_sel_r\n  set rb_op rb1\n  press accept\ndialog newline_2\n  press accept\n" +
          accept("ok_help_1"));
  EXPECT_EQ(line_ch_cmd(&o), RTERROR);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(o, 1);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=M243"));
  EXPECT_EQ(line_names(), (std::vector<std::string>{"24001-CW-150-B1A", "24002-CR-150-B1A"}));
}

TEST_F(line_cmd_test, line_co_copies_the_piping_into_a_new_line) {
  std::vector<std::string> cmps = on("CLR1", "INSERT"), route = on("LR1", "LINE");
  // A closed polyline among the route lines.
  ads_name pl;
  const ads_point v[3] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
  make(acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, ZT_T("LR1"), 90, 3, 70, 1, 10, v[0], 10, v[1], 10, v[2], 0), pl);
  ASSERT_EQ(run(line_co_cmd, "pick " + cmps[0] + "\ndialog lin_edi_2\n  set name 24003-CW-100-B1A\n  press accept\n" +
                                 point(0, 0, 0) + point(0, 5000, 0) + accept("yes_no_2")),
            RTNORM);
  EXPECT_EQ(on("CLR3", "INSERT").size(), cmps.size());
  EXPECT_EQ(on("LR3", "LINE").size(), route.size());
  EXPECT_EQ(on("LR3", "LWPOLYLINE").size(), 1u);
  EXPECT_EQ(on("CLR1", "INSERT").size(), cmps.size()) << "the originals stay";
  for (const std::string& c : on("CLR3", "INSERT")) EXPECT_EQ(lcc_of(c).substr(0, 25), "24003-CW-100-B1A         ");
  // The copied polyline keeps its three vertices, and a copy's connection
  // points moved with it.
  ads_name cp;
  ASSERT_EQ(acdbHandEnt(zs(on("LR3", "LWPOLYLINE")[0]).c_str(), cp), RTNORM);
  struct resbuf* d = acdbEntGet(cp);
  int n10 = 0;
  for (struct resbuf* r = d; r; r = r->rbnext) n10 += r->restype == 10;
  acutRelRb(d);
  EXPECT_EQ(n10, 3);
  ads_name c0;
  ASSERT_EQ(acdbHandEnt(zs(on("CLR3", "INSERT")[0]).c_str(), c0), RTNORM);
  ads_point p;
  ASSERT_EQ(xdata_get_pt(c0, app_zt, ZT_T("D1"), 1011, p), RTNORM);
  EXPECT_NEAR(p[1], 5000, 1e-6);
  EXPECT_EQ(line_names().size(), 3u);
  EXPECT_TRUE(host_db_highlighted().empty());
}

// The base point taken from a connection point: the copy of that
// component has its connection on the typed second point, wherever on the
// component the pick landed.
TEST_F(line_cmd_test, line_co_from_a_picked_connection_point_puts_the_copy_on_the_second_point) {
  ads_name comp, inner;
  component("CLR1", "FLG", {3000, 2000, 1200}, {{dn("150", "RF", "1B1A"), {3000, 2000, 1200}, true, {3001, 2000, 1200}}},
            comp);
  ASSERT_EQ(block_first_ent(ZT_T("CMP"), inner), RTNORM);
  const std::string base = "dialog pt_aca_con\n  press pick_conn\npick " + handle_of(inner) + " at 3008,2000,1200 in " +
                           handle_of(comp) + "\ndialog ok_1\n  press accept\ndialog pt_aca_con\n  press accept\n";
  ASSERT_EQ(run(line_co_cmd, "pick " + handle_of(comp) + "\ndialog lin_edi_2\n  set name 24003-CW-100-B1A\n  press accept\n" +
                                 base + point(3000, 7000, 1200) + accept("yes_no_2")),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "pt_aca_con set x=3000.00")) << journal_text();
  std::vector<std::string> copies = on("CLR3", "INSERT");
  ASSERT_FALSE(copies.empty());
  ads_name c;
  ASSERT_EQ(acdbHandEnt(zs(copies.back()).c_str(), c), RTNORM);
  ads_point p;
  ASSERT_EQ(xdata_get_pt(c, app_zt, ZT_T("D1"), 1011, p), RTNORM);
  EXPECT_NEAR(p[0], 3000, 1e-6);
  EXPECT_NEAR(p[1], 7000, 1e-6);
  EXPECT_NEAR(p[2], 1200, 1e-6);
}

TEST_F(line_cmd_test, line_co_into_an_existing_line_needs_equal_data) {
  std::vector<std::string> cmps = on("CLR1", "INSERT");
  // LR2 has the same data as LR1: copied into it after the two questions.
  ASSERT_EQ(run(line_co_cmd, "pick " + cmps[0] + "\ndialog lin_edi_2\n  set name 24002-CR-150-B1A\n  press accept\n" +
                                 accept("ok_can_hlp_1") + accept("yes_no_1") + point(0, 0, 0) + point(0, 800, 0)),
            RTNORM);
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M371")) << journal_text();
  EXPECT_EQ(on("CLR2", "INSERT").size(), cmps.size());
  // A line whose data differ: message 242, nothing copied.
  ads_name def;
  line("LR7", {0, 0, 0}, {1, 0, 0}, def);
  insert("LR7", "LINE", {0, 0, 0}, def);
  line_ap_rec l = {};
  zt_strcpy_s(l.line, 40, ZT_T("24007-CW-80-B1A"));
  zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(l.d1, 7, ZT_T("80"));
  zt_char code[LCC_LINE_LEN + 1];
  ASSERT_EQ(lcc_line_pack(code, LCC_LINE_LEN + 1, &l), RTNORM);
  xdata(def, {{"LCC", {{1000, u8(code), {}}}}, {"DAT", {{1000, "20240101.1200", {}}}}});
  ASSERT_EQ(line_list_refresh(), RTNORM);
  host_transcript_clear();
  gen_def.ext_lr_ee = 0;  // the register does not know the line: the drawing's lines are offered
  EXPECT_EQ(run(line_co_cmd, "pick " + cmps[0] + "\ndialog lin_edi_1\n  set name 24007-CW-80-B1A\n  press accept\n" +
                                 accept("ok_can_hlp_1") + accept("yes_no_1")),
            RTERROR);
  EXPECT_EQ(printed_count("\n" + msg(242)), 1);
  EXPECT_TRUE(on("CLR7").empty());
  EXPECT_TRUE(host_db_highlighted().empty());
}

TEST_F(line_cmd_test, line_del_erases_the_line_and_passes_the_current_line_on) {
  ASSERT_EQ(run(line_del_cmd, "dialog line_sel\n  press accept\n" + accept("yes_no_2") + accept("yes_no_1")), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "yes_no_2 set t1=M334 2")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "yes_no_2 set t2=M335 5"));
  EXPECT_TRUE(on("CLR1").empty());
  EXPECT_TRUE(on("LR1").empty());
  EXPECT_TRUE(journal_has("cmd", "_-PURGE _LA CLR1 _N"));
  EXPECT_TRUE(journal_has("cmd", "_-PURGE _LA LR1 _N"));
  EXPECT_EQ(register_lines(), std::vector<std::string>{"24002-CR-150-B1A"});
  EXPECT_EQ(trimmed(rec()->line_ap.line), "24002-CR-150-B1A");
  EXPECT_EQ(u8(rec()->line_ap.lylr), "LR2");
  EXPECT_EQ(u8(rec()->line_ap.pa), "L");
  EXPECT_EQ(u8(rec()->line_ap.lr_ref), "C");
  EXPECT_EQ(att("LINE"), "24002-CR-150-B1A");
  // The last line: the current line is gone.
  ASSERT_EQ(run(line_del_cmd, "dialog line_sel\n  press accept\n" + accept("yes_no_2") + accept("yes_no_1")), RTNORM);
  EXPECT_EQ(rec()->line_ok, 0);
  EXPECT_EQ(trimmed(rec()->line_ap.line), "");
  EXPECT_TRUE(line_names().empty());
  answers(accept("ok_1"));
  EXPECT_EQ(line_del_cmd(), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M427"));
}

// More line definitions than the line list can sort (30,000 rows) make its
// rebuild fail after the change: the drawing is left not set up, so that
// every later command is refused until it is set up again.
TEST_F(line_cmd_test, a_failed_line_list_refresh_leaves_the_drawing_not_set_up) {
  block("LINE");
  const ads_point o = {0, 0, 0};
  for (int i = 0; i < 30000; i++) {
    struct resbuf* d = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("LR9"), 2, ZT_T("LINE"), 10, o, 0);
    ASSERT_EQ(acdbEntMake(d), RTNORM);
    acutRelRb(d);
  }
  struct refresh_case {
    const char* what;
    int (*cmd)();
    std::string ans;
    const char* box;  // the box of message 222
  } cases[] = {
      {"LINE_CH",
       [] {
         short o = 0;
         return line_ch_cmd(&o);
       },
       "dialog line_sel_r\n  set rb_op rb1\n  press accept\ndialog newline_2\n  set name 24001-CW-NEW\n  press accept\n" +
           accept("ok_can_hlp_1") + accept("ok_help_1"),
       "ok_help_1"},
      {"LINE_DEL", line_del_cmd,
       "dialog line_sel\n  set line 1\n  press accept\n" + accept("yes_no_2") + accept("ok_1"), "ok_1"},
  };
  for (const refresh_case& c : cases) {
    SCOPED_TRACE(c.what);
    rec()->zt_ok = rec()->line_ok = 1;
    EXPECT_EQ(run(c.cmd, c.ans), RTERROR);
    EXPECT_TRUE(journal_has("dialog", std::string(c.box) + " set t1=M222")) << journal_text();
    EXPECT_EQ(rec()->zt_ok, 0);
    EXPECT_EQ(rec()->line_ok, 0);
    host_journal_clear();
  }
}

// With the host's pool of selection sets full the definitions cannot be
// selected: that is an error, and the list the drawing had stays.
TEST_F(line_cmd_test, a_line_list_the_host_cannot_select_stays_as_it_was) {
  dbf* before = rec()->l_lin;
  std::vector<std::string> names = line_names();
  ASSERT_EQ(names.size(), 2u);
  std::vector<std::array<intptr_t, 2>> sets;
  ads_name ss;
  while (acedSSAdd(nullptr, nullptr, ss) == RTNORM) sets.push_back({ss[0], ss[1]});
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(line_list_refresh(), RTERROR);
  EXPECT_EQ(equ_index_build(), RTERROR);
  EXPECT_EQ(rec()->l_lin, before);
  EXPECT_EQ(line_names(), names);
  for (const auto& s : sets) {
    ads_name n = {s[0], s[1]};
    acedSSFree(n);
  }
  // Selectable again: rebuilt.
  EXPECT_EQ(line_list_refresh(), RTNORM);
  EXPECT_EQ(line_names(), names);
}

}  // namespace
