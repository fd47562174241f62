// MDEF on the sample project: drawn objects around a base point become the
// block of a catalogue code on the line 24001-CW-150-B1A (route layer LR1,
// DN 150, pipe class B1A) and are inserted in their place with the data of
// a placed component.
#include <cmath>

#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "host/lisp.h"
#include "pick_fixture.h"
#include "routing/mdef.h"
#include "routing/routing.h"

using namespace pick_test;

namespace {

class mdef_test : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    zt_strcpy_s(rec()->line_ap.pa, 5, ZT_T("L"));
    line("LR1", {0, 2000, 1200}, {3000, 2000, 1200}, route);
  }
  ads_name route = {0, 0};

  // The 0-based row of a value (trailing blanks aside) in a table's field.
  static int row(dbft* t, const char* field, const std::string& value) {
    int i = 0;
    for (txt_node* r = t->head; r; r = r->next, i++) {
      t->curr = r;
      zt_char v[64];
      if (dbft_field(zs(field).c_str(), t, v, 64) != RTNORM) continue;
      std::string s = u8(v);
      if (s.substr(0, s.find_last_not_of(' ') + 1) == value) return i;
    }
    ADD_FAILURE() << value << " is not in " << field;
    return -1;
  }
  static std::string pop(const char* dlg, const std::string& sets) {
    return "dialog " + std::string(dlg) + "\n" + sets + "  press accept\n";
  }
  static std::string code(const std::string& cod) {
    return pop("popup_1h", "  set pop1 " + std::to_string(row(tcod, "COD", cod)) + "\n");
  }
  std::string line_pick() const { return "pick " + handle_of(route) + " at 1500,2000,1200\n"; }
  // Base point, then per connection its point (and face point) and the
  // proposed diameter accepted.
  static std::string conns(const std::vector<std::string>& pts, const std::vector<std::string>& faces = {}) {
    std::string s = "point 1000,2000,1200\n";
    for (size_t i = 0; i < pts.size(); i++) {
      s += "point " + pts[i] + "\n";
      if (i < faces.size()) s += "point " + faces[i] + "\n";
      if (i < 2) s += pop("popup_1h", "");
    }
    return s;
  }
  static std::string reals(const std::vector<double>& v) {
    std::string s;
    for (double x : v) {
      char b[40];
      snprintf(b, 40, "type %g\n", x);
      s += b;
    }
    return s;
  }
  // The drawn objects: a body line along X through the base point and a
  // circle around it, both on layer "0".
  void drawn(ads_name body, ads_name ring) {
    line("0", {900, 2000, 1200}, {1100, 2000, 1200}, body);
    const ads_point c = {1000, 2000, 1200};
    make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("0"), 10, c, 40, 60.0, 0), ring);
  }
  static std::string select(const ads_name a, const ads_name b) {
    return "select " + handle_of(a) + " " + handle_of(b) + "\n";
  }
  int run(const std::string& ans, short test = 0) {
    answers(ans);
    int rc = mdef_cmd(test);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    return rc;
  }
  static std::vector<double> reals_of(const ads_name e, int code) {
    struct resbuf* d = acdbEntGet(e);
    std::vector<double> v;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code) v.push_back(r->resval.rreal);
    acutRelRb(d);
    return v;
  }
  static std::string pt_of(const ads_name e, const char* grp, int code, int n = 1) {
    ads_point p;
    if (xdata_get_pt_n(e, app_zt, zs(grp).c_str(), code, p, n) != RTNORM) return "none";
    char b[100];
    for (double& v : p)
      if (std::fabs(v) < 5e-4) v = 0;
    snprintf(b, 100, "%g,%g,%g", p[0], p[1], p[2]);
    return b;
  }
  static std::string conn_code(const ads_name e, const char* grp) {
    zt_char t[64];
    if (xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 64) != RTNORM) return "none";
    return u8(t);
  }
  static bool live(const ads_name e) {
    struct resbuf* d = acdbEntGet(e);
    if (!d) return false;
    acutRelRb(d);
    return true;
  }
  static bool block_exists(const std::string& name) {
    zstr n = zs(name);
    struct resbuf* r = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    if (!r) return false;
    acutRelRb(r);
    return true;
  }
  // The valve VCH (two connections with face points, one parameter) made
  // of the drawn objects, connections 100 either side of the base point.
  std::string valve(const ads_name body, const ads_name ring) const {
    return code("VCH") + line_pick() + conns({"-100,0,0", "100,0,0"}, {"-90,0,0", "90,0,0"}) + reals({250}) +
           reals({-100, 100, -60, 60, -60, 60}) + select(body, ring);
  }
};

