// Turning components about their axis or in their plane, and nozzles about
// an axis of the UCS in "rota_xyz": the UCS steps and the rotations sent,
// the refusals and the selection sets given back.
#include <cctype>
#include <cmath>

#include "base/dbft.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/ss.h"
#include "pick_fixture.h"
#include "records/cat_tab.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class rota_test : public pick_fixture {
 protected:
  // The commands sent since the last clear: entity names as "<ent>", the
  // older and the ZWCAD-like hosts' forms as the newer ones ("_UCS _N _Y"
  // as "_UCS _Y", "_UCS _ORIGIN p" as "_UCS p \"\"").
  static std::vector<std::string> cmds() {
    std::vector<std::string> out;
    for (std::string c : host_journal_of("cmd")) {
      for (size_t at = c.find("_UCS _N _"); at != std::string::npos; at = c.find("_UCS _N _", at)) c.erase(at + 5, 3);
      // The older hosts' object UCS and new origin.
      if (c.rfind("_UCS _OB <", 0) == 0) c = "_UCS _OBJECT" + c.substr(8);
      if (c.rfind("_UCS _N ", 0) == 0 && c.size() > 8 && (isdigit((unsigned char)c[8]) || c[8] == '-'))
        c = "_UCS " + c.substr(8) + " \"\"";
      // The ZWCAD-like hosts' new origin.
      if (c.rfind("_UCS _ORIGIN ", 0) == 0) c = "_UCS " + c.substr(13) + " \"\"";
      std::string o;
      for (size_t i = 0; i < c.size();) {
        if (c.compare(i, 5, "<ent ") == 0 && c.find('>', i) != std::string::npos) {
          o += "<ent>";
          i = c.find('>', i) + 1;
          continue;
        }
        o += c[i++];
      }
      out.push_back(o);
    }
    return out;
  }
  // A code of the catalogue added for the test: its class and angle.
  static void code_row(const char* cod, const char* cls, const char* ang) {
    ASSERT_EQ(dbft_append_blank(tcod), RTNORM);
    dbft_replace(ZT_T("COD"), zs(cod).c_str(), tcod);
    dbft_replace(ZT_T("CLS"), zs(cls).c_str(), tcod);
    dbft_replace(ZT_T("ANG"), zs(ang).c_str(), tcod);
  }
  int axis(const std::string& ans, const char* mode = "AXIS") {
    answers(ans);
    ads_name e = {0, 0}, ss = {0, 0};
    int rc = rota_cmp(zs(mode).c_str(), e, 1, 0, ss);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
};

TEST_F(rota_test, axis_turns_a_component_about_its_own_x_axis_and_an_olet_about_its_branch) {
  code_row("OL4", "OLET  ", "45.0");
  code_row("OL9", "OLET  ", "90.0");
  struct axis_case {
    const char* cod;
    std::vector<std::string> ucs;  // the UCS steps before the rotation
  } cases[] = {
      {"VGA", {"_UCS _OBJECT <ent>", "_UCS _Y 90", "_UCS _Z 90"}},
      // D1 at 0,100,0 in the turned UCS: the origin moves there.
      {"OL4", {"_UCS _OBJECT <ent>", "_UCS _Z 45", "_UCS _X 90", "_UCS 70.7106781186548,0,-70.7106781186548 \"\""}},
      {"OL9", {"_UCS _OBJECT <ent>", "_UCS _X 90", "_UCS 0,0,-100 \"\""}},
  };
  for (const axis_case& c : cases) {
    SCOPED_TRACE(c.cod);
    ASSERT_EQ(ucs_world(), RTNORM);
    ads_name comp;
    component("CLR12", c.cod, {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 100, 0}}}, comp);
    host_journal_clear();
    int open = host_ss_open_count();
    EXPECT_EQ(axis("pick " + handle_of(comp) + "\nselect\ntype 30\n"), RTNORM);
    std::vector<std::string> want = c.ucs;
    want.push_back("_ROTATE <ent> \"\" 0,0,0 30");
    want.push_back("_UCS _PREVIOUS");
    want.push_back("_UCS _PREVIOUS");
    EXPECT_EQ(cmds(), want) << journal_text();
    EXPECT_TRUE(host_db_highlighted().empty());
    EXPECT_EQ(host_ss_open_count(), open);
    EXPECT_TRUE(journal_has("print", "\\nM116")) << journal_text();
  }
}

