// EED_CHCK on components and nozzles of the sample drawing (the error codes,
// the examined layers, the zoom size, the deletion offered) and EOF_CHCK on
// a self-looping and on a cyclic entity chain made by the host's fault hook.
#include "checks/checks.h"
#include "checks/data_check.h"
#include "host/db.h"
#include "records/globals.h"
#include "routing/pick_fixture.h"

using namespace pick_test;

namespace {

class data_check : public pick_fixture {
 protected:
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  static void used_all() { EXPECT_EQ(host_answers_left(), 0) << all_journal(); }
  static std::string all_journal() {
    std::string s;
    for (const std::string& l : host_journal_lines()) s += l + "\n";
    return s;
  }
  static std::string eval(const std::string& call) {
    host_lisp_result r{};
    host_lisp_eval(call, &r);
    return r.type == RTVOID ? "void" : "other";
  }
  // An insert of the block on the layer at x with the groups (none: no
  // data of the system at all).
  std::string obj(const std::string& layer, const std::string& blk, double x, const std::vector<group>& gs) {
    ads_name e;
    insert(layer, blk, {x, 0, 0}, e);
    if (!gs.empty()) xdata(e, gs);
    return handle_of(e);
  }
  static bool alive(const std::string& h) {
    ads_name e;
    if (acdbHandEnt(zs(h).c_str(), e) != RTNORM) return false;
    struct resbuf* d = acdbEntGet(e);
    acutRelRb(d);
    return d != nullptr;
  }
  static std::vector<std::string> codes_printed() {
    std::vector<std::string> out;
    const std::string& t = host_transcript();
    for (size_t at = t.find("**ERROR code:"); at != std::string::npos; at = t.find("**ERROR code:", at + 1))
      out.push_back(t.substr(at + 13, 1));
    return out;
  }
};

const std::string lcc65(65, 'A'), lcc64(64, 'A'), dn11(11, 'D'), dn10(10, 'D');

TEST(eed_error_code, the_application_records_come_first) {
  // Lists as the host gives them, with the system's data asked for.
  ads_point o = {0, 0, 0};
  struct resbuf* none = acutBuildList(RTDXF0, ZT_T("INSERT"), 10, o, 0);
  struct resbuf* empty = acutBuildList(RTDXF0, ZT_T("INSERT"), -3, 0);
  struct resbuf* other = acutBuildList(RTDXF0, ZT_T("INSERT"), -3, 1001, ZT_T("OTHER"), 1000, ZT_T("X"), 0);
  int k = 0;
  EXPECT_EQ(eed_error_code(none, 2, &k), 1);
  EXPECT_EQ(eed_error_code(empty, 2, &k), 2);
  EXPECT_EQ(eed_error_code(other, 2, &k), 3);
  acutRelRb(none);
  acutRelRb(empty);
  acutRelRb(other);
}

TEST_F(data_check, eed_chck_reports_each_faulty_object_with_its_code) {
  const group d1{"D1", {{1000, dn11, {}}}}, d2{"D2", {{1000, dn11, {}}}}, d3{"D3", {{1000, dn11, {}}}};
  const group lcc{"LCC", {{1000, lcc65, {}}}};
  const struct {
    std::string layer, blk;
    std::vector<group> gs;
    const char* code;  // "" not reported
  } cases[] = {
      {"CLR1", "TEE_1", {lcc, d1, d2, d3}, ""},
      {"CLR1", "TEE_1", {}, "1"},
      {"CLR1", "TEE_1", {{"TAG", {{1000, "T", {}}}}, d1, d2, d3}, "4"},
      {"CLR1", "TEE_1", {{"LCC", {{1000, lcc64, {}}}}, d1, d2, d3}, "5"},
      {"CLR1", "TEE_1", {lcc, d1, d3}, "6"},
      {"CLR1", "TEE_1", {lcc, d1, {"D2", {{1000, dn10, {}}}}, d3}, "7"},
      // A two-connection valve needs no D3.
      {"CLR1", "VGA_1", {lcc, d1, d2}, ""},
      // On an equipment layer only nozzles are examined.
      {"EE-P1", "NOZ_1", {}, "1"},
      {"EE-P1", "TEE_1", {}, ""},
      {"LR1", "TEE_1", {}, ""},
      // A code the catalogue does not know is passed over.
      {"CLR1", "QQQ_1", {}, ""},
  };
  std::string sel = "select";
  std::vector<std::string> hs;
  std::vector<std::string> want;
  std::string ans;
  for (const auto& c : cases) {
    hs.push_back(obj(c.layer, c.blk, 100.0 * (double)hs.size(), c.gs));
    sel += " " + hs.back();
    if (c.code[0]) {
      want.push_back(c.code);
      // Every other faulty object is deleted.
      ans += want.size() % 2 ? "dialog ok_cancel_2\n press accept\n" : "dialog ok_cancel_2\n press cancel\n";
    }
  }
  ads_name l;
  line("CLR1", {0, 0, 0}, {1, 0, 0}, l);
  sel += " " + handle_of(l);
  answers(sel + "\ntype 500\n" + ans);
  EXPECT_EQ(eval("(zt_cmd \"EED_CHCK\")"), "void");
  used_all();
  EXPECT_EQ(codes_printed(), want);
  EXPECT_NE(host_transcript().find("M22 QQQ M7"), std::string::npos);
  int n = 0;
  for (size_t i = 0; i < hs.size(); i++) {
    if (!cases[i].code[0]) {
      EXPECT_TRUE(alive(hs[i])) << i;
      continue;
    }
    EXPECT_EQ(alive(hs[i]), n % 2 == 1) << i;
    n++;
  }
  EXPECT_EQ(boxes()[0], "ok_cancel_2{ |M453}");
  EXPECT_EQ(boxes()[1], "ok_cancel_2{ |M91}");
  EXPECT_TRUE(host_db_highlighted().empty());
  // The window around the second object (x = 100) is 500 wide.
  EXPECT_NE(all_journal().find("_ZOOM _W -150,-250"), std::string::npos) << all_journal();
}

TEST_F(data_check, eed_chck_defaults_and_endings) {
  // A clean selection ends with message 68; an empty zoom size is 2000.
  std::string h = obj("CLR1", "VGA_1", 0, {{"LCC", {{1000, lcc65, {}}}}, {"D1", {{1000, dn11, {}}}}});
  answers("select " + h + "\nenter\ndialog ok_cancel_2\n press cancel\n");
  eval("(zt_cmd \"EED_CHCK\")");
  used_all();
  EXPECT_EQ(codes_printed(), std::vector<std::string>{"6"});
  EXPECT_NE(all_journal().find("_ZOOM _W -1000,-1000"), std::string::npos) << all_journal();
  std::string ok = obj("CLR1", "VGA_1", 0,
                       {{"LCC", {{1000, lcc65, {}}}}, {"D1", {{1000, dn11, {}}}}, {"D2", {{1000, dn11, {}}}}});
  answers("select " + ok + "\nenter\ndialog ok_1\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"EED_CHCK\")");
  used_all();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M68}"});
  // A cancelled zoom size ends with the handler's box only.
  answers("select " + ok + "\ncancel\ndialog ok_1\n press accept\n");
  host_journal_clear();
  eval("(zt_cmd \"EED_CHCK\")");
  used_all();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M67}"});
}

