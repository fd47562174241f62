// The attribute commands driven through input scripts: write, append and
// change one tag on many inserts, copy picked values or all values of an
// insert, and move, rotate and turn over one attribute.
#include <cmath>

#include "base/rb.h"
#include "base/str.h"
#include "cad_fixture.h"
#include "cadkit/att.h"
#include "cadkit/att_cmd.h"
#include "cadkit/trans.h"
#include "host/input.h"

namespace {

// Runs the attribute commands against a small drawing and scripted user input. The fixture makes
// two inserts with the same tags, an insert without attributes, a line and a text. A test loads
// answers in the order in which the command will ask for them, calls the command through a short
// wrapper and then checks the attribute values, the transcript and the journal. The answers are a
// queue shared by consecutive calls, so one script can feed several runs.
const double k_half_pi = 1.57079632679489661923;

class att_cmd : public cad_test {
 protected:
  // Both inserts carry T1, T2 and T3 with different values, so a value copied from a to b can be
  // recognised. The other three entities are there to be skipped or refused.
  ads_name a{0, 0}, b{0, 0}, plain{0, 0}, ln{0, 0}, txt{0, 0};
  void SetUp() override {
    cad_test::SetUp();
    insert_with(ZT_T("TAGBLK"), {{"T1", "AXB"}, {"T2", "10"}, {"T3", "keep"}}, a);
    insert_with(ZT_T("TAGBLK"), {{"T1", "XX"}, {"T2", "20"}, {"T3", "other"}}, b);
    insert_with(ZT_T("PLAIN"), {}, plain);
    const ads_point p = {0, 0, 0}, q = {1, 0, 0};
    line(p, q, ln);
    make(acutBuildList(RTDXF0, ZT_T("TEXT"), 8, ZT_T("0"), 10, p, 40, 1.0, 1, ZT_T("note"), 0), txt);
    // Building the drawing is not part of the test, so the records start empty for the command.
    clear();
  }
  void TearDown() override {
    // Checked after every test, so an input request that did not fit the script fails the test
    // even if the command's result looks right.
    EXPECT_EQ(host_input_failures(), 0) << journal();
    cad_test::TearDown();
  }
  static std::string journal() {
    std::string s;
    for (const auto& l : host_journal_lines()) s += l + "\n";
    return s;
  }
  static void answers(const std::string& text) {
    std::string err;
    // A fatal assertion in a helper leaves only the helper; the test itself goes on and will then
    // fail at its later checks.
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  // Answers left over mean that the command asked less than expected, for example because it ended
  // early.
  static void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal(); }
  static std::string value(const ads_name e, const char* tag) {
    zt_char v[300];
    if (att_get(e, Z(tag).c_str(), v, 300, 0) != RTNORM) return "<none>";
    return u8(v);
  }
  static std::string values(const ads_name e) {
    return value(e, "T1") + "," + value(e, "T2") + "," + value(e, "T3");
  }
  // The attribute entity of a tag.
  static void attrib(const ads_name e, const char* tag, ads_name out) {
    // The walk starts at the insert, whose attributes follow it in the database. Entity names are
    // arrays and cannot be assigned, so they are copied word by word.
    ads_name cur = {e[0], e[1]}, next;
    while (acdbEntNext(cur, next) == RTNORM) {
      if (group_text(next, 0) == "ATTRIB" && group_text(next, 2) == tag) {
        out[0] = next[0], out[1] = next[1];
        return;
      }
      cur[0] = next[0], cur[1] = next[1];
    }
    FAIL() << "no attribute " << tag;
  }
  // "pick H" of the attribute of a tag.
  std::string pick(const ads_name ins, const char* tag) {
    ads_name at;
    attrib(ins, tag, at);
    return "pick " + handle(at) + "\n";
  }
  std::string select(std::initializer_list<const intptr_t*> ents) {
    std::string s = "select";
    for (const intptr_t* e : ents) s += " " + handle(e);
    return s + "\n";
  }
  static void point_of(const ads_name e, int code, ads_point out) {
    // The list from acdbEntGet belongs to the caller, so the point is copied out before the
    // release.
    struct resbuf* rb = acdbEntGet(e);
    struct resbuf* g = rb_find(code, rb);
    ASSERT_NE(g, nullptr) << code;
    for (int i = 0; i < 3; i++) out[i] = g->resval.rpoint[i];
    acutRelRb(rb);
  }
  // Gives the attribute a normal and a rotation.
  static void set_normal(const ads_name at, const ads_point n) {
    struct resbuf* rb = acdbEntGet(at);
    // The buffer may live on the stack because rb_put copies the value into the list; only the
    // list is released.
    struct resbuf v;
    v.rbnext = nullptr;
    v.restype = 210;
    for (int i = 0; i < 3; i++) v.resval.rpoint[i] = n[i];
    rb = rb_put(210, &v, rb);
    ASSERT_EQ(acdbEntMod(rb), RTNORM);
    acutRelRb(rb);
  }