TEST_F(rota_test, plane_turns_a_plain_line_after_the_box_and_a_set_holds_the_pick_once) {
  ads_name l, other;
  line("0", {0, 0, 0}, {100, 0, 0}, l);
  line("0", {0, 50, 0}, {100, 50, 0}, other);
  EXPECT_EQ(axis("pick " + handle_of(l) + "\nselect " + handle_of(l) + " " + handle_of(other) +
                     "\ndialog ok_1\n  press accept\ntype 90\n",
                 "PLANE"),
            RTNORM);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M637}"});
  EXPECT_EQ(cmds(), (std::vector<std::string>{"_UCS _OBJECT <ent>", "_ROTATE <ss 2> \"\" 0,0,0 90", "_UCS _PREVIOUS"}))
      << journal_text();
  // The second line turned a quarter about the first's start.
  ads_point p;
  ASSERT_EQ(ent_pt_wcs(other, 10, p), RTNORM);
  EXPECT_NEAR(p[0], -50, 1e-6);
  EXPECT_NEAR(p[1], 0, 1e-6);
}

TEST_F(rota_test, a_cancelled_angle_goes_back_and_frees_the_set) {
  ads_name comp, other;
  component("CLR12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 100, 0}}}, comp);
  line("0", {0, 50, 0}, {100, 50, 0}, other);
  int open = host_ss_open_count();
  host_journal_clear();
  EXPECT_EQ(axis("pick " + handle_of(comp) + "\nselect " + handle_of(other) + "\ncancel\n"), RTERROR);
  EXPECT_EQ(cmds(), (std::vector<std::string>{"_UCS _OBJECT <ent>", "_UCS _Y 90", "_UCS _Z 90", "_UCS _PREVIOUS",
                                              "_UCS _PREVIOUS"}));
  EXPECT_EQ(host_ss_open_count(), open);
  EXPECT_TRUE(host_db_highlighted().empty());
  // Another mode does nothing; a plan drawing is refused.
  ads_name e = {0, 0}, ss = {0, 0};
  host_journal_clear();
  EXPECT_EQ(rota_cmp(ZT_T("TURN"), e, 1, 0, ss), RTNORM);
  EXPECT_TRUE(host_journal_of("prompt").empty());
  rec()->kind = 1;
  answers("dialog ok_1\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(rota_cmp(ZT_T("AXIS"), e, 1, 0, ss), RTERROR);
  EXPECT_EQ(rota_noz_cmd(e, 1, 2, 0, ss), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|M360}", "ok_1{M446|M360}"}));
  rec()->kind = 0;
}

TEST_F(rota_test, a_nozzle_turns_about_a_ucs_axis_through_its_root_or_its_face) {
  ads_name anchor, noz;
  insert("EE12", "EQUIP", {0, 0, 0}, anchor);
  xdata(anchor, {{"EQU", {{1000, "P-101", {}}}}, {"ST", {{1000, "", {}}}}});
  // A nozzle along Z: root at 10,0,0, face at 10,0,100.
  insert("EE12", "NOZ_BLK", {10, 0, 0}, noz);
  xdata(noz, {{"LCC", {{1000, lcc("NOZ", "P-101"), {}}}}, {"D1", {{1000, dn("80", "RF", "B1A"), {}}, {1011, "", {10, 0, 100}}}}});
  int open = host_ss_open_count();
  answers("pick " + handle_of(noz) + "\ndialog rota_xyz\n  set rb_ori rb_end\n  press axis_x\ntype 90\n"
          "dialog rota_xyz\n  press accept\n");
  ads_name e = {0, 0}, ss = {0, 0};
  EXPECT_EQ(rota_noz_cmd(e, 1, 2, 0, ss), RTNORM);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "rota_xyz mode axis_z 1")) << journal_text();
  EXPECT_FALSE(journal_has("dialog", "rota_xyz mode axis_x 1"));
  EXPECT_TRUE(journal_has("dialog", "rota_xyz set rota_xyz=M890"));
  EXPECT_TRUE(journal_has("dialog", "rota_xyz set rb_ori=rb_cen"));
  // Turned a quarter about an axis parallel to X through the face point:
  // the face stays, the root swings.
  ads_point d1;
  ASSERT_EQ(xdata_get_pt(noz, app_zt, ZT_T("D1"), 1011, d1), RTNORM);
  EXPECT_NEAR(d1[0], 10, 1e-6);
  EXPECT_NEAR(d1[1], 0, 1e-6);
  EXPECT_NEAR(d1[2], 100, 1e-6);
  ads_point ins;
  ASSERT_EQ(ent_pt_wcs(noz, 10, ins), RTNORM);
  EXPECT_NEAR(ins[0], 10, 1e-6);
  EXPECT_NEAR(std::fabs(ins[1]), 100, 1e-6) << journal_text();
  EXPECT_NEAR(ins[2], 100, 1e-6);
  EXPECT_TRUE(host_db_highlighted().empty());
  EXPECT_EQ(host_ss_open_count(), open);
  // A component on the equipment layer that is not a nozzle: 174.
  ads_name valve;
  component("EE12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 100, 0}}}, valve);
  answers("pick " + handle_of(valve) + "\ndialog ok_1\n  press accept\n");
  host_journal_clear();
  EXPECT_EQ(rota_noz_cmd(e, 1, 2, 0, ss), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M174}"});
}

TEST_F(rota_test, a_nozzle_turned_about_its_root_carries_its_face_and_a_cancelled_angle_frees_the_set) {
  ads_name anchor, noz, other;
  insert("EE12", "EQUIP", {0, 0, 0}, anchor);
  xdata(anchor, {{"EQU", {{1000, "P-101", {}}}}, {"ST", {{1000, "", {}}}}});
  insert("EE12", "NOZ_BLK", {10, 0, 0}, noz);
  xdata(noz, {{"LCC", {{1000, lcc("NOZ", "P-101"), {}}}},
              {"D1", {{1000, dn("80", "RF", "B1A"), {}}, {1011, "", {10, 0, 100}}}}});
  line("EE12", {0, 50, 0}, {100, 50, 0}, other);
  int open = host_ss_open_count();
  // Picked with a companion (pick kind 1): the first angle is cancelled and
  // nothing moves, the second turns both a quarter about an axis parallel
  // to X through the root; the face point of D1 goes with the nozzle.
  answers("pick " + handle_of(noz) + "\nselect " + handle_of(other) +
          "\ndialog rota_xyz\n  press axis_x\ncancel\ndialog rota_xyz\n  press axis_x\ntype 90\n"
          "dialog rota_xyz\n  press accept\n");
  ads_name e = {0, 0}, ss = {0, 0};
  EXPECT_EQ(rota_noz_cmd(e, 1, 1, 0, ss), RTNORM);
  EXPECT_EQ(host_answers_left(), 0) << journal_text();
  int rotations = 0;
  for (const std::string& c : cmds()) rotations += c.rfind("_ROTATE <ss 2>", 0) == 0;
  EXPECT_EQ(rotations, 1) << journal_text();
  ads_point ins{}, d1{}, from{};
  ASSERT_EQ(ent_pt_wcs(noz, 10, ins), RTNORM);
  EXPECT_NEAR(ins[0], 10, 1e-6);
  EXPECT_NEAR(ins[1], 0, 1e-6);
  EXPECT_NEAR(ins[2], 0, 1e-6);
  ASSERT_EQ(xdata_get_pt(noz, app_zt, ZT_T("D1"), 1011, d1), RTNORM);
  EXPECT_NEAR(d1[0], 10, 1e-6);
  EXPECT_NEAR(std::fabs(d1[1]), 100, 1e-6) << journal_text();
  EXPECT_NEAR(d1[2], 0, 1e-6);
  // A LINE's points are world points (read as they are stored).
  struct resbuf* data = acdbEntGet(other);
  for (struct resbuf* r = data; r; r = r->rbnext)
    if (r->restype == 10)
      for (int k = 0; k < 3; k++) from[k] = r->resval.rpoint[k];
  acutRelRb(data);
  EXPECT_NEAR(from[0], 0, 1e-6);
  EXPECT_NEAR(from[1], 0, 1e-6);
  EXPECT_NEAR(std::fabs(from[2]), 50, 1e-6) << "the companion turned too";
  EXPECT_TRUE(host_db_highlighted().empty());
  EXPECT_EQ(host_ss_open_count(), open);
}

}  // namespace
