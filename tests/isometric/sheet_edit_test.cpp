// The sheet-editing commands on the sample's isometric sheet ISOE\J24001
// (emptied): a dimension block and an annotation turned from one
// isometric plane to another (the dimension's text mirrored back when it
// is turned over), tags placed along a line, and the layer groups of the
// dimensions, annotation and material list erased.
#include <cmath>

#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "isometric/isometric.h"
#include "records/ldwg.h"
#include "routing/pick_fixture.h"

namespace {

using namespace pick_test;

const double k_pi = 3.14159265358979323846;

class sheet_edit : public pick_fixture {
 protected:
  iso_def_rec kept_iso;
  void SetUp() override {
    start_dwg = PRJ "\\ISOE\\J24001.dwg";
    pick_fixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(rec()->kind, DWG_KIND_ISOE);
    kept_iso = iso_def;
    zt_strcpy_s(iso_def.dim_ar, 35, ZT_T("ISO_A1"));
    iso_def.dim_ti = 1;
    iso_def.dim_th = 2.5;
    iso_def.dim_ds = 4;  // without an arrow the threshold is 4 + 0.5 + 0.8 + 1.25 = 6.55
    ads_name e;
    while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
    host_journal_clear();
  }
  void TearDown() override {
    iso_def = kept_iso;
    pick_fixture::TearDown();
  }
  // A dimension block: its text at (10, text_y) and, with an arrow, the
  // arrow block at (0, arrow_y); inserted at the point in the world.
  void isod(const std::string& name, double text_y, bool arrow, double arrow_y, const p3& at, ads_name ins) {
    block("ISO_A1");
    zstr n = zs(name);
    const ads_point o = {0, 0, 0}, tp = {10, text_y, 0}, ap = {0, arrow_y, 0}, z = {0, 0, 1};
    struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
    ASSERT_EQ(acdbEntMake(rb), RTNORM);
    acutRelRb(rb);
    if (arrow) {
      rb = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("0"), 2, ZT_T("ISO_A1"), 10, ap, 0);
      ASSERT_EQ(acdbEntMake(rb), RTNORM);
      acutRelRb(rb);
    }
    rb = acutBuildList(RTDXF0, ZT_T("TEXT"), 8, ZT_T("0"), 10, tp, 11, tp, 40, 2.5, 1, ZT_T("1500"), 50, 0.0, 72, 1,
                       210, z, 0);
    ASSERT_EQ(acdbEntMake(rb), RTNORM) << host_transcript();
    acutRelRb(rb);
    rb = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    ASSERT_EQ(acdbEntMake(rb), RTNORM);
    acutRelRb(rb);
    insert("ISO_DIM", name, at, ins);
  }
  // The text of a block definition: its two points, extrusion and rotation.
  struct text_seen {
    p3 p10, p11, n;
    double rot;
  };
  static text_seen text_of(const std::string& blk) {
    text_seen t{};
    ads_name rec, e;
    EXPECT_EQ(acdbTblObjName(ZT_T("BLOCK"), zs(blk).c_str(), rec), RTNORM);
    if (acdbEntNext(rec, e) != RTNORM) return t;
    do {
      struct resbuf* d = acdbEntGet(e);
      bool text = false;
      for (struct resbuf* r = d; r; r = r->rbnext)
        if (r->restype == 0) text = zt_strcmp(r->resval.rstring, ZT_T("TEXT")) == 0;
      if (text)
        for (struct resbuf* r = d; r; r = r->rbnext) {
          p3* p = r->restype == 10 ? &t.p10 : r->restype == 11 ? &t.p11 : r->restype == 210 ? &t.n : nullptr;
          if (p) *p = {r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
          if (r->restype == 50) t.rot = r->resval.rreal;
        }
      acutRelRb(d);
      if (text) break;
    } while (acdbEntNext(e, e) == RTNORM);
    return t;
  }
  static p3 point_of(const ads_name e, int code) {
    p3 p = {0, 0, 0};
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code) p = {r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
    acutRelRb(d);
    return p;
  }
  // The insertion point in the world (the insert keeps it in its own
  // system).
  static p3 at_of(const ads_name e) {
    p3 p = point_of(e, 10);
    ads_point o = {p[0], p[1], p[2]}, w = {0, 0, 0};
    EXPECT_EQ(trans_from_ecs(o, e, 0, w), RTNORM);
    return {w[0], w[1], w[2]};
  }
  static void near(const p3& a, const p3& b) {
    for (int i = 0; i < 3; i++) EXPECT_NEAR(a[i], b[i], 1e-6) << i;
  }
  static int point_prompts() {
    int n = 0;
    for (const std::string& l : host_journal_of("prompt")) n += l.rfind("getpoint ", 0) == 0;
    return n;
  }
};

TEST_F(sheet_edit, the_text_flip_mirrors_the_text_and_moves_it_by_the_arrow_or_the_text_settings) {
  const struct {
    const char* name;
    bool arrow;
    double arrow_y, text_y, new_y;
  } cases[] = {
      {"arrow, text beyond it: towards the line", true, 2, 3, 1},
      {"arrow, text within it: away", true, 5, 3, 5},
      {"no arrow, text below within the threshold: down", false, 0, -3, -5.5},
      {"no arrow, text below beyond the threshold: up", false, 0, -8, -5.5},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string blk = "ISOD" + std::to_string(++n);
    ads_name ins;
    isod(blk, c.text_y, c.arrow, c.arrow_y, {0, 0, 0}, ins);
    ASSERT_EQ(isod_text_flip(ins, zs(blk).c_str()), RTNORM) << host_transcript();
    text_seen t = text_of(blk);
    near(t.p10, {-10, c.new_y, 0});
    near(t.p11, {-10, c.new_y, 0});
    near(t.n, {0, 0, -1});
    EXPECT_NEAR(t.rot, k_pi, 1e-9);
    EXPECT_TRUE(journal_has("entupd", handle_of(ins)));
  }
  // A second flip turns the rotation back below pi.
  ads_name ins;
  acdbEntLast(ins);
  ASSERT_EQ(isod_text_flip(ins, ZT_T("ISOD4")), RTNORM);
  EXPECT_NEAR(text_of("ISOD4").rot, 0, 1e-9);
  // A block without a text cannot be flipped.
  block("ISOD_EMPTY");
  EXPECT_EQ(isod_text_flip(ins, ZT_T("ISOD_EMPTY")), RTERROR);
}

TEST_F(sheet_edit, a_dimension_turned_by_90_degrees_or_by_an_angle_about_its_own_x_axis) {
  // Mode 0 turns the block over (its extrusion leaves the UCS's Z) and
  // mirrors the text; mode 1 never does, whatever the angle.
  const struct {
    short mode;
    const char* answer;
    bool flipped;
  } cases[] = {{0, "", true}, {1, "type 90\n", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string blk = "ISOD" + std::to_string(++n);
    ads_name ins;
    isod(blk, 3, true, 2, {100, 50, 0}, ins);
    host_journal_clear();
    answers("pick " + handle_of(ins) + "\n" + c.answer);
    ASSERT_EQ(save_ucs_vx(), RTNORM);
    int rc = iso_rot_cmd(c.mode);
    rest_ucs_vx();
    ASSERT_EQ(rc, RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_TRUE(journal_begins("cmd", "_ROTATE")) << journal_text();
    // Turned about the world X axis through its insertion point.
    near(at_of(ins), {100, 50, 0});
    p3 z = point_of(ins, 210);
    EXPECT_NEAR(std::fabs(z[1]), 1, 1e-6);
    EXPECT_NEAR(z[2], 0, 1e-6);
    EXPECT_NEAR(text_of(blk).p10[0], c.flipped ? -10 : 10, 1e-9);
  }
}

TEST_F(sheet_edit, an_annotation_turns_about_its_reference_point) {
  ads_name e;
  insert("ISO_ANN", "ANN_BOX", {10, 8, 0}, e);
  xdata(e, {{"ANN_CODE", {{1000, "LIN", {}}, {1011, "", {0, 5, 0}}}}});
  answers("pick " + handle_of(e) + "\ntype 90\n");
  ASSERT_EQ(iso_rot_cmd(1), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  // About the line through (0, 5, 0) along X: 3 above the point goes 3 off
  // the sheet's plane.
  p3 w = at_of(e);
  EXPECT_NEAR(w[0], 10, 1e-6);
  EXPECT_NEAR(w[1], 5, 1e-6);
  EXPECT_NEAR(std::fabs(w[2]), 3, 1e-6);
}

TEST_F(sheet_edit, refusals_and_a_cancelled_pick) {
  ads_name ln, other, ins;
  line("ISO", {0, 0, 0}, {10, 0, 0}, ln);
  insert("ISO", "CMP", {20, 0, 0}, other);
  isod("ISOD1", 3, true, 2, {0, 0, 0}, ins);
  const struct {
    const char* name;
    std::string answers;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a line", "pick " + handle_of(ln) + "\n", {"ok_help_1{M446|M251}"}},
      {"an insert that is no dimension: no message", "pick " + handle_of(other) + "\n", {}},
      {"a cancelled pick: silent", "cancel\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_journal_clear();
    answers(c.answers + (c.boxes.empty() ? "" : "dialog ok_help_1\n  press accept\n"));
    EXPECT_EQ(iso_rot_cmd(0), RTERROR);
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_FALSE(journal_begins("cmd", "_ROTATE"));
  }
  // A cancelled angle ends ISO_ROT_A before anything turns.
  host_journal_clear();
  answers("pick " + handle_of(ins) + "\ncancel\n");
  EXPECT_EQ(iso_rot_cmd(1), RTERROR);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(journal_begins("cmd", "_ROTATE"));
  // Not a sheet drawing.
  open(AREA100);
  zt_ini();
  messages_in_memory();
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(iso_rot_cmd(0), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M458}"});
}

TEST_F(sheet_edit, the_dimension_stays_turned_when_its_text_cannot_be_flipped) {
  ads_name ins;
  isod("ISOD1", 3, true, 2, {0, 0, 0}, ins);
  answers("pick " + handle_of(ins) + "\n");
  host_db_fail_entmod(1);
  EXPECT_EQ(iso_rot_cmd(0), RTERROR);
  host_db_fail_entmod(0);
  EXPECT_NEAR(std::fabs(point_of(ins, 210)[1]), 1, 1e-6);
  EXPECT_NEAR(text_of("ISOD1").p10[0], 10, 1e-9);
}

TEST_F(sheet_edit, tags_placed_along_a_line_at_the_spacing_and_a_repeated_point_asked_again) {
  // Three objects picked in turn go to the first point and on by the
  // spacing along the line (direction 0.6, 0.8); the fourth pick is
  // cancelled, which ends the command.
  std::vector<std::string> h;
  for (double x : {100.0, 120.0, 140.0}) {
    ads_name e;
    insert("ISO_MTO", "TAG", {x, 0, 0}, e);
    h.push_back(handle_of(e));
  }
  answers("dialog edit_1h\n  set edit 5\n  press accept\npoint 10,10\npoint 10,10\npoint 40,50\npick " + h[0] +
          "\npick " + h[1] + "\npick " + h[2] + "\ncancel\n");
  EXPECT_EQ(iso_align_cmd(&iso_def.set[0]), RTERROR);  // ended by the user
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(point_prompts(), 3) << journal_text();
  EXPECT_EQ(host_db_temp_vectors(), 1);
  const p3 want[] = {{10, 10, 0}, {13, 14, 0}, {16, 18, 0}};
  for (size_t i = 0; i < 3; i++) {
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zs(h[i]).c_str(), e), RTNORM);
    SCOPED_TRACE(i);
    near(at_of(e), want[i]);
  }
  // The dialog proposes twice the tag size of the settings.
  iso_def.set[0].mto_th = 2.5;
  iso_def.set[0].mto_tb_r = 3;
  host_journal_clear();
  answers("dialog edit_1h\n  press cancel\n");
  EXPECT_EQ(iso_align_cmd(&iso_def.set[0]), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "edit_1h set edit=15")) << journal_text();
  EXPECT_EQ(point_prompts(), 0);
}

TEST_F(sheet_edit, the_annotation_erased_layer_group_by_layer_group) {
  std::string dim = u8(iso_def.dim_ly), ins = dim + "_INS", ann = u8(iso_def.ann_ly), ll = u8(iso_def.ann_ll),
              mto = u8(iso_def.set[0].mto_ly);
  ads_name e;
  for (const std::string& ly : {dim, dim, ann, ll, mto, std::string("ISO")}) line(ly, {0, 0, 0}, {1, 0, 0}, e);
  // Nothing on the insulation dimensions' layer: no question for it. No
  // for the annotation keeps it; the material list is still offered.
  answers("dialog ok_can_hlp_1\n  press accept\n"
          "dialog yes_no_1\n  press accept\n"
          "dialog yes_no_1\n  press cancel\n"
          "dialog yes_no_1\n  press accept\n");
  iso_del_anno_cmd();
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_can_hlp_1{M448|M1215}", "yes_no_1{M448|M325 " + dim + " M189 2 M326}",
                                               "yes_no_1{M448|M325 " + ann + "," + ll + " M189 2 M326}",
                                               "yes_no_1{M448|M325 " + mto + " M189 1 M326}"}));
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 mode cancel 2"));
  EXPECT_EQ(count_on(dim), 0);
  EXPECT_EQ(count_on(ann), 1);
  EXPECT_EQ(count_on(ll), 1);
  EXPECT_EQ(count_on(mto), 0);
  EXPECT_EQ(count_on("ISO"), 1);
  // Declined at the start: nothing is asked or erased.
  line(ins, {0, 0, 0}, {1, 0, 0}, e);
  host_journal_clear();
  answers("dialog ok_can_hlp_1\n  press cancel\n");
  iso_del_anno_cmd();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M448|M1215}"});
  EXPECT_EQ(count_on(ins), 1);
}

}  // namespace
