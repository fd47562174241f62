// The annotation update on the plan drawing PL110: what becomes of each
// annotation when its object stayed, moved or is gone; the match key; the
// refusals; a refresh that fails part-way; the viewport of a layout.
#include "annotation/ann_update.h"
#include "cadkit/sysvar.h"
#include "update_fixture.h"

using namespace update_test;

namespace {

class update : public update_fixture {};

struct want {
  const char* h3d;
  const char* type;
  const char* kind;
  bool alive;
  const char* text = nullptr;  // NULL: not looked at
  const char* pt = nullptr;
  const char* h3d_pt = nullptr;
  const char* code_pt = nullptr;
};

const want k_plan[] = {
    // Not moved: nothing changes.
    {"45", "3D_LIN", "TEXT", true, "LINE 24001-CW-150-B1A", "4300,50,0", "100,0,1200", "4271,0,1200"},
    {"45", "3D_LIN", "LINE", true, nullptr, "4271,0,0", "100,0,1200", "4271,0,1200"},
    {"45", "3D_COA", "TEXT", true, "N 0", "150,80,0", "100,0,1200", "100,0,1200"},
    // Moved by 50,0,100: the texts follow (by the model displacement) with
    // new link points, the line
    // text gets the current line name, the elevation its new z; the
    // coordinates go.
    {"4A", "3D_LIN", "TEXT", true, "LINE 24001-CW-150-B1A", "2100,550,100", "150,500,1300", "2050,500,1300"},
    {"4A", "3D_LIN", "LINE", true, nullptr, "2050,500,100", "150,500,1300", "2050,500,1300"},
    {"4A", "3D_ECL", "TEXT", true, "+1300", "2100,450,100", "150,500,1300", "2050,500,1300"},
    {"4A", "3D_COA", "TEXT", false},
    // Texts from the object's data: the item's name, the tag, the nozzle's
    // item code.
    {"60", "3D_EQU", "TEXT", true, "P-101", "3100,2100,0"},
    {"61", "3D_TAG", "TEXT", true, "HV-2417", "950,60,0"},
    {"62", "3D_NOZ", "TEXT", true, "N-1", "3100,1700,0"},
    // The object is gone.
    {"99", "3D_LIN", "TEXT", false},
};

}  // namespace

