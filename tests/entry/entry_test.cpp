// The entry point: messages, the registration of the 16 LISP functions, the
// dispatch by function code and the release of the argument list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entry_point.h"
#include "entry/lisp_table.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/lisp.h"

namespace {
// A name's index here is its function code, so "zt_ap" at index 3 has code 3. The order must match
// lisp_fn_table, because the tests compare the two index by index.
const char* const k_names[LISP_FN_COUNT] = {"p",      "prt",       "mes_ads",    "zt_ap",     "zt_ini",     "set_par_zt",
                                            "zt_ch_pcla", "cmp",   "c:cmp_name", "zt_cmd",    "eq_cmd",     "c:eq_build",
                                            "zt_ly",  "c:zt_anno", "iso_cmd",    "zt_uti_cmd"};

#if ZT_HOST_PLATFORM == 2
// The doubled backslash makes this a literal backslash followed by n, not a line break. The test
// compares the whole string with the journal's entry.
const char* const k_bad_code = "\\n***ERROR: invokefun() - Received nonexistent function code";
#else
const char* const k_bad_code = "Received nonexistent function code";
#endif

class entry : public ::testing::Test {
 protected:
  // The drawing is opened before the application is attached, so attaching registers the functions
  // in it. Clearing the journal and transcript last leaves each test only its own output.
  void SetUp() override {
    host_reset();
    std::string err;
    ASSERT_NE(host_doc_open("C:\\PRJ\\MODEL.dwg", &err), nullptr) << err;
    ASSERT_EQ(host_app_attach("zt_plugin", ZT_ENTRY_POINT), 0);
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    host_app_unload_all();
    host_reset();
  }
  host_lisp_result eval(const std::string& src) {
    host_lisp_result r{};
    host_lisp_eval(src, &r);
    return r;
  }
};
}  // namespace

TEST_F(entry, the_table_holds_the_16_names_in_code_order) {
  for (int i = 0; i < LISP_FN_COUNT; i++) EXPECT_EQ(zt_to_utf8(lisp_fn_table[i].name), k_names[i]) << i;
}

// SetUp has already cleared the first registration from the journal, so the application is
// unloaded and attached again to record it anew.
TEST_F(entry, every_name_is_registered_with_its_own_code) {
  host_app_unload_all();
  host_journal_clear();
  ASSERT_EQ(host_app_attach("zt_plugin", ZT_ENTRY_POINT), 0);
  std::vector<std::string> expect;
  for (int i = 0; i < LISP_FN_COUNT; i++) expect.push_back(std::string(k_names[i]) + " " + std::to_string(i));
  // Comparing whole vectors also checks the order and rules out extra entries: the list runs from
  // "p 0" to "zt_uti_cmd 15".
  EXPECT_EQ(host_journal_of("defun"), expect);
  for (int i = 0; i < LISP_FN_COUNT; i++) EXPECT_TRUE(host_lisp_is_registered(k_names[i])) << k_names[i];
}

TEST_F(entry, zt_cmd_reaches_handler_9_and_its_arguments_are_released) {
  // The same expression runs once before the count is taken, so that blocks the interpreter keeps
  // from a first evaluation are not mistaken for a leaked argument list.
  eval("(zt_cmd \"X\" \"more\" 3 2.5 '(1 2 3))");  // warm the interpreter up
  host_journal_clear();
  host_transcript_clear();
  long live = host_alloc_live();
  host_lisp_result r = eval("(zt_cmd \"X\" \"more\" 3 2.5 '(1 2 3))");
  // The drawing is not set up: zt_cmd refuses with the environment alert.
  EXPECT_EQ(host_journal_of("alert"), std::vector<std::string>{"**ERROR: VORNEX-Piping environment not set"});
  EXPECT_EQ(r.type, RTVOID);
  // The argument list is released after the handler returned.
  EXPECT_EQ(host_alloc_live(), live);
  std::vector<std::string> msgs = host_journal_of("msg");
  ASSERT_EQ(msgs.size(), 1u);
  // rfind with position 0 matches only at the start of the text, so whatever follows the message
  // name is ignored.
  EXPECT_EQ(msgs[0].rfind("kInvkSubrMsg", 0), 0u);
}

