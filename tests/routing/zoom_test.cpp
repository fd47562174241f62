// The zoom panel: each button against the exact host commands it sends, the
// remembered position shared by the zoom panels, the closing marks, the
// attribute button, and the crosses and highlights of the marking.
#include "routing/zoom.h"

#include "cadkit/hcmd_dialect.h"
#include "pick_fixture.h"

using namespace pick_test;

namespace {

// "_UCS" "_VIEW" in the form of the build's host.
const std::string UCS_VIEW = HCMD_ACAD_OLD ? "cmd _UCS _N _V" : "cmd _UCS _VIEW";

class zoom : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    dlg_rec_reset(&d);
    zt_strcpy_s(d.name, DLG_NAME_CAP, ZT_T("zoom_tag"));
    zt_strcpy_s(d.help_key, DLG_HELP_CAP, ZT_T("zoom_tag"));
    zt_strcpy_s(d.s4, DLG_S_CAP, ZT_T("Tag"));
    d.num_s[ZOOM_NO_MOD] = 0;
    dlg_pos_load(&d, &dlg_pos[ZOOM_POS_SLOT]);
  }
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  // Runs the panel in the given marking mode with the found point 100,50,0
  // and the window 90,40,0 - 110,60,0.
  int run(int mode = ZOOM_MARK_NONE, dbf* pts = nullptr) {
    const ads_point c1 = {90, 40, 0}, c2 = {110, 60, 0}, pt = {100, 50, 0};
    return zoom_dlg(c1, c2, &d, ZT_T("Found"), ZT_T("Tag P-101"), pts, mode, pt, e1, e2, &edited, 20.0);
  }
  // The host commands sent, without the world-and-back of the UCS that
  // follows every marking.
  static std::vector<std::string> commands() {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_lines()) {
      if (l.rfind("cmd", 0) != 0) continue;
      if (l == "cmd _UCS _WORLD" || l == "cmd _UCS _PREVIOUS") continue;
      out.push_back(l);
    }
    return out;
  }
  static std::vector<std::string> lines_of(const std::string& kind) { return host_journal_of(kind); }
  dlg_def d{};
  ads_name e1 = {0, 0}, e2 = {0, 0};
  int32_t edited = 0;
};

}  // namespace