TEST_F(update, each_annotation_follows_its_object_or_goes_with_it) {
  std::map<std::string, std::string> handles;
  for (const want& w : k_plan) {
    std::string h = ann(w.h3d, w.type, w.kind);
    ASSERT_FALSE(h.empty()) << w.h3d << " " << w.type;
    handles[std::string(w.h3d) + w.type + w.kind] = h;
  }
  answers(go());
  ASSERT_EQ(anno_update(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M970|M971}"});
  for (const want& w : k_plan) {
    SCOPED_TRACE(std::string(w.h3d) + " " + w.type + " " + w.kind);
    seen s = look(handles[std::string(w.h3d) + w.type + w.kind]);
    EXPECT_EQ(s.alive, w.alive);
    if (!w.alive) continue;
    if (w.text) {
      EXPECT_EQ(s.text, w.text);
    }
    EXPECT_EQ(s.pt, w.pt);
    if (w.h3d_pt) {
      EXPECT_EQ(s.h3d_pt, w.h3d_pt);
    }
    if (w.code_pt) {
      EXPECT_EQ(s.code_pt, w.code_pt);
    }
  }
}

namespace {

// Replaces the text items of a group of an entity's data (the last one
// given sets the rest).
void put_item(const std::string& handle, const char* group, const char* text, const char* text2 = nullptr) {
  ads_name e;
  zstr h = zs(handle), g = zs(group), t = zs(text), t2 = zs(text2 ? text2 : "");
  ASSERT_EQ(acdbHandEnt(h.c_str(), e), RTNORM);
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(text2 ? build_list(1000, g.c_str(), 1000, t.c_str(), 1000, t2.c_str(), 0)
                               : build_list(1000, g.c_str(), 1000, t.c_str(), 0),
                         spec);
  EXPECT_EQ(xdata_put(e, spec), RTNORM);
  list_free(spec);
}

std::string void_of(const std::string& h3d) {
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return "";
  do {
    zt_char b[40];
    if (ins_blk_name(e, b, 40) == RTNORM && u8(b) == "VOID" && update_fixture::item(e, "H3D", 1000) == h3d)
      return host_db_handle(e);
  } while (acdbEntNext(e, e) == RTNORM);
  return "";
}

}  // namespace

TEST_F(update, the_xref_is_part_of_the_key_only_when_void_3d_has_a_number) {
  // The supply pipe's void insert now comes from another drawing.
  const struct {
    short n;
    bool kept;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    TearDown();
    SetUp();
    put_item(void_of("45"), "XREF", "AREA200");
    gen_def.void_3d_n = c.n;
    std::string lin = ann("45", "3D_LIN", "TEXT"), moved = ann("4A", "3D_LIN", "TEXT");
    answers(go());
    ASSERT_EQ(anno_update(), RTNORM) << journal_text();
    EXPECT_EQ(look(lin).alive, c.kept);
    // The other objects match on both keys.
    EXPECT_EQ(look(moved).pt, "2100,550,100");
  }
}

TEST_F(update, refusals_change_nothing) {
  // Two views in one selection; no void insert; nothing selected; the
  // question declined.
  const struct {
    const char* what;
    std::string answers;
    int rc;
    std::vector<std::string> boxes;
  } cases[] = {
      {"two views", "", RTERROR, {"ok_can_hlp_1{M970|M971}", "ok_help_1{M446|M1101}"}},
      {"no void", "", RTNORM, {"ok_can_hlp_1{M970|M971}", "ok_help_1{M448|M972}"}},
      {"none selected", "dialog ok_can_hlp_1\n  press accept\nselect\ndialog ok_help_1\n  press accept\n", RTERROR,
       {"ok_can_hlp_1{M970|M971}", "ok_help_1{M448|M973}"}},
      {"declined", "dialog ok_can_hlp_1\n  press cancel\n", RTERROR, {"ok_can_hlp_1{M970|M971}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::string a = c.answers;
    if (std::string(c.what) == "two views") {
      put_item(ann("62", "3D_NOZ", "TEXT"), "VIEW", "V2");
      a = go() + "dialog ok_help_1\n  press accept\n";
    } else if (std::string(c.what) == "no void") {
      for (const char* h : {"45", "4A", "60", "61", "62"}) {
        ads_name e;
        zstr hh = zs(void_of(h));
        ASSERT_EQ(acdbHandEnt(hh.c_str(), e), RTNORM);
        ASSERT_EQ(acdbEntDel(e), RTNORM);
      }
      a = go() + "dialog ok_help_1\n  press accept\n";
    }
    std::vector<std::string> before = annotations();
    std::string gone = ann("99", "3D_LIN", "TEXT"), moved = ann("4A", "3D_LIN", "TEXT");
    answers(a);
    host_journal_clear();
    EXPECT_EQ(anno_update(), c.rc) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(annotations(), before);
    EXPECT_EQ(look(moved).pt, "2050,550,0");
    EXPECT_EQ(look(moved).text, "LINE 24001-CW-100-B1A");
  }
}

TEST_F(update, texts_are_rebuilt_from_the_objects_data) {
  // A tag longer than 25 characters is cut; a component text is the
  // format's expansion; an elevation of an object that did not move is
  // left alone.
  put_item(void_of("61"), "TAG", "TAG", "HV-2417-ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  ann_kind& cmp = ann3d_tab[11];
  zt_strcpy_s(cmp.text, 101, ZT_T("COD+COD"));
  ads_name v;
  zstr vh = zs(void_of("45"));
  ASSERT_EQ(acdbHandEnt(vh.c_str(), v), RTNORM);
  auto text_ann = [&](const char* type, const char* text, const double* pt) {
    ads_name e;
    ads_point p = {pt[0], pt[1], 0}, h3d = {100, 0, 1200}, conn = {pt[0], pt[1], 1200};
    zstr t = zs(type), x = zs(text);
    make(acutBuildList(RTDXF0, ZT_T("TEXT"), 8, ZT_T("CLR1_ANNO_3D"), 10, p, 40, 3.5, 1, x.c_str(), 0), e);
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("H3D"), 1000, ZT_T("45"), 1010, h3d, 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("XREF"), 1000, ZT_T("AREA100"), 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("VIEW"), 1000, ZT_T("V1"), 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("CODE"), 1000, t.c_str(), 1010, conn, 0), spec);
    EXPECT_EQ(xdata_set(e, spec), RTNORM);
    list_free(spec);
    return host_db_handle(e);
  };
  const double p1[] = {10, 10}, p2[] = {20, 20}, p3[] = {30, 30};
  std::string c = text_ann("3D_CMP", "old", p1), e = text_ann("3D_ECL", "+1", p2);
  // An item without NAME takes the line field of its LCC.
  std::string q = text_ann("3D_EQU", "old", p3);
  std::string tag = ann("61", "3D_TAG", "TEXT");
  answers(go());
  ASSERT_EQ(anno_update(), RTNORM) << journal_text();
  EXPECT_EQ(look(tag).text, "HV-2417-ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(look(c).text, "PIP PIP");
  EXPECT_EQ(look(e).text, "+1");
  EXPECT_EQ(look(q).text, "24001-CW-150-B1A");
}

TEST_F(update, a_refresh_that_fails_part_way_keeps_the_objects_annotations) {
  // A circle among the valve's annotations cannot be refreshed: the update
  // reports it and goes on; the annotations of the valve after it are kept
  // as they are, the other objects are updated.
  ads_name c, t;
  ads_point ctr = {900, 100, 0};
  make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("CLR1_ANNO_3D"), 10, ctr, 40, 5.0, 0), c);
  make(acutBuildList(RTDXF0, ZT_T("TEXT"), 8, ZT_T("CLR1_ANNO_3D"), 10, ctr, 40, 3.5, 1, ZT_T("OLD"), 0), t);
  ads_point h3d = {900, 0, 1200};
  for (ads_name* e : {&c, &t}) {
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("H3D"), 1000, ZT_T("61"), 1010, h3d, 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("VIEW"), 1000, ZT_T("V1"), 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("CODE"), 1000, ZT_T("3D_TAG"), 1010, h3d, 0), spec);
    EXPECT_EQ(xdata_set(*e, spec), RTNORM);
    list_free(spec);
  }
  std::string hc = host_db_handle(c), ht = host_db_handle(t), gone = ann("99", "3D_LIN", "TEXT");
  answers(go());
  ASSERT_EQ(anno_update(), RTNORM) << journal_text();
  EXPECT_TRUE(printed("M1046 61V1")) << host_transcript();
  EXPECT_TRUE(look(hc).alive);
  EXPECT_TRUE(look(ht).alive);
  EXPECT_EQ(look(ht).text, "OLD");
  EXPECT_EQ(look(ann("61", "3D_TAG", "TEXT")).text, "HV-2417");
  EXPECT_FALSE(look(gone).alive);
}

