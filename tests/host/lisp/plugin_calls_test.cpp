// Functions registered by a plug-in: registration per drawing, invocation
// through kInvkSubrMsg with the arguments as result buffers, the result
// setters, refusals, LISP symbols, other components' built-ins and host
// commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "host/rx.h"

namespace {

// What the in-process plug-in saw at its last invocation.
struct seen_call {
  // Function codes start at 0 here, so -1 tells that no call has come in.
  int code = -1;
  // One type for each node in order, list brackets included, so the nesting can be checked.
  std::vector<int> types;
  std::string first_text;
  int second_int = 0;
};
// Written by invoke and read by the tests after an evaluation; it describes the latest call alone.
seen_call last;
// The position of a name is its function code, which the switch in invoke relies on: r-point
// stands at 3 and is answered by case 3. Add new names at the end, as the tests also count on the
// first three and on code 10 for c:tcmd.
std::vector<std::string> names = {"testfn", "r-void", "r-nil", "r-point", "r-list", "r-str",
                                  "r-int",  "r-real", "r-t",   "r-name",  "c:tcmd", "r-bad"};

// Runs for each drawing that is loaded, because a function is known just in the drawing where it
// was registered.
void register_all() {
  for (size_t i = 0; i < names.size(); i++) {
    std::basic_string<zt_char> n = zt_from_utf8(names[i]);
    if (acedDefun(n.c_str(), (int)i) != RTNORM) return;  // the loop stops at a refusal
  }
}

// Plays the plug-in's side of a call: fetch the code and the arguments, note them in last, set one
// result, release the arguments. args is NULL for a call without arguments and when their copy
// could not be allocated, so each use tests it first.
void invoke() {
  last = seen_call();
  last.code = acedGetFunCode();
  struct resbuf* args = acedGetArgs();
  for (struct resbuf* a = args; a; a = a->rbnext) last.types.push_back(a->restype);
  if (args && args->restype == RTSTR) last.first_text = zt_to_utf8(args->resval.rstring);
  if (args && args->rbnext && args->rbnext->restype == RTSHORT) last.second_int = args->rbnext->resval.rint;
  ads_point p = {1.0, 2.0, 3.0};
  ads_name en = {0x2a, 0};
  switch (last.code) {
    case 0: acedRetStr(ZT_T("done")); break;
    case 1: acedRetVoid(); break;
    case 2: acedRetNil(); break;
    case 3: acedRetPoint(p); break;
    case 4: {
      // Reads back as ("A" (8 . "0") (1.0 2.0)): the brackets enclose just the inner pair, the
      // outer list is implied, and RTPOINT takes two coordinates, so the 3.0 of p is dropped.
      struct resbuf* l = acutBuildList(RTSTR, ZT_T("A"), RTLB, RTSHORT, 8, RTDOTE, RTSTR, ZT_T("0"), RTLE,
                                       RTPOINT, p, 0);
      acedRetList(l);
      // The result does not take over the list, so it is released here; a forgotten one would show
      // in the count in TearDown.
      acutRelRb(l);
      break;
    }
    case 5: acedRetStr(ZT_T("text")); break;
    // 70000 does not fit in 16 bits, so the result arrives as RTLONG.
    case 6: acedRetInt(70000); break;
    case 7: acedRetReal(0.5); break;
    case 8: acedRetT(); break;
    case 9: acedRetName(en, RTENAME); break;
    case 10: acedRetVoid(); break;
    case 11: {
      // An unbalanced list is refused and leaves no result (nil).
      struct resbuf* l = acutBuildList(RTLB, RTSHORT, 1, 0);
      EXPECT_EQ(acedRetList(l), RTERROR);
      acutRelRb(l);
      break;
    }
  }
  // The list from acedGetArgs belongs to the plug-in and must be released for each call.
  acutRelRb(args);
}

AcRx::AppRetCode entry(AcRx::AppMsgCode msg, void*) {
  if (msg == AcRx::kLoadDwgMsg) register_all();
  if (msg == AcRx::kInvkSubrMsg) invoke();
  return AcRx::kRetOK;
}

struct PluginCalls : ::testing::Test {
  long live_at_start = 0;
  // The order matters: the count is taken after the reset, and the plug-in is attached before the
  // drawing opens so that it gets the load message and registers its functions. The journal is
  // cleared last, which drops the entries of that registration.
  void SetUp() override {
    host_reset();
    live_at_start = host_alloc_live();
    host_app_attach("inproc.arx", entry);
    host_doc_open("Z:\\PRJ\\MODEL.dwg", nullptr);
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    host_reset();
    // Every argument list and result buffer was released.
    EXPECT_EQ(host_alloc_live(), live_at_start);
  }
  // Unlike a helper that clears the journal first, this leaves earlier entries in place, so
  // several tests look at the last error with back().
  static host_lisp_result eval(const std::string& src) {
    host_lisp_result r;
    host_lisp_eval(src, &r);
    return r;
  }
};

TEST_F(PluginCalls, ArgumentsArriveAsResultBuffers) {
  host_lisp_result r = eval("(testfn \"ABC\" 3)");
  EXPECT_EQ(r.text, "\"done\"");
  EXPECT_EQ(last.code, 0);
  EXPECT_EQ(last.types, (std::vector<int>{RTSTR, RTSHORT}));
  EXPECT_EQ(last.first_text, "ABC");
  EXPECT_EQ(last.second_int, 3);
  EXPECT_EQ(host_journal_of("msg"), std::vector<std::string>{"kInvkSubrMsg MODEL.dwg"});

  // 70000 is above 32767 and becomes RTLONG, while -32768 is still an RTSHORT. The pair (2 . "x")
  // is sent as RTLB, RTSHORT, RTDOTE, RTSTR, RTLE. Three reals in a list stay a list and are not
  // turned into a point.
  eval("(testfn 70000 -32768 2.5 nil t '(1 (2 . \"x\")) (list 1.0 2.0 3.0))");
  EXPECT_EQ(last.types, (std::vector<int>{RTLONG, RTSHORT, RTREAL, RTNIL, RTT, RTLB, RTSHORT, RTLB, RTSHORT,
                                          RTDOTE, RTSTR, RTLE, RTLE, RTLB, RTREAL, RTREAL, RTREAL, RTLE}));
  eval("(testfn)");
  EXPECT_TRUE(last.types.empty());
  // A function value cannot be passed to a plug-in.
  EXPECT_EQ(eval("(testfn car)").status, RTERROR);
}

TEST_F(PluginCalls, ResultKindsAreDistinct) {
  // The text alone cannot tell the kinds apart: r-nil and r-bad both show nil, and a point looks
  // like a list of three reals because it is one, hence RTLB.
  struct {
    const char* call;
    int type;
    const char* text;
  } cases[] = {
      {"(r-void)", RTVOID, ""},
      {"(r-nil)", RTNIL, "nil"},
      {"(r-point)", RTLB, "(1.0 2.0 3.0)"},
      {"(r-list)", RTLB, "(\"A\" (8 . \"0\") (1.0 2.0))"},
      {"(r-str)", RTSTR, "\"text\""},
      {"(r-int)", RTLONG, "70000"},
      {"(r-real)", RTREAL, "0.5"},
      {"(r-t)", RTT, "T"},
      {"(r-name)", RTENAME, "<Entity name: 2a>"},
      {"(r-bad)", RTNIL, "nil"},
  };
  for (const auto& c : cases) {
    host_lisp_result r = eval(c.call);
    EXPECT_EQ(r.status, RTNORM) << c.call;
    EXPECT_EQ(r.type, c.type) << c.call;
    EXPECT_EQ(r.text, c.text) << c.call;
  }
  // The command line echoes nothing for no value, "nil" for nil.
  host_transcript_clear();
  host_lisp_command_line("(r-void)");
  host_lisp_command_line("(r-nil)");
  EXPECT_EQ(host_transcript(), "nil\n");
  // A point result is a LISP list like any other.
  EXPECT_EQ(eval("(cadr (r-point))").text, "2.0");
}

TEST_F(PluginCalls, FunctionsAreRegisteredPerDrawing) {
  EXPECT_TRUE(host_lisp_is_registered("TESTFN"));
  // Counting starts here, so the functions of the first drawing do not count. In the new one
  // testfn and r-void go through and r-nil is refused; register_all stops there, which is why
  // r-str is missing as well.
  host_lisp_refuse_defun_nth(3);  // the third registration in the next drawing
  host_doc_open("Z:\\PRJ\\SECOND.dwg", nullptr);
  EXPECT_EQ(host_journal_of("defun"), (std::vector<std::string>{"testfn 0", "r-void 1", "refused r-nil"}));
  EXPECT_TRUE(host_lisp_is_registered("r-void"));
  EXPECT_FALSE(host_lisp_is_registered("r-nil"));
  EXPECT_FALSE(host_lisp_is_registered("r-str"));
  host_lisp_result r = eval("(r-str)");
  EXPECT_EQ(r.status, RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error").back(), "no function definition: R-STR");
  // The first drawing keeps all of its functions.
  host_doc_switch(host_doc_find("MODEL.dwg"));
  EXPECT_EQ(eval("(r-str)").text, "\"text\"");

  // A refusal by name answers 0 too.
  host_lisp_refuse_defun_name("TESTFN");
  // The refusal was set for TESTFN and hits testfn, so case does not matter. The next call shows
  // that other names still pass.
  EXPECT_EQ(acedDefun(ZT_T("testfn"), 0), 0);
  EXPECT_EQ(acedDefun(ZT_T("other"), 1), RTNORM);
}

TEST_F(PluginCalls, CommandFunctionsAreTypedCommands) {
  // Typed without its c: prefix, the name finds c:tcmd, the entry at position 10 of names.
  EXPECT_EQ(host_lisp_command_line("tcmd"), RTNORM);
  EXPECT_EQ(last.code, 10);
  EXPECT_EQ(host_journal_of("command"), std::vector<std::string>{"tcmd"});
}

TEST_F(PluginCalls, SettersOutsideACallAreRefused) {
  EXPECT_EQ(acedRetStr(ZT_T("x")), RTERROR);
  EXPECT_EQ(acedGetFunCode(), RTERROR);
  EXPECT_EQ(acedGetArgs(), nullptr);
}

TEST_F(PluginCalls, SymbolsThroughPutSymAndGetSym) {
  struct resbuf* v = acutBuildList(RTLB, RTSTR, ZT_T("a"), RTSHORT, 2, RTLE, 0);
  EXPECT_EQ(acedPutSym(ZT_T("shared"), v), RTNORM);
  // The list is released before the symbol is read, which shows that acedPutSym keeps a copy of
  // its own.
  acutRelRb(v);
  EXPECT_EQ(eval("shared").text, "(\"a\" 2)");
  eval("(setq back 2.5)");
  struct resbuf* got = nullptr;
  EXPECT_EQ(acedGetSym(ZT_T("BACK"), &got), RTNORM);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->restype, RTREAL);
  EXPECT_EQ(got->resval.rreal, 2.5);
  acutRelRb(got);
  // An unbound symbol is no error: the call succeeds and hands over an RTNIL node, which has to be
  // released like any other result.
  EXPECT_EQ(acedGetSym(ZT_T("unbound-one"), &got), RTNORM);
  EXPECT_EQ(got->restype, RTNIL);
  acutRelRb(got);
}

TEST_F(PluginCalls, ArgumentListsRunOutOfMemoryCleanly) {
  host_alloc_fail_after(2);  // the list cell of the second argument
  host_lisp_result r = eval("(testfn \"ABC\" 3)");
  // Here the call's own list cannot be built, so the expression fails, unlike in the next test,
  // where just the plug-in's copy is missing.
  EXPECT_EQ(r.status, RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error").back(), "insufficient memory");
}

// The plug-in's copy of its arguments: a failed allocation of a node or of a
// text gives NULL (the plug-in sees no arguments), never an exception
// through the plug-in's frames, and nothing of the call stays allocated.
TEST_F(PluginCalls, ArgumentCopiesThatRunOutOfMemoryGiveNull) {
  // Three allocations make the call's list, the next three its copy.
  for (long n = 4; n <= 6; n++) {
    host_journal_clear();
    long live = host_alloc_live();
    last = seen_call();
    // ABC takes a node and a text and 3 takes a node, so 4, 5 and 6 each hit a different
    // allocation of the copy.
    host_alloc_fail_after(n);
    host_lisp_result r = eval("(testfn \"ABC\" 3)");
    // Switched off again so that the checks and the next round can allocate.
    host_alloc_fail_after(0);
    EXPECT_EQ(r.status, RTNORM) << n;
    // last was reset to -1 above, so 0 proves that the plug-in was called even though it got no
    // arguments.
    EXPECT_EQ(last.code, 0) << n;
    EXPECT_TRUE(last.types.empty()) << n;
    EXPECT_TRUE(host_journal_of("fault").empty()) << n;
    EXPECT_EQ(host_alloc_live(), live) << n;
  }
}

// Built-ins of other components and the command processor's hook.
std::vector<std::string> commands_seen;
// Flattens the tokens to one line with blanks between them. An empty text adds just its blank, so
// the "" that ends _LINE leaves "_LINE P2 P3 " with a blank at the end.
int command_handler(const struct resbuf* tokens) {
  std::string line;
  for (; tokens; tokens = tokens->rbnext) {
    if (!line.empty()) line += " ";
    if (tokens->restype == RTSTR) line += zt_to_utf8(tokens->resval.rstring);
    else if (tokens->restype == RT3DPOINT) line += "P3";
    else if (tokens->restype == RTPOINT) line += "P2";
    else line += std::to_string(tokens->restype);
  }
  commands_seen.push_back(line);
  return line == "_BAD" ? RTERROR : RTNORM;
}

// Covers the three ways a built-in can end: an error with its own message, RTCAN, which the
// evaluator reports as "Function cancelled", and a result set as a plug-in would set it.
int builtin_twice(const struct resbuf* args) {
  if (!args || args->restype != RTSHORT) return host_lisp_fail("bad argument type: fixnump");
  if (args->resval.rint == 0) return RTCAN;
  return acedRetInt(args->resval.rint * 2);
}

TEST_F(PluginCalls, HostCommandsGoToTheCommandHandler) {
  host_lisp_command_fn saved = host_lisp_command_handler();
  host_lisp_set_command_handler(nullptr);
  EXPECT_EQ(eval("(command \"_LINE\" '(0 0) '(1 2 3) \"\")").status, RTERROR);
  // With no handler the command is journaled with its points written out as 0,0 and 1,2,3; the
  // last blank stands before the empty text.
  EXPECT_EQ(host_journal_of("unsupported"), std::vector<std::string>{"command _LINE 0,0 1,2,3 "});
  EXPECT_EQ(host_journal_of("lisp-error"), std::vector<std::string>{"command not available in this build: \"_LINE\""});

  // The list is shared by the whole program and has to start empty for the exact comparison below.
  commands_seen.clear();
  host_lisp_set_command_handler(command_handler);
  EXPECT_EQ(eval("(command \"_LINE\" '(0 0) '(1 2 3) \"\")").text, "nil");
  EXPECT_EQ(eval("(command \"_BAD\")").status, RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error").back(), "Function cancelled");
  EXPECT_EQ(host_lisp_command_line("ZOOM e"), RTNORM);
  EXPECT_EQ(commands_seen, (std::vector<std::string>{"_LINE P2 P3 ", "_BAD", "ZOOM e"}));
  host_lisp_set_command_handler(saved);
}

TEST_F(PluginCalls, BuiltinsOfOtherComponents) {
  host_lisp_define_builtin("twice", builtin_twice);
  EXPECT_EQ(eval("(twice 21)").text, "42");
  EXPECT_EQ(eval("(twice \"x\")").status, RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error").back(), "bad argument type: fixnump");
  EXPECT_EQ(eval("(twice 0)").status, RTERROR);
  EXPECT_EQ(host_journal_of("lisp-error").back(), "Function cancelled");
}

TEST(HostLisp, HandentGivesTheEntityOfAHandleOrNil) {
  // This test uses no fixture, as it needs no plug-in, so it resets the host itself at both ends.
  host_reset();
  host_doc_open("Z:\\PRJ\\MODEL.dwg", nullptr);
  const ads_point a = {0, 0, 0}, b = {10, 0, 0};
  struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 10, a, 11, b, 0);
  ASSERT_EQ(acdbEntMake(l), RTNORM);
  acutRelRb(l);
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  struct resbuf* g = acdbEntGet(e);
  std::string h;
  // Group 5 of the entity's data holds its handle as text; it is copied into h before the list is
  // released.
  for (struct resbuf* p = g; p; p = p->rbnext)
    if (p->restype == 5) h = zt_to_utf8(p->resval.rstring);
  acutRelRb(g);
  ASSERT_FALSE(h.empty());
  host_lisp_result r;
  host_lisp_eval("(type (handent \"" + h + "\"))", &r);
  EXPECT_EQ(r.text, "ENAME");
  host_lisp_eval("(handent \"FFFFF\")", &r);
  EXPECT_EQ(r.text, "nil");
  // An erased entity has no handle to give any more.
  ASSERT_EQ(acdbEntDel(e), RTNORM);
  host_lisp_eval("(handent \"" + h + "\")", &r);
  EXPECT_EQ(r.text, "nil");
  EXPECT_EQ(host_lisp_eval("(handent)", &r), RTERROR);
  host_reset();
}

}  // namespace