TEST_F(mdef_test, a_valve_becomes_a_block_of_its_key_handle_parameter_sizes_rating_and_ends) {
  ads_name body, ring;
  drawn(body, ring);
  const std::string h = handle_of(body);
  ASSERT_EQ(run(valve(body, ring)), RTNORM) << journal_text();
  const std::string name = "VCH-M-" + h + "-250-150150PN16RFRF";
  ASSERT_TRUE(block_exists(name)) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_-BLOCK " + name + " 0,0,0 <ss> \"\"") || journal_begins("cmd", "_-BLOCK " + name))
      << journal_text();
  // The drawn objects went into the block; its first one carries the
  // connections in block coordinates and the interference values.
  ads_name first;
  ASSERT_EQ(block_first_ent(zs(name).c_str(), first), RTNORM);
  EXPECT_EQ(handle_of(first), h);
  EXPECT_EQ(pt_of(first, "D1", 1010), "-100,0,0");
  EXPECT_EQ(pt_of(first, "D2", 1010), "100,0,0");
  EXPECT_EQ(group_reals(first, "INT"), (std::vector<double>{-100, 100, -60, 60, -60, 60}));
  // The insert stands at the base point with the scales of a component and
  // the data of a placed one.
  ads_name ins;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  EXPECT_EQ(grp_text(ins, 0), "INSERT");
  EXPECT_EQ(grp_text(ins, 2), name);
  EXPECT_EQ(grp_text(ins, 8), "CLR1");
  EXPECT_EQ(reals_of(ins, 41), std::vector<double>{1.0});
  EXPECT_EQ(reals_of(ins, 43), std::vector<double>{1.0000001});
  // The raised faces stand half the gasket (1.0) off the drawn points.
  EXPECT_EQ(pt_of(ins, "D1", 1011), "899,2000,1200");
  EXPECT_EQ(pt_of(ins, "D1", 1011, 2), "910,2000,1200");
  EXPECT_EQ(pt_of(ins, "D2", 1011), "1101,2000,1200");
  EXPECT_EQ(conn_code(ins, "D1").substr(0, 10), "150   RF  ");
  EXPECT_EQ(group_reals(ins, "PARAM"), std::vector<double>{250});
  zt_char lcc[200];
  ASSERT_EQ(xdata_get(ins, app_zt, ZT_T("LCC"), 1000, lcc, 200), RTNORM);
  EXPECT_NE(u8(lcc).find("24001-CW-150-B1A"), std::string::npos) << u8(lcc);
  // The prompts in their order.
  // The questions in their order; the points and the parameter take no
  // empty answer.
  const std::vector<std::string> asked = {
      "entsel 0 M172",       "getpoint 1 M234",   "getpoint 1 M235 1 ", "getpoint 0 M733 1 ", "getpoint 1 M235 2 ",
      "getpoint 0 M733 2 ",  "getreal 1 M907 1: ", "getreal 0 M36 1: ",  "getreal 0 M36 2: ",  "getreal 0 M36 3: ",
      "getreal 0 M36 4: ",   "getreal 0 M36 5: ",  "getreal 0 M36 6: ",  "select \\nSelect objects: "};
  EXPECT_EQ(host_journal_of("prompt"), asked);
  EXPECT_NE(host_transcript().find("\nM236"), std::string::npos);
  EXPECT_TRUE(journal_has("dialog", "popup_1h set title=M300 M114 2")) << journal_text();
}