namespace {

std::string floating_viewport() {
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return "";
  std::string h;
  do {
    struct resbuf* d = acdbEntGet(e);
    bool vp = false;
    double w = 0;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 0) vp = u8(r->resval.rstring) == "VIEWPORT";
      if (r->restype == 40) w = r->resval.rreal;
    }
    acutRelRb(d);
    if (vp && w == 400.0) h = host_db_handle(e);
  } while (acdbEntNext(e, e) == RTNORM);
  return h;
}

}  // namespace

TEST_F(update, in_a_layout_the_picked_viewport_is_switched_on_and_paper_texts_move_beyond_the_tolerance) {
  gen_def.pl_lay_mod = 1;
  int32_t old = 0;
  ASSERT_EQ(set_sysvar_int(ZT_T("TILEMODE"), 0, &old), RTNORM);
  // Two annotations in paper space: one of the pipe moved by 50 (3.375 on
  // the sheet at the viewport's scale 270 / 4000), one of a pipe moved by 5
  // (0.3375, within TO_DIM 0.5).
  ads_name v;
  ads_point vp = {160, 500, 0}, vh = {105, 500, 1200};
  make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, ZT_T("VOID"), 10, vp, 0), v);
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("H3D"), 1000, ZT_T("4B"), 1010, vh, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("XREF"), 1000, ZT_T("AREA100"), 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("VIEW"), 1000, ZT_T("V1"), 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, ZT_T("24001-CW-150-B1A"), 0), spec);
  EXPECT_EQ(xdata_set(v, spec), RTNORM);
  list_free(spec);
  std::string paper[2];
  const struct {
    const char* h3d;
    double hx;
  } objs[] = {{"4A", 100}, {"4B", 100}};
  for (int i = 0; i < 2; i++) {
    ads_name e;
    ads_point p = {200, 100.0 + 10 * i, 0}, h = {objs[i].hx, 500, 1200},
              conn = {2000, 500, 1200};
    zstr hh = zs(objs[i].h3d);
    make(acutBuildList(RTDXF0, ZT_T("TEXT"), 67, 1, 410, ZT_T("Layout1"), 8, ZT_T("CLR1_ANNO_3D"), 10, p, 40, 2.0,
                       1, ZT_T("LINE 24001-CW-150-B1A"), 0),
         e);
    spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("H3D"), 1000, hh.c_str(), 1010, h, 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("XREF"), 1000, ZT_T("AREA100"), 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("VIEW"), 1000, ZT_T("V1"), 0), spec);
    spec = list_append_sub(build_list(1000, ZT_T("CODE"), 1000, ZT_T("3D_LIN"), 1010, conn, 0), spec);
    EXPECT_EQ(xdata_set(e, spec), RTNORM);
    list_free(spec);
    paper[i] = host_db_handle(e);
  }
  std::string model = ann("4A", "3D_LIN", "TEXT"), vport = floating_viewport();
  ASSERT_FALSE(vport.empty());
  answers("pick " + vport + "\n" + go());
  host_journal_clear();
  ASSERT_EQ(anno_update(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_TRUE(journal_begins("cmd", "_-VPORTS _ON")) << journal_text();
  EXPECT_EQ(host_input_failures(), 0) << journal_text();
  EXPECT_EQ(look(paper[0]).pt, "203.375,100,0");
  EXPECT_EQ(look(paper[1]).pt, "200,110,0");
  EXPECT_EQ(look(paper[1]).h3d_pt, "105,500,1200");
  EXPECT_EQ(look(paper[1]).code_pt, "2005,500,1200");
  // The model-space text moves through the viewport.
  EXPECT_EQ(look(model).pt, "2100,550,100");
  // A pick that is no viewport is refused.
  answers("pick " + model + "\ndialog ok_1\n  press accept\n");
  host_journal_clear();
  EXPECT_EQ(anno_update(), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M1045}"});
}

TEST_F(update, the_space_the_user_stands_in_decides) {
  // On the model tab with PL_LAY_MOD 1 the update is refused; in a layout
  // with PL_LAY_MOD 0 the user is asked to go to the model tab.
  gen_def.pl_lay_mod = 1;
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(anno_update(), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M445 M967|M968}"});
  gen_def.pl_lay_mod = 0;
  int32_t old = 0, tile = 0;
  ASSERT_EQ(set_sysvar_int(ZT_T("TILEMODE"), 0, &old), RTNORM);
  answers("dialog ok_can_hlp_1\n  press accept\n" + go());
  host_journal_clear();
  EXPECT_EQ(anno_update(), RTNORM) << journal_text();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M445 M51|M975}", "ok_can_hlp_1{M970|M971}"}));
  ASSERT_EQ(get_sysvar_int(ZT_T("TILEMODE"), &tile), RTNORM);
  EXPECT_EQ(tile, 1);
}

TEST_F(update, the_set_up_dialog_starts_the_update_and_the_tags_and_stays_open) {
  std::string gone = ann("99", "3D_LIN", "TEXT");
  answers("dialog d3_ann\n  press auto_upd\n" + go() + "dialog ok_help_1\n  press accept\n" +
          "dialog d3_ann\n  press auto_pla\nselect\ndialog ok_1\n  press accept\n" +
          "dialog d3_ann\n  press accept\ndialog ok_1\n  press accept\n");
  ASSERT_EQ(ann_a_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M970|M971}", "ok_help_1{M448|M979}", "ok_1{M448|M372}",
                                               "ok_1{M448|M250}"}));
  EXPECT_FALSE(look(gone).alive);
}