TEST_F(entry, the_arguments_are_released_when_the_handler_fails) {
  // mes_ads in a drawing that is not set up reports it and fails; the
  // arguments LISP passed anyway are still released.
  const char* call = "(mes_ads \"extra\" 7 2.5 '(1 \"two\" (3 . 4)))";
  eval(call);  // warm the interpreter up
  host_transcript_clear();
  long live = host_alloc_live();
  host_lisp_result r = eval(call);
  EXPECT_EQ(host_transcript(), "\n**ERROR: VORNEX-Piping environment not set");
  EXPECT_EQ(r.type, RTVOID);
  EXPECT_EQ(host_alloc_live(), live);
}

TEST_F(entry, a_code_outside_the_table_is_reported_and_runs_nothing) {
  // The valid codes are 0 to 15, so these are the nearest values outside either end.
  for (int code : {16, -1}) {
    host_journal_clear();
    host_transcript_clear();
    // Registered on the plug-in's behalf with a code the table lacks.
    ASSERT_EQ(acedDefun(ZT_T("bad_fn"), code), RTNORM);
    host_lisp_result r = eval("(bad_fn \"arg\")");
    std::vector<std::string> fails = host_journal_of("fail");
    ASSERT_EQ(fails.size(), 1u) << code;
    EXPECT_EQ(fails[0], k_bad_code) << code;
    EXPECT_EQ(host_transcript().find("is not available"), std::string::npos) << code;
    // An unknown code gives nil, whereas the refused calls in the tests above give void.
    EXPECT_EQ(r.type, RTNIL) << code;
    // The name is removed so that the next pass can register it again with the other code.
    acedUndef(ZT_T("bad_fn"), code);
  }
}

TEST_F(entry, a_refused_registration_stops_the_loop_in_that_drawing) {
  // The count starts at 1, so the fourth registration is code 3 and only codes 0 to 2 get through
  // in the second drawing.
  host_lisp_refuse_defun_nth(4);  // zt_ap, code 3
  std::string err;
  ASSERT_NE(host_doc_open("C:\\PRJ\\SECOND.dwg", &err), nullptr) << err;
  for (int i = 0; i < LISP_FN_COUNT; i++)
    EXPECT_EQ(host_lisp_is_registered(k_names[i]), i < 3) << k_names[i];
  std::vector<std::string> refused;
  for (const std::string& l : host_journal_of("defun"))
    if (l.rfind("refused", 0) == 0) refused.push_back(l);
  // A single refusal, with none of the later names registered, shows that the loop ended there
  // instead of skipping one name.
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0], "refused zt_ap");
  // The first drawing keeps its own registrations.
  host_lisp_refuse_defun_nth(0);
  // Registrations belong to a drawing, so the first one must be current before its last name is
  // looked up.
  ASSERT_EQ(host_doc_switch(host_doc_find("C:\\PRJ\\MODEL.dwg")), RTNORM);
  EXPECT_TRUE(host_lisp_is_registered("zt_uti_cmd"));
}

TEST_F(entry, every_message_is_answered_with_ok) {
  for (int m = AcRx::kNullMsg; m <= AcRx::kSuspendMsg; m++) {
    if (m == AcRx::kInitAppMsg) continue;  // sent by the host with its own packet
    // The packet is null, so the entry point must answer these messages without reading it.
    EXPECT_EQ(ZT_ENTRY_POINT((AcRx::AppMsgCode)m, nullptr), AcRx::kRetOK) << m;
  }
  EXPECT_EQ(ZT_ENTRY_POINT((AcRx::AppMsgCode)99, nullptr), AcRx::kRetOK);
  EXPECT_EQ(ZT_API_VERSION_FN(), HOST_API_VERSION);
}

TEST_F(entry, initialisation_unlocks_and_declares_the_application_document_aware) {
  host_app_unload_all();
  host_journal_clear();
  ASSERT_EQ(host_app_attach("zt_plugin", ZT_ENTRY_POINT), 0);
  std::vector<std::string> rx = host_journal_of("rx");
  // The order counts as well as the number: the unlock comes before the document-aware
  // declaration.
  ASSERT_EQ(rx.size(), 2u);
  EXPECT_EQ(rx[0], "unlock zt_plugin");
  EXPECT_EQ(rx[1], "mdiaware zt_plugin");
}

TEST_F(entry, closing_a_drawing_without_a_record_changes_nothing) {
  // No test step has run zt_ini, so there is no record to release and the call returns RTERROR.
  // Closing the drawing must still succeed and journal no failure.
  EXPECT_EQ(dwg_unload(), RTERROR);
  ASSERT_EQ(host_doc_close(host_doc_current()), RTNORM);
  EXPECT_TRUE(host_journal_of("fail").empty());
}