TEST_F(mdef_test, refusals_before_anything_is_drawn_or_asked_in_the_drawing) {
  const struct {
    const char* why;
    std::string answers;
    std::vector<std::string> boxes;
  } cases[] = {
      {"the code chooser cancelled", "dialog popup_1h\n  press cancel\n", {}},
      {"a pipe cannot be defined by hand", code("PIP") + "dialog ok_help_1\n  press accept\n",
       {"ok_help_1{M448|M1028}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    host_journal_clear();
    host_transcript_clear();
    EXPECT_EQ(run(c.answers), RTERROR);
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_TRUE(host_journal_of("cmd").empty()) << journal_text();
    EXPECT_EQ(host_transcript().find("M234"), std::string::npos);
  }
}

TEST_F(mdef_test, a_cancel_at_any_step_ends_the_command_with_the_objects_as_they_were) {
  ads_name body, ring;
  drawn(body, ring);
  const std::string start = code("VCH") + line_pick();
  const std::string conn1 = "point 1000,2000,1200\npoint -100,0,0\npoint -90,0,0\n";
  const struct {
    const char* step;
    std::string answers;
  } cases[] = {
      {"line pick", code("VCH") + "cancel\n"},
      {"base point", start + "cancel\n"},
      {"diameter", start + conn1 + "dialog popup_1h\n  press cancel\n"},
      {"parameter", start + conns({"-100,0,0", "100,0,0"}, {"-90,0,0", "90,0,0"}) + "cancel\n"},
      {"selection", start + conns({"-100,0,0", "100,0,0"}, {"-90,0,0", "90,0,0"}) + reals({250}) +
                        "enter\nenter\nenter\nenter\nenter\nenter\ncancel\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    host_journal_clear();
    EXPECT_EQ(run(c.answers), RTERROR);
    EXPECT_FALSE(journal_begins("cmd", "_-BLOCK")) << journal_text();
    EXPECT_EQ(conn_code(body, "D1"), "none");
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    EXPECT_EQ(handle_of(last), handle_of(ring));
  }
}

TEST_F(mdef_test, a_face_point_on_its_connection_point_ends_the_command) {
  ads_name body, ring;
  drawn(body, ring);
  std::string ans = code("VCH") + line_pick() + "point 1000,2000,1200\npoint -100,0,0\npoint -100.005,0.01,0\n";
  EXPECT_EQ(run(ans), RTERROR);
  EXPECT_NE(host_transcript().find("\nM445 M634 1"), std::string::npos) << host_transcript();
  EXPECT_TRUE(live(body));
  EXPECT_EQ(conn_code(body, "D1"), "none");
}

TEST_F(mdef_test, a_third_connection_asks_its_diameter_and_end_in_one_dialog_and_keeps_both) {
  ads_name body, ring;
  drawn(body, ring);
  std::string third = pop("popup_2h", "  set pop1 " + std::to_string(row(tdiam, "DIAM", "100")) + "\n  set pop2 " +
                                          std::to_string(row(tend, "END", "SW")) + "\n");
  ASSERT_EQ(run(code("TEE") + line_pick() + conns({"-100,0,0", "100,0,0", "0,100,0"}) + third + reals({200, 100}) +
                reals({0, 0, 0, 0, 0, 0}) + select(ring, body)),
            RTNORM)
      << journal_text();
  EXPECT_TRUE(journal_has("dialog", "popup_2h set title=M300 M114 3")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "popup_2h set pop1_t=M50:"));
  EXPECT_TRUE(journal_has("dialog", "popup_2h set pop2_t=M336"));
  ads_name ins;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  // The ring was selected first: its handle names the block.
  EXPECT_EQ(grp_text(ins, 2), "TEE-M-" + handle_of(ring) + "-200-150150PN16BWBW");
  EXPECT_EQ(conn_code(ins, "D1").substr(0, 10), "150   BW  ");
  EXPECT_EQ(conn_code(ins, "D2").substr(0, 10), "150   BW  ");
  EXPECT_EQ(conn_code(ins, "D3").substr(0, 10), "100   SW  ");
  EXPECT_EQ(pt_of(ins, "D3", 1011), "1000,2100,1200");
  EXPECT_EQ(group_reals(ins, "PARAM"), (std::vector<double>{200, 100}));
}

TEST_F(mdef_test, a_name_defined_already_is_refused_outside_test_mode_and_redefined_in_it) {
  // A first definition gives the name; a second set of objects is to get
  // the same name but for the handle of its first object.
  ads_name body, ring;
  drawn(body, ring);
  ASSERT_EQ(run(valve(body, ring)), RTNORM) << journal_text();
  ads_name body2, ring2;
  drawn(body2, ring2);
  const std::string name = "VCH-M-" + handle_of(body2) + "-250-150150PN16RFRF";
  block(name);
  const struct {
    short test;
    int rc;
    std::vector<std::string> boxes;
  } cases[] = {
      {0, RTERROR, {"ok_help_1{M447 M908|" + name + "}", "ok_1{M448|M20}"}},
      {1, RTNORM, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.test);
    test_mode = c.test;
    std::string ans = valve(body2, ring2);
    if (c.test == 0) ans += "dialog ok_help_1\n  press accept\ndialog ok_1\n  press accept\n";
    answers(ans);
    host_journal_clear();
    host_lisp_result r{};
    host_lisp_eval("(zt_cmd \"MDEF\")", &r);
    EXPECT_EQ(host_answers_left(), 0) << journal_text();
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(journal_begins("cmd", "_-BLOCK " + name + " _Y "), c.test == 1) << journal_text();
    ads_name ins;
    ASSERT_EQ(acdbEntLast(ins), RTNORM);
    EXPECT_EQ(grp_text(ins, 2) == name, c.test == 1);
  }
  // The refused run left the connection data on its first object, which
  // the redefinition then took into the block.
  ads_name first;
  ASSERT_EQ(block_first_ent(zs(name).c_str(), first), RTNORM);
  EXPECT_EQ(pt_of(first, "D2", 1010), "100,0,0");
}

TEST(mdef_name, a_name_that_would_not_fit_is_refused) {
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.cod_key, 5, ZT_T("VCH"));
  zt_strcpy_s(r.dd[1], 5, ZT_T("150"));
  zt_strcpy_s(r.rat, 7, ZT_T("PN16 "));
  zt_strcpy_s(r.end[1], 6, ZT_T("RF  "));
  r.ncp = 1;
  r.param[1] = 249.6;
  zt_char out[MDEF_NAME_CAP];
  ASSERT_EQ(mdef_block_name(&r, ZT_T("2A"), out, MDEF_NAME_CAP), RTNORM);
  EXPECT_EQ(u8(out), "VCH-M-2A-250-150PN16RF");
  r.param[1] = 1e300;
  EXPECT_EQ(mdef_block_name(&r, ZT_T("2A"), out, MDEF_NAME_CAP), RTERROR);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
