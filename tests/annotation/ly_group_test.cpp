// Layer groups on and off: the LAYER token lists of every group and mode,
// with and without attached drawings, picks inside them, the split of a
// long list and the current layer inside a list that is turned off.
#include <gtest/gtest.h>

#include "annotation/annotation.h"
#include "ly_fixture.h"

namespace ly_test {
namespace {

class ly_group : public ly_fixture {};

struct ly_case {
  const char* what;
  std::string call;     // LISP, or "on:GROUP" for ly_group_on with colour
  std::string answers;  // picks and boxes
  std::vector<std::string> cmds;
  std::string printed;  // a message that must be printed ("" none at all)
};

TEST_F(ly_group, the_layer_token_lists_of_every_group_and_mode) {
  layers("LR7,CLR7,XLR7,S3_P1");
  ads_name route, comp, old;
  line("LR7", {0, 0, 0}, {5, 0, 0}, route);
  block("CMP");
  insert("CLR7", "CMP", {0, 0, 0}, comp);
  insert("XLR7", "CMP", {0, 0, 0}, old);
  const std::string fl_all = "S3_*,T3_*,H3_*";
  const std::string clr_ab = "CLR*,XLR*,A|CLR*,A|XLR*,B|CLR*,B|XLR*";
  auto pick_in = [&](const ads_name ins) { return "pick " + first_in_block("CMP") + " at 1,0,0 in " + handle_of(ins) + "\n"; };
  std::string co = std::to_string(gen_def.clr_co);
  const std::vector<ly_case> plain = {
      {"S3_ with its companions", "(zt_ly \"OFF\" \"S3_\" \"ALL\")", "",
       {"_LAYER _FREEZE " + fl_all + " _OFF " + fl_all + " \"\""}, "M1210"},
      {"LRC with ALL", "(zt_ly \"OFF\" \"LRC\" \"ALL\")", "", {}, ""},
      {"EE on by pick", "(zt_ly \"ON\" \"EE\" \"SEL\")", "", {}, ""},
      {"XX on", "(zt_ly \"ON\" \"XX\" \"ALL\")", "", {}, ""},
      {"LRC on a route line", "(zt_ly \"OFF\" \"LRC\" \"SEL\")", "pick " + handle_of(route) + " at 1,0,0\n",
       {"_LAYER _FREEZE CLR7,LR7 _OFF CLR7,LR7 \"\""}, "M1211"},
      {"LRC on an old component", "(zt_ly \"OFF\" \"LRC\" \"SEL\")", pick_in(old),
       {"_LAYER _FREEZE LR7,XLR7 _OFF LR7,XLR7 \"\""}, "M1211"},
      {"CLR on a route line", "(zt_ly \"OFF\" \"CLR\" \"SEL\")", "pick " + handle_of(route) + " at 1,0,0\n",
       {"_LAYER _FREEZE CLR7 _OFF CLR7 \"\""}, "M182"},
      {"EE on a route line", "(zt_ly \"OFF\" \"EE\" \"SEL\")", "pick " + handle_of(route) + " at 1,0,0\n", {}, "M183"},
      {"a pick on empty space", "(zt_ly \"OFF\" \"CLR\" \"SEL\")", "miss at 1,1,0\n", {}, "M182"},
      {"a cancelled pick", "(zt_ly \"OFF\" \"CLR\" \"SEL\")", "cancel\n", {}, "M182"},
      {"LR on by a component", "(zt_ly \"ON\" \"LR\" \"SEL\")", "pick " + handle_of(comp) + " at 1,0,0\n",
       {"_-LAYER _THAW LR7 _ON LR7 \"\""}, "M178"},
      {"CLR on by a route line", "(zt_ly \"ON\" \"CLR\" \"SEL\")", "pick " + handle_of(route) + " at 1,0,0\nsnap 1,0,0\n",
       {"_-LAYER _THAW CLR7 _ON CLR7 \"\""}, "M180"},
      {"a bad mode", "(zt_ly \"OFF\" \"LR\" \"XYZ\")", "dialog ok_1\n press accept\n", {}, ""},
      {"S3_ on with colour", "on:S3_", "", {"_-LAYER _THAW " + fl_all + " _ON " + fl_all + " \"\""}, "M1209"},
      {"CLR on with colour", "on:CLR", "",
       {"_LAYER _THAW CLR*,XLR* _ON CLR*,XLR* _COLOR " + co + " CLR*,XLR* \"\""}, "M796"},
  };
  auto run = [&](const std::vector<ly_case>& cases) {
    for (const ly_case& c : cases) {
      SCOPED_TRACE(c.what);
      if (!c.answers.empty()) answers(c.answers);
      host_journal_clear();
      host_transcript_clear();
      if (c.call.rfind("on:", 0) == 0) {
        zstr g = zs(c.call.substr(3));
        ly_group_on(g.c_str(), ZT_T("ALL"), 1);
      } else {
        EXPECT_EQ(eval(c.call), "");
      }
      EXPECT_EQ(layer_cmds(), c.cmds) << journal_text();
      if (c.printed.empty()) {
        EXPECT_EQ(host_transcript().find("M"), std::string::npos) << host_transcript();
      } else {
        EXPECT_EQ(host_transcript(), "\n" + c.printed);
      }
      EXPECT_EQ(host_answers_left(), 0);
      EXPECT_FALSE(host_cmd_pending());
    }
  };
  run(plain);

  std::string a = attach("A");
  attach("B");
  const std::vector<ly_case> attached = {
      {"CLR of both attached drawings", "(zt_ly \"OFF\" \"CLR\" \"ALL\")", "",
       {"_LAYER _FREEZE " + clr_ab + " _OFF " + clr_ab + " \"\""}, "M798"},
      {"XX off", "(zt_ly \"OFF\" \"XX\" \"ALL\")", "", {"_LAYER _FREEZE XX*,A|XX*,B|XX* _OFF XX*,A|XX*,B|XX* \"\""}, ""},
      {"LR on a component inside A", "(zt_ly \"OFF\" \"LR\" \"SEL\")",
       "pick " + first_in_block("A|CMP") + " at 1,0,0 in " + first_in_block("A") + " " + a + "\n",
       {"_LAYER _FREEZE A|LR12 _OFF A|LR12 \"\""}, "M181"},
      {"LRC on an old component inside A", "(zt_ly \"OFF\" \"LRC\" \"SEL\")",
       "pick " + first_in_block("A|CMP") + " at 1,0,0 in " + first_in_block("A", 2) + " " + a + "\n",
       {"_LAYER _FREEZE A|LR3,A|XLR3 _OFF A|LR3,A|XLR3 \"\""}, "M1211"},
      {"EE on with colour", "on:EE", "",
       {"_LAYER _THAW EE*,XE*,A|EE*,A|XE*,B|EE*,B|XE* _ON EE*,XE*,A|EE*,A|XE*,B|EE*,B|XE* _COLOR " +
        std::to_string(gen_def.ee_co) + " EE*,XE*,A|EE*,A|XE*,B|EE*,B|XE* \"\""},
       "M254"},
  };
  run(attached);
  EXPECT_TRUE(frozen("A|LR12"));
  EXPECT_LT(color_of("A|XLR3"), 0);
}

TEST_F(ly_group, the_current_layer_in_a_list_turned_off_stays_on_and_the_stream_in_step) {
  layers("CLR1,CLR2");
  ASSERT_EQ(eval("(setvar \"CLAYER\" \"CLR1\")"), "\"CLR1\"");
  host_journal_clear();
  eval("(zt_ly \"OFF\" \"CLR\" \"ALL\")");
  EXPECT_EQ(layer_cmds(), std::vector<std::string>{"_LAYER _FREEZE CLR*,XLR* _OFF CLR*,XLR* _N \"\""}) << journal_text();
  EXPECT_FALSE(host_cmd_pending());
  EXPECT_GT(color_of("CLR1"), 0);
  EXPECT_FALSE(frozen("CLR1"));
  EXPECT_TRUE(frozen("CLR2"));
  EXPECT_LT(color_of("CLR2"), 0);
  // A list the current layer is not in gets no answer to the question.
  host_journal_clear();
  eval("(zt_ly \"OFF\" \"EE\" \"ALL\")");
  EXPECT_EQ(layer_cmds(), std::vector<std::string>{"_LAYER _FREEZE EE*,XE* _OFF EE*,XE* \"\""});
}

TEST_F(ly_group, a_list_longer_than_the_host_takes_goes_as_several_commands_with_the_same_effect) {
  // 40 attached drawings with long names: the whole list has 2,000 and more
  // characters.
  attach("A");
  std::vector<std::string> names;
  for (int i = 0; i < 40; i++) {
    char n[40];
    std::snprintf(n, sizeof n, "ATTACHED_DRAWING_NUMBER_%02d", i);
    std::filesystem::copy_file(dir / "XREF" / "A.dxf", dir / "XREF" / (std::string(n) + ".dxf"));
    zstr f = zs(std::string("D:\\XREF\\") + n);
    const ads_point p = {0, 0, 0};
    ASSERT_EQ(xref_attach(f.c_str(), p, 1, 1, 1, 0), RTNORM) << host_transcript();
    names.push_back(n);
  }
  std::string whole = "CLR*,XLR*,A|CLR*,A|XLR*";
  for (const std::string& n : names) whole += "," + n + "|CLR*," + n + "|XLR*";
  ASSERT_GT(whole.size(), 2000u);
  host_journal_clear();
  eval("(zt_ly \"OFF\" \"CLR\" \"ALL\")");
  std::vector<std::string> cmds = layer_cmds();
  ASSERT_EQ(cmds.size(), 2u) << journal_text();
  std::string joined;
  for (const std::string& c : cmds) {
    // "_LAYER _FREEZE <list> _OFF <list> """
    const std::string head = "_LAYER _FREEZE ";
    ASSERT_EQ(c.rfind(head, 0), 0u);
    std::string rest = c.substr(head.size());
    std::string list = rest.substr(0, rest.find(' '));
    EXPECT_LE(list.size(), 2000u);
    EXPECT_EQ(rest, list + " _OFF " + list + " \"\"");
    joined += (joined.empty() ? "" : ",") + list;
  }
  EXPECT_EQ(joined, whole);
  EXPECT_TRUE(frozen(names.back() + "|CLR12"));
  EXPECT_TRUE(frozen("A|CLR12"));
}

}  // namespace
}  // namespace ly_test
