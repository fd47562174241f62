// snap_pt on a small sheet: the points each mode takes on inserts, lines,
// arcs and circles, the refusals, and the mode dialog pos_mode.
#include "routing/routing.h"
#include "routing/point_pick.h"
#include "sheet_fixture.h"

namespace {

class snap_test : public sheet_test {
 protected:
  void SetUp() override {
    sheet_test::SetUp();
    // A gate valve at (100,100) of the sheet, model base (1100,0,0): D1 at
    // sheet (90,100), D2 at (110,100) with a gap of 3.
    sheet_insert("ISO_CMP", "RCO", {100, 100, 0}, {1100, 0, 0},
                 {{{1000, 0, 0}, {90, 100, 0}}, {{1200, 0, 0}, {110, 100, 0}, 3}}, valve);
    // A pipe from (0,0) to (40,0).
    sheet_line("ISO_PIP", "PIP", {0, 0, 0}, {40, 0, 0}, {500, 0, 0},
               {{{0, 0, 0}, {0, 0, 0}}, {{1000, 0, 0}, {40, 0, 0}, 1}}, pipe);
    start();
  }
  struct result {
    int rc;
    std::string mode, sheet, model, grp, std;
  };
  // One snap without the dialog (no mode offered), the cross shown.
  result snap(const char* mode, const std::string& pick, short c = 0, short x = 0, short e = 0) {
    answers(pick);
    zt_char m[21], grp[5] = ZT_T(""), std[51] = ZT_T("");
    zt_strcpy_s(m, 21, zs(mode).c_str());
    ads_point sheet = {-1, -1, -1}, model = {-1, -1, -1};
    ads_name ent = {0, 0};
    int rc = snap_pt(m, 21, sheet, model, ent, grp, 5, c, x, e, 1, std, 51);
    used_all();
    return {rc, u8(m), pt(sheet), pt(model), u8(grp), u8(std)};
  }
  std::string at(const ads_name e, const char* p) { return "pick " + handle_of(e) + " at " + p + "\n"; }
  ads_name valve = {0, 0}, pipe = {0, 0};
};

TEST_F(snap_test, each_mode_on_inserts_and_lines) {
  struct snap_case {
    const char* what;
    const char* mode;
    bool on_valve;
    const char* pick;
    const char* sheet;
    const char* model;
    const char* grp;
  };
  const snap_case cases[] = {
      {"insert centre", "C", true, "95,100", "100.000,100.000,0.000", "1100.000,0.000,0.000", "D1"},
      {"insert nearest end", "E", true, "96,101", "90.000,100.000,0.000", "1000.000,0.000,0.000", "D1"},
      {"insert halfway: the lower number", "E", true, "100,105", "90.000,100.000,0.000", "1000.000,0.000,0.000",
       "D1"},
      {"insert end without gap: as E", "X", true, "91,100", "90.000,100.000,0.000", "1000.000,0.000,0.000", "D1"},
      // D2's gap of 3 back towards the model base, the sheet's gap of 2
      // back towards the insertion point.
      {"insert end with gap", "X", true, "109,100", "108.000,100.000,0.000", "1197.000,0.000,0.000", "D2"},
      {"line centre", "C", false, "5,0", "20.000,0.000,0.000", "500.000,0.000,0.000", "D1"},
      {"line start", "E", false, "5,0", "0.000,0.000,0.000", "0.000,0.000,0.000", "D1"},
      {"line halfway: the end", "E", false, "20,0", "40.000,0.000,0.000", "1000.000,0.000,0.000", "D2"},
      // The line's end moves back by 2 towards its midpoint, the model point
      // by 1 towards the base.
      {"line end with gap", "X", false, "39,0", "38.000,0.000,0.000", "999.000,0.000,0.000", "D2"},
  };
  for (const snap_case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    result r = snap(c.mode, at(c.on_valve ? valve : pipe, c.pick));
    EXPECT_EQ(r.rc, RTNORM);
    EXPECT_EQ(r.sheet, c.sheet);
    EXPECT_EQ(r.model, c.model);
    EXPECT_EQ(r.grp, c.grp);
    EXPECT_EQ(r.std, "DIN       ");  // the LCC column, blank-padded
    EXPECT_EQ(r.mode, c.mode);
    // A cross at the sheet point, and the UCS given back.
    EXPECT_EQ(journal("grdraw").size(), 2u) << journal_text();
    EXPECT_TRUE(journal("msgbox").empty());
    EXPECT_TRUE(journal_with("dialog", "open").empty()) << journal_text();
    std::vector<std::string> ucs = journal_with("cmd", "_UCS");
    ASSERT_FALSE(ucs.empty());
    EXPECT_EQ(ucs.back(), "_UCS _PREVIOUS");
  }
}

TEST_F(snap_test, refusals_of_the_picked_object) {
  ads_name circle, bare, opr, noncode;
  sheet_circle("RCO", {200, 200, 0}, circle);
  const ads_point o = {300, 0, 0}, p = {310, 0, 0};
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("ISO_PIP"), 10, o, 11, p, 0), bare);
  sheet_insert("ISO_CMP", "OHW", {400, 0, 0}, {0, 0, 0}, {{{0, 0, 0}, {400, 0, 0}}}, opr);
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("ISO_PIP"), 10, o, 11, p, 0), noncode);
  sheet_data(noncode, "PIP", {0, 0, 0}, {{{0, 0, 0}, {300, 0, 0}}}, false);
  struct refusal {
    const char* what;
    const ads_name* e;
    const char* mode;
    const char* box;  // the answers, "" for none
    const char* text;
  };
  const refusal cases[] = {
      {"centre of a circle", &circle, "C", "", ""},
      {"no extended data", &bare, "E", "dialog ok_1\n  press accept\n", "M214"},
      {"an order A component", &opr, "E", "dialog ok_1\n  press accept\n", "M661"},
      {"no component code", &noncode, "E", "dialog ok_1\n  press accept\n", "M91"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    result r = snap(c.mode, at(*c.e, "305,0") + c.box);
    EXPECT_EQ(r.rc, RTERROR);
    if (*c.text) {
      EXPECT_TRUE(journal_has("dialog ok_1 set t1=" + std::string(c.text))) << journal_text();
    }
    EXPECT_EQ(journal_with("cmd", "_UCS").back(), "_UCS _PREVIOUS");
  }
  // A cancelled pick; the circle's nearest connection is taken.
  EXPECT_EQ(snap("E", "cancel\n").rc, RTERROR);
  result r = snap("E", at(circle, "200,200"));
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.sheet, "202.000,200.000,0.000");
}