  // The mode selects the change and with it the questions: 1 asks for the text to write, 2 for the
  // text to append, 3 for the old and the new text.
  int wrt(short mode) {
    return wrt_att_cmd(ZT_T("pick:"), ZT_T("no attribute"), ZT_T("select:"), ZT_T("nothing"), ZT_T("tag:"),
                       ZT_T("old:"), ZT_T("new:"), ZT_T("append:"), ZT_T("write:"), mode);
  }
  int copy_ats() {
    return copy_ats_cmd(ZT_T("pick:"), ZT_T("no attribute"), ZT_T("picked"), ZT_T("select:"), ZT_T("nothing"));
  }
  int copy_att() {
    return copy_att_cmd(ZT_T("source:"), ZT_T("no block"), ZT_T("no attributes"), ZT_T("select:"), ZT_T("nothing"));
  }
  // Mode 1 moves the attribute, 2 sets its rotation and 3 turns it over. The prompts for point and
  // angle are passed every time, though only one mode uses each.
  int pos(short mode) { return pos_att_cmd(mode, ZT_T("pick:"), ZT_T("no attribute"), ZT_T("to:"), ZT_T("angle:")); }
};

}  // namespace

TEST_F(att_cmd, wrt_att_writes_the_picked_tag_into_every_selected_insert) {
  // The line and the insert without attributes stand between the two targets, so the command must
  // pass over them and still reach b.
  answers(pick(a, "T1") + "type \"NEW VALUE\"\n" + select({a, ln, plain, b}));
  EXPECT_EQ(wrt(1), RTNORM);
  used_all();
  EXPECT_EQ(values(a), "NEW VALUE,10,keep");
  EXPECT_EQ(values(b), "NEW VALUE,20,other");
  EXPECT_EQ(host_transcript(), "tag: T1select:");
  // Both inserts redrawn, nothing else.
  EXPECT_EQ(host_journal_of("entupd"), (std::vector<std::string>{handle(a), handle(b)}));
}

TEST_F(att_cmd, chg_att_replaces_the_first_occurrence_and_app_att_appends) {
  // Only the first X is changed: AXB becomes AYB and XX becomes YX. This differs from str_replace,
  // which replaces every occurrence.
  answers(pick(a, "T1") + "type X\ntype Y\n" + select({a, b}));
  EXPECT_EQ(wrt(3), RTNORM);
  EXPECT_EQ(value(a, "T1"), "AYB");
  EXPECT_EQ(value(b, "T1"), "YX");
  // Mode 3 leaves a value without the text alone.
  clear();
  answers(pick(a, "T3") + "type zz\ntype Q\n" + select({a}));
  EXPECT_EQ(wrt(3), RTNORM);
  EXPECT_EQ(value(a, "T3"), "keep");
  answers(pick(a, "T2") + "type A\n" + select({a}));
  EXPECT_EQ(wrt(2), RTNORM);
  EXPECT_EQ(value(a, "T2"), "10A");
  used_all();
  // The prompts of each mode (the host's own selection prompt left out).
  std::vector<std::string> prompts;
  // The prompt text is the last word of a journal line, so this works only because the prompts
  // used here contain no blank.
  for (const std::string& l : host_journal_of("prompt"))
    if (l.rfind("select ", 0) != 0) prompts.push_back(l.substr(l.rfind(' ') + 1));
  EXPECT_EQ(prompts, (std::vector<std::string>{"pick:", "old:", "new:", "pick:", "append:"}));
}

TEST_F(att_cmd, wrt_att_ends_quietly_when_the_user_gives_no_attribute_text_or_selection) {
  // A picked TEXT is no attribute.
  answers("pick " + handle(txt) + "\n");
  EXPECT_EQ(wrt(1), RTNORM);
  EXPECT_EQ(host_transcript(), "no attribute");
  // A miss, a cancelled text, an empty selection.
  clear();
  // Three runs share this script: the first ends at the miss, the second at the cancelled text and
  // the third at the empty selection. The tag therefore appears twice in the transcript and
  // "nothing" once.
  answers("miss\n" + pick(a, "T1") + "cancel\n" + pick(a, "T1") + "type V\nselect\n");
  EXPECT_EQ(wrt(1), RTNORM);
  EXPECT_EQ(wrt(1), RTNORM);
  EXPECT_EQ(wrt(1), RTNORM);
  used_all();
  EXPECT_EQ(host_transcript(), "tag: T1tag: T1select:nothing");
  EXPECT_EQ(values(a), "AXB,10,keep");
}