TEST_F(zoom, each_button_sends_its_host_commands_and_the_panel_opens_again) {
  const struct {
    const char* key;
    std::string input;  // prompt answers after the press
    std::vector<std::string> cmds;
  } cases[] = {
      {"z_win", "point 1,2\npoint 5,6\n", {"cmd _ZOOM _W 1,2,0 5,6,0"}},
      {"z_pan", "point 1,2\npoint 5,6\n", {"cmd _-PAN 1,2,0 5,6,0"}},
      {"z_lin", "", {"cmd _ZOOM _W 90,40,0 110,60,0"}},
      {"z_out", "", {"cmd _ZOOM _S .5x"}},
      {"z_in", "", {"cmd _ZOOM _S 2x"}},
      {"z_pre", "", {"cmd _ZOOM _W 1,2,0 5,6,0", "cmd _ZOOM _P"}},
      {"z_hid", "", {"cmd _HIDE"}},
      {"v_top", "", {"cmd _-VIEW _TOP", UCS_VIEW, "cmd _ZOOM _W 90,40,0 110,60,0"}},
      // A cancelled corner only skips the zoom.
      {"z_win", "point 1,2\ncancel\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::string pre;
    if (std::string(c.key) == "z_pre") pre = "dialog zoom_tag\n  press z_win\npoint 1,2\npoint 5,6\n";
    answers(pre + "dialog zoom_tag\n  press " + c.key + "\n" + c.input + "dialog zoom_tag\n  press accept\n");
    host_journal_clear();
    EXPECT_EQ(run(), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    std::vector<std::string> got = commands();
    if (std::string(c.key) == "z_pre") got.erase(got.begin(), got.end() - std::min<size_t>(got.size(), 2));
    EXPECT_EQ(got, c.cmds) << journal_text();
    EXPECT_EQ(u8(d.s1), "C");
  }
}

TEST_F(zoom, the_win_tile_is_bound_and_leaves_the_panel_open) {
  answers("dialog zoom_tag\n  press win\n  press accept\n");
  host_journal_clear();
  EXPECT_EQ(run(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  int opened = 0;
  for (const std::string& l : lines_of("dialog")) opened += l.rfind("zoom_tag open", 0) == 0;
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(commands().empty());
}

TEST_F(zoom, the_view_buttons_turn_the_view_and_zoom_to_the_square_around_the_point) {
  for (const char* v : {"v_lef", "v_fro", "v_sei"}) {
    SCOPED_TRACE(v);
    answers(std::string("dialog zoom_tag\n  press ") + v + "\ndialog zoom_tag\n  press accept\n");
    host_journal_clear();
    EXPECT_EQ(run(), RTNORM) << journal_text();
    std::vector<std::string> got = commands();
    ASSERT_EQ(got.size(), 3u) << journal_text();
    const std::string view = std::string(v) == "v_lef" ? "_LEFT" : std::string(v) == "v_fro" ? "_FRONT" : "_SEISO";
    EXPECT_EQ(got[0], "cmd _-VIEW " + view);
    EXPECT_EQ(got[1], UCS_VIEW);
    // The square of side 20 around the point in the view's UCS.
    double x0, y0, z0, x1, y1, z1;
    ASSERT_EQ(std::sscanf(got[2].c_str(), "cmd _ZOOM _W %lf,%lf,%lf %lf,%lf,%lf", &x0, &y0, &z0, &x1, &y1, &z1), 6)
        << got[2];
    EXPECT_NEAR(x1 - x0, 20, 1e-9);
    EXPECT_NEAR(y1 - y0, 20, 1e-9);
    EXPECT_NEAR(z0, z1, 1e-9);
  }
}

TEST_F(zoom, ok_and_cancel_leave_their_marks_and_results) {
  answers("dialog zoom_tag\n  press cancel\n");
  EXPECT_EQ(run(), RTERROR);
  EXPECT_EQ(u8(d.s1), "S");
  answers("dialog zoom_tag\n  press accept\n");
  EXPECT_EQ(run(), RTNORM);
  EXPECT_EQ(u8(d.s1), "C");
  // A panel missing from the dialog file: message 276 and its name.
  zt_strcpy_s(d.name, DLG_NAME_CAP, ZT_T("zoom_none"));
  host_transcript_clear();
  EXPECT_EQ(run(), RTERROR);
  EXPECT_NE(host_transcript().find("M276 zoom_none"), std::string::npos) << host_transcript();
}

TEST_F(zoom, the_first_opening_is_unpositioned_and_the_next_at_the_remembered_place) {
  dlg_pos_reset_all();
  dlg_pos_load(&d, &dlg_pos[ZOOM_POS_SLOT]);
  answers("dialog zoom_tag\n  move 120 80\n  press z_out\ndialog zoom_tag\n  press accept\n");
  host_journal_clear();
  ASSERT_EQ(run(), RTNORM) << journal_text();
  std::vector<std::string> opens;
  for (const std::string& l : lines_of("dialog"))
    if (l.rfind("zoom_tag open", 0) == 0) opens.push_back(l);
  EXPECT_EQ(opens, (std::vector<std::string>{"zoom_tag open", "zoom_tag open at 120,80"}));
  EXPECT_EQ(dlg_pos[ZOOM_POS_SLOT].first, 0);
  EXPECT_EQ(dlg_pos[ZOOM_POS_SLOT].x, 120);
  EXPECT_EQ(dlg_pos[ZOOM_POS_SLOT].y, 80);

  // Another zoom panel opens at once where this one was left.
  dlg_def p{};
  dlg_rec_reset(&p);
  zt_strcpy_s(p.name, DLG_NAME_CAP, ZT_T("zoom_pan"));
  dlg_pos_load(&p, &dlg_pos[ZOOM_POS_SLOT]);
  answers("dialog zoom_pan\n  press accept\n");
  host_journal_clear();
  const ads_point c = {0, 0, 0};
  ASSERT_EQ(zoom_dlg(c, c, &p, ZT_T("T"), ZT_T("M"), nullptr, 0, c, nullptr, nullptr, nullptr, 10), RTNORM);
  EXPECT_EQ(lines_of("dialog")[0], "zoom_pan open at 120,80");

  // A remembered negative position opens at 0, 0.
  dlg_pos[ZOOM_POS_SLOT].x = -30;
  dlg_pos[ZOOM_POS_SLOT].y = -5;
  dlg_pos_load(&d, &dlg_pos[ZOOM_POS_SLOT]);
  answers("dialog zoom_tag\n  press accept\n");
  host_journal_clear();
  ASSERT_EQ(run(), RTNORM);
  EXPECT_EQ(lines_of("dialog")[0], "zoom_tag open at 0,0");
}

TEST_F(zoom, the_attribute_button_edits_entity_1_unless_the_caller_disables_it) {
  ads_name ins;
  insert("CLR12", "TAGB", {100, 50, 0}, ins);
  e1[0] = e2[0] = ins[0];
  e1[1] = e2[1] = ins[1];
  answers("dialog zoom_tag\n  press z_mod\ndialog zoom_tag\n  press accept\n");
  host_journal_clear();
  ASSERT_EQ(run(), RTNORM) << journal_text();
  EXPECT_EQ(edited, 1);
  // The host's attribute editor refuses an insert without attributes; the
  // panel does not report it.
  ASSERT_FALSE(commands().empty());
  EXPECT_EQ(commands()[0], "cmd _DDATTE <ent " + handle_of(ins) + ">") << journal_text();
  bool enabled = false;
  for (const std::string& l : lines_of("dialog")) enabled |= l == "zoom_tag mode z_mod 0";
  EXPECT_TRUE(enabled);

  d.num_s[ZOOM_NO_MOD] = 1;
  edited = 0;
  answers("dialog zoom_tag\n  press accept\n");
  host_journal_clear();
  ASSERT_EQ(run(), RTNORM);
  bool disabled = false;
  for (const std::string& l : lines_of("dialog")) disabled |= l == "zoom_tag mode z_mod 1";
  EXPECT_TRUE(disabled);
  EXPECT_EQ(edited, 0);
}

TEST_F(zoom, the_marked_entities_are_highlighted_again_except_after_hide_and_never_after_the_panel) {
  ads_name a, b;
  insert("CLR12", "CMPA", {100, 50, 0}, a);
  insert("CLR12", "CMPB", {120, 50, 0}, b);
  e1[0] = a[0], e1[1] = a[1], e2[0] = b[0], e2[1] = b[1];
  answers(
      "dialog zoom_tag\n  press z_out\n"
      "dialog zoom_tag\n  press z_hid\n"
      "dialog zoom_tag\n  press cancel\n");
  host_journal_clear();
  EXPECT_EQ(run(ZOOM_MARK_POINT), RTERROR) << journal_text();
  // Redraws in order: highlight at the start, again after z_out, none after
  // z_hid, the highlight removed at the end.
  const std::string ha = handle_of(a), hb = handle_of(b);
  EXPECT_EQ(lines_of("redraw"), (std::vector<std::string>{ha + " 3", hb + " 3", ha + " 3", hb + " 3", ha + " 4",
                                                            hb + " 4"}));
  // A cross at the point before the panel and after each action.
  int vectors = 0;
  for (const std::string& l : lines_of("grdraw")) vectors += l.find(" 7 ") != std::string::npos;
  EXPECT_EQ(vectors, 6);
}

TEST_F(zoom, the_point_table_gets_a_cross_at_each_point_and_a_row_without_one_fails) {
  dbf* t = dbf_new();
  ASSERT_EQ(dbf_define(t, RT3DPOINT, ZT_T("PT"), 0), RTNORM);
  for (double x : {10.0, 20.0, 30.0}) {
    ASSERT_EQ(dbf_append(t), RTNORM);
    list_cell* v = dbf_field(ZT_T("PT"), t);
    v->resval.rpoint[0] = x;
  }
  answers("dialog zoom_tag\n  press accept\n");
  host_journal_clear();
  EXPECT_EQ(run(ZOOM_MARK_TABLE, t), RTNORM);
  EXPECT_EQ(lines_of("grdraw").size(), 6u);
  dbf_free(t);

  dbf* n = dbf_new();
  ASSERT_EQ(dbf_define(n, RTSTR, ZT_T("TAG"), 0), RTNORM);
  ASSERT_EQ(dbf_append(n), RTNORM);
  host_journal_clear();
  EXPECT_EQ(run(ZOOM_MARK_TABLE, n), RTERROR);
  EXPECT_TRUE(lines_of("dialog").empty());
  dbf_free(n);
}

TEST_F(zoom, the_point_query_shows_the_coordinates_in_a_box) {
  answers("dialog zoom_tag\n  press z_id\npoint 1.5,2,3\ndialog ok_1\n  press accept\ndialog zoom_tag\n  press accept\n");
  host_journal_clear();
  ASSERT_EQ(run(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M776|X: 1.50  Y: 2.00  Z: 3.00}"}));
}
