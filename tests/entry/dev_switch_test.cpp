// The developer switches of set_par_zt (the switch words, their refusals,
// what zt_ini clears and keeps, the registry trace) and the timing test p.
#include "base/rb.h"
#include "entry/startup.h"
#include "host/db.h"
#include "host/ss.h"
#include "startup_fixture.h"

namespace {

class dev_switch : public startup_test {
 protected:
  void SetUp() override {
    startup_test::SetUp();
    zt_ini();
    host_journal_clear();
    host_transcript_clear();
  }
  static host_lisp_result lisp(const std::string& expr) {
    host_lisp_result r{};
    host_lisp_eval(expr, &r);
    return r;
  }
  static std::string quoted(const std::string& s) { return "\"" + s + "\""; }
};

const char* k_ok = "dialog ok_help_1\n  press accept\n";

}  // namespace

TEST_F(dev_switch, bad_arguments_and_unknown_words_change_nothing) {
  struct row {
    std::string expr;
    bool alert;  // message 86
  } rows[] = {
      {"(set_par_zt)", true},
      {"(set_par_zt 1)", true},
      {"(set_par_zt \"PAR\")", true},
      {"(set_par_zt \"PAR\" 5)", true},
      {"(set_par_zt \"PAR\" " + quoted(std::string(255, 'p')) + ")", true},
      {"(set_par_zt \"TEST\")", true},
      {"(set_par_zt \"TEST\" \"on\")", true},
      {"(set_par_zt \"TEST\" \"ONE\")", true},
      {"(set_par_zt \"TEST\" " + quoted("ON" + std::string(100, ' ')) + ")", true},
      {"(set_par_zt \"OS\")", true},
      {"(set_par_zt \"reg\" 5)", true},
      {"(set_par_zt \"OS\" \"X64\")", false},
      {"(set_par_zt \"OS\" \"x32\")", false},
      {"(set_par_zt \"test\" \"ON\")", false},
      {"(set_par_zt \"REG\")", false},
      {"(set_par_zt \"reg \")", false},
  };
  const short platform = cad_def.platform;
  for (const row& r : rows) {
    host_journal_clear();
    host_lisp_result res = lisp(r.expr);
    EXPECT_EQ(res.type, RTVOID) << r.expr;
    EXPECT_EQ(journal("alert"), r.alert ? std::vector<std::string>{"M86"} : std::vector<std::string>{}) << r.expr;
    EXPECT_TRUE(journal("dialog").empty()) << r.expr;
  }
  EXPECT_EQ(test_mode, 0);
  EXPECT_EQ(reg_debug, 0);
  EXPECT_EQ(u8(glo_par), "");
  EXPECT_EQ(cad_def.platform, platform);
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(dev_switch, test_mode_on_and_off_with_their_boxes_until_zt_ini) {
  answers(std::string(k_ok) + k_ok + k_ok);
  lisp("(set_par_zt \"TEST\" \"ON\")");
  EXPECT_EQ(test_mode, 1);
  EXPECT_EQ(tiles_of("ok_help_1"), (std::vector<std::string>{"title=M448", "t1=M666"}));
  host_journal_clear();
  lisp("(set_par_zt \"TEST\" \"OFF\")");
  EXPECT_EQ(test_mode, 0);
  EXPECT_EQ(tiles_of("ok_help_1"), (std::vector<std::string>{"title=M448", "t1=M667"}));
  lisp("(set_par_zt \"TEST\" \"ON\")");
  // Every zt_ini clears test mode and the time traces, also the short path.
  time_debug = 1;
  zt_ini();
  EXPECT_EQ(test_mode, 0);
  EXPECT_EQ(time_debug, 0);
}

TEST_F(dev_switch, the_shared_parameter_text_stays_while_the_plug_in_is_loaded) {
  const std::string longest(254, 'q');
  lisp("(set_par_zt \"PAR\" " + quoted(longest) + ")");
  EXPECT_EQ(u8(glo_par), longest);
  lisp("(set_par_zt \"PAR\" \"TIP-07\")");
  EXPECT_EQ(u8(glo_par), "TIP-07");
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  zt_ini();  // a full start-up
  EXPECT_EQ(u8(glo_par), "TIP-07");
  lisp("(set_par_zt \"PAR\" \"\")");
  EXPECT_EQ(u8(glo_par), "");
  EXPECT_TRUE(journal("alert").empty());
}

TEST_F(dev_switch, the_platform_switch_lasts_until_the_next_full_start_up) {
  const short built = ZT_HOST_PLATFORM == 2 ? 2 : 1;
  lisp("(set_par_zt \"OS\" \"x86\")");
  EXPECT_EQ(cad_def.platform, 1);
  lisp("(set_par_zt \"OS\" \"x64\")");
  EXPECT_EQ(cad_def.platform, 2);
  EXPECT_EQ(journal("alert"), (std::vector<std::string>{"OS flag set to x86", "OS flag set to x64"}));
  lisp(built == 2 ? "(set_par_zt \"OS\" \"x86\")" : "(set_par_zt \"OS\" \"x64\")");
  // Another drawing: the short path keeps it.
  open("C:\\P1\\OTHER.dwg");
  zt_ini();
  EXPECT_NE(cad_def.platform, built);
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  zt_ini();
  EXPECT_EQ(cad_def.platform, built);
}

TEST_F(dev_switch, the_registry_trace_prints_the_failures_of_the_start_up) {
  // The LUV module is not installed: its registry value is missing.
  lisp("(set_par_zt \"reg\")");
  EXPECT_EQ(host_transcript(), "\nRegistry debug set to 1");
  EXPECT_EQ(reg_debug, 1);
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_transcript_clear();
  zt_ini();
  EXPECT_TRUE(printed("VORNEX-LUV")) << host_transcript();
  host_transcript_clear();
  lisp("(set_par_zt \"reg\")");
  EXPECT_EQ(host_transcript(), "\nRegistry debug reset to 0");
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_transcript_clear();
  zt_ini();
  EXPECT_FALSE(printed("VORNEX-LUV")) << host_transcript();
}

TEST_F(dev_switch, p_times_the_selections_and_leaves_no_set_open) {
  // A line inside the window and the polygon, so that every selection finds
  // it and makes a set.
  const ads_point a = {12, 12, 0}, b = {18, 18, 0};
  struct resbuf* line = build_rb_list(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(line), RTNORM);
  rb_release(line);
  ads_name probe;
  const ads_point c1 = {10, 10, 0}, c2 = {20, 20, 0};
  ASSERT_EQ(acedSSGet(ZT_T("_C"), c1, c2, nullptr, probe), RTNORM);
  acedSSFree(probe);
  host_journal_clear();

  host_lisp_result r = lisp("(p)");
  EXPECT_EQ(r.type, RTNIL);
  const std::string t = host_transcript();
  const char* labels[] = {"1000 win-before", "1000 win-after", "1000 cp-before", "1000 cp-after"};
  ASSERT_EQ(t.rfind("\n!= NULL", 0), 0u) << t;
  size_t at = 8;
  for (const char* label : labels) {
    std::string head = std::string("\n") + label + "=";
    ASSERT_EQ(t.compare(at, head.size(), head), 0) << t;
    at += head.size();
    size_t dash = t.find('-', at);
    ASSERT_NE(dash, std::string::npos) << t;
    std::string secs = t.substr(at, dash - at);
    EXPECT_EQ(secs.size() - secs.find('.'), 4u) << "three decimals: " << secs;
    at = dash + 1;
  }
  EXPECT_EQ(t.substr(at), "\nel programa p termino'");
  EXPECT_EQ(host_ss_open_count(), 0);
  EXPECT_TRUE(journal("ss").empty()) << "the host's limit of open sets was never reached";
}