TEST_F(att_cmd, a_refused_change_stops_at_that_insert_and_keeps_the_ones_before) {
  answers(pick(a, "T1") + "type V\n" + select({a, b}));
  // The second database change is refused. Insert a is written first and keeps its new value,
  // since the command does not roll back.
  host_db_fail_entmod(2);
  EXPECT_EQ(wrt(1), RTERROR);
  used_all();
  EXPECT_EQ(value(a, "T1"), "V");
  EXPECT_EQ(value(b, "T1"), "XX");
}

TEST_F(att_cmd, copy_ats_writes_the_picked_values_into_the_inserts_that_carry_their_tags) {
  // The picked text only brings a message and the picking goes on until the empty answer. T2 is
  // picked with 10 and then with 20, and b must end up with 10.
  answers(pick(a, "T1") + "pick " + handle(txt) + "\n" + pick(a, "T2") + pick(b, "T2") + "enter\n" +
          select({ln, b, plain}));
  EXPECT_EQ(copy_ats(), RTNORM);
  used_all();
  // The first value of a tag picked twice wins; T3 stays.
  EXPECT_EQ(values(b), "AXB,10,other");
  EXPECT_EQ(host_transcript(), "picked: T1 / AXBno attributepicked: T2 / 10picked: T2 / 20select:");
}

TEST_F(att_cmd, copy_ats_without_a_picked_attribute_fails_at_the_first_insert_with_attributes) {
  // Nothing was picked, so there is no value to write: the result is RTERROR and b keeps its
  // values.
  answers("enter\n" + select({ln, plain, b}));
  EXPECT_EQ(copy_ats(), RTERROR);
  used_all();
  EXPECT_EQ(values(b), "XX,20,other");
}

TEST_F(att_cmd, copy_att_copies_every_value_of_the_source) {
  // The source is among the targets too, and copying its values onto itself must change nothing.
  answers("pick " + handle(a) + "\n" + select({a, ln, b}));
  EXPECT_EQ(copy_att(), RTNORM);
  used_all();
  EXPECT_EQ(values(b), "AXB,10,keep");
  EXPECT_EQ(values(a), "AXB,10,keep");
  // A LINE is no block; an insert without attributes has none to copy; no
  // pick ends quietly.
  clear();
  // One answer for each of the three calls. The first two picks are refused with a message and
  // RTERROR, while the cancelled pick gives RTNORM.
  answers("pick " + handle(ln) + "\npick " + handle(plain) + "\ncancel\n");
  EXPECT_EQ(copy_att(), RTERROR);
  EXPECT_EQ(copy_att(), RTERROR);
  EXPECT_EQ(copy_att(), RTNORM);
  used_all();
  EXPECT_EQ(host_transcript(), "no blockno attributes");
}

TEST_F(att_cmd, pos_att_moves_the_attribute_and_keeps_its_alignment_offset) {
  ads_name at;
  attrib(a, "T2", at);
  // The two points are read before the move, because the test compares their distance and not
  // fixed coordinates: group 11 must travel along with group 10.
  ads_point p10, p11;
  point_of(at, 10, p10);
  point_of(at, 11, p11);
  answers("pick " + handle(at) + "\npoint 50,60,0\n");
  EXPECT_EQ(pos(1), RTNORM);
  used_all();
  ads_point n10, n11;
  point_of(at, 10, n10);
  point_of(at, 11, n11);
  EXPECT_DOUBLE_EQ(n10[0], 50);
  EXPECT_DOUBLE_EQ(n10[1], 60);
  EXPECT_DOUBLE_EQ(n11[0] - n10[0], p11[0] - p10[0]);
  EXPECT_DOUBLE_EQ(n11[1] - n10[1], p11[1] - p10[1]);
  // The point is asked from the insertion point, an empty answer not allowed.
  std::vector<std::string> prompts = host_journal_of("prompt");
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_NE(prompts[1].find(" 1 "), std::string::npos) << prompts[1];
  // Here the attribute itself is redrawn, unlike the writing command, which redraws the insert.
  EXPECT_EQ(host_journal_of("entupd"), std::vector<std::string>{handle(at)});
}