TEST_F(snap_test, a_layer_of_no_sheet_is_reported_and_the_snap_goes_on) {
  ads_name other, mto;
  sheet_insert("PIPES", "RCO", {0, 50, 0}, {7, 7, 7}, {{{1, 2, 3}, {0, 50, 0}}}, other);
  zt_strcpy_s(iso_def.mto_no, 33, ZT_T("MTO_TAGS"));
  sheet_insert("MTO_TAGS", "RCO", {0, 80, 0}, {8, 8, 8}, {{{1, 2, 3}, {0, 80, 0}}}, mto);
  result r = snap("C", at(other, "0,50") + "dialog ok_1\n  press accept\n");
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.model, "7.000,7.000,7.000");
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M214"));
  start();
  r = snap("C", at(mto, "0,80"));
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_TRUE(journal("msgbox").empty());
  EXPECT_TRUE(journal_with("dialog", "ok_1").empty());
}

TEST_F(snap_test, face_components_set_back_towards_their_face_points) {
  ads_name blind, broken;
  // FLB has face points: D1's gap of 4 goes towards its second 1010 and
  // ISO_GAP towards its second 1011.
  sheet_insert("ISO_CMP", "FLB", {0, 200, 0}, {0, 0, 0},
               {{{100, 0, 0}, {10, 200, 0}, 4, true, {100, 10, 0}, {10, 210, 0}}}, blind);
  result r = snap("X", at(blind, "10,200"));
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.model, "100.000,4.000,0.000");
  EXPECT_EQ(r.sheet, "10.000,202.000,0.000");
  sheet_insert("ISO_CMP", "FLB", {0, 300, 0}, {0, 0, 0}, {{{100, 0, 0}, {10, 300, 0}, 4}}, broken);
  start();
  r = snap("X", at(broken, "10,300") + "dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(r.rc, RTERROR);
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M621: M703")) << journal_text();
}