TEST_F(data_check, eof_chck_finds_a_self_loop_and_a_longer_cycle) {
  ads_name a, b, c;
  line("0", {0, 0, 0}, {1, 0, 0}, a);
  line("0", {0, 0, 0}, {2, 0, 0}, b);
  line("0", {0, 0, 0}, {3, 0, 0}, c);
  const std::string ha = handle_of(a), hb = handle_of(b), hc = handle_of(c);
  // A sound chain.
  answers("dialog ok_1\n press accept\n");
  eval("(zt_cmd \"EOF_CHCK\")");
  used_all();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M1213}"});
  const struct {
    std::string from, to, found;
    bool ok;
  } cases[] = {{hb, hb, hb, false}, {hb, hb, hb, true}, {hc, ha, ha, true}};
  for (const auto& k : cases) {
    ASSERT_EQ(host_db_entnext_cycle(k.from, k.to), RTNORM);
    answers(k.ok ? "dialog ok_can_hlp_1\n press accept\n" : "dialog ok_can_hlp_1\n press cancel\n");
    host_journal_clear();
    host_transcript_clear();
    eval("(zt_cmd \"EOF_CHCK\")");
    used_all();
    EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M445 M1214|M454}"});
    // Its data printed, then deleted on OK.
    EXPECT_NE(host_transcript().find("(5 . \"" + k.found + "\")"), std::string::npos) << host_transcript();
    EXPECT_EQ(alive(k.found), !k.ok);
    host_db_entnext_cycle("", "");
  }
}

}  // namespace