TEST_F(att_cmd, pos_att_refuses_what_is_no_attribute_and_a_missing_pick) {
  // The picked text brings the message and the miss does not, but both end with RTERROR. The
  // writing command returns RTNORM in these cases.
  answers("pick " + handle(txt) + "\nmiss\n");
  EXPECT_EQ(pos(1), RTERROR);
  EXPECT_EQ(pos(2), RTERROR);
  used_all();
  EXPECT_EQ(host_transcript(), "\nno attribute");
  // A cancelled point changes nothing.
  ads_name at;
  attrib(a, "T1", at);
  answers("pick " + handle(at) + "\ncancel\n");
  EXPECT_EQ(pos(1), RTERROR);
  used_all();
  EXPECT_TRUE(host_journal_of("entupd").empty());
}

TEST_F(att_cmd, ang_att_sets_the_rotation_and_a_typed_word_means_zero) {
  ads_name at;
  attrib(a, "T1", at);
  answers("pick " + handle(at) + "\ntype 90\n");
  EXPECT_EQ(pos(2), RTNORM);
  // The start value of -1 is no result the test expects. The typed 90 is in degrees, while group
  // 50 holds radians, hence the comparison with half of pi.
  double r = -1;
  ASSERT_TRUE(group_real(at, 50, &r));
  EXPECT_NEAR(r, k_half_pi, 1e-12);
  // An empty answer leaves the rotation as it is.
  answers("pick " + handle(at) + "\nenter\n");
  EXPECT_EQ(pos(2), RTNORM);
  ASSERT_TRUE(group_real(at, 50, &r));
  EXPECT_NEAR(r, k_half_pi, 1e-12);
  answers("pick " + handle(at) + "\ntype left\n");
  EXPECT_EQ(pos(2), RTNORM);
  used_all();
  ASSERT_TRUE(group_real(at, 50, &r));
  EXPECT_EQ(r, 0);
}

TEST_F(att_cmd, inv_att_twice_gives_back_the_first_normal_and_points) {
  ads_name at;
  attrib(a, "T2", at);
  // A normal with a component too small to turn.
  const ads_point n = {0.000001, 0.6, 0.8};
  set_normal(at, n);
  ads_point w10, w11;
  // The points are compared in world coordinates. The stored values of groups 10 and 11 refer to
  // the normal, so they may change when it turns although the attribute stays in place.
  ASSERT_EQ(ent_pt_wcs(at, 10, w10), RTNORM);
  ASSERT_EQ(ent_pt_wcs(at, 11, w11), RTNORM);
  answers("pick " + handle(at) + "\npick " + handle(at) + "\n");
  EXPECT_EQ(pos(3), RTNORM);
  ads_point n1, t10;
  point_of(at, 210, n1);
  EXPECT_DOUBLE_EQ(n1[0], 0.000001);
  EXPECT_DOUBLE_EQ(n1[1], -0.6);
  EXPECT_DOUBLE_EQ(n1[2], -0.8);
  // Turned over, the points stay where they were in space.
  ASSERT_EQ(ent_pt_wcs(at, 10, t10), RTNORM);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(t10[i], w10[i], 1e-9) << i;
  EXPECT_EQ(pos(3), RTNORM);
  used_all();
  ads_point n2, b10, b11;
  point_of(at, 210, n2);
  ASSERT_EQ(ent_pt_wcs(at, 10, b10), RTNORM);
  ASSERT_EQ(ent_pt_wcs(at, 11, b11), RTNORM);
  for (int i = 0; i < 3; i++) {
    EXPECT_DOUBLE_EQ(n2[i], n[i]) << i;
    EXPECT_NEAR(b10[i], w10[i], 1e-9) << i;
    EXPECT_NEAR(b11[i], w11[i], 1e-9) << i;
  }
}

TEST_F(att_cmd, a_refused_change_ends_the_move_rotation_or_turn_with_rterror) {
  ads_name at;
  attrib(a, "T2", at);
  ads_point n0;
  point_of(at, 210, n0);
  // The script feeds three runs in the order of the modes: a pick and a point, a pick and an
  // angle, then a pick alone.
  answers("pick " + handle(at) + "\npoint 5,5,0\npick " + handle(at) + "\ntype 30\npick " + handle(at) + "\n");
  for (short mode : {1, 2, 3}) {
    // Set again in each pass, so that the first change of every run is the one refused.
    host_db_fail_entmod(1);
    EXPECT_EQ(pos(mode), RTERROR) << mode;
  }
  used_all();
  ads_point n1;
  point_of(at, 210, n1);
  for (int i = 0; i < 3; i++) EXPECT_EQ(n1[i], n0[i]);
  // No redraw may follow a refused change, in any of the three modes.
  EXPECT_TRUE(host_journal_of("entupd").empty());
}