TEST_F(snap_test, the_mode_dialog_is_shown_when_two_modes_are_offered) {
  result r = snap("E", at(valve, "96,100") + "dialog pos_mode\n  set rb_col rb1\n  press accept\n", 1, 1, 1);
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_EQ(r.mode, "C");
  EXPECT_EQ(r.model, "1100.000,0.000,0.000");
  EXPECT_TRUE(journal_has("dialog pos_mode set rb_col=rb3"));
  // The entity is highlighted while the dialog is open.
  EXPECT_EQ(journal("redraw"), (std::vector<std::string>{handle_of(valve) + " 3", handle_of(valve) + " 4"}));
  start();
  r = snap("E", at(valve, "96,100") + "dialog pos_mode\n  press cancel\n", 0, 1, 1);
  EXPECT_EQ(r.rc, RTERROR);
  // One mode offered: no dialog.
  start();
  r = snap("X", at(valve, "109,100"), 0, 1, 0);
  EXPECT_EQ(r.rc, RTNORM);
  EXPECT_TRUE(journal_with("dialog", "pos_mode").empty());
}

TEST_F(snap_test, pos_mode_preselects_the_first_allowed_mode_in_the_modes_order) {
  struct pre_case {
    const char* mode;
    short c, x, e;
    const char* key;
    std::vector<const char*> disabled;
  };
  const pre_case cases[] = {
      {"C", 1, 1, 1, "rb1", {}},           {"X", 1, 1, 1, "rb2", {}},
      {"E", 1, 1, 1, "rb3", {}},           {"E", 1, 1, 0, "rb1", {"rb3", "rb3_t"}},
      {"E", 0, 1, 0, "rb2", {"rb1", "rb1_t", "rb3", "rb3_t"}},
      {"X", 1, 0, 1, "rb1", {"rb2", "rb2_t"}}, {"C", 0, 1, 1, "rb2", {"rb1", "rb1_t"}},
      {"Q", 0, 1, 1, "rb1", {"rb1", "rb1_t"}},
  };
  for (const pre_case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.c) + std::to_string(c.x) + std::to_string(c.e));
    start();
    answers("dialog pos_mode\n  press accept\n");
    zt_char m[21];
    zt_strcpy_s(m, 21, zs(c.mode).c_str());
    ASSERT_EQ(pos_mode(m, 21, c.c, c.x, c.e), RTNORM);
    used_all();
    EXPECT_TRUE(journal_has("dialog pos_mode set rb_col=" + std::string(c.key))) << journal_text();
    EXPECT_EQ(journal_with("dialog", " mode ").size(), c.disabled.size());
    for (const char* k : c.disabled) EXPECT_TRUE(journal_has("dialog pos_mode mode " + std::string(k) + " 1")) << k;
    const char* letter = c.key[2] == '1' ? "C" : c.key[2] == '2' ? "X" : "E";
    EXPECT_EQ(u8(m), letter);
  }
  for (const char* l : {"dialog pos_mode set pos_mode=M192", "dialog pos_mode set rb1_t=M38",
                        "dialog pos_mode set rb2_t=M579", "dialog pos_mode set rb3_t=M9"})
    EXPECT_TRUE(journal_has(l)) << l;
}

}  // namespace
